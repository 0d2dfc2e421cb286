#include "tables/shared_prims.hpp"

namespace rova::shared_prims {

// IT.to: 7 rows
// clang-format off
constexpr prim_entry tbl_IT_to[] = {
    {'a', "PH_IT_ST_WD_IN"},
    {'b', "PH_IT_XMIT_IN"},
    {'c', "PH_IT_RCV_IN"},
    {'d', "PH_IT_DEA_IN"},
    {'e', "PH_IT_ERR_IN"},
    {'f', "PH_IT_STATUS_IN"},
    {'g', "PH_IT_EVENT_IN"},
    {prim_end, nullptr},
};
// clang-format on

// MPH.to: 18 rows
// clang-format off
constexpr prim_entry tbl_MPH_to[] = {
    {'F', "MPH_CONFIG_RQ"},
    {'f', "MPH_CONFIG_CO"},
    {'G', "MPH_RST_CFG_RQ"},
    {'g', "MPH_RST_CFG_CO"},
    {'H', "MPH_INIT_RQ"},
    {'h', "MPH_INIT_CO"},
    {'I', "MPH_STOP_RQ"},
    {'i', "MPH_STOP_CO"},
    {'J', "MPH_ACT_RQ"},
    {'j', "MPH_ACT_IN"},
    {'k', "MPH_DEA_IN"},
    {'l', "MPH_EI1_IN"},
    {'m', "MPH_EI2_IN"},
    {'n', "MPH_II_C_IN"},
    {'o', "MPH_II_D_IN"},
    {'t', "MPH_ABORT_IN"},
    {'Y', "MPH_DL_DLCI_RQ"},
    {'S', "MPH_B_SWITCH_RQ"},
    {prim_end, nullptr},
};
// clang-format on

// MPH.timer: 9 rows
// clang-format off
constexpr prim_entry tbl_MPH_timer[] = {
    {'0', "TI_100"},
    {'1', "TI_101"},
    {'2', "TI_102"},
    {'3', "TI_103"},
    {'4', "TI_104"},
    {'5', "TI_105"},
    {'7', "TI_197"},
    {'8', "TI_198"},
    {'9', "TI_199"},
    {prim_end, nullptr},
};
// clang-format on

// MDL.to: 44 rows
// clang-format off
constexpr prim_entry tbl_MDL_to[] = {
    {'A', "DL_EST_RQ"},
    {'a', "DL_EST_IN"},
    {'b', "DL_EST_CO"},
    {'C', "DL_REL_RQ"},
    {'c', "DL_REL_IN"},
    {'d', "DL_REL_CO"},
    {'E', "DL_DA_RQ"},
    {'e', "DL_DA_IN"},
    {'F', "DL_U_DA_RQ"},
    {'f', "DL_U_DA_IN"},
    {'G', "DL_COMMIT_RQ"},
    {'g', "DL_COMMIT_CO"},
    {'+', "DL_INT_SYNC_RQ"},
    {'-', "DL_INT_SYNC_CO"},
    {'*', "WAIT_ACK"},
    {'[', "DL_CLR_BUSY_RQ"},
    {'(', "DL_BUSY_RQ"},
    {']', "DL_CLR_BUSY_IN"},
    {')', "DL_BUSY_IN"},
    {'{', "DL_BLOCK_RQ"},
    {'}', "DL_UNBLOCK_RQ"},
    {'H', "MDL_AS_TEI_RQ"},
    {'h', "MDL_AS_TEI_IN"},
    {'I', "MDL_RM_TEI_RQ"},
    {'J', "MDL_AT_SAPI_RQ"},
    {'j', "MDL_SAPI_CO"},
    {'K', "MDL_DET_SAPI_RQ"},
    {'m', "MDL_ERR_IN"},
    {'M', "MDL_ERR_RS"},
    {'N', "MDL_U_DA_RQ"},
    {'n', "MDL_U_DA_IN"},
    {'O', "MDL_XID_RQ"},
    {'o', "MDL_XID_IN"},
    {'P', "MDL_XID_RS"},
    {'p', "MDL_XID_CO"},
    {'T', "MDL_XID_RST_RQ"},
    {'S', "MDL_CONFIG_RQ"},
    {'s', "MDL_CONFIG_CO"},
    {'V', "MDL_RST_CFG_RQ"},
    {'v', "MDL_RST_CFG_CO"},
    {'R', "MDL_CLR_BUSY_RQ"},
    {'Q', "MDL_BUSY_RQ"},
    {'U', "MDL_STOP_RQ"},
    {'u', "MDL_STOP_CO"},
    {prim_end, nullptr},
};
// clang-format on

// MDL.timer: 5 rows
// clang-format off
constexpr prim_entry tbl_MDL_timer[] = {
    {'0', "TI_200"},
    {'1', "TI_201"},
    {'2', "TI_202"},
    {'3', "TI_203"},
    {'4', "TI_204"},
    {prim_end, nullptr},
};
// clang-format on

}  // namespace rova::shared_prims
