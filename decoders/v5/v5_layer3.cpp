// V5 layer-3, port and link decoders: what the V5 protocols carry in the
// first bytes of a message (message types, control, protection and
// bearer-channel functions, link and port function elements, states, error
// causes, reports to the user) and the port and link numbers of faults.
//
// Port and link numbers are fields of s bytes, s being the configured size of
// msg_audit.nai: one byte for s = 1, 16 bits for s = 2, 32 bits otherwise.
#include <cstddef>

#include "core/prim.hpp"
#include "decoders/fields.hpp"
#include "decoders/management.hpp"
#include "decoders/v5/v5_decoders.hpp"
#include "decoders/v5/v5_layer3_tables.hpp"
#include "tables/v5_codes.hpp"
#include "tables/v5_prims.hpp"

namespace rova {

namespace {

using namespace v5;

using namespace v5_codes;

// A port or link state byte that gives no state.
constexpr std::uint8_t no_state = 0xee;
constexpr std::uint8_t error_report = 'r';

// "%s " with the text of data byte 0 in table; accounts for `consumed` bytes
// when the message holds the byte.
decode_result name_byte0(text_buf& out, const decode_ctx& ctx, prim_table table, std::uint16_t consumed) {
    field_text f(out, ctx);
    out.printf("%s ", prim_name(ctx.u8(0), table));
    if (!f.done()) return {};
    return accounting_for(consumed);
}

// "%s " with the message type (data byte 3) of a V5 layer-3 message, named
// from table.
decode_result message_type(text_buf& out, const decode_ctx& ctx, prim_table table) {
    decoded_unit& u = *ctx.unit;
    u.kind = u.message_kind = carried_unit::v5_message;
    read_v5_message(ctx.msg, u.v5, message_span(ctx), table);
    if (!u.v5.has_type()) {
        out.put(short_data_mark);
        return {};
    }
    out.put(u.v5.type_name);
    out.put(' ');
    return {};
}

// A port or link number: a field of nai_size bytes at data byte i (one byte,
// 16 bits, or 32 bits for any other size).
std::uint32_t number_at(const decode_ctx& ctx, std::size_t i) {
    switch (ctx.nai_size) {
    case 1: return ctx.u8(i);
    case 2: return ctx.u16(i);
    default: return ctx.u32(i);
    }
}

// SMP_MESSAGE: message, port state and link state (0xee: none), then the
// network access identifier, which the hexadecimal tail shows.
decode_result smp_message(text_buf& out, const decode_ctx& ctx) {
    field_text f(out, ctx);
    const std::uint8_t message = ctx.u8(0), port = ctx.u8(1), link = ctx.u8(2);
    if (!f.done()) return {};
    out.printf("%s ", prim_name(message, smp_messages));
    if (port != no_state) out.printf("Pt:%s ", prim_name(port, port_states));
    if (link != no_state) out.printf("Lk:%s ", prim_name(link, link_states));
    out.put("Na:");
    return accounting_for(3);
}

// SM_REPORT_IN: reporting entity and report type; the error cause of V5 and
// CCS, the link event and state of MPH.
decode_result sm_report(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    field_text f(out, ctx);
    const std::uint8_t entity = ctx.u8(0), type = ctx.u8(1);
    if (!f.done()) return {};
    const bool error = type == error_report;
    if (error && (elem.from == entity_code::V5 || elem.from == entity_code::CCS)) {
        out.printf("%s-%s:%s ", entity_name(ctx, entity), prim_name(type, report_types),
                   prim_name(ctx.u8(2), error_causes));
        if (!f.done()) return {};
        return accounting_for(3);
    }
    if (error && elem.from == entity_code::MPH) {
        out.printf("%s, state=%d", prim_name(ctx.u8(4), v5_prims::tbl_MPH_from), ctx.u8(5));
        f.done();
        return {};
    }
    out.printf("%s-%s :", entity_name(ctx, entity), prim_name(type, report_types));
    return accounting_for(2);
}

// RM_AN_FAULT_IN: port, its byte, link, its byte, link condition.
decode_result an_fault(text_buf& out, const decode_ctx& ctx) {
    const std::size_t s = ctx.nai_size;
    field_text f(out, ctx);
    out.printf("Pt:%x,%x Lk:%x,%x %s", number_at(ctx, 0), ctx.u8(s), number_at(ctx, s + 1), ctx.u8(2 * s + 1),
               prim_name(ctx.u8(2 * s + 2), link_conditions));
    if (!f.done()) return {};
    return accounting_for(static_cast<std::uint16_t>(2 * s + 3));
}

// RM_CAP_FAULT_IN: port, its byte, channel identifier, RMC state.
decode_result cap_fault(text_buf& out, const decode_ctx& ctx) {
    const std::size_t s = ctx.nai_size;
    field_text f(out, ctx);
    out.printf("Pt:%x,%x Cid:%x %s", number_at(ctx, 0), ctx.u8(s), ctx.u8(s + 1), prim_name(ctx.u8(s + 2), rmc_states));
    if (!f.done()) return {};
    return accounting_for(static_cast<std::uint16_t>(s + 3));
}

}  // namespace

void read_v5_message(byte_view m, v5_message_unit& u, unit_span at, prim_table types) {
    u.clear(at);
    // Discriminator, layer-3 address, message type.
    if (!m.has(0)) return;
    u.discriminator = m.u8(0);
    u.header = 1;
    if (!m.has(2)) return;
    u.address = static_cast<std::uint16_t>(m.u8(1) << 8 | m.u8(2));
    u.header = 2;
    if (!m.has(3)) return;
    u.type = m.u8(3);
    u.type_name = prim_name(u.type, types);
    u.header = 3;
    // The information elements: a single octet, or identifier, length and
    // contents.
    for (std::size_t pos = 4; m.has(pos);) {
        v5_element e;
        e.offset = static_cast<std::uint16_t>(at.offset + pos);
        e.id = m.u8(pos);
        e.single_octet = (e.id & 0x80) != 0;
        std::size_t next = pos + 1;
        if (!e.single_octet) {
            e.has_length = m.has(pos + 1);
            e.length = e.has_length ? m.u8(pos + 1) : 0;
            next = pos + 2 + std::size_t{e.length};
            e.cut = !e.has_length || next > m.size();
        }
        if (u.count < u.elements.size()) u.elements[u.count++] = e;
        else u.beyond = true;
        if (!e.has_length) break;
        pos = next;
    }
}

prim_table v5_message_names() { return v5_message_types; }

decode_result v5_sm_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace prim_code;
    switch (elem.code) {
    case SMP_MESSAGE: return smp_message(out, ctx);
    case SM_CONFIG_CO: sm_config_text(elem, out, ctx); return {};
    case SM_REPORT_IN: return sm_report(elem, out, ctx);
    case SM_DL_DLCI_IN: sm_dlci_text(out, ctx); return {};
    default: return {};
    }
}

