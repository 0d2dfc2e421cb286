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

// Entity table (its codes named in tables/v5_codes.hpp): 95 rows,
// row 0 the default entity. Columns: code, name, then the entity_tables:
// decoder, to_prim_list, from_prim_list, timer_prim_list.
constexpr entity_row v5_entities[] = {
    {0,    "L0",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {'z',  "SM",  {v5_sm_fct,  tbl_SM_to,  tbl_SM_from,  tbl_SM_timer}},
    {'0',  "STS", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'q',  "IT",  {v5_it_fct,  tbl_IT_to,  nullptr,      nullptr}},
    {'r',  "DIT", {v5_it_fct,  tbl_IT_to,  nullptr,      nullptr}},
    {'8',  "IBI", {nullptr,    nullptr,    nullptr,      nullptr}},
    {0x02, "ML1", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'W',  "MPD", {nullptr,    tbl_MPD_to, nullptr,      tbl_MPD_timer}},
    {'Q',  "MPB", {nullptr,    nullptr,    nullptr,      nullptr}},
    {0x03, "L1",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {'D',  "PHD", {phd_fct,    tbl_PHD_to, nullptr,      tbl_MPD_timer}},
    {'c',  "PH",  {v5_ph_fct,  tbl_PH_to,  nullptr,      nullptr}},
    {'H',  "MDM", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'=',  "MGS", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'G',  "GST", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'6',  "SMI", {nullptr,    nullptr,    nullptr,      nullptr}},
    {0x04, "ML2", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'m',  "MDL", {v5_mdl_fct, tbl_MDL_to, nullptr,      tbl_MDL_timer}},
    {0x05, "L2",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {'l',  "DL",  {null_fct,   tbl_MDL_to, nullptr,      tbl_MDL_timer}},
    {'d',  "DLD", {null_fct,   tbl_MDL_to, nullptr,      tbl_MDL_timer}},
    {'+',  "LCR", {null_fct,   tbl_MDL_to, nullptr,      tbl_MDL_timer}},
    {'b',  "DLB", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'2',  "DL2", {null_fct,   tbl_MDL_to, nullptr,      tbl_MDL_timer}},
    {'g',  "DLR", {nullptr,    nullptr,    nullptr,      nullptr}},
    {']',  "DLF", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'k',  "DL4", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'4',  "MNP", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'v',  "DLM", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'R',  "PHR", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'N',  "RMC", {rmc_fct,    tbl_RMC_to, tbl_RMC_from, tbl_RMC_timer}},
    {'P',  "MPH", {null_fct,   tbl_MPH_to, tbl_MPH_from, tbl_MPD_timer}},
    {'p',  "PUP", {nullptr,    tbl_PUP_to, tbl_PUP_from, nullptr}},
    {'J',  "ISI", {nullptr,    tbl_ISI_to, tbl_ISI_from, nullptr}},
    {'K',  "IRL", {nullptr,    tbl_IRL_to, tbl_IRL_from, nullptr}},
    {'*',  "PDS", {nullptr,    tbl_PDS_to, nullptr,      nullptr}},
    {'w',  "ML5", {ml5_fct,    tbl_ML5_to, nullptr,      nullptr}},
    {'h',  "DL5", {ml5_fct,    tbl_ML5_to, nullptr,      tbl_DL5_timer}},
    {'C',  "CCS", {ccs_fct,    tbl_CCS_to, tbl_CCS_from, tbl_CCS_timer}},
    {'O',  "ROU", {nullptr,    tbl_ROU_to, tbl_ROU_from, nullptr}},
    {'y',  "RM5", {rm5_fct,    tbl_RM5_to, nullptr,      tbl_RM5_timer}},
    {'L',  "LFS", {lfs_fct,    tbl_LFS_to, nullptr,      nullptr}},
    {'S',  "MPS", {mps_fct,    tbl_MPS_to, tbl_MPS_from, nullptr}},
    {'5',  "V5",  {v5_fct,     tbl_V5_to,  tbl_V5_from,  tbl_V5_timer}},
    {'U',  "UMA", {uma_fct,    tbl_UMA_to, tbl_UMA_from, nullptr}},
    {'?',  "STC", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'7',  "120", {nullptr,    nullptr,    nullptr,      nullptr}},
    {0x06, "ML3", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'X',  "M25", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'M',  "MNS", {nullptr,    nullptr,    nullptr,      nullptr}},
    {',',  "MA2", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'3',  "L3",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {'Y',  "ANS", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'x',  "X25", {nullptr,    nullptr,    nullptr,      nullptr}},
    {0x01, "MLP", {null_fct,   tbl_MDL_to, nullptr,      tbl_MDL_timer}},
    {'$',  "A2P", {nullptr,    nullptr,    nullptr,      nullptr}},
    {0x07, "ML4", {nullptr,    nullptr,    nullptr,      nullptr}},
    {0x08, "L4",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {'B',  "BL",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {'9',  "ACC", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'u',  "ACU", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'}',  "A2N", {nullptr,    nullptr,    nullptr,      nullptr}},
    {0x09, "ML5", {nullptr,    nullptr,    nullptr,      nullptr}},
    {0x0a, "L5",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {'[',  "CCE", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'!',  "MPP", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'F',  "MFM", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'f',  "FM",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {'E',  "M30", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'e',  "T30", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'V',  "DC",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {'<',  "ILM", {nullptr,    nullptr,    nullptr,      nullptr}},
    {0x0b, "ML6", {nullptr,    nullptr,    nullptr,      nullptr}},
    {0x0c, "L6",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {'s',  "CF",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {0x27, "MGC", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'Z',  "EF",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {':',  "ECL", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'a',  "PAD", {nullptr,    nullptr,    nullptr,      nullptr}},
    {0x0d, "ML7", {nullptr,    nullptr,    nullptr,      nullptr}},
    {0x0e, "L7",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {'i',  "DTE", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'>',  "RC",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {'/',  "PHZ", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'-',  "LTC", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'.',  "POT", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'_',  "ATE", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'@',  "ATV", {nullptr,    nullptr,    nullptr,      nullptr}},
    {'1',  "API", {nullptr,    nullptr,    nullptr,      nullptr}},
    {0x0f, "ML8", {nullptr,    nullptr,    nullptr,      nullptr}},
    {0x10, "L8",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {0x11, "ML9", {nullptr,    nullptr,    nullptr,      nullptr}},
    {0x12, "L9",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {'T',  "TI",  {nullptr,    nullptr,    nullptr,      nullptr}},
    {'n',  "nil", {nullptr,    nullptr,    nullptr,      nullptr}},
};
static_assert(std::size(v5_entities) == 95);
static_assert(rows_match<entity_row>(v5_entities, v5_codes::entities),
              "every row has the code named in tables/v5_codes.hpp");
static_assert(v5_codes::entity_code::TI == timer_entity_code);

// equipment_names: 13 rows; the first match wins, so repeated values show the first text.
constexpr prim_entry equipment_names[] = {
    {1, "TE"},
    {2, "NT1"},
    {3, "NT2"},
    {3, "PABX"},
    {5, "AN"},
    {6, "LE"},
    {6, "LT"},
    {6, "ET"},
    {7, "NT1_PLUS"},
    {8, "V5_GW"},
    {6, "IDT"},
    {5, "RDT"},
    {0, "???"},
    {prim_end, nullptr},
};

// v5_interf_names: 4 rows; the first match wins, so repeated values show the first text.
constexpr prim_entry v5_interf_names[] = {
    {1, "V5_1"},
    {2, "V5_2"},
    {3, "V5_1_2"},
    {0, "???"},
    {prim_end, nullptr},
};

constexpr build_profile v5_build{
    .entities = v5_entities,
    .wide_sapi = true,
    .narrow_timer_cells = true,
    .name_before_decode = true,
    .echo_equipment = true,
    .equipment_names = equipment_names,
    .v5_interf_names = v5_interf_names,
};

}  // namespace

const build_profile& v5_profile() { return v5_build; }

}  // namespace rova
