#include "support/config_fixture.hpp"

#include "support/test_profile.hpp"

namespace test_support {

using namespace rova;

config_state::config_state() {
    reg.build(test_profile().entities, false, out);
    types.init(false, out);
    // The start-up line of the table's duplicated code is no output of a
    // configuration text.
    out.flush();
    out_text.clear();
    out.set_listener(&told);
    env.file = "test.cfg";
}

const char* const expected_at_directive_start =
    "`$' or `_debug' or `_system_info' or `_motorola' or `_intel' or `_big_endian' or `_little_endian' or "
    "`_msg_audit_element_size' or `_alignment' or `_display_delta' or `_display_alloc' or `_fixed_length_display' "
    "or `_graphic_characters' or `_message_audit_data_only' or `_q931_detail_level' or `_system_tick' or "
    "`_binary_file' or `_release' or `_V5_INTERF' or `_EQUIPMENT' or `_entity' or `_entity_order' or `_prim_list' "
    "or `_from_prim_list' or `_to_prim_list' or `_timer_prim_list' or `_rova_fct' or `_field_size' or `_typedef'";

std::string parse_error(std::string_view expecting) {
    return "\n\r Error \n\r >>> Parse error: expecting " + std::string(expecting) + " <<<\n\n";
}

}  // namespace test_support
