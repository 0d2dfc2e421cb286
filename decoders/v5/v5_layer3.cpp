// V5 layer-3, port and link decoders: what the V5 protocols carry in the
// first bytes of a message (message types, control, protection and
// bearer-channel functions, link and port function elements, states, error
// causes, reports to the user) and the port and link numbers of faults.
//
// Port and link numbers are fields of s bytes, s being the configured size of
// msg_audit.nai: one byte for s = 1, 16 bits for s = 2, 32 bits otherwise.
#include <algorithm>
#include <cstddef>

#include "core/prim.hpp"
#include "core/registry.hpp"
#include "decoders/v5/v5_decoders.hpp"
#include "decoders/v5/v5_fields.hpp"
#include "decoders/v5/v5_layer3_tables.hpp"
#include "tables/v5_prims.hpp"

namespace rova {

namespace {

using namespace v5;

// A port or link state byte that gives no state.
constexpr std::uint8_t no_state = 0xee;
constexpr std::uint8_t success = 2;
constexpr std::uint16_t dlci_removal = 0x62;

const char* entity_name(const decode_ctx& ctx, std::uint8_t code) { return ctx.reg->by_code(code).name; }

bool printable(std::uint8_t c) { return c >= 0x20 && c <= 0x7e; }

// "%s " with the text of data byte 0 in table; gives result, or 0 when the
// message holds no byte.
std::uint16_t name_byte0(text_buf& out, const decode_ctx& ctx, prim_table table, std::uint16_t result) {
    if (!holds(ctx, 1, out)) return 0;
    out.printf("%s ", prim_name(ctx.u8(0), table));
    return result;
}

// "%s " with the message type (data byte 3) of a V5 layer-3 message.
void message_type(text_buf& out, const decode_ctx& ctx, prim_table table) {
    if (holds(ctx, 4, out)) out.printf("%s ", prim_name(ctx.u8(3), table));
}

// A field of s bytes at data byte i, and the number of bytes it reads.
std::size_t field_width(std::uint8_t s) { return s == 1 ? 1 : s == 2 ? 2 : 4; }
std::uint32_t field_at(const decode_ctx& ctx, std::size_t i) {
    switch (ctx.nai_size) {
    case 1: return ctx.u8(i);
    case 2: return ctx.u16(i);
    default: return ctx.u32(i);
    }
}

// The error report of MDL_ERR_IN and ML5_ERR_IN: data byte 2 (an entity)
// sent the primitive of data byte 3 to the reporting entity, which refused it
// with the cause of data byte 4.
void error_report(const audit_elem& elem, text_buf& out, decode_ctx& ctx) {
    if (!holds(ctx, 5, out)) return;
    std::uint8_t sender = ctx.u8(2);
    std::uint8_t receiver = elem.from;
    entity_pair pair = ctx.reg->resolve_pair(sender, receiver);
    // As for any pair, the sender is left as its entity's base code.
    ctx.msg_bytes[2] = sender;
    const std::uint8_t code = ctx.u8(3);
    const char* name = registry::name_code(pair, code, true);
    char fallback[8];
    if (name == prim_default_text) name = prim_fallback(code, fallback);
    // A cause that is no printable character shows as '.', so that it can
    // neither end nor break the line.
    const std::uint8_t cause = ctx.u8(4);
    out.printf("from %s:%s cause '%c'", pair.from_name(), name, printable(cause) ? cause : '.');
}

// SMP_MESSAGE: message, port state and link state (0xee: none), then the
// network access identifier, which the hexadecimal tail shows.
std::uint16_t smp_message(text_buf& out, const decode_ctx& ctx) {
    if (!holds(ctx, 3, out)) return 0;
    out.printf("%s ", prim_name(ctx.u8(0), smp_messages));
    if (ctx.u8(1) != no_state) out.printf("Pt:%s ", prim_name(ctx.u8(1), port_states));
    if (ctx.u8(2) != no_state) out.printf("Lk:%s ", prim_name(ctx.u8(2), link_states));
    out.put("Na:");
    return 3;
}

// SM_CONFIG_CO: result, cause and the entity that refused the configuration.
void config_result(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    if (!holds(ctx, 1, out)) return;
    if (ctx.u8(0) == success) {
        out.printf("Config %s OK", entity_name(ctx, elem.from));
        return;
    }
    if (!holds(ctx, 3, out)) return;
    const std::uint8_t cause = ctx.u8(1);
    out.printf("Config %s NOK : cause %02xh", entity_name(ctx, ctx.u8(2)), cause);
    if (printable(cause)) out.printf("('%c')", cause);
}

// SM_REPORT_IN: reporting entity and report type; the error cause of V5 and
// CCS, the link event and state of MPH.
std::uint16_t sm_report(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    if (!holds(ctx, 2, out)) return 0;
    const bool error = ctx.u8(1) == 'r';
    if (error && (elem.from == '5' || elem.from == 'C')) {
        if (!holds(ctx, 3, out)) return 0;
        out.printf("%s-%s:%s ", entity_name(ctx, ctx.u8(0)), prim_name(ctx.u8(1), report_types),
                   prim_name(ctx.u8(2), error_causes));
        return 3;
    }
    if (error && elem.from == 'P') {
        if (holds(ctx, 6, out)) out.printf("%s, state=%d", prim_name(ctx.u8(4), v5_prims::tbl_MPH_from), ctx.u8(5));
        return 0;
    }
    out.printf("%s-%s :", entity_name(ctx, ctx.u8(0)), prim_name(ctx.u8(1), report_types));
    return 2;
}

// SM_DL_DLCI_IN: action (0x62 removes), SAPI, TEI and CES, 16 bits each.
void dlci(text_buf& out, const decode_ctx& ctx) {
    if (!holds(ctx, 8, out)) return;
    out.printf("%s SAPI %d, TEI %d, CES %d", ctx.u16(0) == dlci_removal ? "Rm" : "As", ctx.u16(2), ctx.u16(4),
               ctx.u16(6));
}

// MDL_AT_SAPI_RQ, MDL_DET_SAPI_RQ: SAPI (16 bits at 2), CES (4), channel (16 bits at 6).
void sapi_ces_channel(text_buf& out, const decode_ctx& ctx) {
    out.printf("sapi %d, ces %d, chani %d", ctx.u16(2), ctx.u8(4), ctx.u16(6));
}

// RM_AN_FAULT_IN: port, its byte, link, its byte, link condition.
std::uint16_t an_fault(text_buf& out, const decode_ctx& ctx) {
    const std::size_t s = ctx.nai_size;
    const std::size_t link = s + 1;
    if (!holds(ctx, std::max(link + field_width(ctx.nai_size), 2 * s + 3), out)) return 0;
    out.printf("Pt:%x,%x Lk:%x,%x %s", field_at(ctx, 0), ctx.u8(s), field_at(ctx, link), ctx.u8(2 * s + 1),
               prim_name(ctx.u8(2 * s + 2), link_conditions));
    return static_cast<std::uint16_t>(2 * s + 3);
}

// RM_CAP_FAULT_IN: port, its byte, channel identifier, RMC state.
std::uint16_t cap_fault(text_buf& out, const decode_ctx& ctx) {
    const std::size_t s = ctx.nai_size;
    if (!holds(ctx, std::max(field_width(ctx.nai_size), s + 3), out)) return 0;
    out.printf("Pt:%x,%x Cid:%x %s", field_at(ctx, 0), ctx.u8(s), ctx.u8(s + 1), prim_name(ctx.u8(s + 2), rmc_states));
    return static_cast<std::uint16_t>(s + 3);
}

}  // namespace

std::uint16_t v5_sm_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx) {
    switch (elem.code) {
    case 0x00: return smp_message(out, ctx);               // SMP_MESSAGE
    case 'c': config_result(elem, out, ctx); return 0;     // SM_CONFIG_CO
    case 'k': return sm_report(elem, out, ctx);            // SM_REPORT_IN
    case 'o': dlci(out, ctx); return 0;                    // SM_DL_DLCI_IN
    default: return 0;
    }
}

