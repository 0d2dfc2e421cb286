// Name tables of the V5 layer-3 and port/link decoders. Rows stand in the
// order they are searched; the first row with a code wins, so a repeated
// code is never shown but kept in its place.
#pragma once

#include "core/prim.hpp"

namespace rova::v5 {

// SMP_MESSAGE: the message of data byte 0 (51 rows).
// clang-format off
inline constexpr prim_entry smp_messages[] = {
    {'*', "SMP_MPS_BI"},
    {' ', "SMP_SYNCHRO"},
    {0x1e, "SMP_START_RQ"},
    {',', "SMP_START_CO"},
    {0x03, "SMP_STOP_RQ"},
    {'-', "SMP_STOP_CO"},
    {0x01, "SMP_L2_START_RQ"},
    {0x02, "SMP_LID_RQ"},
    {0x04, "SMP_L2_START_OK"},
    {0x05, "SMP_L2_START_NOK"},
    {0x06, "SMP_LID_OK"},
    {0x07, "SMP_LID_NOK"},
    {0x08, "SMP_LID_REJ"},
    {0x09, "SMP_RESTART_OK"},
    {0x0a, "SMP_RESTART_NOK"},
    {0x0b, "MDU_AI"},
    {0x0c, "MDU_DI"},
    {0x18, "MDU_LBI"},
    {0x19, "MDU_LBR"},
    {0x1a, "MDU_LBRN"},
    {0x1b, "LC_LBI"},
    {0x1c, "LC_LBR"},
    {0x1d, "LC_LBRN"},
    {0x0e, "MDU_LAI"},
    {0x16, "MDU_LUBR"},
    {0x17, "MDU_LUBI"},
    {0x0f, "LC_IDREQ"},
    {0x10, "MDU_IDREQ"},
    {0x11, "MDU_IDREJ"},
    {0x12, "MDU_IDREL"},
    {0x13, "MDU_IDACK"},
    {0x14, "MDU_EIG"},
    {0x1f, "SMP_PROT_SWOV"},
    {'s', "ML5_INFO_MAP_CO"},
    {'!', "SMP_CT_DL_EST_CO"},
    {'"', "SMP_PS_DL_EST_CO"},
    {'#', "SMP_LK_DL_EST_CO"},
    {'$', "SMP_BC_DL_EST_CO"},
    {'%', "SMP_PT_DL1_EST_CO"},
    {'&', "SMP_PT_DL2_EST_CO"},
    {0x27, "SWOV_LK"},
    {'0', "API_UNBLOCK_ALL_REL_PORTS_RQ"},
    {'A', "API_BLOCK_ALL_REL_PSTN_RQ"},
    {'E', "API_BLOCK_ALL_REL_ISDN_RQ"},
    {'H', "API_BLOCK_ALL_REL_ISDN_CO"},
    {'D', "API_BLOCK_ALL_REL_PSTN_CO"},
    {'(', "SMP_START_PSTN_DL"},
    {')', "SMP_RESTART_PSTN"},
    {'+', "SMP_START_PROT"},
    {'.', "API_PORT_UNBLOCK_RQ"},
    {'/', "API_PORT_BLOCK_RQ"},
    {prim_end, nullptr},
};
// clang-format on

// Port states of SMP_MESSAGE (4 rows).
// clang-format off
inline constexpr prim_entry port_states[] = {
    {0x00, "UNBLKED"},
    {0x01, "BLOCKED"},
    {0x04, "BEING_BK"},
    {0x05, "BK+BEING"},
    {prim_end, nullptr},
};
// clang-format on

// Link states of SMP_MESSAGE (8 rows).
// clang-format off
inline constexpr prim_entry link_states[] = {
    {0xff, "FAIL"},
    {0x01, "BLOCKED"},
    {0x02, "FAIL_BLK"},
    {0x03, "OPRATNAL"},
    {0x04, "LOC_LID"},
    {0x05, "REM_LID"},
    {0x06, "LOC_UNBK"},
    {0x07, "REM_UNBK"},
    {prim_end, nullptr},
};
// clang-format on

// Report types of SM_REPORT_IN and API_REPORT_IN (3 rows).
// clang-format off
inline constexpr prim_entry report_types[] = {
    {'r', "Error"},
    {'e', "Event"},
    {'s', "Status"},
    {prim_end, nullptr},
};
// clang-format on

// Error causes of the V5 and CCS reports to SM (38 rows).
// clang-format off
inline constexpr prim_entry error_causes[] = {
    {'a', "ERR_U_SSDU_CODE"},
    {'b', "ERR_U_PARAM_VAL"},
    {'c', "ERR_U_MANDATORY_PARAM_MISSING"},
    {'d', "ERR_U_PARAM_TYPE"},
    {'e', "ERR_U_PARAM_LGTH"},
    {'f', "ERR_U_SSDU_UNEXPECTED"},
    {'i', "ERR_U_NAI"},
    {'k', "ERR_U_NON_EXISTENT_PORT"},
    {'n', "ERR_U_SSDU_IE_INSTANCE_OVERFLOW"},
    {'A', "ERR_N_L3_ADD_BADLY_CODED"},
    {'C', "ERR_N_L3_ADD_UNKNOWN"},
    {'6', "ERR_N_L3_ADD_DUMMY"},
    {'M', "ERR_N_SPDU_TYPE"},
    {'N', "ERR_N_SPDU_UNEXPECTED"},
    {'O', "ERR_N_SPDU_LGTH"},
    {'P', "ERR_N_IE_UNKNOWN"},
    {'Q', "ERR_N_IE_M_MISSING"},
    {'D', "ERR_N_IE_O_MISSING"},
    {'R', "ERR_N_IE_M_REPEATED"},
    {'B', "ERR_N_IE_O_REPEATED"},
    {'S', "ERR_N_IE_M_TOO_SHORT"},
    {'T', "ERR_N_IE_M_TOO_LONG"},
    {'U', "ERR_N_IE_O_LGTH"},
    {'V', "ERR_N_IE_SO_TYPE"},
    {'W', "ERR_N_IE_M_CONTENT"},
    {'X', "ERR_N_IE_O_CONTENT"},
    {'5', "ERR_N_IE_OUT_OF_SEQUENCE"},
    {'E', "ERR_N_IE_NOT_ALLOWED"},
    {'F', "ERR_N_PROT_DISCRIMINATOR"},
    {'Y', "ERR_N_NAI"},
    {'Z', "ERR_N_CES"},
    {'t', "ERR_N_TO_AWAITING_ACK"},
    {'v', "ERR_N_MAX_OUTSTANDING_SIGNAL"},
    {'u', "ERR_N_SPDU_OUT_OF_SEQ"},
    {'x', "ERR_N_TOO_MANY_PARAM"},
    {'1', "ERR_I_TE_VAL"},
    {'h', "ERR_U_BCC_REF_UNKNOWN"},
    {'g', "ERR_BCC_REF_ALREADY_USED"},
    {prim_end, nullptr},
};
// clang-format on

// Message type (data byte 3) of a V5 layer-3 message (34 rows).
// clang-format off
inline constexpr prim_entry v5_message_types[] = {
    {0x10, "PORT_CONTROL"},
    {0x11, "PORT_CONTROL_ACK"},
    {0x12, "COMMON_CONTROL"},
    {0x13, "COMMON_CONTROL_ACK"},
    {0x00, "ESTABLISH"},
    {0x01, "ESTABLISH_ACK"},
    {0x02, "SIGNAL"},
    {0x03, "SIGNAL_ACK"},
    {0x0d, "STATUS"},
    {0x0c, "STATUS_ENQUIRY"},
    {0x08, "DISCONNECT"},
    {0x09, "DISCONNECT_COMPLETE"},
    {0x0e, "PROTOCOL_PARAMETER"},
    {' ', "ALLOCATION"},
    {'!', "ALLOC_COMP"},
    {'"', "ALLOC_REJ"},
    {'#', "DE_ALLOC"},
    {'$', "DE_ALLOC_COMPL"},
    {'%', "DE_ALLOC_REJ"},
    {'&', "AUDIT"},
    {0x27, "AUDIT_COMPL"},
    {'(', "AN_FAULT"},
    {')', "AN_FAULT_ACK"},
    {'*', "PROT_ERROR"},
    {'0', "LINK_CONTROL"},
    {'1', "LINK_CONTROL_ACK"},
    {0x18, "SWOV_RQ"},
    {0x19, "SWOV_COM"},
    {0x1a, "OS_SWOV_COM"},
    {0x1b, "SWOV_ACK"},
    {0x1c, "SWOV_REJ"},
    {0x1d, "PROT_ERR"},
    {0x1e, "RESET_SN_COM"},
    {0x1f, "RESET_SN_ACK"},
    {prim_end, nullptr},
};
// clang-format on

// The message types that CCS knows (17 rows).
// clang-format off
inline constexpr prim_entry short_message_types[] = {
    {0x10, "PORT_CONTROL"},
    {0x11, "PORT_CONTROL_ACK"},
    {0x00, "ESTABLISH"},
    {0x01, "ESTABLISH_ACK"},
    {0x02, "SIGNAL"},
    {0x03, "SIGNAL_ACK"},
    {0x0d, "STATUS"},
    {0x0c, "STATUS_ENQUIRY"},
    {0x08, "DISCONNECT"},
    {0x09, "DISCONNECT_COMPLETE"},
    {0x0e, "PROTOCOL_PARAMETER"},
    {' ', "ALLOCATION"},
    {'!', "ALLOC_COMP"},
    {'"', "ALLOC_REJ"},
    {'#', "DE_ALLOC"},
    {'$', "DE_ALLOC_COMPL"},
    {'%', "DE_ALLOC_REJ"},
    {prim_end, nullptr},
};
// clang-format on

// Control functions of MDU_CTRL_RQ and MDU_CTRL_IN of V5 (36 rows).
// clang-format off
inline constexpr prim_entry control_functions[] = {
    {0x00, "VERIFY_RE_PROVISIONING"},
    {0x01, "READY_FOR_RE_PROVISIONING"},
    {0x02, "NOT_READY_FOR_RE_PROVISIONING"},
    {0x03, "SWITCH_OVER_NEW_VARIANT"},
    {0x04, "RE_PROVISIONING_STARTED"},
    {0x05, "CANNOT_RE_PROVISION"},
    {0x06, "REQUEST_VARIANT_AND_INTERF_ID"},
    {0x07, "VARIANT_AND_INTERF_ID"},
    {0x08, "BLOCKING_STARTED"},
    {0x10, "RESTART_REQUEST"},
    {0x11, "RESTART_COMPLETE"},
    {0x12, "UNBLOCK_ALL_PORTS_RQ"},
    {0x13, "UNBLOCK_ALL_PORTS_ACC"},
    {0x14, "UNBLOCK_ALL_PORTS_REJ"},
    {0x15, "UNBLOCK_ALL_PORTS_COMP"},
    {0x16, "UNBLOCK_ALL_PSTN_RQ"},
    {0x17, "UNBLOCK_ALL_PSTN_ACC"},
    {0x18, "UNBLOCK_ALL_PSTN_REJ"},
    {0x19, "UNBLOCK_ALL_PSTN_COMP"},
    {0x1a, "UNBLOCK_ALL_ISDN_RQ"},
    {0x1b, "UNBLOCK_ALL_ISDN_ACC"},
    {0x1c, "UNBLOCK_ALL_ISDN_REJ"},
    {0x1d, "UNBLOCK_ALL_ISDN_COMP"},
    {0x1e, "BLOCK_ALL_PSTN_RQ"},
    {0x1f, "BLOCK_ALL_PSTN_ACC"},
    {' ', "BLOCK_ALL_PSTN_REJ"},
    {'!', "BLOCK_ALL_PSTN_COMP"},
    {'"', "BLOCK_ALL_ISDN_RQ"},
    {'#', "BLOCK_ALL_ISDN_ACC"},
    {'$', "BLOCK_ALL_ISDN_REJ"},
    {'%', "BLOCK_ALL_ISDN_COMP"},
    {'R', "MDU_CTRL_RESTART_REQUEST"},
    {'r', "MDU_CTRL_RESTART_ACK"},
    {'C', "MDU_CTRL_RESTART_COMPLETE"},
    {'B', "MDU_CTRL_PORT_BLOCKED"},
    {'U', "MDU_CTRL_PORT_UNBLOCKED"},
    {prim_end, nullptr},
};
// clang-format on

// Protection functions of MDU_PROT_* (13 rows).
// clang-format off
inline constexpr prim_entry protection_functions[] = {
    {'Q', "MDU_PROT_SWOV_RQ"},
    {'O', "MDU_PROT_OS_SWOV_RQ"},
    {'#', "MDU_PROT_RESET_SN_ERR_IN"},
    {'!', "MDU_PROT_SWOV_ERR_IN"},
    {'q', "MDU_PROT_SWOV_COM_IN"},
    {'o', "MDU_PROT_OS_SWOV_COM_IN"},
    {'s', "MDU_PROT_RESET_SN_IN"},
    {'t', "MDU_PROT_RESET_SN_COM_IN"},
    {'A', "MDU_PROT_SWOV_ACK_RS"},
    {'J', "MDU_PROT_SWOV_REJ_RS"},
    {'u', "MDU_PROT_RESET_SN_ACK_RS"},
    {'j', "MDU_PROT_SWOV_REJ_CO"},
    {'v', "MDU_PROT_RESET_SN_ACK_CO"},
    {prim_end, nullptr},
};
// clang-format on

// Link function elements of MPH_LK_FE_RQ and MPH_LK_FE_IN (10 rows).
// clang-format off
inline constexpr prim_entry link_fes[] = {
    {0x00, "FE_IDReq"},
    {0x01, "FE_IDAck"},
    {0x02, "FE_IDRel"},
    {0x03, "FE_IDRej"},
    {0x04, "FE_301"},
    {0x04, "FE_302"},  // shadowed by an earlier row
    {0x05, "FE_303"},
    {0x05, "FE_304"},  // shadowed by an earlier row
    {0x06, "FE_305"},
    {0x07, "FE_306"},
    {prim_end, nullptr},
};
// clang-format on

// Bearer-channel functions of MDU_BCC_* (19 rows).
// clang-format off
inline constexpr prim_entry bcc_functions[] = {
    {'A', "MDU_BCC_ALLOC"},
    {'D', "MDU_BCC_DE_ALLOC"},
    {'I', "MDU_BCC_AUDIT_RQ"},
    {'F', "MDU_BCC_AN_FAULT_RQ"},
    {'a', "MDU_BCC_ALLOC_IN"},
    {'d', "MDU_BCC_DE_ALLOC_IN"},
    {'i', "MDU_BCC_AUDIT_IN"},
    {'g', "MDU_BCC_AN_FAULT_ERR_IN"},
    {'K', "MDU_BCC_ALLOC_COMPL"},
    {'L', "MDU_BCC_ALLOC_REJ"},
    {'N', "MDU_BCC_DE_ALLOC_COMPL"},
    {'O', "MDU_BCC_DE_ALLOC_REJ"},
    {'Q', "MDU_BCC_AUDIT_COMPL"},
    {'k', "MDU_BCC_ALLOC_CO"},
    {'l', "MDU_BCC_ALLOC_REJ_CO"},
    {'n', "MDU_BCC_DE_ALLOC_CO"},
    {'o', "MDU_BCC_DE_ALLOC_REJ_CO"},
    {'q', "MDU_BCC_AUDIT_CO"},
    {'s', "MDU_BCC_AN_FAULT_CO"},
    {prim_end, nullptr},
};
// clang-format on

// Link condition of RM_AN_FAULT_IN (3 rows).
// clang-format off
inline constexpr prim_entry link_conditions[] = {
    {0x00, "BLOCKED"},
    {0x01, "OPERATIONAL"},
    {0x02, "FAILURE"},
    {prim_end, nullptr},
};
// clang-format on

// Function elements of MPH_FE_RQ and MPH_FE_IN (14 rows).
// clang-format off
inline constexpr prim_entry mph_fes[] = {
    {0x01, "FE101"},
    {0x02, "FE102"},
    {0x03, "FE103"},
    {0x04, "FE104"},
    {0x05, "FE105"},
    {0x06, "FE106"},
    {0x11, "FE201"},
    {0x11, "FE202"},  // shadowed by an earlier row
    {0x13, "FE203"},
    {0x13, "FE204"},  // shadowed by an earlier row
    {0x15, "FE205"},
    {0x16, "FE206"},
    {0x17, "FE207"},
    {0x18, "FE208"},
    {prim_end, nullptr},
};
// clang-format on

// Port events of MPS_PORT_MPH_RQ and MPS_PORT_MPH_IN (35 rows).
// clang-format off
inline constexpr prim_entry mps_events[] = {
    {0x07, "MPS_UBR"},
    {0x08, "MPS_BR"},
    {0x09, "MPS_BI"},
    {0x0a, "MPS_UBI"},
    {0x0b, "MPS_I1"},
    {0x0c, "MPS_I2"},
    {0x0d, "MPS_I5"},
    {0x0e, "MPS_EI7"},
    {0x0f, "MPS_AR"},
    {0x10, "MPS_DR"},
    {0x1c, "MPS_GI"},
    {0x1d, "MPS_AI"},
    {0x1e, "MPS_EI12"},
    {0x1f, "MPS_DI"},
    {' ', "MPS_DSAI"},
    {'!', "MPS_PAI"},
    {'"', "MPS_T1"},
    {'#', "MPS_DB"},
    {'$', "MPS_DU"},
    {'(', "MPS_AWI"},
    {'L', "MPS_NOF"},
    {'M', "MPS_EIC"},
    {'N', "MPS_EID"},
    {'O', "MPS_EIE"},
    {'P', "MPS_EIG"},
    {'Q', "MPS_EIH"},
    {'R', "MPS_EII"},
    {'S', "MPS_EIK"},
    {'T', "MPS_EIL"},
    {'U', "MPS_EILOS"},
    {'V', "MPS_PDI"},
    {'W', "MPS_UF"},
    {'X', "MPS_NF"},
    {'Y', "MPS_PAR"},
    {'Z', "MPS_PDR"},
    {prim_end, nullptr},
};
// clang-format on

// API errors of API_REPORT_IN from SM (30 rows).
// clang-format off
inline constexpr prim_entry api_errors[] = {
    {'a', "ERR_API_CODE_UNKNOWN"},
    {'f', "ERR_API_CODE_UNEXPECTED"},
    {'i', "ERR_API_NAI_UNKNOWN"},
    {'j', "ERR_API_LCCIID_UNKNOWN"},
    {0x01, "API_RESET_SN_ERR_IN"},
    {0x02, "API_SWOV_ERR_IN"},
    {0x05, "API_RESET_SN_IN"},
    {0x06, "API_SWOV_REJ_CO"},
    {0x07, "API_RESET_SN_ACK_CO"},
    {0x08, "API_PS_DL_REL_IN"},
    {0x09, "API_CT_DL_REL_IN"},
    {0x0a, "API_BC_DL_REL_IN"},
    {0x0b, "API_LK_DL_REL_IN"},
    {0x0c, "API_PT_DL1_REL_IN"},
    {0x0d, "API_PT_DL2_REL_IN"},
    {0x0e, "API_TIME_OUT"},
    {0x0f, "API_PS_DL_EST_IN"},
    {0x10, "API_CT_DL_EST_IN"},
    {0x11, "API_BC_DL_EST_IN"},
    {0x12, "API_LK_DL_EST_IN"},
    {0x13, "API_PT_DL1_EST_IN"},
    {0x14, "API_PT_DL2_EST_IN"},
    {'3', "API_ERR_L2_START_NOK"},
    {'4', "API_ERR_VAR_NOT_EQUAL"},
    {'5', "API_ERR_ID_NOT_EQUAL"},
    {'6', "API_ERR_LINK_ID_NOK"},
    {'7', "API_ERR_LINK_ID_REJ"},
    {'8', "API_ERR_RESTART_NOK"},
    {'9', "API_ERR_VAR_ID_NOT_KNOWN"},
    {':', "API_ERR_TO_CHECK_ID"},
    {prim_end, nullptr},
};
// clang-format on

// Control functions of MDU_CTRL_RQ and MDU_CTRL_IN of CCS (5 rows).
// clang-format off
inline constexpr prim_entry ccs_controls[] = {
    {'R', "MDU_CTRL_RESTART_REQUEST"},
    {'r', "MDU_CTRL_RESTART_ACK"},
    {'C', "MDU_CTRL_RESTART_COMPLETE"},
    {'B', "MDU_CTRL_PORT_BLOCKED"},
    {'U', "MDU_CTRL_PORT_UNBLOCKED"},
    {prim_end, nullptr},
};
// clang-format on

// Capability functions of MDU_CAP_* (12 rows).
// clang-format off
inline constexpr prim_entry capabilities[] = {
    {'A', "MDU_CAP_ALLOC"},
    {'D', "MDU_CAP_DE_ALLOC"},
    {'a', "MDU_CAP_ALLOC_IN"},
    {'d', "MDU_CAP_DE_ALLOC_IN"},
    {'K', "MDU_CAP_ALLOC_COMPL"},
    {'L', "MDU_CAP_ALLOC_REJ"},
    {'N', "MDU_CAP_DE_ALLOC_COMPL"},
    {'O', "MDU_CAP_DE_ALLOC_REJ"},
    {'k', "MDU_CAP_ALLOC_CO"},
    {'l', "MDU_CAP_ALLOC_REJ_CO"},
    {'n', "MDU_CAP_DE_ALLOC_CO"},
    {'o', "MDU_CAP_DE_ALLOC_REJ_CO"},
    {prim_end, nullptr},
};
// clang-format on

// RMC state of RM_CAP_FAULT_IN (4 rows).
// clang-format off
inline constexpr prim_entry rmc_states[] = {
    {0x00, "BLOCKED"},
    {0x01, "OPERATIONAL"},
    {0x02, "FAILURE"},
    {0x03, "FAULT"},
    {prim_end, nullptr},
};
// clang-format on

}  // namespace rova::v5
