#include "support/config_fixture.hpp"

#include <array>

#include "core/profile.hpp"

namespace test_support {

using namespace rova;

decode_result sm_test_fct(const audit_elem&, text_buf&, const decode_ctx&) { return accounting_for(1); }
decode_result dl_test_fct(const audit_elem&, text_buf&, const decode_ctx&) { return accounting_for(2); }
decode_result ns_test_fct(const audit_elem&, text_buf&, const decode_ctx&) { return accounting_for(3); }

const prim_entry sm_to_prims[] = {{'a', "SM_CONFIG_RQ"}, {prim_end, nullptr}};
const prim_entry sm_from_prims[] = {{'A', "SM_CONFIG_CO"}, {prim_end, nullptr}};
const prim_entry dl_prims[] = {{'E', "DL_DA_RQ"}, {'e', "DL_DA_IN"}, {prim_end, nullptr}};
const prim_entry dl_timer_prims[] = {{1, "T200"}, {prim_end, nullptr}};
const prim_entry ns_prims[] = {{'C', "NS_CONN_RQ"}, {prim_end, nullptr}};

namespace {

const std::array<entity_row, test_entity_count + 1> test_entities = {{
    {0, "L0", {}},
    {'S', "SM", {sm_test_fct, sm_to_prims, sm_from_prims, nullptr}},
    {'l', "DL", {dl_test_fct, dl_prims, nullptr, dl_timer_prims}},
    {'N', "NS", {ns_test_fct, ns_prims, nullptr, nullptr}},
    {'Q', "MPB", {nullptr, ns_prims, nullptr, nullptr}},
    {0, nullptr, {}},
}};

}  // namespace

config_state::config_state() {
    reg.build(test_entities, false, out);
    types.init(false, out);
}

std::string parse_error(std::string_view expecting) {
    return "\n\r Error \n\r >>> Parse error: expecting " + std::string(expecting) + " <<<\n\n";
}

}  // namespace test_support
