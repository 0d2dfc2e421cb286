#include "tables/general_prims.hpp"

namespace rova::general_prims {

// SM.to: 26 rows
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
    {'i', "SM_POWER_ON_IN"},
    {'j', "SM_POWER_OFF_IN"},
    {'e', "SM_INIT_CO"},
    {'l', "SM_SET_RPORT_IN"},
    {'p', "SM_DL_AT_SAP_IN"},
    {'q', "SM_DL_DT_SAP_IN"},
    {'r', "SM_DL_SAPI_CO"},
    {'m', "SM_TEI_IN"},
    {'u', "SM_DL_TEI_CO"},
    {'w', "SM_PUT_UPDAT_IN"},
    {'x', "SM_GET_UPDAT_IN"},
    {'>', "SM_FLUSH_UPD_IN"},
    {'v', "SM_MIP_ROUT_CO"},
    {'z', "SM_MIP_ECHO_CO"},
    {'0', "SM_CFG_UPDAT_IN"},
    {'y', "SM_CHN_MAINT_CO"},
    {prim_end, nullptr},
};
// clang-format on

// SM.from: 26 rows
// clang-format off
constexpr prim_entry tbl_SM_from[] = {
    {'C', "SM_CONFIG_RQ"},
    {'D', "SM_RST_CFG_RQ"},
    {'A', "SM_BUSY_RQ"},
    {'B', "SM_CLR_BUSY_RQ"},
    {'F', "SM_STOP_RQ"},
    {'g', "SM_INFO_IN"},
    {'k', "SM_REPORT_IN"},
    {'I', "SM_POWER_ON_RQ"},
    {'J', "SM_POWER_OFF_RQ"},
    {'E', "SM_INIT_RQ"},
    {'G', "SM_INFO_RQ"},
    {'H', "SM_INFO_RS"},
    {'O', "SM_DL_DLCI_RQ"},
    {'K', "SM_REPORT_RQ"},
    {'R', "SM_DL_AT_SAP_RQ"},
    {'S', "SM_DL_DT_SAP_RQ"},
    {'Q', "SM_DL_SAPI_RS"},
    {'M', "SM_TEI_RQ"},
    {'T', "SM_DL_TEI_RQ"},
    {'U', "SM_DL_TEI_RS"},
    {'W', "SM_PUT_UPDAT_RS"},
    {'X', "SM_GET_UPDAT_RS"},
    {'<', "SM_FLUSH_UPD_RS"},
    {'V', "SM_MIP_ROUT_RQ"},
    {'Z', "SM_MIP_ECHO_RQ"},
    {'Y', "SM_CHN_MAINT_RQ"},
    {prim_end, nullptr},
};
// clang-format on

// SM.timer: 0 rows
constexpr prim_entry tbl_SM_timer[] = {
    {prim_end, nullptr},
};

// STS.to: 6 rows
// clang-format off
constexpr prim_entry tbl_STS_to[] = {
    {'W', "STS_WRITE_RQ"},
    {'w', "STS_WRITE_CO"},
    {'R', "STS_READ_RQ"},
    {'r', "STS_READ_CO"},
    {'T', "STS_TEST_RQ"},
    {'t', "STS_TEST_CO"},
    {prim_end, nullptr},
};
// clang-format on

// STS.timer: 2 rows
// clang-format off
constexpr prim_entry tbl_STS_timer[] = {
    {'w', "STS_POST_WR_TI"},
    {'r', "STS_INTER_RD_TI"},
    {prim_end, nullptr},
};
// clang-format on

// MPB.to: 12 rows
// clang-format off
constexpr prim_entry tbl_MPB_to[] = {
    {'F', "MPHB_CONFIG_RQ"},
    {'f', "MPHB_CONFIG_CO"},
    {'G', "MPHB_RST_CFG_RQ"},
    {'g', "MPHB_RST_CFG_CO"},
    {'H', "MPH_B_INIT_RQ"},
    {'h', "MPH_B_INIT_CO"},
    {'I', "MPH_B_STOP_RQ"},
    {'i', "MPH_B_STOP_CO"},
    {'J', "MPH_B_ACT_RQ"},
    {'j', "MPH_B_ACT_IN"},
    {'K', "MPH_B_DEA_RQ"},
    {'k', "MPH_B_DEA_IN"},
    {prim_end, nullptr},
};
// clang-format on

// PH.to: 25 rows
// clang-format off
constexpr prim_entry tbl_PH_to[] = {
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
    {'$', "PH_V25_REG_RQ"},
    {'&', "PH_V25_REG_CO"},
    {'>', "PH_V25_RQ"},
    {'<', "PH_V25_IN"},
    {prim_end, nullptr},
};
// clang-format on

// MT1.to: 19 rows
// clang-format off
constexpr prim_entry tbl_MT1_to[] = {
    {'C', "SDL_SU_RQ"},
    {'E', "SDL_CLEAR_RQ"},
    {'F', "SDL_AermNorm_RQ"},
    {'G', "SDL_AermEmrg_RQ"},
    {'H', "SDL_StartAermRQ"},
    {'I', "SDL_StopAerm_RQ"},
    {'J', "SDL_StrtSuermRQ"},
    {'K', "SDL_StopSuermRQ"},
    {'L', "SDL_TX_START_RQ"},
    {'M', "SDL_TX_STOP_RQ"},
    {'N', "SDL_RX_START_RQ"},
    {'O', "SDL_RX_STOP_RQ"},
    {'c', "SDL_SU_IN"},
    {'f', "SDL_LinkFail_IN"},
    {'g', "SDL_AbortProvIN"},
    {'h', "SDL_TX_Req_IN"},
    {'i', "SDL_STOP_IN"},
    {'k', "SDL_FORCE_RX_RQ"},
    {'j', "SDL_SUInErr_RQ"},
    {prim_end, nullptr},
};
// clang-format on

// PHB.to: 22 rows
// clang-format off
constexpr prim_entry tbl_PHB_to[] = {
    {'A', "PH_B_ACT_RQ"},
    {'a', "PH_B_ACT_IN"},
    {'B', "PH_B_DEA_RQ"},
    {'b', "PH_B_DEA_IN"},
    {'C', "PH_B_DA_RQ"},
    {'c', "PH_B_DA_IN"},
    {'E', "PH_B_CLEAR_RQ"},
    {'e', "PH_B_CLEAR_CO"},
    {'(', "PH_B_BUSY_RQ"},
    {')', "PH_B_BUSY_IN"},
    {'[', "PH_B_CLR_BSY_RQ"},
    {']', "PH_B_CLR_BSY_IN"},
    {'+', "PH_B_INTSYNC_RQ"},
    {'-', "PH_B_INTSYNC_CO"},
    {'X', "PH_B_COMMIT_RQ"},
    {'x', "PH_B_COMMIT_CO"},
    {'y', "PH_B_EVENT_IN"},
    {'z', "PH_B_TX_DONE_IN"},
    {'{', "PH_B_DEVICE_RQ"},
    {'!', "PH_B_DEVICE_RS"},
    {'?', "PH_B_DEVICE_IN"},
    {'}', "PH_B_DEVICE_CO"},
    {prim_end, nullptr},
};
// clang-format on

