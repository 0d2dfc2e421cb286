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
namespace ec = general_codes::entity_code;

// Entity table (its codes named in tables/general_codes.hpp): 98 rows,
// row 0 the default entity. Columns: code, name, then the entity_tables:
// decoder, to_prim_list, from_prim_list, timer_prim_list.
// clang-format off
constexpr entity_row general_entities[] = {
    {ec::L0,   "L0",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::SM,   "SM",  {sm_fct,    tbl_SM_to,  tbl_SM_from, tbl_SM_timer}},
    {ec::STS,  "STS", {nullptr,   tbl_STS_to, nullptr,     tbl_STS_timer}},
    {ec::IT,   "IT",  {it_fct,    tbl_IT_to,  nullptr,     nullptr}},
    {ec::DIT,  "DIT", {it_fct,    tbl_IT_to,  nullptr,     nullptr}},
    {ec::IBI,  "IBI", {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::ML1,  "ML1", {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::MCP,  "MCP", {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::MPH,  "MPH", {mph_fct,   tbl_MPH_to, nullptr,     tbl_MPH_timer}},
    {ec::MPD,  "MPD", {nullptr,   tbl_MPH_to, nullptr,     tbl_MPH_timer}},
    {ec::MPB,  "MPB", {nullptr,   tbl_MPB_to, nullptr,     tbl_MPH_timer}},
    {ec::L1,   "L1",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::PH,   "PH",  {ph_fct,    tbl_PH_to,  nullptr,     tbl_MPH_timer}},
    {ec::PHD,  "PHD", {ph_fct,    tbl_PH_to,  nullptr,     tbl_MPH_timer}},
    {ec::MT1,  "MT1", {nullptr,   tbl_MT1_to, nullptr,     nullptr}},
    {ec::PHB,  "PHB", {ph_fct,    tbl_PHB_to, nullptr,     tbl_MPH_timer}},
    {ec::MDM,  "MDM", {modem_fct, tbl_MDM_to, nullptr,     tbl_MDM_timer}},
    {ec::MGS,  "MGS", {modem_fct, tbl_MDM_to, nullptr,     tbl_MDM_timer}},
    {ec::GST,  "GST", {modem_fct, tbl_MDM_to, nullptr,     tbl_MDM_timer}},
    {ec::ACP,  "ACP", {nullptr,   tbl_ACP_to, nullptr,     nullptr}},
    {ec::SMI,  "SMI", {nullptr,   tbl_PH_to,  nullptr,     tbl_MPH_timer}},
    {ec::ML2,  "ML2", {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::MDL,  "MDL", {mdl_fct,   tbl_MDL_to, nullptr,     tbl_MDL_timer}},
    {ec::MAL,  "MAL", {nullptr,   tbl_MAL_to, nullptr,     nullptr}},
    {ec::L2,   "L2",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::DL,   "DL",  {dl_fct,    tbl_MDL_to, nullptr,     tbl_MDL_timer}},
    {ec::MT2,  "MT2", {mt2_fct,   tbl_MT2_to, nullptr,     tbl_MT2_timer}},
    {ec::DLD,  "DLD", {dl_fct,    tbl_MDL_to, nullptr,     tbl_MDL_timer}},
    {ec::LCR,  "LCR", {dl_fct,    tbl_MDL_to, nullptr,     tbl_MDL_timer}},
    {ec::DLB,  "DLB", {dl_fct,    tbl_MDL_to, nullptr,     tbl_MDL_timer}},
    {ec::DL2,  "DL2", {dl_fct,    tbl_MDL_to, nullptr,     tbl_MDL_timer}},
    {ec::DLR,  "DLR", {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::DLF,  "DLF", {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::DL4,  "DL4", {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::AAL,  "AAL", {nullptr,   tbl_AAL_to, nullptr,     tbl_AAL_timer}},
    {ec::MNP,  "MNP", {nullptr,   tbl_MNP_to, nullptr,     tbl_MNP_timer}},
    {ec::DLM,  "DLM", {nullptr,   tbl_MNP_to, nullptr,     tbl_MNP_timer}},
    {ec::PHR,  "PHR", {nullptr,   tbl_PHR_to, nullptr,     tbl_PHR_timer}},
    {ec::STC,  "STC", {nullptr,   tbl_STC_to, nullptr,     tbl_STC_timer}},
    {ec::E120, "120", {nullptr,   tbl_120_to, nullptr,     nullptr}},
    {ec::ML3,  "ML3", {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::M25,  "M25", {nullptr,   tbl_M25_to, nullptr,     nullptr}},
    {ec::MNS,  "MNS", {mns_fct,   tbl_MNS_to, nullptr,     nullptr}},
    {ec::MAS,  "MAS", {nullptr,   tbl_MAS_to, nullptr,     nullptr}},
    {ec::MA2,  "MA2", {nullptr,   tbl_MA2_to, nullptr,     nullptr}},
    {ec::L3,   "L3",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::ANS,  "ANS", {nullptr,   tbl_ANS_to, nullptr,     tbl_ANS_timer}},
    {ec::NS,   "NS",  {ns_fct,    tbl_NS_to,  tbl_NS_from, tbl_NS_timer}},
    {ec::X25,  "X25", {nullptr,   tbl_X25_to, nullptr,     tbl_X25_timer}},
    {ec::MLP,  "MLP", {dl_fct,    tbl_MDL_to, nullptr,     tbl_MDL_timer}},
    {ec::A2P,  "A2P", {nullptr,   tbl_A2P_to, nullptr,     tbl_A2P_timer}},
    {ec::ML4,  "ML4", {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::L4,   "L4",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::BL,   "BL",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::ACC,  "ACC", {null_fct,  tbl_ACC_to, nullptr,     nullptr}},
    {ec::CC,   "CC",  {cc_fct,    tbl_CC_to,  nullptr,     nullptr}},
    {ec::ACU,  "ACU", {acu_fct,   tbl_ACU_to, nullptr,     tbl_ACU_timer}},
    {ec::A2N,  "A2N", {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::ML5,  "ML5", {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::L5,   "L5",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::CCE,  "CCE", {acu_fct,   tbl_ACU_to, nullptr,     nullptr}},
    {ec::MPP,  "MPP", {mpp_fct,   tbl_MPP_to, nullptr,     tbl_MPP_timer}},
    {ec::MIP,  "MIP", {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::ES,   "ES",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::IS,   "IS",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::IP,   "IP",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::MFM,  "MFM", {nullptr,   tbl_MFM_to, nullptr,     nullptr}},
    {ec::FM,   "FM",  {nullptr,   tbl_MFM_to, nullptr,     tbl_FM_timer}},
    {ec::M30,  "M30", {nullptr,   tbl_M30_to, nullptr,     nullptr}},
    {ec::T30,  "T30", {nullptr,   tbl_M30_to, nullptr,     tbl_T30_timer}},
    {ec::DC,   "DC",  {nullptr,   tbl_DC_to,  nullptr,     nullptr}},
    {ec::ILM,  "ILM", {nullptr,   tbl_ILM_to, nullptr,     tbl_ILM_timer}},
    {ec::ML6,  "ML6", {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::L6,   "L6",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::CF,   "CF",  {cf_fct,    tbl_CF_to,  nullptr,     tbl_CF_timer}},
    {ec::FS,   "FS",  {nullptr,   tbl_FS_to,  nullptr,     nullptr}},
    {ec::FT,   "FT",  {nullptr,   tbl_FT_to,  nullptr,     nullptr}},
    {ec::MGC,  "MGC", {nullptr,   tbl_MGC_to, nullptr,     tbl_MGC_timer}},
    {ec::EF,   "EF",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::ECL,  "ECL", {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::PAD,  "PAD", {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::ML7,  "ML7", {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::L7,   "L7",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::DTE,  "DTE", {dte_fct,   tbl_DTE_to, nullptr,     tbl_DTE_timer}},
    {ec::RC,   "RC",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::PHZ,  "PHZ", {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::LTC,  "LTC", {nullptr,   tbl_LTC_to, nullptr,     nullptr}},
    {ec::POT,  "POT", {nullptr,   tbl_POT_to, nullptr,     tbl_POT_timer}},
    {ec::ATE,  "ATE", {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::ATV,  "ATV", {nullptr,   nullptr,    nullptr,     tbl_ATV_timer}},
    {ec::API,  "API", {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::APP,  "APP", {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::ML8,  "ML8", {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::L8,   "L8",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::ML9,  "ML9", {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::L9,   "L9",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::TI,   "TI",  {nullptr,   nullptr,    nullptr,     nullptr}},
    {ec::nil,  "nil", {nullptr,   nullptr,    nullptr,     nullptr}},
};
// clang-format on
static_assert(std::size(general_entities) == 98);
// The entity codes come from this build's own table header, while timer_entity_code is one
// constant outside it that both builds are checked against. Code that compares an entity with that
// constant therefore recognises the TI row of either vocabulary. If the codes are renumbered and
// TI no longer matches, the compile stops here instead of timer elements being taken for those of
// another entity. The check goes by value, so the TI row may move within the table. The size check
// before it counts rows only: it notices a lost or added row, but not a duplicated code, a swapped
// order or a wrong table in a column.
static_assert(general_codes::entity_code::TI == timer_entity_code);

// Members not named here keep the defaults of build_profile, so a new member whose default does
// not suit this build has to be set here. Designated initializers must follow the order in which
// the struct declares its members, so a new line cannot go just anywhere. The member other takes
// the function v5_profile itself, not the result of a call: the V5 object sits in an unnamed
// namespace of its own source file and cannot be named here, and v5_profile is not constexpr, so
// calling it would keep this object from being a constant.
constexpr build_profile general_build{
    .entities = general_entities,
    .program = "audscope",
    .other = v5_profile,
};

}  // namespace

// Hands out the one general_build object, which has internal linkage and can be reached from other
// files only through this function. Each call returns the same object, so callers may keep the
// reference or compare addresses, and they own nothing. The object is a compile-time constant, so
// it is ready even when the static initialization of another file calls this function. The V5
// build stores this function as its other, which makes the two builds refer to each other:
// following other twice leads back to the starting build, so a loop along that link needs its own
// stop.
const build_profile& general_profile() { return general_build; }

}  // namespace rova