std::uint16_t v5_mdl_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx) {
    switch (elem.code) {
    case 'J':  // MDL_AT_SAPI_RQ
    case 'K':  // MDL_DET_SAPI_RQ
        if (holds(ctx, 8, out)) sapi_ces_channel(out, ctx);
        break;
    case 'j':  // MDL_SAPI_CO
        if (!holds(ctx, 8, out)) break;
        out.put(ctx.u8(0) == success ? " OK" : "NOK");
        sapi_ces_channel(out, ctx);
        break;
    case 'm':  // MDL_ERR_IN: a connection report, or an error report
        if (!holds(ctx, 2, out)) break;
        if (ctx.u8(1) != 'e') {
            error_report(elem, out, ctx);
        } else if (holds(ctx, 10, out)) {
            out.printf("tei=%d: DL Connection %s", ctx.u16(8), ctx.u8(4) != 0 ? "ON" : "OFF");
        }
        break;
    default: break;
    }
    return 0;
}

std::uint16_t ml5_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx) {
    switch (elem.code) {
    case 'E':  // DL_DA_RQ
    case 'e':  // DL_DA_IN
        message_type(out, ctx, v5_message_types);
        break;
    case 'q':  // ML5_ERR_IN
        error_report(elem, out, ctx);
        break;
    default: break;
    }
    return 0;
}