// MDM.to: 38 rows
// clang-format off
constexpr prim_entry tbl_MDM_to[] = {
    {'A', "PH_ACT_RQ"},
    {'a', "PH_ACT_IN"},
    {'B', "PH_DEA_RQ"},
    {'b', "PH_DEA_IN"},
    {'c', "PH_DA_IN"},
    {'C', "PH_DA_RQ"},
    {'D', "PH_DETECTION_RQ"},
    {'d', "PH_DETECTION_IN"},
    {'E', "PH_CLEAR_RQ"},
    {'e', "PH_CLEAR_CO"},
    {'z', "PH_TX_DONE_IN"},
    {'+', "PH_INT_SYNC_RQ"},
    {'-', "PH_INT_SYNC_CO"},
    {'X', "PH_COMMIT_RQ"},
    {'x', "PH_COMMIT_CO"},
    {'Y', "PH_SIGNAL_RQ"},
    {'y', "PH_SIGNAL_IN"},
    {'g', "PH_SIGNAL_CO"},
    {'p', "PH_PROGRESS_IN"},
    {'S', "PH_CONN_RQ"},
    {'s', "PH_CONN_CO"},
    {'T', "PH_DISC_RQ"},
    {'t', "PH_DISC_CO"},
    {'1', "PH_ACT_SIGNL_RQ"},
    {'0', "PH_DEA_SIGNL_RQ"},
    {'Z', "PH_SPEAKER_RQ"},
    {'{', "PH_DEVICE_RQ"},
    {'}', "PH_DEVICE_CO"},
    {')', "PH_BUSY_IN"},
    {']', "PH_CLR_BUSY_IN"},
    {'#', "MPH_G_INFO_IN"},
    {'%', "MPH_G_INFO_RS"},
    {'H', "MPH_B_INIT_RQ"},
    {'h', "MPH_B_INIT_CO"},
    {'I', "MPH_B_STOP_RQ"},
    {'i', "MPH_B_STOP_CO"},
    {'F', "MPH_CONFIG_RQ"},
    {'f', "MPH_CONFIG_CO"},
    {prim_end, nullptr},
};
// clang-format on

// MDM.timer: 17 rows
// clang-format off
constexpr prim_entry tbl_MDM_timer[] = {
    {'0', "TI_100"},
    {'1', "TI_101"},
    {'2', "TI_102"},
    {'3', "TI_103"},
    {'4', "TI_104"},
    {'8', "TI_198"},
    {'9', "TI_199"},
    {'[', "TI_CLRDOWN_DATA"},
    {']', "TI_CLRDOWN_TEST"},
    {'$', "TI_EOF_RST_DATA"},
    {'-', "TI_EOF_RST_GSTN"},
    {'*', "TI_EOF_RST_PH"},
    {'#', "TI_SILENCE_RING"},
    {'{', "TI_CD_ON_OFF"},
    {'}', "TI_DPUMP_TOUT"},
    {'%', "TI_FAX_ECM_END"},
    {'Y', "TI_SIMUL_TIMER"},
    {prim_end, nullptr},
};
// clang-format on

// ACP.to: 13 rows
// clang-format off
constexpr prim_entry tbl_ACP_to[] = {
    {'E', "AALCP_CLEAR_RQ"},
    {'e', "AALCP_CLEAR_CO"},
    {'(', "AALCP_BUSY_RQ"},
    {')', "AALCP_BUSY_IN"},
    {'[', "AALCP_CLRBSY_RQ"},
    {']', "AALCP_CLRBSY_IN"},
    {'A', "AALCP_ACT_RQ"},
    {'a', "AALCP_ACT_IN"},
    {'B', "AALCP_DEA_RQ"},
    {'b', "AALCP_DEA_IN"},
    {'C', "AALCP_DA_RQ"},
    {'c', "AALCP_DA_IN"},
    {'?', "AALCP_ERR_IN"},
    {prim_end, nullptr},
};
// clang-format on

// MAL.to: 20 rows
// clang-format off
constexpr prim_entry tbl_MAL_to[] = {
    {'S', "MAAL_CONFIG_RQ"},
    {'s', "MAAL_CONFIG_CO"},
    {'V', "MAAL_RST_CFG_RQ"},
    {'v', "MAAL_RST_CFG_CO"},
    {'m', "MAAL_ERR_IN"},
    {'N', "MAAL_U_DA_RQ"},
    {'n', "MAAL_U_DA_IN"},
    {'Q', "MAAL_BUSY_RQ"},
    {'R', "MAAL_CLR_BSY_RQ"},
    {'U', "MAAL_STOP_RQ"},
    {'u', "MAAL_STOP_CO"},
    {'Z', "MAAL_INFO_RQ"},
    {'z', "MAAL_INFO_CO"},
    {'q', "MAAL_REPORT_IN"},
    {'o', "MAAL_PROVING_IN"},
    {'p', "MAAL_STOPPROVIN"},
    {'M', "MAAL_PROVUNSURS"},
    {'O', "MAAL_FORCPROVRQ"},
    {'P', "MAAL_FORCEEMGCY"},
    {'T', "MAAL_CLRFORCMOD"},
    {prim_end, nullptr},
};
// clang-format on

// MT2.to: 30 rows
// clang-format off
constexpr prim_entry tbl_MT2_to[] = {
    {'A', "LSC_EMGCY_RQ"},
    {'B', "LSC_EMGCY_CS_RQ"},
    {'C', "LSC_START_RQ"},
    {'D', "LSC_STOP_RQ"},
    {'E', "LSC_RTRVBSNT_RQ"},
    {'F', "LSC_RR_FSNC_RQ"},
    {'G', "LSC_LCL_OUT_RQ"},
    {'H', "LSC_LCLRecov_RQ"},
    {'I', "LSC_FLUSHBUF_RQ"},
    {'J', "LSC_CONTINUE_RQ"},
    {'K', "LSC_CLRBUF_RQ"},
    {'k', "LSC_CLRBUF_CO"},
    {'L', "LSC_CLRRTB_RQ"},
    {'l', "LSC_CLRRTB_CO"},
    {'M', "LSC_IS_IN"},
    {'m', "LSC_OOS_IN"},
    {'n', "LSC_RMOT_OUT_IN"},
    {'o', "LSC_RMOT_RECOV"},
    {'P', "SLTX_MSU_RQ"},
    {'p', "SLRX_MSU_IN"},
    {'Q', "SLTX_COMMIT_RQ"},
    {'q', "SLTX_COMMIT_CO"},
    {'r', "SLTX_RETMSU_IN"},
    {'s', "SLTX_RETCOMP_IN"},
    {'u', "SLRX_BSNT_IN"},
    {'U', "SLRX_ClearRb_CO"},
    {'v', "SLLNK_UNCONG_IN"},
    {'w', "SLLNK_CONG_IN"},
    {'z', "SLINT_SYNC_RQ"},
    {'Z', "SLINT_SYNC_CO"},
    {prim_end, nullptr},
};
// clang-format on

// MT2.timer: 7 rows
// clang-format off
constexpr prim_entry tbl_MT2_timer[] = {
    {'1', "TI_201"},
    {'2', "TI_202"},
    {'3', "TI_203"},
    {'4', "TI_204"},
    {'5', "TI_205"},
    {'6', "TI_206"},
    {'7', "TI_207"},
    {prim_end, nullptr},
};
// clang-format on

// AAL.to: 32 rows
// clang-format off
constexpr prim_entry tbl_AAL_to[] = {
    {'A', "AAL_EST_RQ"},
    {'a', "AAL_EST_IN"},
    {'B', "AAL_EST_RS"},
    {'b', "AAL_EST_CO"},
    {'C', "AAL_REL_RQ"},
    {'c', "AAL_REL_IN"},
    {'d', "AAL_REL_CO"},
    {'E', "AAL_DA_RQ"},
    {'e', "AAL_DA_IN"},
    {'F', "AAL_U_DA_RQ"},
    {'f', "AAL_U_DA_IN"},
    {'G', "AAL_RESYNC_RQ"},
    {'g', "AAL_RESYNC_IN"},
    {'>', "AAL_RESYNC_RS"},
    {'<', "AAL_RESYNC_CO"},
    {'H', "AAL_RETRIEVE_RQ"},
    {'h', "AAL_RETRIEVE_IN"},
    {'i', "AAL_RET_COMP_IN"},
    {'j', "AAL_RECOVER_IN"},
    {'K', "AAL_RECOVER_RS"},
    {'?', "AAL_ERR_IN"},
    {'(', "AAL_BUSY_RQ"},
    {')', "AAL_BUSY_IN"},
    {'[', "AAL_CLR_BUSY_RQ"},
    {']', "AAL_CLR_BUSY_IN"},
    {'+', "AAL_INT_SYNC_RQ"},
    {'-', "AAL_INT_SYNC_CO"},
    {'W', "AAL_RET_BSNT_RQ"},
    {'w', "AAL_BSNTNRET_CO"},
    {'x', "AAL_BSNT_CO"},
    {'L', "AAL_EMERGENCYRQ"},
    {'l', "AAL_EMERCEASERQ"},
    {prim_end, nullptr},
};
// clang-format on