decode_result v5_mdl_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    return mdl_text(elem, out, ctx, mdl_layout{.wide_sapi = true, .try_other = true});
}

decode_result ml5_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace prim_code;
    switch (elem.code) {
    case DL_DA_RQ:
    case DL_DA_IN: return message_type(out, ctx, v5_message_types);
    case ML5_ERR_IN: return changing(error_report_text(elem, out, ctx, true));
    default: return {};
    }
}

decode_result v5_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace prim_code;
    switch (elem.code) {
    case MDU_CTRL_RQ:
    case MDU_CTRL_IN: return name_byte0(out, ctx, control_functions, 1);
    case MDU_PROT_RQ:
    case MDU_PROT_RS:
    case MDU_PROT_IN:
    case MDU_PROT_CO: return name_byte0(out, ctx, protection_functions, 1);
    case MPH_LK_FE_RQ:
    case MPH_LK_FE_IN: return name_byte0(out, ctx, link_fes, 0);
    default: return {};
    }
}

decode_result rm5_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace prim_code;
    switch (elem.code) {
    case MDU_BCC_RQ:
    case MDU_BCC_RS:
    case MDU_BCC_IN:
    case MDU_BCC_CO: return name_byte0(out, ctx, bcc_functions, 1);
    case RM_AN_FAULT_IN: return an_fault(out, ctx);
    default: return {};
    }
}

decode_result mps_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace prim_code;
    switch (elem.code) {
    case MPH_FE_RQ:
    case MPH_FE_IN: return name_byte0(out, ctx, mph_fes, 0);
    case MPS_PORT_MPH_RQ:
    case MPS_PORT_MPH_IN: return name_byte0(out, ctx, mps_events, 1);
    default: return {};
    }
}

decode_result lfs_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace prim_code;
    switch (elem.code) {
    case MPH_LK_FE_RQ:
    case MPH_LK_FE_IN: return name_byte0(out, ctx, link_fes, 0);
    default: return {};
    }
}

decode_result uma_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    if (elem.code != prim_code::API_REPORT_IN) return {};
    field_text f(out, ctx);
    const std::uint8_t entity = ctx.u8(0), type = ctx.u8(1);
    if (!f.done()) return {};
    if (entity == entity_code::SM) {
        // A report of SM carries an API error; the report spans 7 bytes.
        out.printf("%s-%s:%s", entity_name(ctx, entity), prim_name(type, report_types),
                   prim_name(ctx.u8(2), api_errors));
        if (!f.done()) return {};
        return accounting_for(7);
    }
    out.printf("%s-%s ", entity_name(ctx, entity), prim_name(type, report_types));
    return accounting_for(2);
}

decode_result ccs_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace prim_code;
    switch (elem.code) {
    case MDU_CTRL_RQ:
    case MDU_CTRL_IN: return name_byte0(out, ctx, ccs_controls, 1);
    case DL_DA_RQ:
    case DL_DA_IN: return message_type(out, ctx, short_message_types);
    default: return {};
    }
}

decode_result rmc_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace prim_code;
    switch (elem.code) {
    case MDU_CAP_RQ:
    case MDU_CAP_RS:
    case MDU_CAP_IN:
    case MDU_CAP_CO: return name_byte0(out, ctx, capabilities, 1);
    case RM_CAP_FAULT_IN: return cap_fault(out, ctx);
    default: return {};
    }
}

}  // namespace rova
