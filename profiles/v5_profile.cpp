// The built-in vocabulary of the V5 build: its entities in display order.
#include "profiles/profiles.hpp"

#include <iterator>

#include "core/registry.hpp"
#include "decoders/frames.hpp"
#include "decoders/v5/v5_decoders.hpp"
#include "tables/v5_codes.hpp"
#include "tables/v5_prims.hpp"

namespace rova {

namespace {

using namespace v5_prims;
namespace ec = v5_codes::entity_code;

// Entity table (its codes named in tables/v5_codes.hpp): 95 rows,
// row 0 the default entity. Columns: code, name, then the entity_tables:
// decoder, to_prim_list, from_prim_list, timer_prim_list.
// clang-format off
constexpr entity_row v5_entities[] = {
    {ec::L0,        "L0",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::SM,        "SM",  {v5_sm_fct,  tbl_SM_to,  tbl_SM_from,  tbl_SM_timer}},
    {ec::STS,       "STS", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::IT,        "IT",  {v5_it_fct,  tbl_IT_to,  nullptr,      nullptr}},
    {ec::DIT,       "DIT", {v5_it_fct,  tbl_IT_to,  nullptr,      nullptr}},
    {ec::IBI,       "IBI", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::ML1,       "ML1", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::MPD,       "MPD", {nullptr,    tbl_MPD_to, nullptr,      tbl_MPD_timer}},
    {ec::MPB,       "MPB", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::L1,        "L1",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::PHD,       "PHD", {phd_fct,    tbl_PHD_to, nullptr,      tbl_MPD_timer}},
    {ec::PH,        "PH",  {v5_ph_fct,  tbl_PH_to,  nullptr,      nullptr}},
    {ec::MDM,       "MDM", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::MGS,       "MGS", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::GST,       "GST", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::SMI,       "SMI", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::ML2,       "ML2", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::MDL,       "MDL", {v5_mdl_fct, tbl_MDL_to, nullptr,      tbl_MDL_timer}},
    {ec::L2,        "L2",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::DL,        "DL",  {null_fct,   tbl_MDL_to, nullptr,      tbl_MDL_timer}},
    {ec::DLD,       "DLD", {null_fct,   tbl_MDL_to, nullptr,      tbl_MDL_timer}},
    {ec::LCR,       "LCR", {null_fct,   tbl_MDL_to, nullptr,      tbl_MDL_timer}},
    {ec::DLB,       "DLB", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::DL2,       "DL2", {null_fct,   tbl_MDL_to, nullptr,      tbl_MDL_timer}},
    {ec::DLR,       "DLR", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::DLF,       "DLF", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::DL4,       "DL4", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::MNP,       "MNP", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::DLM,       "DLM", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::PHR,       "PHR", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::RMC,       "RMC", {rmc_fct,    tbl_RMC_to, tbl_RMC_from, tbl_RMC_timer}},
    {ec::MPH,       "MPH", {null_fct,   tbl_MPH_to, tbl_MPH_from, tbl_MPD_timer}},
    {ec::PUP,       "PUP", {nullptr,    tbl_PUP_to, tbl_PUP_from, nullptr}},
    {ec::ISI,       "ISI", {nullptr,    tbl_ISI_to, tbl_ISI_from, nullptr}},
    {ec::IRL,       "IRL", {nullptr,    tbl_IRL_to, tbl_IRL_from, nullptr}},
    {ec::PDS,       "PDS", {nullptr,    tbl_PDS_to, nullptr,      nullptr}},
    {ec::ML5,       "ML5", {ml5_fct,    tbl_ML5_to, nullptr,      nullptr}},
    {ec::DL5,       "DL5", {ml5_fct,    tbl_ML5_to, nullptr,      tbl_DL5_timer}},
    {ec::CCS,       "CCS", {ccs_fct,    tbl_CCS_to, tbl_CCS_from, tbl_CCS_timer}},
    {ec::ROU,       "ROU", {nullptr,    tbl_ROU_to, tbl_ROU_from, nullptr}},
    {ec::RM5,       "RM5", {rm5_fct,    tbl_RM5_to, nullptr,      tbl_RM5_timer}},
    {ec::LFS,       "LFS", {lfs_fct,    tbl_LFS_to, nullptr,      nullptr}},
    {ec::MPS,       "MPS", {mps_fct,    tbl_MPS_to, tbl_MPS_from, nullptr}},
    {ec::V5,        "V5",  {v5_fct,     tbl_V5_to,  tbl_V5_from,  tbl_V5_timer}},
    {ec::UMA,       "UMA", {uma_fct,    tbl_UMA_to, tbl_UMA_from, nullptr}},
    {ec::STC,       "STC", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::E120,      "120", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::ML3,       "ML3", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::M25,       "M25", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::MNS,       "MNS", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::MA2,       "MA2", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::L3,        "L3",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::ANS,       "ANS", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::X25,       "X25", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::MLP,       "MLP", {null_fct,   tbl_MDL_to, nullptr,      tbl_MDL_timer}},
    {ec::A2P,       "A2P", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::ML4,       "ML4", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::L4,        "L4",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::BL,        "BL",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::ACC,       "ACC", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::ACU,       "ACU", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::A2N,       "A2N", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::ML5_layer, "ML5", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::L5,        "L5",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::CCE,       "CCE", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::MPP,       "MPP", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::MFM,       "MFM", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::FM,        "FM",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::M30,       "M30", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::T30,       "T30", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::DC,        "DC",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::ILM,       "ILM", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::ML6,       "ML6", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::L6,        "L6",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::CF,        "CF",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::MGC,       "MGC", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::EF,        "EF",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::ECL,       "ECL", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::PAD,       "PAD", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::ML7,       "ML7", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::L7,        "L7",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::DTE,       "DTE", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::RC,        "RC",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::PHZ,       "PHZ", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::LTC,       "LTC", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::POT,       "POT", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::ATE,       "ATE", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::ATV,       "ATV", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::API,       "API", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::ML8,       "ML8", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::L8,        "L8",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::ML9,       "ML9", {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::L9,        "L9",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::TI,        "TI",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {ec::nil,       "nil", {nullptr,    nullptr,    nullptr,      nullptr}},
};
// clang-format on
static_assert(std::size(v5_entities) == 95);
// The V5 build takes its codes from a separate header, so a name found in both vocabularies need
// not have the same code in both. TI is an exception: this check and its twin in the general build
// tie both to the same timer_entity_code, and changing that constant means changing both code
// tables. Names are not unique in this table either: ec::ML5, which has a decoder and primitives,
// and ec::ML5_layer, which has none, both show as "ML5". A search by name can thus meet two rows,
// and only the code tells them apart.
static_assert(v5_codes::entity_code::TI == timer_entity_code);

// v5_interf_names: 4 rows; the first match wins, so repeated values show the first text.
// clang-format off
constexpr prim_entry v5_interf_names[] = {
    {1, "V5_1"},
    {2, "V5_2"},
    {3, "V5_1_2"},
    {0, "???"},
    {prim_end, nullptr},
};
// clang-format on

constexpr build_profile v5_build{
    .entities = v5_entities,
    .wide_sapi = true,
    .narrow_timer_cells = true,
    .name_before_decode = true,
    .echo_equipment = true,
    .v5_interf_names = v5_interf_names,
    .program = "audscope-v5",
    .other = general_profile,
    .export_option = "--v5",
};

}  // namespace

// Gives access to the single constant v5_build, valid for the whole run. The element_reader copies
// two of its flags when it is constructed, so a reader stays with the build it was given. With
// wide_sapi set, the reader keeps 16 bits of the SAPI field: 0x0123 stays 0x0123, where the 8-bit
// mask would leave 0x23. With narrow_timer_cells set, it keeps only the low 16 bits of the timer
// cell count: 0x00012345 is reported as 0x2345. A trail read with the wrong profile can therefore
// show other values for the same bytes, not just other names.
const build_profile& v5_profile() { return v5_build; }

}  // namespace rova