// AAL.timer: 10 rows
// clang-format off
constexpr prim_entry tbl_AAL_timer[] = {
    {'0', "TI_CC"},
    {'1', "TI_POLL"},
    {'2', "TI_KEEPALIVE"},
    {'3', "TI_NO_RS"},
    {'4', "TI_IDLE"},
    {'5', "TI_SSCF_NNI_T1"},
    {'6', "TI_SSCF_NNI_T2"},
    {'7', "TI_SSCF_NNI_T3"},
    {'8', "TI_MAAL_NC"},
    {'9', "TI_MAAL_RSREC"},
    {prim_end, nullptr},
};
// clang-format on

// MNP.to: 36 rows
// clang-format off
constexpr prim_entry tbl_MNP_to[] = {
    {'A', "EC_EST_RQ"},
    {'a', "EC_EST_IN"},
    {'b', "EC_EST_CO"},
    {'C', "EC_REL_RQ"},
    {'c', "EC_REL_IN"},
    {'d', "EC_REL_CO"},
    {'E', "EC_DA_RQ"},
    {'e', "EC_DA_IN"},
    {'F', "EC_U_DA_RQ"},
    {'f', "EC_U_DA_IN"},
    {'G', "EC_COMMIT_RQ"},
    {'g', "EC_COMMIT_CO"},
    {'H', "EC_SIGNAL_RQ"},
    {'h', "EC_SIGNAL_IN"},
    {'i', "EC_SIGNAL_CO"},
    {'I', "EC_SIGNAL_RS"},
    {'(', "EC_BUSY_RQ"},
    {')', "EC_BUSY_IN"},
    {'[', "EC_CLR_BUSY_RQ"},
    {']', "EC_CLR_BUSY_IN"},
    {'*', "WAIT_ACK"},
    {'j', "MDL_ERROR_IN"},
    {'K', "MDL_SETPARM_RQ"},
    {'l', "MDL_SETPARM_CO"},
    {'L', "MDL_SETPARM_RS"},
    {'k', "MDL_SETPARM_IN"},
    {'M', "MDL_TEST_RQ"},
    {'m', "MDL_TEST_IN"},
    {'N', "MDL_INIT_RQ"},
    {'n', "MDL_INIT_CO"},
    {'U', "MDL_STOP_RQ"},
    {'u', "MDL_STOP_CO"},
    {'Q', "MDL_BUSY_RQ"},
    {'R', "MDL_CLR_BUSY_RQ"},
    {'S', "MDL_CONFIG_RQ"},
    {'s', "MDL_CONFIG_CO"},
    {prim_end, nullptr},
};
// clang-format on

// MNP.timer: 4 rows
// clang-format off
constexpr prim_entry tbl_MNP_timer[] = {
    {'0', "TI_401"},
    {'1', "TI_402"},
    {'2', "TI_403"},
    {'3', "TI_404"},
    {prim_end, nullptr},
};
// clang-format on

// PHR.to: 11 rows
// clang-format off
constexpr prim_entry tbl_PHR_to[] = {
    {'A', "PH_R_EST_RQ"},
    {'E', "PH_R_EST_2C"},
    {'a', "PH_R_EST_CO"},
    {'B', "PH_R_REL_RQ"},
    {'b', "PH_R_REL_CO"},
    {'C', "PH_R_ACT_RQ"},
    {'c', "PH_R_ACT_IN"},
    {'D', "PH_R_DEA_RQ"},
    {'d', "PH_R_DEA_IN"},
    {'f', "PH_R_CALL_IN"},
    {'e', "PH_R_EV_IN"},
    {prim_end, nullptr},
};
// clang-format on

// PHR.timer: 1 row
constexpr prim_entry tbl_PHR_timer[] = {
    {'2', "PH_R_TI_200"},
    {prim_end, nullptr},
};

// STC.to: 4 rows
// clang-format off
constexpr prim_entry tbl_STC_to[] = {
    {'D', "STC_DATA_RQ"},
    {'d', "STC_DATA_IN"},
    {'e', "STC_OOS_IN"},
    {'f', "STC_IS_IN"},
    {prim_end, nullptr},
};
// clang-format on

// STC.timer: 1 row
constexpr prim_entry tbl_STC_timer[] = {
    {'0', "STC_TI_DELAY"},
    {prim_end, nullptr},
};

// 120.to: 14 rows
// clang-format off
constexpr prim_entry tbl_120_to[] = {
    {'I', "VS_INIT_RQ"},
    {'i', "VS_INIT_CO"},
    {'<', "VS_STOP_RQ"},
    {'>', "VS_STOP_CO"},
    {'A', "VS_DA_RQ"},
    {'a', "VS_DA_IN"},
    {'(', "VS_BUSY_RQ"},
    {'[', "VS_CLR_BUSY_RQ"},
    {')', "VS_BUSY_IN"},
    {']', "VS_CLR_BUSY_IN"},
    {'+', "VS_INT_SYNC_RQ"},
    {'-', "VS_INT_SYNC_CO"},
    {'S', "VS_SIGNAL_RQ"},
    {'s', "VS_SIGNAL_IN"},
    {prim_end, nullptr},
};
// clang-format on

// M25.to: 12 rows
// clang-format off
constexpr prim_entry tbl_M25_to[] = {
    {'C', "MX25_CONFIG_RQ"},
    {'c', "MX25_CONFIG_CO"},
    {'A', "MX25_AT_SAP_RQ"},
    {'a', "MX25_SAPI_CO"},
    {'D', "MX25_DT_SAP_RQ"},
    {'d', "MX25_DT_SAP_IN"},
    {'I', "MX25_INFO_RQ"},
    {'i', "MX25_INFO_CO"},
    {'Q', "MX25_BUSY_RQ"},
    {'R', "MX25_CL_BUSY_RQ"},
    {'O', "MX213_CONFIG_RQ"},
    {'o', "MX213_CONFIG_CO"},
    {prim_end, nullptr},
};
// clang-format on

// MNS.to: 18 rows
// clang-format off
constexpr prim_entry tbl_MNS_to[] = {
    {'?', "MNS_ERR_IN"},
    {'A', "MNS_CONFIG_RQ"},
    {'a', "MNS_CONFIG_CO"},
    {'B', "MNS_RST_CFG_RQ"},
    {'b', "MNS_RST_CFG_CO"},
    {'C', "MNS_RESTART_RQ"},
    {'f', "MNS_RESTART_IN"},
    {'c', "MNS_RESTART_CO"},
    {'D', "MNS_NA_ON_RQ"},
    {'d', "MNS_NA_OFF_RQ"},
    {'F', "MNS_DL_DLCI_RQ"},
    {'G', "MNS_CLR_BSY_RQ"},
    {'E', "MNS_REF_RQ"},
    {'e', "MNS_REF_IN"},
    {'I', "MNS_SERVICE_RQ"},
    {'i', "MNS_SERVICE_CO"},
    {'h', "MNS_EVENT_IN"},
    {'g', "MNS_STATUS_IN"},
    {prim_end, nullptr},
};
// clang-format on