std::uint16_t v5_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx) {
    switch (elem.code) {
    case '+':  // MDU_CTRL_RQ
    case '-':  // MDU_CTRL_IN
        return name_byte0(out, ctx, control_functions, 1);
    case 'P':  // MDU_PROT_RQ
    case 'R':  // MDU_PROT_RS
    case 'p':  // MDU_PROT_IN
    case 'r':  // MDU_PROT_CO
        return name_byte0(out, ctx, protection_functions, 1);
    case 'L':  // MPH_LK_FE_RQ
    case 'l':  // MPH_LK_FE_IN
        return name_byte0(out, ctx, link_fes, 0);
    default: return 0;
    }
}

std::uint16_t rm5_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx) {
    switch (elem.code) {
    case 'B':  // MDU_BCC_RQ
    case 'C':  // MDU_BCC_RS
    case 'b':  // MDU_BCC_IN
    case 'c':  // MDU_BCC_CO
        return name_byte0(out, ctx, bcc_functions, 1);
    case 'n':  // RM_AN_FAULT_IN
        return an_fault(out, ctx);
    default: return 0;
    }
}

std::uint16_t mps_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx) {
    switch (elem.code) {
    case '$':   // MPH_FE_RQ
    case 0xa3:  // MPH_FE_IN
        return name_byte0(out, ctx, mph_fes, 0);
    case '2':  // MPS_PORT_MPH_RQ
    case '3':  // MPS_PORT_MPH_IN
        return name_byte0(out, ctx, mps_events, 1);
    default: return 0;
    }
}

std::uint16_t lfs_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx) {
    switch (elem.code) {
    case 'L':  // MPH_LK_FE_RQ
    case 'l':  // MPH_LK_FE_IN
        return name_byte0(out, ctx, link_fes, 0);
    default: return 0;
    }
}

std::uint16_t uma_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx) {
    if (elem.code != 0x1d) return 0;  // API_REPORT_IN
    if (!holds(ctx, 2, out)) return 0;
    const char* entity = entity_name(ctx, ctx.u8(0));
    const char* type = prim_name(ctx.u8(1), report_types);
    if (ctx.u8(0) == 'z') {
        // A report of SM carries an API error; the report spans 7 bytes.
        if (!holds(ctx, 3, out)) return 0;
        out.printf("%s-%s:%s", entity, type, prim_name(ctx.u8(2), api_errors));
        return 7;
    }
    out.printf("%s-%s ", entity, type);
    return 2;
}

std::uint16_t ccs_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx) {
    switch (elem.code) {
    case '+':  // MDU_CTRL_RQ
    case '-':  // MDU_CTRL_IN
        return name_byte0(out, ctx, ccs_controls, 1);
    case 'E':  // DL_DA_RQ
    case 'e':  // DL_DA_IN
        message_type(out, ctx, short_message_types);
        return 0;
    default: return 0;
    }
}

std::uint16_t rmc_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx) {
    switch (elem.code) {
    case 'B':  // MDU_CAP_RQ
    case 'C':  // MDU_CAP_RS
    case 'b':  // MDU_CAP_IN
    case 'c':  // MDU_CAP_CO
        return name_byte0(out, ctx, capabilities, 1);
    case 'n':  // RM_CAP_FAULT_IN
        return cap_fault(out, ctx);
    default: return 0;
    }
}

}  // namespace rova
