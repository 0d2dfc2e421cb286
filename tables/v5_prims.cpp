#include "tables/v5_prims.hpp"

namespace rova::v5_prims {

// SM.to: 13 rows
// clang-format off
constexpr prim_entry tbl_SM_to[] = {
    {'c', "SM_CONFIG_CO"},
    {'d', "SM_RST_CFG_CO"},
    {'a', "SM_BUSY_IN"},
    {'k', "SM_REPORT_IN"},
    {'b', "SM_CLR_BUSY_IN"},
    {'o', "SM_DL_DLCI_IN"},
    {'t', "SM_DL_TEI_IN"},
    {'f', "SM_STOP_CO"},
    {'h', "SM_INFO_CO"},
    {'g', "SM_INFO_IN"},
    {0x1f, "API_LINK_MFY_CO"},
    {0x13, "API_PORT_MFY_CO"},
    {0x15, "API_PORT_GET_CO"},
    {prim_end, nullptr},
};
// clang-format on

// SM.from: 13 rows
// clang-format off
constexpr prim_entry tbl_SM_from[] = {
    {'C', "SM_CONFIG_RQ"},
    {'D', "SM_RST_CFG_RQ"},
    {'A', "SM_BUSY_RQ"},
    {'B', "SM_CLR_BUSY_RQ"},
    {'F', "SM_STOP_RQ"},
    {'g', "SM_INFO_IN"},
    {'k', "SM_REPORT_IN"},
    {0x00, "SMP_MESSAGE"},
    {'j', "MPH_AI"},
    {'k', "MPH_DI"},
    {0x1e, "API_LINK_MFY_RQ"},
    {0x12, "API_PORT_MFY_RQ"},
    {0x14, "API_PORT_GET_RQ"},
    {prim_end, nullptr},
};
// clang-format on

// SM.timer: 28 rows
// clang-format off
constexpr prim_entry tbl_SM_timer[] = {
    {'1', "TR1_Mdu_rrq"},
    {'2', "TR2_Rest_Comp"},
    {'3', "TC1_CT_REL_1"},
    {'4', "TC2_CT_REL_2"},
    {'5', "TC3_PS_REL_1"},
    {'>', "TC4_LK_REL_1"},
    {'?', "TC5_LK_REL_2"},
    {'@', "TC6_BC_REL_1"},
    {'K', "TC7_BC_REL_2"},
    {';', "TC8_HOT_START"},
    {'<', "TC9_COLD_STRT"},
    {'L', "TC10_SWOV"},
    {'6', "OM1_Rtry_V&Id"},
    {'7', "OM2_Rtry_Start"},
    {'8', "OM3_Dly_Unblk"},
    {'9', "OM4_Rtry_Unblk"},
    {':', "OM5_Dly_dl_est"},
    {'=', "OM6_Dly_lidchk"},
    {'A', "TU1_UB_ALL_ACC"},
    {'B', "TU2_UB_ALL_COMP"},
    {'C', "TU1B_UB_PS_ACC"},
    {'D', "TU2B_UB_PS_COMP"},
    {'E', "TU1C_UB_IS_ACC"},
    {'F', "TU2C_UB_IS_COMP"},
    {'G', "TU1D_B_PS_ACC"},
    {'H', "TU2D_B_PS_COMP"},
    {'I', "TU1E_B_IS_ACC"},
    {'J', "TU2E_B_IS_COMP"},
    {prim_end, nullptr},
};
// clang-format on

// PHD.to: 21 rows
// clang-format off
constexpr prim_entry tbl_PHD_to[] = {
    {'A', "PH_ACT_RQ"},
    {'a', "PH_ACT_IN"},
    {'B', "PH_DEA_RQ"},
    {'b', "PH_DEA_IN"},
    {'C', "PH_DA_RQ"},
    {'c', "PH_DA_IN"},
    {'D', "PH_DETECTION_RQ"},
    {'d', "PH_DETECTION_IN"},
    {'E', "PH_CLEAR_RQ"},
    {'e', "PH_CLEAR_CO"},
    {'z', "PH_TX_DONE_IN"},
    {'Q', "PH_TX_RQ"},
    {'q', "PH_TX_IN"},
    {'R', "PH_RX_RQ"},
    {'r', "PH_RX_IN"},
    {'u', "PH_TX_RIGHT_IN"},
    {'+', "PH_INT_SYNC_RQ"},
    {'-', "PH_INT_SYNC_CO"},
    {'X', "PH_COMMIT_RQ"},
    {'x', "PH_COMMIT_CO"},
    {'y', "PH_EVENT_IN"},
    {prim_end, nullptr},
};
// clang-format on

// PH.to: 9 rows
// clang-format off
constexpr prim_entry tbl_PH_to[] = {
    {'A', "PH_ACT_RQ"},
    {'a', "PH_ACT_IN"},
    {'c', "PH_DA_IN"},
    {'C', "PH_DA_RQ"},
    {'B', "PH_DEA_RQ"},
    {'b', "PH_DEA_IN"},
    {'E', "PH_CLEAR_RQ"},
    {'e', "PH_CLEAR_CO"},
    {'z', "PH_TX_DONE_IN"},
    {prim_end, nullptr},
};
// clang-format on

// RMC.to: 10 rows
// clang-format off
constexpr prim_entry tbl_RMC_to[] = {
    {'b', "MDU_CAP_IN"},
    {'c', "MDU_CAP_CO"},
    {'n', "RM_CAP_FAULT_IN"},
    {'Q', "RM_CAP_ALLOC_RQ"},
    {'E', "RMC_DE_ALLOC_RQ"},
    {'G', "RM_CAP_INFO_RQ"},
    {'X', "BCC_FCT_RQ"},
    {'a', "CID_ALLOC_CO"},
    {'d', "CID_DE_ALLOC_CO"},
    {0x12, "API_PORT_MFY_RQ"},
    {prim_end, nullptr},
};
// clang-format on

// RMC.from: 10 rows
// clang-format off
constexpr prim_entry tbl_RMC_from[] = {
    {'B', "MDU_CAP_RQ"},
    {'C', "MDU_CAP_RS"},
    {'@', "RM_CAP_ALLOC_CO"},
    {'$', "RMC_DE_ALLOC_CO"},
    {'f', "RMC_DE_ALLOC_IN"},
    {'h', "RM_CAP_INFO_CO"},
    {'x', "BCC_FCT_CO"},
    {'A', "CID_ALLOC_RQ"},
    {'D', "CID_DE_ALLOC_RQ"},
    {0x13, "API_PORT_MFY_CO"},
    {prim_end, nullptr},
};
// clang-format on

// RMC.timer: 1 row
constexpr prim_entry tbl_RMC_timer[] = {
    {'1', "Ti_Rmc1"},
    {prim_end, nullptr},
};

// MPH.to: 8 rows
// clang-format off
constexpr prim_entry tbl_MPH_to[] = {
    {'L', "MPH_PROCEED_RQ"},
    {'J', "MPH_ACT_RQ"},
    {'j', "MPH_AI"},
    {'k', "MPH_DI"},
    {'{', "MPH_ID"},
    {'!', "MPH_NOR"},
    {'Y', "MPH_IDR"},
    {'Z', "SM_OAM_RS"},
    {prim_end, nullptr},
};
// clang-format on

// MPH.from: 11 rows
// clang-format off
constexpr prim_entry tbl_MPH_from[] = {
    {'j', "MPH_AI"},
    {'k', "MPH_DI"},
    {'m', "MPH_EIA"},
    {'l', "MPH_EIB"},
    {'v', "MPH_EIC"},
    {'u', "MPH_EID"},
    {'w', "MPH_EIE"},
    {'o', "MPH_EIG"},
    {'n', "MPH_IDI"},
    {'y', "SM_OAM_IN"},
    {'z', "SM_OAM_CO"},
    {prim_end, nullptr},
};
// clang-format on

// PUP.to: 12 rows
// clang-format off
constexpr prim_entry tbl_PUP_to[] = {
    {'[', "INT_SYNC_RQ"},
    {'X', "EXEC_PROG"},
    {'F', "PH_FE_SIGNAL_RQ"},
    {'E', "PH_FE_EST_RQ"},
    {'D', "PH_FE_DISC_RQ"},
    {'#', "PH_FE_STAT_RQ"},
    {'h', "PS_FE_SIGNAL_IN"},
    {'b', "PS_FE_ESTABL_IN"},
    {'a', "PS_FE_EST_ACK_CO"},
    {'c', "PS_FE_DIS_CP_IN"},
    {'u', "PS_FE_R_UNAV_IN"},
    {'=', "PS_FE_STAT_IN"},
    {prim_end, nullptr},
};
// clang-format on

// PUP.from: 12 rows
// clang-format off
constexpr prim_entry tbl_PUP_from[] = {
    {']', "INT_SYNC_CO"},
    {'f', "PH_FE_SIGNAL_IN"},
    {'e', "PH_FE_EST_ACK"},
    {'l', "PH_FE_LINE_INFO_IN"},
    {'i', "PH_FE_SUB_SEIZ_IN"},
    {'g', "PH_FE_SUB_REL_IN"},
    {'H', "PS_FE_SIGNAL_RQ"},
    {'B', "PS_FE_ESTABL_RQ"},
    {'A', "PS_FE_EST_ACK_RS"},
    {'K', "PS_FE_DISC_RQ"},
    {'C', "PS_FE_DIS_CP_RQ"},
    {'M', "PS_FE_PRT_PAR_RQ"},
    {prim_end, nullptr},
};
// clang-format on

// ISI.to: 9 rows
// clang-format off
constexpr prim_entry tbl_ISI_to[] = {
    {'X', "EXEC_PROG"},
    {'c', "PH_DA_IN"},
    {'a', "PH_ACT_IN"},
    {'b', "PH_DEA_IN"},
    {'@', "RM_BCC_ALLOC_CO"},
    {'$', "RM_BCC_DE_ALLOC_CO"},
    {'n', "RM_AN_FAULT_IN"},
    {'f', "RM_BCC_DE_ALLOC_IN"},
    {'o', "RM_BCC_AUDIT_CO"},
    {prim_end, nullptr},
};
// clang-format on

// ISI.from: 6 rows
// clang-format off
constexpr prim_entry tbl_ISI_from[] = {
    {'C', "PH_DA_RQ"},
    {'B', "PH_DEA_RQ"},
    {'A', "PH_ACT_RQ"},
    {'Q', "RM_BCC_ALLOC_RQ"},
    {'E', "RM_BCC_DE_ALLOC_RQ"},
    {'O', "RM_BCC_AUDIT_RQ"},
    {prim_end, nullptr},
};
// clang-format on

// IRL.to: 13 rows
// clang-format off
constexpr prim_entry tbl_IRL_to[] = {
    {'a', "PH_AI/FE-10"},
    {'b', "PH_DI/FE-11"},
    {'w', "MPH_STATE"},
    {'x', "MPH_FE1"},
    {'5', "MPH_FE5"},
    {'8', "MPH_FE8"},
    {'9', "MPH_FE9"},
    {'d', "MPH_FE13"},
    {'A', "PH_ACT_RQ"},
    {'B', "PH_DEA_RQ"},
    {'c', "PH_DA_IN"},
    {'C', "PH_DA_RQ"},
    {'E', "PH_CLEAR_RQ"},
    {prim_end, nullptr},
};
// clang-format on

// IRL.from: 7 rows
// clang-format off
constexpr prim_entry tbl_IRL_from[] = {
    {'a', "PH_ACT_IN"},
    {'b', "PH_DEA_IN"},
    {'A', "PH_ACT_RQ"},
    {'4', "MPH_FE4"},
    {'y', "MPH_FE2"},
    {'c', "PH_DA_IN"},
    {'C', "PH_DA_RQ"},
    {prim_end, nullptr},
};
// clang-format on

// PDS.to: 4 rows
// clang-format off
constexpr prim_entry tbl_PDS_to[] = {
    {'M', "PH_DS_RQ"},
    {'m', "PH_DS_CO"},
    {'X', "BCC_FCT_RQ"},
    {'x', "BCC_FCT_CO"},
    {prim_end, nullptr},
};
// clang-format on

// ML5.to: 30 rows
// clang-format off
constexpr prim_entry tbl_ML5_to[] = {
    {'M', "ML5_EST_RQ"},
    {'m', "ML5_EST_IN"},
    {'N', "ML5_EST_CO"},
    {'o', "ML5_REL_IN"},
    {'p', "ML5_L_1_FAIL_IN"},
    {'E', "DL_DA_RQ"},
    {'e', "DL_DA_IN"},
    {'q', "ML5_ERR_IN"},
    {'A', "ML5_BUSY_RQ"},
    {'B', "ML5_CLR_BUSY_RQ"},
    {'C', "ML5_SET_CONF_RQ"},
    {'c', "ML5_SET_CONF_CO"},
    {'D', "ML5_RSET_CNF_RQ"},
    {'d', "ML5_RSET_CNF_CO"},
    {'F', "ML5_STOP_RQ"},
    {'f', "ML5_STOP_CO"},
    {'+', "DL_INT_SYNC_RQ"},
    {'-', "DL_INT_SYNC_CO"},
    {'S', "ML5_INFO_MAP_RQ"},
    {'s', "ML5_INFO_MAP_CO"},
    {'J', "ML5_MAP_L__P_RQ"},
    {'j', "ML5_MAP_L__P_CO"},
    {'h', "SM_INFO_CO"},
    {'*', "WAIT_ACK"},
    {'T', "ML5_BLOCK_RQ"},
    {'t', "ML5_BLOCK_CO"},
    {'U', "ML5_UNBLOCK_RQ"},
    {'u', "ML5_UNBLOCK_CO"},
    {0x12, "API_PORT_MFY_RQ"},
    {0x13, "API_PORT_MFY_CO"},
    {prim_end, nullptr},
};
// clang-format on

// DL5.timer: 2 rows
// clang-format off
constexpr prim_entry tbl_DL5_timer[] = {
    {'0', "TI_200"},
    {'3', "TI_203"},
    {prim_end, nullptr},
};
// clang-format on

// CCS.to: 10 rows
// clang-format off
constexpr prim_entry tbl_CCS_to[] = {
    {'[', "CCS_INT_SYNC_RQ"},
    {'+', "MDU_CTRL_RQ"},
    {'E', "MDU_START_RQ"},
    {'F', "MDU_STOP_RQ"},
    {'S', "MDU_STRT_ALL_RQ"},
    {'O', "MDU_STOP_ALL_RQ"},
    {'Q', "CCS_DL_EST_RQ"},
    {'K', "CCS_DL_BLOCK_RQ"},
    {'e', "DL_DA_IN"},
    {0x12, "API_PORT_MFY_RQ"},
    {prim_end, nullptr},
};
// clang-format on

// CCS.from: 6 rows
// clang-format off
constexpr prim_entry tbl_CCS_from[] = {
    {']', "CCS_INT_SYNC_CO"},
    {'-', "MDU_CTRL_IN"},
    {'E', "DL_DA_RQ"},
    {'q', "CCS_DL_EST_IN"},
    {'r', "CCS_DL_REL_IN"},
    {0x13, "API_PORT_MFY_CO"},
    {prim_end, nullptr},
};
// clang-format on

// CCS.timer: 7 rows
// clang-format off
constexpr prim_entry tbl_CCS_timer[] = {
    {'1', "T1"},
    {'2', "T2"},
    {'3', "T3"},
    {'4', "T4"},
    {')', "Tr"},
    {'$', "Tt"},
    {'&', "Tcap5"},
    {prim_end, nullptr},
};
// clang-format on

// ROU.to: 14 rows
// clang-format off
constexpr prim_entry tbl_ROU_to[] = {
    {'+', "ROUT_INT_SYN_RQ"},
    {'s', "ROUT_PORT_STATE_IN"},
    {'E', "DL_DA_RQ"},
    {'A', "DL_EST_RQ"},
    {'{', "DL_BLOCK_RQ"},
    {'}', "DL_UNBLOCK_RQ"},
    {'e', "DL_DA_IN"},
    {0x12, "API_PORT_MFY_RQ"},
    {')', "DL_BUSY_IN"},
    {']', "DL_CLR_BUSY_IN"},
    {'a', "DL_EST_IN"},
    {'b', "DL_EST_CO"},
    {'C', "PH_DA_RQ"},
    {'c', "PH_DA_IN"},
    {prim_end, nullptr},
};
// clang-format on

// ROU.from: 14 rows
// clang-format off
constexpr prim_entry tbl_ROU_from[] = {
    {'-', "ROUT_INT_SYN_CO"},
    {'E', "DL_DA_RQ"},
    {'A', "DL_EST_RQ"},
    {'{', "DL_BLOCK_RQ"},
    {'}', "DL_UNBLOCK_RQ"},
    {'e', "DL_DA_IN"},
    {0x13, "API_PORT_MFY_CO"},
    {')', "DL_BUSY_IN"},
    {']', "DL_CLR_BUSY_IN"},
    {'a', "DL_EST_IN"},
    {'b', "DL_EST_CO"},
    {'c', "DL_REL_IN"},
    {'C', "PH_DA_RQ"},
    {'x', "INF_XCAP_IN"},
    {prim_end, nullptr},
};
// clang-format on

// RM5.to: 14 rows
// clang-format off
constexpr prim_entry tbl_RM5_to[] = {
    {'B', "MDU_BCC_RQ"},
    {'b', "MDU_BCC_IN"},
    {'C', "MDU_BCC_RS"},
    {'c', "MDU_BCC_CO"},
    {'n', "RM_AN_FAULT_IN"},
    {'Q', "RM_BCC_ALLOC_RQ"},
    {'E', "RM_BCC_DE_ALLOC_RQ"},
    {'O', "RM_BCC_AUDIT_RQ"},
    {'@', "RM_BCC_ALLOC_CO"},
    {'$', "RM_BCC_DE_ALLOC_CO"},
    {'o', "RM_BCC_AUDIT_CO"},
    {'f', "RM_BCC_DE_ALLOC_IN"},
    {0x12, "API_PORT_MFY_RQ"},
    {0x13, "API_PORT_MFY_CO"},
    {prim_end, nullptr},
};
// clang-format on

// RM5.timer: 1 row
constexpr prim_entry tbl_RM5_timer[] = {
    {'1', "Rm1_ph_ds_co"},
    {prim_end, nullptr},
};

// LFS.to: 10 rows
// clang-format off
constexpr prim_entry tbl_LFS_to[] = {
    {'j', "MPH_AI"},
    {'k', "MPH_DI"},
    {'o', "MPH_EIG"},
    {'{', "MPH_ID"},
    {'!', "MPH_NOR"},
    {'Y', "MPH_IDR"},
    {'n', "MPH_IDI"},
    {'L', "MPH_LK_FE_RQ"},
    {'l', "MPH_LK_FE_IN"},
    {'E', "MDU_START_RQ"},
    {prim_end, nullptr},
};
// clang-format on

// MPS.to: 11 rows
// clang-format off
constexpr prim_entry tbl_MPS_to[] = {
    {'A', "PH_AR"},
    {'y', "MPH_FE2"},
    {'0', "MPS_BLK_ALL"},
    {'1', "MPS_UNBLK_ALL"},
    {'4', "MPS_BK_ALL_PSTN"},
    {'5', "MPS_UNBK_ALL_PS"},
    {'6', "MPS_BK_ALL_ISDN"},
    {'7', "MPS_UNBK_ALL_IS"},
    {'2', "MPS_PORT_MPH_RQ"},
    {'$', "MPH_FE_RQ"},
    {0x12, "API_PORT_MFY_RQ"},
    {prim_end, nullptr},
};
// clang-format on

// MPS.from: 11 rows
// clang-format off
constexpr prim_entry tbl_MPS_from[] = {
    {'a', "PH_AI/FE-10"},
    {'b', "PH_DI/FE-11"},
    {'w', "MPH_STATE"},
    {'x', "MPH_FE1"},
    {'5', "MPH_FE5"},
    {'8', "MPH_FE8"},
    {'9', "MPH_FE9"},
    {'d', "MPH_FE13"},
    {'3', "MPS_PORT_MPH_IN"},
    {0xa3, "MPH_FE_IN"},
    {0x13, "API_PORT_MFY_CO"},
    {prim_end, nullptr},
};
// clang-format on

// V5.to: 10 rows
// clang-format off
constexpr prim_entry tbl_V5_to[] = {
    {'[', "V5_INT_SYNC_RQ"},
    {'s', "ML5_INFO_MAP_CO"},
    {'+', "MDU_CTRL_RQ"},
    {'l', "MPH_LK_FE_IN"},
    {'E', "MDU_START_RQ"},
    {'F', "MDU_STOP_RQ"},
    {'S', "MDU_STRT_ALL_RQ"},
    {'O', "MDU_STOP_ALL_RQ"},
    {'P', "MDU_PROT_RQ"},
    {'R', "MDU_PROT_RS"},
    {prim_end, nullptr},
};
// clang-format on

// V5.from: 5 rows
// clang-format off
constexpr prim_entry tbl_V5_from[] = {
    {']', "V5_INT_SYNC_CO"},
    {'-', "MDU_CTRL_IN"},
    {'L', "MPH_LK_FE_RQ"},
    {'p', "MDU_PROT_IN"},
    {'r', "MDU_PROT_CO"},
    {prim_end, nullptr},
};
// clang-format on

// V5.timer: 8 rows
// clang-format off
constexpr prim_entry tbl_V5_timer[] = {
    {'1', "T1"},
    {'2', "T2"},
    {'3', "T3"},
    {'4', "T4"},
    {')', "Tr"},
    {'$', "Tt"},
    {'&', "Tbcc5"},
    {'5', "TSO5_dly_rset_sn"},
    {prim_end, nullptr},
};
// clang-format on

// UMA.to: 42 rows
// clang-format off
constexpr prim_entry tbl_UMA_to[] = {
    {0x02, "API_SET_CONF_CO"},
    {0x04, "API_START_CO"},
    {0x07, "API_VER_RPRO_IN"},
    {0x09, "API_VER_RPRO_CO"},
    {0x0b, "API_SW_TO_NV_IN"},
    {0x0d, "API_SW_TO_NV_CO"},
    {0x0f, "API_PORT_BLK_IN"},
    {0x11, "API_PORT_UBK_IN"},
    {0x13, "API_PORT_MFY_CO"},
    {0x15, "API_PORT_GET_CO"},
    {0x1a, "API_LINK_UBK_IN"},
    {0x1c, "API_LINK_INF_CO"},
    {0x1d, "API_REPORT_IN"},
    {0x1f, "API_LINK_MFY_CO"},
    {' ', "API_LINK_AI_IN"},
    {'!', "API_LINK_DI_IN"},
    {'#', "API_INFO_CO"},
    {'%', "API_SW_OVER_IN"},
    {'(', "API_P_BK_RQ_IN"},
    {'*', "API_P_UNBLK_CO"},
    {',', "API_RST_CONF_CO"},
    {'.', "API_INT_SYNC_RQ"},
    {'1', "API_UBK_AL_P_IN"},
    {'3', "API_UBK_AL_P_CO"},
    {'4', "API_PORT_MPH_RQ"},
    {'5', "API_PORT_MPH_IN"},
    {'8', "API_UBK_A_PS_IN"},
    {':', "API_UBK_A_PS_CO"},
    {'<', "API_UBK_A_IS_IN"},
    {'>', "API_UBK_A_IS_CO"},
    {'@', "API_BK_AL_PS_IN"},
    {'D', "API_BK_AL_PS_CO"},
    {'F', "API_BK_AL_IS_IN"},
    {'H', "API_BK_AL_IS_CO"},
    {0x18, "API_LINK_BLK_CO"},
    {'6', "API_LNK_BLKD_IN"},
    {'J', "API_LNK_BLKN_IN"},
    {'L', "API_REST_PS_CO"},
    {'N', "API_STOP_CO"},
    {'P', "API_LINK_OAM_CO"},
    {'Q', "API_ADD_LCC_CO"},
    {'R', "API_REM_LCC_CO"},
    {prim_end, nullptr},
};
// clang-format on

// UMA.from: 41 rows
// clang-format off
constexpr prim_entry tbl_UMA_from[] = {
    {0x01, "API_SET_CONF_RQ"},
    {0x03, "API_START_RQ"},
    {0x05, "API_RESTART_RQ"},
    {0x06, "API_VER_RPRO_RQ"},
    {0x08, "API_VER_RPRO_RS"},
    {0x0a, "API_SW_TO_NV_RQ"},
    {0x0c, "API_SW_TO_NV_RS"},
    {0x0e, "API_PORT_BLK_RQ"},
    {0x10, "API_PORT_UBK_RQ"},
    {0x12, "API_PORT_MFY_RQ"},
    {0x14, "API_PORT_GET_RQ"},
    {0x19, "API_LINK_UBK_RQ"},
    {0x1b, "API_LINK_INF_RQ"},
    {'"', "API_INFO_RQ"},
    {'$', "API_SW_OVER_RQ"},
    {'&', "API_MOD_V_ID_RQ"},
    {0x27, "API_P_BK_CDE_RQ"},
    {')', "API_P_UNBLK_RS"},
    {'+', "API_RST_CONF_RQ"},
    {'-', "API_LINK_ID_RQ"},
    {'/', "API_INT_SYNC_CO"},
    {'0', "API_UBK_AL_P_RQ"},
    {'2', "API_UBK_AL_P_RS"},
    {'4', "API_PORT_MPH_RQ"},
    {'7', "API_UBK_A_PS_RQ"},
    {'9', "API_UBK_A_PS_RS"},
    {';', "API_UBK_A_IS_RQ"},
    {'=', "API_UBK_A_IS_RS"},
    {'A', "API_BK_AL_PS_RQ"},
    {'B', "API_BK_AL_PS_RS"},
    {'E', "API_BK_AL_IS_RQ"},
    {'G', "API_BK_AL_IS_RS"},
    {'I', "API_LNK_BLKD_RQ"},
    {0x17, "API_LNK_BLKN_RQ"},
    {0x16, "API_LINK_BLK_RQ"},
    {'K', "API_REST_PS_RQ"},
    {'M', "API_STOP_RQ"},
    {0x1e, "API_LINK_MFY_RQ"},
    {'O', "API_LINK_OAM_RQ"},
    {'T', "API_ADD_LCC_RQ"},
    {'U', "API_REM_LCC_RQ"},
    {prim_end, nullptr},
};
// clang-format on

}  // namespace rova::v5_prims