// MAS.to: 12 rows
// clang-format off
constexpr prim_entry tbl_MAS_to[] = {
    {'A', "MANS_CONFIG_RQ"},
    {'a', "MANS_CONFIG_CO"},
    {'B', "MANS_RST_CFG_RQ"},
    {'b', "MANS_RST_CFG_CO"},
    {'?', "MANS_ERR_IN"},
    {'C', "MANS_RESTART_RQ"},
    {'c', "MANS_RESTART_CO"},
    {'D', "MANS_PWR_ON_RQ"},
    {'d', "MANS_PWR_ON_CO"},
    {'f', "MANS_RESTART_IN"},
    {'G', "MANS_CLR_BSY_RQ"},
    {'h', "MANS_EVENT_IN"},
    {prim_end, nullptr},
};
// clang-format on

// MA2.to: 9 rows
// clang-format off
constexpr prim_entry tbl_MA2_to[] = {
    {'A', "MA2PE_CONFIG_RQ"},
    {'a', "MA2PE_CONFIG_CO"},
    {'B', "MA2PE_RST_CF_RQ"},
    {'b', "MA2PE_RST_CF_CO"},
    {'C', "MA2PE_P_ON_RQ"},
    {'D', "MA2PE_P_OFF_RQ"},
    {'c', "MA2PE_ST_OOS_IN"},
    {'d', "MA2PE_ST_IS_IN"},
    {'?', "MA2PE_ERROR_IN"},
    {prim_end, nullptr},
};
// clang-format on

// ANS.to: 42 rows
// clang-format off
constexpr prim_entry tbl_ANS_to[] = {
    {'A', "ANS_CONN_RQ"},
    {'a', "ANS_CONN_IN"},
    {'B', "ANS_CONN_RS"},
    {'b', "ANS_CONN_CO"},
    {'C', "ANS_CLEAR_RQ"},
    {'c', "ANS_CLEAR_IN"},
    {'D', "ANS_CLEAR_RS"},
    {'d', "ANS_CLEAR_CO"},
    {'J', "ANS_ALERT_RQ"},
    {'j', "ANS_ALERT_IN"},
    {'I', "ANS_INFO_RQ"},
    {'i', "ANS_INFO_IN"},
    {'Z', "ANS_NOTIFY_RQ"},
    {'z', "ANS_NOTIFY_IN"},
    {'P', "ANS_PROGRESS_RQ"},
    {'p', "ANS_PROGRESS_IN"},
    {'E', "ANS_ADD_PTY_RQ"},
    {'e', "ANS_ADD_PTY_IN"},
    {'F', "ANS_ADD_PTY_RS"},
    {'f', "ANS_ADD_PTY_CO"},
    {'G', "ANS_DROP_PTY_RQ"},
    {'g', "ANS_DROP_PTY_IN"},
    {'H', "ANS_DROP_PTY_RS"},
    {'h', "ANS_DROP_PTY_CO"},
    {'K', "ANS_PTY_ALRT_RQ"},
    {'k', "ANS_PTY_ALRT_IN"},
    {'N', "ANS_CALL_PRC_RQ"},
    {'n', "ANS_CALL_PRC_IN"},
    {'O', "ANS_SETUPACK_RQ"},
    {'o', "ANS_SETUPACK_IN"},
    {'Q', "ANS_RESTART_RQ"},
    {'q', "ANS_RESTART_IN"},
    {'Y', "ANS_RESTART_RS"},
    {'y', "ANS_RESTART_CO"},
    {'R', "ANS_RDR_CONN_RQ"},
    {'T', "ANS_STAT_ENQ_RQ"},
    {'U', "ANS_LF_FAIL_RQ"},
    {'u', "ANS_LF_FAIL_IN"},
    {'V', "ANS_LF_SETUP_RQ"},
    {'v', "ANS_LF_SETUP_IN"},
    {'L', "ANS_STATUS_RQ"},
    {'!', "ANS_MSG_UNKN_IN"},
    {prim_end, nullptr},
};
// clang-format on

// ANS.timer: 15 rows
// clang-format off
constexpr prim_entry tbl_ANS_timer[] = {
    {'0', "TI_300"},
    {'1', "TI_301"},
    {'2', "TI_302"},
    {'3', "TI_303"},
    {'4', "TI_304"},
    {'6', "TI_306"},
    {'8', "TI_308"},
    {'9', "TI_309"},
    {'{', "TI_310"},
    {'}', "TI_313"},
    {'<', "TI_316"},
    {'=', "TI_317"},
    {'*', "TI_322"},
    {0x5c, "TI_398"},
    {'|', "TI_399"},
    {prim_end, nullptr},
};
// clang-format on

// NS.to: 32 rows
// clang-format off
constexpr prim_entry tbl_NS_to[] = {
    {'A', "NS_CONN_RQ"},
    {'B', "NS_CONN_RS"},
    {'C', "NS_CLEAR_RQ"},
    {'D', "NS_CLEAR_RS"},
    {'O', "NS_SETUP_ACK_RQ"},
    {'G', "NS_ALERT_RQ"},
    {'N', "NS_CALL_PROC_RQ"},
    {'P', "NS_PROGRESS_RQ"},
    {'E', "NS_INFO_RQ"},
    {'M', "NS_USER_INFO_RQ"},
    {'T', "NS_STAT_ENQ_RQ"},
    {'H', "NS_SUSPEND_RQ"},
    {'F', "NS_SUSPEND_RS"},
    {'I', "NS_RESUME_RQ"},
    {'V', "NS_RESUME_RS"},
    {'Q', "NS_RESTART_RQ"},
    {'Y', "NS_RESTART_RS"},
    {'L', "NS_SPF_REG_RQ"},
    {'X', "NS_SPF_REG_RS"},
    {'K', "NS_FAC_RQ"},
    {0xee, "NS_HOLD_RQ"},
    {0xef, "NS_HOLD_RS"},
    {0xf0, "NS_RET_RQ"},
    {0xf1, "NS_RET_RS"},
    {0xc1, "NS_CLOSE_RQ"},
    {0xc2, "NS_CLOSE_RS"},
    {0xc3, "NS_FAC_INFO_RQ"},
    {0xc4, "NS_FAC_STAT_RQ"},
    {0xc6, "NS_REG_IND_RQ"},
    {0xc5, "NS_CANC_IND_RQ"},
    {0xf4, "NS_CONG_CTRL_RQ"},
    {'J', "NS_DETACH_RQ"},
    {prim_end, nullptr},
};
// clang-format on

// NS.from: 37 rows
// clang-format off
constexpr prim_entry tbl_NS_from[] = {
    {'?', "NS_ERR_IN"},
    {'a', "NS_CONN_IN"},
    {'b', "NS_CONN_CO"},
    {'c', "NS_CLEAR_IN"},
    {'d', "NS_CLEAR_CO"},
    {'o', "NS_SETUP_ACK_IN"},
    {'g', "NS_ALERT_IN"},
    {'n', "NS_CALL_PROC_IN"},
    {'p', "NS_PROGRESS_IN"},
    {'e', "NS_INFO_IN"},
    {'m', "NS_USER_INFO_IN"},
    {'h', "NS_SUSPEND_IN"},
    {'f', "NS_SUSPEND_CO"},
    {'i', "NS_RESUME_IN"},
    {'v', "NS_RESUME_CO"},
    {'q', "NS_RESTART_IN"},
    {0xd9, "NS_RESTART_CO"},
    {'z', "NS_NOTIFY_IN"},
    {'w', "NS_SPF_FAC_CO"},
    {'l', "NS_SPF_REG_IN"},
    {'x', "NS_SPF_REG_CO"},
    {'k', "NS_FAC_IN"},
    {'s', "NS_FAC_CO"},
    {0xce, "NS_HOLD_IN"},
    {0xcf, "NS_HOLD_CO"},
    {0xd0, "NS_RET_IN"},
    {0xd1, "NS_RET_CO"},
    {0xe1, "NS_CLOSE_IN"},
    {0xe2, "NS_CLOSE_CO"},
    {0xe3, "NS_FAC_INFO_CO"},
    {0xe4, "NS_FAC_STAT_CO"},
    {0xe6, "NS_REG_IND_IN"},
    {0xe5, "NS_CANC_IND_IN"},
    {'t', "NS_CONG_CTRL_IN"},
    {'j', "NS_DETACH_IN"},
    {0xcd, "NS_ABORT_IN"},
    {0xe8, "NS_SERVICE_CO"},
    {prim_end, nullptr},
};
// clang-format on

