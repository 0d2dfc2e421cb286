#include "support/test_profile.hpp"

namespace test_support {

using rova::prim_end;
using rova::prim_entry;

namespace {
constexpr prim_entry sm_to[] = {{'c', "SM_CONFIG_CO"}, {'k', "SM_REPORT_IN"}, {prim_end, nullptr}};
constexpr prim_entry sm_from[] = {{'C', "SM_CONFIG_RQ"}, {'k', "SM_REPORT_IN"}, {prim_end, nullptr}};
constexpr prim_entry sm_timer[] = {{prim_end, nullptr}};
constexpr prim_entry phd_to[] = {{'c', "PH_DA_IN"}, {'c', "PH_SHADOWED"}, {prim_end, nullptr}};
constexpr prim_entry dl_to[] = {{'e', "DL_DA_IN"}, {'E', "DL_DA_RQ"}, {'x', "A_TEXT_OF_16_CHR"}, {'y', "EXACTLY_15_CHRS"},
                                {prim_end, nullptr}};
constexpr prim_entry dl_timer[] = {{'0', "TI_200"}, {prim_end, nullptr}};
constexpr prim_entry ns_to[] = {{'A', "NS_CONN_RQ"}, {prim_end, nullptr}};
constexpr prim_entry ns_from[] = {{'a', "NS_CONN_IN"}, {0x1d, "NS_OTHER_IN"}, {prim_end, nullptr}};

constexpr rova::entity_row entities[] = {
    {0, "L0", nullptr, nullptr, nullptr, nullptr},
    {'z', "SM", nullptr, sm_to, sm_from, sm_timer},
    {'D', "PHD", nullptr, phd_to, nullptr, nullptr},
    {'D', "MT1", nullptr, nullptr, nullptr, nullptr},
    {'l', "DL", test_fct, dl_to, nullptr, dl_timer},
    {'S', "NS", nullptr, ns_to, ns_from, nullptr},
    {0x02, "LOW", nullptr, nullptr, nullptr, nullptr},
    {'T', "TI", nullptr, nullptr, nullptr, nullptr},
    {'n', "nil", nullptr, nullptr, nullptr, nullptr},
};

constexpr prim_entry equipment[] = {{1, "TE"}, {3, "NT2"}, {3, "PABX"}, {0, "???"}, {prim_end, nullptr}};
constexpr prim_entry interfaces[] = {{1, "V5_1"}, {0, "???"}, {prim_end, nullptr}};
}  // namespace

const prim_entry test_renames[] = {{'e', "RENAMED_DA_IN"}, {prim_end, nullptr}};

std::uint16_t test_fct(rova::audit_elem&, rova::text_buf& out, rova::decode_ctx& ctx) {
    out.put("<dec>");
    if (ctx.msg.size() > 0 && ctx.msg.u8(0) == 0xee) ctx.cur_prim_table = test_renames;
    return 2;
}

const rova::build_profile& test_profile() {
    static const rova::build_profile p{entities, false, false, false, nullptr, nullptr};
    return p;
}

const rova::build_profile& test_profile_v5() {
    static const rova::build_profile p{entities, true, true, true, equipment, interfaces};
    return p;
}

}  // namespace test_support
