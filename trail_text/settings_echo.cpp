// The settings echo: the settings in force as configuration lines.
#include "trail_text/dump_texts.hpp"

#include "core/prim.hpp"
#include "tables/equipment.hpp"

namespace rova {

// Writes the settings in force as text, one per line, with the matching switch after // where
// there is one. The short form passes a run's options and profile to the long form, which does the
// writing; audit_text::begin calls it. The profile decides whether the equipment lines appear and
// which names V5_INTERF is looked up in.
void echo_options(writer& out, const run_settings& st) { echo_options(out, st.opt, st.profile); }

void echo_options(writer& out, const view_options& o, const build_profile& profile) {
    auto on_off = [](bool v) { return v ? "ON" : "OFF"; };
    // A switch that is off ends in '-': binary_file true gives "ON //-R", false "OFF //-R-".
    auto suffix = [](bool v) { return v ? "" : "-"; };

    out.put("//Audscope options:\n");
    out.printf("#binary_file             %s //-R%s\n", on_off(o.binary_file), suffix(o.binary_file));
    // Negated, because plain -N goes with OFF: true gives "ON //-N-", false "OFF //-N".
    out.printf("#system_info             %s //-N%s\n", on_off(o.system_info), suffix(!o.system_info));
    // Any value but order_intel is echoed as motorola.
    if (o.byte_order == order_intel) out.put("#intel //-I\n");
    else out.put("#motorola //-M\n");
    out.printf("#msg_audit_element_size  %u\n", o.msg_audit_element_size);
    out.printf("#alignment               %u\n", o.alignment);
    out.printf("#display_delta           %s //-D%s\n", on_off(o.display_delta), suffix(o.display_delta));
    out.printf("#fixed_length_display    %s //-F%s\n", on_off(o.fixed_length_display), suffix(o.fixed_length_display));
    out.printf("#graphic_characters      %s //-G%s\n", on_off(o.graphic_characters), suffix(o.graphic_characters));
    out.printf("#message_audit_data_only %s //-O%s\n", on_off(o.message_audit_data_only),
               suffix(o.message_audit_data_only));
    out.printf("#q931_detail_level       %u //-Q%u\n", o.q931_detail_level, o.q931_detail_level);
    out.printf("#system_tick             %u //-T%u\n", o.system_tick, o.system_tick);
    if (profile.echo_equipment) {
        const equipment_type* equipment = find_equipment(o.EQUIPMENT);
        // A null result prints the default text, so %s is not handed a null entry's name.
        out.printf("#EQUIPMENT               %s\n", equipment != nullptr ? equipment->name : prim_default_text);
        out.printf("#release                 %u\n", o.release);
        out.printf("#V5_INTERF               %s\n", prim_name(o.V5_INTERF, profile.v5_interf_names));
    }
    out.printf("#debug                   %s //-!%s\n", on_off(o.debug), suffix(o.debug));
    out.put('\n');
}

}  // namespace rova