// NS.timer: 32 rows
// clang-format off
constexpr prim_entry tbl_NS_timer[] = {
    {'0', "TI_300"},
    {'1', "TI_301"},
    {'2', "TI_302"},
    {'|', "TI_303"},
    {'4', "TI_304"},
    {'5', "TI_305"},
    {'6', "TI_306"},
    {'7', "TI_307"},
    {'8', "TI_308"},
    {'9', "TI_309"},
    {'{', "TI_310"},
    {'@', "TI_312"},
    {'}', "TI_313"},
    {'%', "TI_314"},
    {'<', "TI_316"},
    {'=', "TI_317"},
    {'[', "TI_318"},
    {']', "TI_319"},
    {'$', "TI_320"},
    {'*', "TI_322"},
    {'3', "TI_399"},
    {':', "TI_30Y"},
    {',', "TI_3D1"},
    {';', "TI_3D2"},
    {'!', "TI_3AB"},
    {'#', "TI_3AD"},
    {'/', "TI_3AF"},
    {')', "TI_3DW"},
    {'(', "TI_3MB"},
    {'-', "TI_DL"},
    {'+', "TI_DL_EST"},
    {0x5c, "TI_SRV"},
    {prim_end, nullptr},
};
// clang-format on

// X25.to: 41 rows
// clang-format off
constexpr prim_entry tbl_X25_to[] = {
    {'I', "X25_CALL_RQ"},
    {'i', "X25_CALL_IN"},
    {'J', "X25_CALL_RS"},
    {'j', "X25_CALL_CO"},
    {'K', "X25_CLEAR_RQ"},
    {'k', "X25_CLEAR_IN"},
    {'L', "X25_CLEAR_RS"},
    {'l', "X25_CLEAR_CO"},
    {'M', "X25_DA_RQ"},
    {'m', "X25_DA_IN"},
    {'y', "X25_DA_ACK_IN"},
    {'Y', "X25_DA_ACK_RQ"},
    {'N', "X25_INT_RQ"},
    {'n', "X25_INT_IN"},
    {'O', "X25_INT_RS"},
    {'o', "X25_INT_CO"},
    {'P', "X25_RESET_RQ"},
    {'p', "X25_RESET_IN"},
    {'Q', "X25_RESET_RS"},
    {'q', "X25_RESET_CO"},
    {'R', "X25_RESTART_RQ"},
    {'r', "X25_RESTART_IN"},
    {'s', "X25_RESTART_CO"},
    {'S', "X25_RESTART_RS"},
    {'x', "X25_DIAG_IN"},
    {'X', "X25_DIAG_RQ"},
    {'T', "X25_FAC_REG_RQ"},
    {'t', "X25_FAC_REG_IN"},
    {'U', "X25_FAC_REG_RS"},
    {'u', "X25_FAC_REG_CO"},
    {'V', "X25_CLR_BUSY_RQ"},
    {'W', "X25_BUSY_RQ"},
    {'v', "X25_CLR_BUSY_IN"},
    {'w', "X25_BUSY_IN"},
    {'?', "X25_PRIM_REJ"},
    {'!', "X25_ERROR"},
    {'a', "X25_NS_CON_RQ"},
    {'b', "X25_NS_CON_CO"},
    {'c', "X25_NS_REL_RQ"},
    {'Z', "X25_COMMIT_RQ"},
    {'z', "X25_COMMIT_CO"},
    {prim_end, nullptr},
};
// clang-format on

// X25.timer: 15 rows
// clang-format off
constexpr prim_entry tbl_X25_timer[] = {
    {'0', "TI_10"},
    {'1', "TI_11"},
    {'2', "TI_12"},
    {'3', "TI_13"},
    {']', "TI_RAND"},
    {'4', "TI_20"},
    {'5', "TI_21"},
    {'6', "TI_22"},
    {'7', "TI_23"},
    {'8', "TI_24"},
    {'9', "TI_25"},
    {'{', "TI_26"},
    {'}', "TI_27"},
    {'[', "TI_28"},
    {'(', "TI_CLOSE"},
    {prim_end, nullptr},
};
// clang-format on

// A2P.to: 33 rows
// clang-format off
constexpr prim_entry tbl_A2P_to[] = {
    {'A', "A2PE_EST_RQ"},
    {'a', "A2PE_EST_IN"},
    {'B', "A2PE_EST_RS"},
    {'b', "A2PE_EST_CO"},
    {'C', "A2PE_REL_RQ"},
    {'c', "A2PE_REL_IN"},
    {'D', "A2PE_REL_RS"},
    {'d', "A2PE_REL_CO"},
    {'E', "A2PE_BLOCK_RQ"},
    {'e', "A2PE_BLOCK_IN"},
    {'F', "A2PE_BLOCK_RS"},
    {'f', "A2PE_BLOCK_CO"},
    {'G', "A2PE_UNBLOCK_RQ"},
    {'g', "A2PE_UNBLOCK_IN"},
    {'H', "A2PE_UNBLOCK_RS"},
    {'h', "A2PE_UNBLOCK_CO"},
    {'I', "A2PE_RESET_RQ"},
    {'i', "A2PE_RESET_IN"},
    {'J', "A2PE_RESET_RS"},
    {'j', "A2PE_RESET_CO"},
    {'K', "A2PE_CONFUS_RQ"},
    {'k', "A2PE_CONFUS_IN"},
    {'L', "A2PE_TERM_RQ"},
    {'M', "A2PE_M_TERM_RQ"},
    {'l', "A2PE_STC_OOS_IN"},
    {'m', "A2PE_STC_IS_IN"},
    {'N', "A2PE_MODIFY_RQ"},
    {'n', "A2PE_MODIFY_IN"},
    {'O', "A2PE_MODIFY_RS"},
    {'o', "A2PE_MODIFY_CO"},
    {'P', "A2PE_MOD_REJ_RQ"},
    {'p', "A2PE_MOD_REJ_CO"},
    {'*', "A2PE_ERROR_IN"},
    {prim_end, nullptr},
};
// clang-format on

// A2P.timer: 8 rows
// clang-format off
constexpr prim_entry tbl_A2P_timer[] = {
    {'0', "A2PE_TI_300"},
    {'1', "A2PE_TI_ERQ"},
    {'2', "A2PE_TI_REL"},
    {'3', "A2PE_TI_RES"},
    {'4', "A2PE_TI_BLO"},
    {'5', "A2PE_TI_UBL"},
    {'6', "A2PE_TI_MOD"},
    {'a', "A2PE_TI_SP"},
    {prim_end, nullptr},
};
// clang-format on

