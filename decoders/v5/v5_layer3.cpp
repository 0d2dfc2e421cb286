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
#include "decoders/fields.hpp"
#include "decoders/management.hpp"
#include "decoders/v5/v5_decoders.hpp"
#include "decoders/v5/v5_layer3_tables.hpp"
#include "tables/v5_prims.hpp"

namespace rova {

namespace {

using namespace v5;

// A port or link state byte that gives no state.
constexpr std::uint8_t no_state = 0xee;
constexpr std::uint8_t success = 2;
constexpr std::uint8_t error_report = 'r';
constexpr std::uint8_t connection_report = 'e';

// Entities whose reports to SM carry more than the report type.
constexpr std::uint8_t v5_code = '5';
constexpr std::uint8_t ccs_code = 'C';
constexpr std::uint8_t mph_code = 'P';
constexpr std::uint8_t sm_code = 'z';

const char* entity_name(const decode_ctx& ctx, std::uint8_t code) { return ctx.reg->by_code(code).name; }

// "%s " with the text of data byte 0 in table; gives result, or 0 when the
// message holds no byte.
std::uint16_t name_byte0(text_buf& out, const decode_ctx& ctx, prim_table table, std::uint16_t result) {
    if (!have_bytes(ctx, 0, out)) return 0;
    out.printf("%s ", prim_name(ctx.u8(0), table));
    return result;
}

// "%s " with the message type (data byte 3) of a V5 layer-3 message.
void message_type(text_buf& out, const decode_ctx& ctx, prim_table table) {
    if (have_bytes(ctx, 3, out)) out.printf("%s ", prim_name(ctx.u8(3), table));
}

// The number of bytes that a field of s bytes takes, and its value at data
// byte i.
std::size_t field_width(std::size_t s) { return s == 1 ? 1 : s == 2 ? 2 : 4; }
std::uint32_t field_at(const decode_ctx& ctx, std::size_t i) {
    switch (ctx.nai_size) {
    case 1: return ctx.u8(i);
    case 2: return ctx.u16(i);
    default: return ctx.u32(i);
    }
}

// SMP_MESSAGE: message, port state and link state (0xee: none), then the
// network access identifier, which the hexadecimal tail shows.
std::uint16_t smp_message(text_buf& out, const decode_ctx& ctx) {
    if (!have_bytes(ctx, 2, out)) return 0;
    out.printf("%s ", prim_name(ctx.u8(0), smp_messages));
    if (ctx.u8(1) != no_state) out.printf("Pt:%s ", prim_name(ctx.u8(1), port_states));
    if (ctx.u8(2) != no_state) out.printf("Lk:%s ", prim_name(ctx.u8(2), link_states));
    out.put("Na:");
    return 3;
}

// SM_REPORT_IN: reporting entity and report type; the error cause of V5 and
// CCS, the link event and state of MPH.
std::uint16_t sm_report(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    if (!have_bytes(ctx, 1, out)) return 0;
    const bool error = ctx.u8(1) == error_report;
    if (error && (elem.from == v5_code || elem.from == ccs_code)) {
        if (!have_bytes(ctx, 2, out)) return 0;
        out.printf("%s-%s:%s ", entity_name(ctx, ctx.u8(0)), prim_name(ctx.u8(1), report_types),
                   prim_name(ctx.u8(2), error_causes));
        return 3;
    }
    if (error && elem.from == mph_code) {
        if (have_bytes(ctx, 5, out)) out.printf("%s, state=%d", prim_name(ctx.u8(4), v5_prims::tbl_MPH_from), ctx.u8(5));
        return 0;
    }
    out.printf("%s-%s :", entity_name(ctx, ctx.u8(0)), prim_name(ctx.u8(1), report_types));
    return 2;
}

// RM_AN_FAULT_IN: port, its byte, link, its byte, link condition.
std::uint16_t an_fault(text_buf& out, const decode_ctx& ctx) {
    const std::size_t s = ctx.nai_size;
    const std::size_t link = s + 1;
    if (!have_bytes(ctx, std::max(link + field_width(s), 2 * s + 3) - 1, out)) return 0;
    out.printf("Pt:%x,%x Lk:%x,%x %s", field_at(ctx, 0), ctx.u8(s), field_at(ctx, link), ctx.u8(2 * s + 1),
               prim_name(ctx.u8(2 * s + 2), link_conditions));
    return static_cast<std::uint16_t>(2 * s + 3);
}

// RM_CAP_FAULT_IN: port, its byte, channel identifier, RMC state.
std::uint16_t cap_fault(text_buf& out, const decode_ctx& ctx) {
    const std::size_t s = ctx.nai_size;
    if (!have_bytes(ctx, std::max(field_width(s), s + 3) - 1, out)) return 0;
    out.printf("Pt:%x,%x Cid:%x %s", field_at(ctx, 0), ctx.u8(s), ctx.u8(s + 1), prim_name(ctx.u8(s + 2), rmc_states));
    return static_cast<std::uint16_t>(s + 3);
}

}  // namespace

std::uint16_t v5_sm_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx) {
    switch (elem.code) {
    case 0x00: return smp_message(out, ctx);              // SMP_MESSAGE
    case 'c': sm_config_text(elem, out, ctx); return 0;   // SM_CONFIG_CO
    case 'k': return sm_report(elem, out, ctx);           // SM_REPORT_IN
    case 'o': sm_dlci_text(out, ctx); return 0;           // SM_DL_DLCI_IN
    default: return 0;
    }
}

std::uint16_t v5_mdl_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx) {
    switch (elem.code) {
    case 'j':  // MDL_SAPI_CO
        if (!have_bytes(ctx, 7, out)) break;
        out.put(ctx.u8(0) == success ? " OK" : "NOK");
        [[fallthrough]];
    case 'J':  // MDL_AT_SAPI_RQ
    case 'K':  // MDL_DET_SAPI_RQ: SAPI (16 bits at 2), CES (4), channel (16 bits at 6)
        if (have_bytes(ctx, 7, out)) sapi_request_text(out, ctx.u16(2), ctx.u8(4), ctx.u16(6));
        break;
    case 'm':  // MDL_ERR_IN: a connection report, or an error report
        if (!have_bytes(ctx, 1, out)) break;
        if (ctx.u8(1) != connection_report) {
            error_report_text(elem, out, ctx, true);
        } else if (have_bytes(ctx, 9, out)) {
            dl_connection_text(out, ctx.u16(8), ctx.u8(4) != 0);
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
        error_report_text(elem, out, ctx, true);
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
    if (!have_bytes(ctx, 1, out)) return 0;
    const char* entity = entity_name(ctx, ctx.u8(0));
    const char* type = prim_name(ctx.u8(1), report_types);
    if (ctx.u8(0) == sm_code) {
        // A report of SM carries an API error; the report spans 7 bytes.
        if (!have_bytes(ctx, 2, out)) return 0;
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
