/*
 * Holds the primitive tables and the decoder of the test entities, and two profiles over the same
 * entity rows, one of them with the V5 settings. Each primitive table ends with a prim_end row.
 * The tables that the header declares extern can be compared by address in a test.
 */
#include "support/test_profile.hpp"

#include <iterator>

namespace test_support {

using rova::prim_end;
using rova::prim_entry;

const prim_entry sm_to_prims[] = {{'c', "SM_CONFIG_CO"}, {'k', "SM_REPORT_IN"}, {prim_end, nullptr}};
// The two long names have 16 and 15 characters: one more than the 15-character primitive column,
// and exactly its width.
const prim_entry dl_prims[] = {
    {'e', "DL_DA_IN"}, {'E', "DL_DA_RQ"}, {'x', "A_TEXT_OF_16_CHR"}, {'y', "EXACTLY_15_CHRS"}, {prim_end, nullptr}};
const prim_entry ns_to_prims[] = {{'A', "NS_CONN_RQ"}, {prim_end, nullptr}};

namespace {
constexpr prim_entry sm_from[] = {{'C', "SM_CONFIG_RQ"}, {'k', "SM_REPORT_IN"}, {prim_end, nullptr}};
// An empty table, unlike the null pointer that some other entities have in its place.
constexpr prim_entry sm_timer[] = {{prim_end, nullptr}};
// Code 'c' stands here twice, so the name a lookup returns tells which row it took.
constexpr prim_entry phd_to[] = {{'c', "PH_DA_IN"}, {'c', "PH_SHADOWED"}, {prim_end, nullptr}};
constexpr prim_entry dl_timer[] = {{'0', "TI_200"}, {prim_end, nullptr}};
constexpr prim_entry ns_from[] = {{'a', "NS_CONN_IN"}, {0x1d, "NS_OTHER_IN"}, {prim_end, nullptr}};

// clang-format off
constexpr rova::entity_row entities[] = {
    {0, "L0", {}},
    {'z', "SM", {nullptr, sm_to_prims, sm_from, sm_timer}},
    {'D', "PHD", {nullptr, phd_to, nullptr, nullptr}},
    {'D', "MT1", {}},
    {'l', "DL", {test_fct, dl_prims, nullptr, dl_timer}},
    {'S', "NS", {nullptr, ns_to_prims, ns_from, nullptr}},
    {0x02, "LOW", {}},
    {'T', "TI", {}},
    {'n', "nil", {}},
    {'Q', "MPB", {nullptr, ns_to_prims, nullptr, nullptr}},
};
// clang-format on

constexpr prim_entry interfaces[] = {{1, "V5_1"}, {0, "???"}, {prim_end, nullptr}};
}  // namespace

const prim_entry test_renames[] = {{'e', "RENAMED_DA_IN"}, {prim_end, nullptr}};

rova::decode_result test_fct(const rova::audit_elem&, rova::text_buf& out, const rova::decode_ctx& ctx) {
    out.put("<dec>");
    rova::decode_result r = rova::accounting_for(2);
    // The size is checked first because a message may be empty. Data starting with ee hands over
    // test_renames, where 'e' is RENAMED_DA_IN instead of DL_DA_IN.
    if (ctx.msg.size() > 0 && ctx.msg.u8(0) == 0xee) r.prims = test_renames;
    return r;
}

int test_entity_count() { return static_cast<int>(std::size(entities)); }

const rova::build_profile& test_profile() {
    static const rova::build_profile p{entities, false, false, false, false, nullptr, "audscope"};
    return p;
}

const rova::build_profile& test_profile_v5() {
    static const rova::build_profile p{entities, true, true, true, true, interfaces, "audscope-v5"};
    return p;
}

}  // namespace test_support