// ACC.to: 29 rows
// clang-format off
constexpr prim_entry tbl_ACC_to[] = {
    {'?', "ACC_ERR_IN"},
    {'A', "ACC_CONN_RQ"},
    {'a', "ACC_CONN_IN"},
    {'B', "ACC_CONN_RS"},
    {'b', "ACC_CONN_CO"},
    {'e', "ACC_ALERT_IN"},
    {'C', "ACC_CLEAR_RQ"},
    {'c', "ACC_CLEAR_IN"},
    {'D', "ACC_CLEAR_RS"},
    {'d', "ACC_CLEAR_CO"},
    {'f', "ACC_PROGRESS_IN"},
    {'G', "ACC_CALL_PRC_RQ"},
    {'g', "ACC_CALL_PRC_IN"},
    {'I', "ACC_ADD_PTY_RQ"},
    {'i', "ACC_ADD_PTY_IN"},
    {'J', "ACC_ADD_PTY_RS"},
    {'j', "ACC_ADD_PTY_CO"},
    {'K', "ACC_DROP_PTY_RQ"},
    {'k', "ACC_DROP_PTY_IN"},
    {'L', "ACC_DROP_PTY_RS"},
    {'l', "ACC_DROP_PTY_CO"},
    {'M', "ACC_PTY_ALRT_RQ"},
    {'m', "ACC_PTY_ALRT_IN"},
    {'N', "ACC_DIGIT_RQ"},
    {'n', "ACC_DIGIT_CO"},
    {'O', "ACC_LF_SETUP_RQ"},
    {'o', "ACC_LF_SETUP_IN"},
    {'P', "ACC_LF_FAIL_RQ"},
    {'p', "ACC_LF_FAIL_IN"},
    {prim_end, nullptr},
};
// clang-format on

// CC.to: 13 rows
// clang-format off
constexpr prim_entry tbl_CC_to[] = {
    {'?', "CC_ERR_IN"},
    {'I', "CC_INIT_RQ"},
    {'i', "CC_INIT_CO"},
    {'r', "CC_RING_IN"},
    {'H', "CC_HOOK_OFF_RQ"},
    {'c', "CC_HOOK_OFF_CO"},
    {'D', "CC_DIAL_RQ"},
    {'O', "CC_HOOK_ON_RQ"},
    {'o', "CC_HOOK_ON_IN"},
    {'P', "CC_HOOK_ON_RS"},
    {'p', "CC_HOOK_ON_CO"},
    {'d', "CC_AS_CHAN_IN"},
    {'b', "CC_INFO_IN"},
    {prim_end, nullptr},
};
// clang-format on

// ACU.to: 37 rows
// clang-format off
constexpr prim_entry tbl_ACU_to[] = {
    {'A', "ACU_CONN_RQ"},
    {'a', "ACU_CONN_IN"},
    {'B', "ACU_CONN_RS"},
    {'b', "ACU_CONN_CO"},
    {'C', "ACU_CLEAR_RQ"},
    {'c', "ACU_CLEAR_IN"},
    {'D', "ACU_CLEAR_RS"},
    {'d', "ACU_CLEAR_CO"},
    {'E', "ACU_ALERT_RQ"},
    {'e', "ACU_ALERT_IN"},
    {'U', "ACU_CALLPROC_RQ"},
    {'G', "ACU_INFO_RQ"},
    {'g', "ACU_INFO_CO"},
    {'H', "ACU_INIT_RQ"},
    {'h', "ACU_INIT_CO"},
    {'F', "ACU_PROGRESS_RQ"},
    {'f', "ACU_PROGRESS_IN"},
    {'I', "ACU_SETPARM_RQ"},
    {'i', "ACU_SETPARM_CO"},
    {'J', "ACU_USR_INFO_RQ"},
    {'j', "ACU_USR_INFO_IN"},
    {'K', "ACU_SUSPEND_RQ"},
    {'k', "ACU_SUSPEND_CO"},
    {'L', "ACU_RESUME_RQ"},
    {'l', "ACU_RESUME_CO"},
    {'M', "ACU_TEST_RQ"},
    {'m', "ACU_TEST_CO"},
    {'O', "ACU_FACILITY_RQ"},
    {'o', "ACU_FACILITY_IN"},
    {'p', "ACU_FACILITY_CO"},
    {'N', "ACU_DIGIT_RQ"},
    {'v', "ACU_DIGIT_IN"},
    {'n', "ACU_DIGIT_CO"},
    {'R', "ACU_RS_MODE_RQ"},
    {'r', "ACU_RS_MODE_CO"},
    {'s', "ACU_INFORM_IN"},
    {'?', "ACU_ERR_IN"},
    {prim_end, nullptr},
};
// clang-format on

// ACU.timer: 5 rows
// clang-format off
constexpr prim_entry tbl_ACU_timer[] = {
    {'W', "TI_PROVDR_WDOG"},
    {'G', "TI_GENERAL_DLAY"},
    {'I', "TI_INTER_CALL"},
    {'D', "TI_CALL_DELAY"},
    {'R', "TI_NO_RING"},
    {prim_end, nullptr},
};
// clang-format on

// MPP.to: 14 rows
// clang-format off
constexpr prim_entry tbl_MPP_to[] = {
    {'A', "MPP_OPEN_RQ"},
    {'a', "MPP_OPEN_IN"},
    {'b', "MPP_OPEN_CO"},
    {'C', "MPP_CLOSE_RQ"},
    {'c', "MPP_CLOSE_IN"},
    {'d', "MPP_CLOSE_CO"},
    {'E', "MPP_ADD_LINK_RQ"},
    {'f', "MPP_ADD_LINK_IN"},
    {'g', "MPP_ADD_LINK_CO"},
    {'H', "MPP_DROPLINK_RQ"},
    {'h', "MPP_DROPLINK_IN"},
    {'i', "MPP_DROPLINK_CO"},
    {'J', "MPP_UPDTLINK_RQ"},
    {'k', "MPP_UPDTLINK_CO"},
    {prim_end, nullptr},
};
// clang-format on

// MPP.timer: 4 rows
// clang-format off
constexpr prim_entry tbl_MPP_timer[] = {
    {'0', "MPP_LCP_TI_RST"},
    {'1', "MPP_BACP_TIRST"},
    {'2', "MPP_PAP_TI_RST"},
    {'3', "MPP_BAP_TI_RST"},
    {prim_end, nullptr},
};
// clang-format on

// MFM.to: 15 rows
// clang-format off
constexpr prim_entry tbl_MFM_to[] = {
    {'C', "FM_CONN_RQ"},
    {'E', "FM_CONTROL_RQ"},
    {'T', "FM_DA_RQ"},
    {'D', "FM_DISC_RQ"},
    {'c', "FM_CONN_IN"},
    {'e', "FM_CONTROL_CO"},
    {'t', "FM_DA_IN"},
    {'d', "FM_DISC_IN"},
    {')', "FM_BUSY_IN"},
    {']', "FM_CLR_BUSY_IN"},
    {'Y', "MFM_CONN_IN"},
    {'Z', "MFM_DISC_IN"},
    {'W', "MFM_WARNING_IN"},
    {'y', "MFM_CONN_RS"},
    {'z', "MFM_DISC_RQ"},
    {prim_end, nullptr},
};
// clang-format on

// FM.timer: 12 rows
// clang-format off
constexpr prim_entry tbl_FM_timer[] = {
    {0x00, "TO_75MS"},
    {0x01, "TO_200MS"},
    {0x02, "TO_T2"},
    {0x03, "TO_T4"},
    {0x04, "TO_3S"},
    {0x05, "TO_CD"},
    {0x06, "TO_XGUARD"},
    {0x07, "TO_1S"},
    {0x08, "TO_XTRAIN"},
    {0x0a, "TO_FL24"},
    {0x0b, "TO_FLECM"},
    {0x0c, "TO_RGUARD"},
    {prim_end, nullptr},
};
// clang-format on

