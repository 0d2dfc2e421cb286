// The built-in vocabulary of the general build: its entities in display order.
#include "profiles/profiles.hpp"

#include <iterator>

#include "core/registry.hpp"
#include "decoders/decoders.hpp"
#include "tables/general_codes.hpp"
#include "tables/general_prims.hpp"

namespace rova {

namespace {

using namespace general_prims;

// Entity table (its codes named in tables/general_codes.hpp): 98 rows,
// row 0 the default entity. Columns: code, name, then the entity_tables:
// decoder, to_prim_list, from_prim_list, timer_prim_list.
constexpr entity_row general_entities[] = {
    {0,    "L0",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {'z',  "SM",  {sm_fct,    tbl_SM_to,  tbl_SM_from, tbl_SM_timer}},
    {'0',  "STS", {nullptr,   tbl_STS_to, nullptr,     tbl_STS_timer}},
    {'q',  "IT",  {it_fct,    tbl_IT_to,  nullptr,     nullptr}},
    {'r',  "DIT", {it_fct,    tbl_IT_to,  nullptr,     nullptr}},
    {'8',  "IBI", {nullptr,   nullptr,    nullptr,     nullptr}},
    {0x02, "ML1", {nullptr,   nullptr,    nullptr,     nullptr}},
    {'5',  "MCP", {nullptr,   nullptr,    nullptr,     nullptr}},
    {'P',  "MPH", {mph_fct,   tbl_MPH_to, nullptr,     tbl_MPH_timer}},
    {'W',  "MPD", {nullptr,   tbl_MPH_to, nullptr,     tbl_MPH_timer}},
    {'Q',  "MPB", {nullptr,   tbl_MPB_to, nullptr,     tbl_MPH_timer}},
    {0x03, "L1",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {'p',  "PH",  {ph_fct,    tbl_PH_to,  nullptr,     tbl_MPH_timer}},
    {'D',  "PHD", {ph_fct,    tbl_PH_to,  nullptr,     tbl_MPH_timer}},
    {'D',  "MT1", {nullptr,   tbl_MT1_to, nullptr,     nullptr}},
    {'c',  "PHB", {ph_fct,    tbl_PHB_to, nullptr,     tbl_MPH_timer}},
    {'H',  "MDM", {modem_fct, tbl_MDM_to, nullptr,     tbl_MDM_timer}},
    {'=',  "MGS", {modem_fct, tbl_MDM_to, nullptr,     tbl_MDM_timer}},
    {'G',  "GST", {modem_fct, tbl_MDM_to, nullptr,     tbl_MDM_timer}},
    {'U',  "ACP", {nullptr,   tbl_ACP_to, nullptr,     nullptr}},
    {'6',  "SMI", {nullptr,   tbl_PH_to,  nullptr,     tbl_MPH_timer}},
    {0x04, "ML2", {nullptr,   nullptr,    nullptr,     nullptr}},
    {'m',  "MDL", {mdl_fct,   tbl_MDL_to, nullptr,     tbl_MDL_timer}},
    {'h',  "MAL", {nullptr,   tbl_MAL_to, nullptr,     nullptr}},
    {0x05, "L2",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {'l',  "DL",  {dl_fct,    tbl_MDL_to, nullptr,     tbl_MDL_timer}},
    {'l',  "MT2", {mt2_fct,   tbl_MT2_to, nullptr,     tbl_MT2_timer}},
    {'d',  "DLD", {dl_fct,    tbl_MDL_to, nullptr,     tbl_MDL_timer}},
    {'+',  "LCR", {dl_fct,    tbl_MDL_to, nullptr,     tbl_MDL_timer}},
    {'b',  "DLB", {dl_fct,    tbl_MDL_to, nullptr,     tbl_MDL_timer}},
    {'2',  "DL2", {dl_fct,    tbl_MDL_to, nullptr,     tbl_MDL_timer}},
    {'g',  "DLR", {nullptr,   nullptr,    nullptr,     nullptr}},
    {']',  "DLF", {nullptr,   nullptr,    nullptr,     nullptr}},
    {'k',  "DL4", {nullptr,   nullptr,    nullptr,     nullptr}},
    {'y',  "AAL", {nullptr,   tbl_AAL_to, nullptr,     tbl_AAL_timer}},
    {'4',  "MNP", {nullptr,   tbl_MNP_to, nullptr,     tbl_MNP_timer}},
    {'v',  "DLM", {nullptr,   tbl_MNP_to, nullptr,     tbl_MNP_timer}},
    {'R',  "PHR", {nullptr,   tbl_PHR_to, nullptr,     tbl_PHR_timer}},
    {'?',  "STC", {nullptr,   tbl_STC_to, nullptr,     tbl_STC_timer}},
    {'7',  "120", {nullptr,   tbl_120_to, nullptr,     nullptr}},
    {0x06, "ML3", {nullptr,   nullptr,    nullptr,     nullptr}},
    {'X',  "M25", {nullptr,   tbl_M25_to, nullptr,     nullptr}},
    {'M',  "MNS", {mns_fct,   tbl_MNS_to, nullptr,     nullptr}},
    {'w',  "MAS", {nullptr,   tbl_MAS_to, nullptr,     nullptr}},
    {',',  "MA2", {nullptr,   tbl_MA2_to, nullptr,     nullptr}},
    {'3',  "L3",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {'Y',  "ANS", {nullptr,   tbl_ANS_to, nullptr,     tbl_ANS_timer}},
    {'S',  "NS",  {ns_fct,    tbl_NS_to,  tbl_NS_from, tbl_NS_timer}},
    {'x',  "X25", {nullptr,   tbl_X25_to, nullptr,     tbl_X25_timer}},
    {0x01, "MLP", {dl_fct,    tbl_MDL_to, nullptr,     tbl_MDL_timer}},
    {'$',  "A2P", {nullptr,   tbl_A2P_to, nullptr,     tbl_A2P_timer}},
    {0x07, "ML4", {nullptr,   nullptr,    nullptr,     nullptr}},
    {0x08, "L4",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {'B',  "BL",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {'9',  "ACC", {null_fct,  tbl_ACC_to, nullptr,     nullptr}},
    {'C',  "CC",  {cc_fct,    tbl_CC_to,  nullptr,     nullptr}},
    {'u',  "ACU", {acu_fct,   tbl_ACU_to, nullptr,     tbl_ACU_timer}},
    {'}',  "A2N", {nullptr,   nullptr,    nullptr,     nullptr}},
    {0x09, "ML5", {nullptr,   nullptr,    nullptr,     nullptr}},
    {0x0a, "L5",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {'[',  "CCE", {acu_fct,   tbl_ACU_to, nullptr,     nullptr}},
    {'!',  "MPP", {mpp_fct,   tbl_MPP_to, nullptr,     tbl_MPP_timer}},
    {'j',  "MIP", {nullptr,   nullptr,    nullptr,     nullptr}},
    {'J',  "ES",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {'K',  "IS",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {'I',  "IP",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {'F',  "MFM", {nullptr,   tbl_MFM_to, nullptr,     nullptr}},
    {'f',  "FM",  {nullptr,   tbl_MFM_to, nullptr,     tbl_FM_timer}},
    {'E',  "M30", {nullptr,   tbl_M30_to, nullptr,     nullptr}},
    {'e',  "T30", {nullptr,   tbl_M30_to, nullptr,     tbl_T30_timer}},
    {'V',  "DC",  {nullptr,   tbl_DC_to,  nullptr,     nullptr}},
    {'<',  "ILM", {nullptr,   tbl_ILM_to, nullptr,     tbl_ILM_timer}},
    {0x0b, "ML6", {nullptr,   nullptr,    nullptr,     nullptr}},
    {0x0c, "L6",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {'s',  "CF",  {cf_fct,    tbl_CF_to,  nullptr,     tbl_CF_timer}},
    {'L',  "FS",  {nullptr,   tbl_FS_to,  nullptr,     nullptr}},
    {'N',  "FT",  {nullptr,   tbl_FT_to,  nullptr,     nullptr}},
    {0x27, "MGC", {nullptr,   tbl_MGC_to, nullptr,     tbl_MGC_timer}},
    {'Z',  "EF",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {':',  "ECL", {nullptr,   nullptr,    nullptr,     nullptr}},
    {'a',  "PAD", {nullptr,   nullptr,    nullptr,     nullptr}},
    {0x0d, "ML7", {nullptr,   nullptr,    nullptr,     nullptr}},
    {0x0e, "L7",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {'i',  "DTE", {dte_fct,   tbl_DTE_to, nullptr,     tbl_DTE_timer}},
    {'>',  "RC",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {'/',  "PHZ", {nullptr,   nullptr,    nullptr,     nullptr}},
    {'-',  "LTC", {nullptr,   tbl_LTC_to, nullptr,     nullptr}},
    {'.',  "POT", {nullptr,   tbl_POT_to, nullptr,     tbl_POT_timer}},
    {'_',  "ATE", {nullptr,   nullptr,    nullptr,     nullptr}},
    {'@',  "ATV", {nullptr,   nullptr,    nullptr,     tbl_ATV_timer}},
    {'1',  "API", {nullptr,   nullptr,    nullptr,     nullptr}},
    {'A',  "APP", {nullptr,   nullptr,    nullptr,     nullptr}},
    {0x0f, "ML8", {nullptr,   nullptr,    nullptr,     nullptr}},
    {0x10, "L8",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {0x11, "ML9", {nullptr,   nullptr,    nullptr,     nullptr}},
    {0x12, "L9",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {'T',  "TI",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {'n',  "nil", {nullptr,   nullptr,    nullptr,     nullptr}},
};
static_assert(std::size(general_entities) == 98);
static_assert(rows_match<entity_row>(general_entities, general_codes::entities),
              "every row has the code named in tables/general_codes.hpp");
static_assert(general_codes::entity_code::TI == timer_entity_code);

constexpr build_profile general_build{
    .entities = general_entities,
};

}  // namespace

const build_profile& general_profile() { return general_build; }

}  // namespace rova