// M30.to: 22 rows
// clang-format off
constexpr prim_entry tbl_M30_to[] = {
    {'I', "MT30_CONFIG_RQ"},
    {'i', "MT30_CONFIG_CO"},
    {'Z', "MT30_DISC_RQ"},
    {'C', "T30_CONN_RQ"},
    {'T', "T30_DA_RQ"},
    {'D', "T30_DISC_RQ"},
    {'X', "T30_END_PAGE_RQ"},
    {'S', "T30_END_PAGE_RS"},
    {'P', "T30_SETPARM_RQ"},
    {'G', "T30_WhatToDo_RS"},
    {'(', "T30_BUSY_RQ"},
    {'[', "T30_CLR_BUSY_RQ"},
    {'c', "T30_CONN_CO"},
    {'t', "T30_DA_IN"},
    {'d', "T30_DISC_IN"},
    {'s', "T30_END_PAGE_IN"},
    {'x', "T30_END_PAGE_CO"},
    {'j', "T30_EONEG_IN"},
    {'p', "T30_PROGRESS_IN"},
    {'g', "T30_WhatToDo_IN"},
    {')', "T30_BUSY_IN"},
    {']', "T30_CLR_BUSY_IN"},
    {prim_end, nullptr},
};
// clang-format on

// T30.timer: 12 rows
// clang-format off
constexpr prim_entry tbl_T30_timer[] = {
    {0x00, "TI_T1R"},
    {0x01, "TI_TWTD"},
    {0x02, "TI_TANSW"},
    {0x03, "TI_T1X"},
    {0x04, "TI_TRST"},
    {0x05, "TI_TXNEXT"},
    {0x06, "TI_T2"},
    {0x07, "TI_T3"},
    {0x08, "TI_XRESTART"},
    {0x09, "TI_T5"},
    {0x0a, "TI_BUSYCYC"},
    {0x0b, "TI_RXSUSP"},
    {prim_end, nullptr},
};
// clang-format on

// DC.to: 23 rows
// clang-format off
constexpr prim_entry tbl_DC_to[] = {
    {'A', "DC_SET_CFG_RQ"},
    {'a', "DC_SET_CFG_CO"},
    {'B', "DC_RESET_CFG_RQ"},
    {'b', "DC_RESET_CFG_CO"},
    {'C', "DC_INIT_RQ"},
    {'c', "DC_INIT_CO"},
    {'D', "DC_STOP_RQ"},
    {'d', "DC_STOP_CO"},
    {'F', "DC_DA_RQ"},
    {'f', "DC_DA_IN"},
    {'G', "DC_TRF_RQ"},
    {'g', "DC_TRF_IN"},
    {'e', "DC_ERROR_IN"},
    {'H', "DC_FLUSH_RQ"},
    {'h', "DC_FLUSH_CO"},
    {'K', "DC_DA_FLUSH_RQ"},
    {'k', "DC_DA_FLUSH_IN"},
    {'L', "DC_TRF_FLUSH_RQ"},
    {'l', "DC_TRF_FLUSH_IN"},
    {'I', "DC_INFO_RQ"},
    {'j', "DC_INFO_CO"},
    {'m', "DC_DA_CO"},
    {'n', "DC_TRF_CO"},
    {prim_end, nullptr},
};
// clang-format on

// ILM.to: 22 rows
// clang-format off
constexpr prim_entry tbl_ILM_to[] = {
    {'0', "ILMI_CFG_SYS"},
    {'1', "ILMI_CFG_PHY"},
    {'2', "ILMI_CFG_ATM_L"},
    {'3', "ILMI_CFG_VPC"},
    {'4', "ILMI_CFG_VCC"},
    {'?', "ILMI_ERR_IN"},
    {'G', "ILMI_GET_RQ"},
    {'S', "ILMI_SET_RQ"},
    {'N', "ILMI_GETNEXTRQ"},
    {'g', "ILMI_GET_RS"},
    {'T', "ILMI_TRAP_PRIM"},
    {'r', "ILMI_REG_IN"},
    {'u', "ILMI_DEREG_IN"},
    {'R', "ILMI_REG_RQ"},
    {'U', "ILMI_DEREG_RQ"},
    {'v', "ILMI_REG_CO"},
    {'w', "ILMI_DEREG_CO"},
    {'k', "ILMI_EV_REPORT"},
    {'E', "ILMI_START_RQ"},
    {'e', "ILMI_START_CO"},
    {'F', "ILMI_STOP_RQ"},
    {'f', "ILMI_STOP_CO"},
    {prim_end, nullptr},
};
// clang-format on

// ILM.timer: 4 rows
// clang-format off
constexpr prim_entry tbl_ILM_timer[] = {
    {'T', "TI_350"},
    {'A', "TI_ATTACH_CFG"},
    {'C', "TI_CONNECT"},
    {'t', "TI_LINK"},
    {prim_end, nullptr},
};
// clang-format on

// CF.to: 37 rows
// clang-format off
constexpr prim_entry tbl_CF_to[] = {
    {'B', "CF_INIT_RQ"},
    {'b', "CF_INIT_CO"},
    {'C', "CF_STOP_RQ"},
    {'c', "CF_STOP_CO"},
    {'F', "CF_CONN_RQ"},
    {'f', "CF_CONN_IN"},
    {'g', "CF_CONN_CO"},
    {'H', "CF_DISC_RQ"},
    {'h', "CF_DISC_IN"},
    {'i', "CF_DISC_CO"},
    {'J', "CF_DA_RQ"},
    {'j', "CF_DA_IN"},
    {'K', "CF_FLUSH_RQ"},
    {'L', "CF_SIGNAL_RQ"},
    {'l', "CF_SIGNAL_IN"},
    {'M', "CF_INFO_RQ"},
    {'m', "CF_INFO_IN"},
    {'n', "CF_INFO_CO"},
    {'O', "CF_SETPARM_RQ"},
    {'o', "CF_SETPARM_CO"},
    {'R', "CF_CAPBILITY_RQ"},
    {'r', "CF_CAPBILITY_CO"},
    {'s', "CF_CAPBILITY_IN"},
    {'S', "CF_CAPBILITY_RS"},
    {'P', "CF_MAJR_SYNC_RQ"},
    {'q', "CF_MAJR_SYNC_CO"},
    {'p', "CF_MAJR_SYNC_IN"},
    {'Q', "CF_MAJR_SYNC_RS"},
    {'+', "CF_INT_SYNC_RQ"},
    {'-', "CF_INT_SYNC_CO"},
    {'T', "CF_TEST_RQ"},
    {'u', "CF_TEST_IN"},
    {'t', "CF_TEST_CO"},
    {'(', "CF_BUSY_RQ"},
    {')', "CF_BUSY_IN"},
    {'[', "CF_CLR_BUSY_RQ"},
    {']', "CF_CLR_BUSY_IN"},
    {prim_end, nullptr},
};
// clang-format on

// CF.timer: 5 rows
// clang-format off
constexpr prim_entry tbl_CF_timer[] = {
    {'0', "TI_T400"},
    {'5', "TI_T405"},
    {'6', "TI_T406"},
    {'8', "TI_T498"},
    {'9', "TI_T499"},
    {prim_end, nullptr},
};
// clang-format on

// FS.to: 22 rows
// clang-format off
constexpr prim_entry tbl_FS_to[] = {
    {'A', "FS_INIT_RQ"},
    {'B', "FS_OPEN_RQ"},
    {'C', "FS_GET_NEXT_RQ"},
    {'D', "FS_PUT_NEXT_RQ"},
    {'E', "FS_FLUSH_RQ"},
    {'F', "FS_FIND_1ST_RQ"},
    {'G', "FS_FIND_NEXT_RQ"},
    {'H', "FS_PATH_RQ"},
    {'I', "FS_STOP_RQ"},
    {'J', "FS_CLOSE_RQ"},
    {'K', "FS_TERM_RQ"},
    {'a', "FS_INIT_CO"},
    {'b', "FS_OPEN_CO"},
    {'c', "FS_GET_NEXT_CO"},
    {'d', "FS_PUT_NEXT_CO"},
    {'e', "FS_FLUSH_CO"},
    {'f', "FS_FIND_1ST_CO"},
    {'g', "FS_FIND_NEXT_CO"},
    {'h', "FS_PATH_CO"},
    {'i', "FS_STOP_CO"},
    {'j', "FS_CLOSE_CO"},
    {'k', "FS_TERM_CO"},
    {prim_end, nullptr},
};
// clang-format on

// FT.to: 2 rows
// clang-format off
constexpr prim_entry tbl_FT_to[] = {
    {'A', "TRANSFER_RQ"},
    {'a', "TRANSFER_CO"},
    {prim_end, nullptr},
};
// clang-format on

// MGC.to: 41 rows
// clang-format off
constexpr prim_entry tbl_MGC_to[] = {
    {'A', "MGCP_ENDPCFG_RQ"},
    {'B', "MGCP_ENDPCFG_RS"},
    {'a', "MGCP_ENDPCFG_CO"},
    {'b', "MGCP_ENDPCFG_IN"},
    {'C', "MGCP_CRECNCT_RQ"},
    {'D', "MGCP_CRECNCT_RS"},
    {'c', "MGCP_CRECNCT_CO"},
    {'d', "MGCP_CRECNCT_IN"},
    {'E', "MGCP_MODCNCT_RQ"},
    {'F', "MGCP_MODCNCT_RS"},
    {'e', "MGCP_MODCNCT_CO"},
    {'f', "MGCP_MODCNCT_IN"},
    {'G', "MGCP_DELCNCT_RQ"},
    {'H', "MGCP_DELCNCT_RS"},
    {'g', "MGCP_DELCNCT_CO"},
    {'h', "MGCP_DELCNCT_IN"},
    {'I', "MGCP_NOTF_RQ_RQ"},
    {'J', "MGCP_NOTF_RQ_RS"},
    {'i', "MGCP_NOTF_RQ_CO"},
    {'j', "MGCP_NOTF_RQ_IN"},
    {'K', "MGCP_NOTIFY_RQ"},
    {'L', "MGCP_NOTIFY_RS"},
    {'k', "MGCP_NOTIFY_CO"},
    {'l', "MGCP_NOTIFY_IN"},
    {'M', "MGCP_AUDENDP_RQ"},
    {'N', "MGCP_AUDENDP_RS"},
    {'m', "MGCP_AUDENDP_CO"},
    {'n', "MGCP_AUDENDP_IN"},
    {'O', "MGCP_AUDCNCT_RQ"},
    {'P', "MGCP_AUDCNCT_RS"},
    {'o', "MGCP_AUDCNCT_CO"},
    {'p', "MGCP_AUDCNCT_IN"},
    {'Q', "MGCP_RSTPRGS_RQ"},
    {'R', "MGCP_RSTPRGS_RS"},
    {'q', "MGCP_RSTPRGS_CO"},
    {'r', "MGCP_RSTPRGS_IN"},
    {'S', "MGCP_ADDENDP_RQ"},
    {'s', "MGCP_ADDENDP_CO"},
    {'T', "MGCP_RMVENDP_RQ"},
    {'t', "MGCP_RMVENDP_CO"},
    {'?', "MGCP_ERROR_IN"},
    {prim_end, nullptr},
};
// clang-format on

// MGC.timer: 0 rows
constexpr prim_entry tbl_MGC_timer[] = {
    {prim_end, nullptr},
};

// DTE.to: 30 rows
// clang-format off
constexpr prim_entry tbl_DTE_to[] = {
    {'A', "DTE_DA_RQ"},
    {'B', "DTE_DA_RS"},
    {'C', "DTE_SIGNAL_RQ"},
    {'D', "DTE_TM_START_RQ"},
    {'E', "DTE_TM_STOP_RQ"},
    {'F', "DTE_JN_DA_RQ"},
    {'a', "DTE_DA_IN"},
    {'P', "DTE_SETPARM_RQ"},
    {'p', "DTE_SETPARM_IN"},
    {'q', "DTE_SETPARM_CO"},
    {'c', "DTE_SIGNAL_IN"},
    {'m', "DTE_MODE_IN"},
    {'l', "DTE_LINE_IN"},
    {'1', "DTE_PH_R_ACT_IN"},
    {'0', "DTE_PH_R_DEA_IN"},
    {'X', "DTE_ASSIGN_RQ"},
    {'x', "DTE_ASSIGN_CO"},
    {'Y', "DTE_REMOVAL_RQ"},
    {'y', "DTE_REMOVAL_CO"},
    {'Z', "DTE_AT_RQ"},
    {'z', "DTE_AT_IN"},
    {'(', "DTE_BUSY_RQ"},
    {'[', "DTE_CLR_BUSY_RQ"},
    {')', "DTE_BUSY_IN"},
    {']', "DTE_CLR_BUSY_IN"},
    {'+', "DTE_SYNC_RQ"},
    {'s', "DTE_SYNC_IN"},
    {'S', "DTE_SYNC_RS"},
    {'-', "DTE_SYNC_CO"},
    {'O', "DTE_OUTPUT_RQ"},
    {prim_end, nullptr},
};
// clang-format on

// DTE.timer: 19 rows
// clang-format off
constexpr prim_entry tbl_DTE_timer[] = {
    {'A', "TI_CONNECT"},
    {'B', "TI_CALL_LIST"},
    {'C', "TI_PHCTO"},
    {'D', "TI_DTR_POLLING"},
    {'E', "TI_ENC_FLUSH"},
    {'G', "TI_DEC_FLUSH"},
    {'I', "TI_S25"},
    {'J', "TI_S26"},
    {'K', "TI_S7"},
    {'L', "TI_S030"},
    {'O', "TI_ASYN_IDLE"},
    {'P', "TI_POST_SAVE"},
    {'Q', "TI_POST_DETECT"},
    {'R', "TI_S117"},
    {'S', "TI_S25_SYNC"},
    {'U', "TI_PNP"},
    {'V', "TI_TRAM"},
    {'X', "TI_LATENCY"},
    {'W', "TI_POLLING"},
    {prim_end, nullptr},
};
// clang-format on

// LTC.to: 8 rows
// clang-format off
constexpr prim_entry tbl_LTC_to[] = {
    {'I', "LTC_INIT_RQ"},
    {'i', "LTC_INIT_CO"},
    {'S', "LTC_STOP_RQ"},
    {'s', "LTC_STOP_CO"},
    {'G', "LTC_DGT_RQ"},
    {'g', "LTC_DGT_CO"},
    {'P', "LTC_PRM_RS"},
    {'p', "LTC_PRM_IN"},
    {prim_end, nullptr},
};
// clang-format on

// POT.to: 3 rows
// clang-format off
constexpr prim_entry tbl_POT_to[] = {
    {'0', "POTS_ON_HOOK"},
    {'1', "POTS_OFF_HOOK"},
    {'D', "POTS_DIALING"},
    {prim_end, nullptr},
};
// clang-format on

// POT.timer: 12 rows
// clang-format off
constexpr prim_entry tbl_POT_timer[] = {
    {'R', "TI_RING"},
    {'H', "TI_HOOK"},
    {'A', "TI_DGT_LATENCY"},
    {'E', "TI_DGT_ERR_TON"},
    {'B', "TI_BUSY_TONE"},
    {'S', "TI_RING_TONE"},
    {'L', "TI_HOLD_TONE"},
    {'W', "TI_WAIT_TONE"},
    {'I', "TI_INVIT_TONE"},
    {'D', "TI_ACK_DGT_TON"},
    {'C', "TI_ACK_CMD_TON"},
    {'O', "TI_LTC_ERR_TON"},
    {prim_end, nullptr},
};
// clang-format on

// ATV.timer: 2 rows
// clang-format off
constexpr prim_entry tbl_ATV_timer[] = {
    {'0', "ATV_TI_2"},
    {'1', "ATV_TI_10"},
    {prim_end, nullptr},
};
// clang-format on

}  // namespace rova::general_prims
