// Call-control and network-signalling decoders: the ACU call set-up
// interface, analog-line call control, multilink PPP, and the error
// indications of the network signalling layer and its management.
#include "core/format.hpp"
#include "decoders/decoders.hpp"
#include "decoders/fields.hpp"
#include "tables/general_codes.hpp"
#include "tables/general_prims.hpp"

namespace rova {

namespace {

// ACU services.
// clang-format off
constexpr prim_entry acu_services[] = {
    {'X', "X.25"},
    {'M', "Modem"},
    {'7', "Audio_7"},
    {'F', "Fax"},
    {'4', "Fax-4"},
    {'D', "Data"},
    {'T', "Data-Trans"},
    {'V', "Voice"},
    {'W', "Voice-Trans"},
    {'G', "Voice_GCI"},
    {'K', "Data-56K"},
    {'1', "V110"},
    {'2', "V120"},
    {'O', "Video"},
    {'P', "X.25-Packet"},
    {'Q', "TDD"},
    {'0', "Data-H0"},
    {'H', "Data-H11"},
    {'I', "Data-H12"},
    {'R', "Data-Multirate"},
    {'S', "Data-128K"},
    {'x', "X.25_Relay"},
    {'m', "Modem-Relay"},
    {'f', "Fax_Relay"},
    {'d', "Data-Relay"},
    {'t', "Data-Trans-Relay"},
    {'v', "Voice-Relay"},
    {'g', "Voice-GCI-Relay"},
    {'k', "Data_56K-Relay"},
    {'U', "No service"},
    {prim_end, nullptr},
};
// clang-format on

// Reasons of ACU_CLEAR_IN and ACU_CLEAR_CO.
// clang-format off
constexpr prim_entry acu_clear_reasons[] = {
    {'b', "busy"},
    {'p', "no proceed"},
    {'a', "no answer"},
    {'t', "no auto answer"},
    {'c', "congested"},
    {'i', "incoming"},
    {'l', "no line"},
    {'e', "err num"},
    {'n', "inhnum"},
    {'2', "2mnum"},
    {'h', "hungup"},
    {'T', "timeout"},
    {'I', "internal"},
    {'N', "network error"},
    {0x00, "ok"},
    {0x01, "bl_timeout"},
    {0x02, "in call"},
    {0x03, "clear_rq"},
    {prim_end, nullptr},
};
// clang-format on

// ACU facility actions.
// clang-format off
constexpr prim_entry acu_facility_actions[] = {
    {'A', "Activate"},
    {'C', "Clear"},
    {'E', "Enquiry"},
    {'t', "Tx"},
    {'a', "Ack"},
    {'r', "Rej"},
    {prim_end, nullptr},
};
// clang-format on

// ACU facility codes.
// clang-format off
constexpr prim_entry acu_facility_codes[] = {
    {0x15, "Call-Forwarding"},
    {0x16, "Call-Deflection"},
    {0x17, "Charging"},
    {0x18, "Total-Charging"},
    {0x19, "Hold"},
    {0x1a, "Retrieve"},
    {0x1b, "Alternate"},
    {0x1c, "Transfer"},
    {0x1d, "3-Party"},
    {0x20, "Malicious-Call-Id"},
    {'2', "Recall"},
    {'d', "Transparent"},
    {0xc8, "Call-Appearance"},
    {0xc9, "Feature-Act"},
    {0xca, "Drop"},
    {0xcb, "Feature-Ind"},
    {0xfa, "PCS-User"},
    {prim_end, nullptr},
};
// clang-format on

// Services of the analog-line call control.
// clang-format off
constexpr prim_entry cc_services[] = {
    {'V', "Telephony"},
    {'W', "Transparent"},
    {'D', "Data HDLC"},
    {'T', "Data Transparent"},
    {'F', "Fax Group 3"},
    {'X', "X.25"},
    {'M', "Audio Modem"},
    {prim_end, nullptr},
};
// clang-format on

// Error codes of CC_ERR_IN.
// clang-format off
constexpr prim_entry cc_errors[] = {
    {0x01, "no init done"},
    {0x02, "line busy"},
    {0x03, "wrong line"},
    {0x04, "congestion"},
    {0x05, "bad service"},
    {0x06, "overlap-sending"},
    {'a', "SSDU CODE"},
    {'b', "bad par"},
    {'c', "M par missing"},
    {'d', "par type"},
    {'e', "par lgth"},
    {'f', "SSDU unexpected"},
    {'g', "conn id busy"},
    {'h', "NO CTX AVAILABLE"},
    {'i', "bad NAI"},
    {'j', "bad prim code"},
    {'k', "bad conn id"},
    {'l', "unknown conn id"},
    {'m', "congestion"},
    {prim_end, nullptr},
};
// clang-format on

// The error codes of NS_ERR_IN (and MNS_ERR_IN) that the decoder tells
// apart by what their parameter holds.
namespace ns_error {
inline constexpr std::uint8_t ssdu_code = 'a';
inline constexpr std::uint8_t bad_par = 'b';
inline constexpr std::uint8_t m_par_missing = 'c';
inline constexpr std::uint8_t par_type = 'd';
inline constexpr std::uint8_t par_lgth = 'e';
inline constexpr std::uint8_t ssdu_unexpected = 'f';
inline constexpr std::uint8_t conn_id_busy = 'g';
inline constexpr std::uint8_t no_ctx_available = 'h';
inline constexpr std::uint8_t bad_nai = 'i';
inline constexpr std::uint8_t bad_prim_code = 'j';
inline constexpr std::uint8_t bad_conn_id = 'k';
inline constexpr std::uint8_t unknown_conn_id = 'l';
inline constexpr std::uint8_t congestion = 'm';
inline constexpr std::uint8_t too_many_ies = 'n';
inline constexpr std::uint8_t uui_protocol = 'o';
inline constexpr std::uint8_t user_fac_protocol = 'p';
}  // namespace ns_error

// Network signalling error codes, of NS error indications and MNS_ERR_IN.
// clang-format off
constexpr prim_entry ns_errors[] = {
    {ns_error::ssdu_code, "SSDU CODE"},
    {ns_error::bad_par, "bad par"},
    {ns_error::m_par_missing, "M par missing"},
    {ns_error::par_type, "par type"},
    {ns_error::par_lgth, "par lgth"},
    {ns_error::ssdu_unexpected, "SSDU unexpected"},
    {ns_error::conn_id_busy, "conn id busy"},
    {ns_error::no_ctx_available, "NO CTX AVAILABLE"},
    {ns_error::bad_nai, "bad NAI"},
    {ns_error::bad_prim_code, "bad prim code"},
    {ns_error::bad_conn_id, "bad conn id"},
    {ns_error::unknown_conn_id, "unknown conn id"},
    {ns_error::congestion, "congestion"},
    {ns_error::too_many_ies, "too many IEs"},
    {ns_error::uui_protocol, "uui protocol"},
    {ns_error::user_fac_protocol, "user_fac protocol"},
    {'A', "CR length"},
    {'B', "CR pad"},
    {'C', "CR unknown"},
    {'D', "CR already known"},
    {'E', "Status CR"},
    {'F', "CR flag"},
    {'G', "CR flag multipoint"},
    {'H', "CR flag point to point"},
    {'I', "CR flag no call"},
    {'6', "dummy CR"},
    {'J', "global CR"},
    {'M', "SPDU type"},
    {'N', "SPDU unexpected"},
    {'O', "SPDU length"},
    {'P', "IE unknown"},
    {'Q', "Mandatory IE missing"},
    {'R', "repeated IE"},
    {'S', "Mandatory IE too short"},
    {'T', "Mandatory IE too long"},
    {'U', "Optional IE length"},
    {'V', "Single-octet IE type"},
    {'W', "Mandatory IE content"},
    {'X', "Optional IE content"},
    {'5', "IE out of sequence"},
    {'Y', "NAI"},
    {'Z', "CES"},
    {'4', "segmenter"},
    {'3', "reassembly"},
    {'2', "broadcast"},
    {'1', "internal"},
    {prim_end, nullptr},
};
// clang-format on

// Data primitives of MPP, named when MPP uses its data access point.
// clang-format off
constexpr prim_entry mpp_data_prims[] = {
    {'A', "MPP_ACT_RQ"},
    {'a', "MPP_ACT_IN"},
    {'B', "MPP_DEA_RQ"},
    {'b', "MPP_DEA_IN"},
    {'C', "MPP_DA_RQ"},
    {'c', "MPP_DA_IN"},
    {'D', "MPP_DETECT_RQ"},
    {'d', "MPP_DETECT_IN"},
    {'E', "MPP_CLEAR_RQ"},
    {'e', "MPP_CLEAR_CO"},
    {'z', "MPP_TX_DONE_IN"},
    {'+', "MPP_INT_SYN_RQ"},
    {'-', "MPP_INT_SYN_CO"},
    {'X', "MPP_COMMIT_RQ"},
    {'x', "MPP_COMMIT_CO"},
    {'y', "MPP_EVENT_IN"},
    {prim_end, nullptr},
};
// clang-format on

// Counts of the congestion report that no part of the stack records; they
// are shown as 0.
constexpr int congestion_sm = 0;
constexpr int congestion_sb = 0;

// Service access points, a letter in either case in the sapi's low byte:
// the ACU interface, and MPP's data primitives.
constexpr char acu_sapi_letter = 'a';
constexpr char data_sapi_letter = 'd';
bool sapi_is(const audit_elem& elem, char lower) {
    const int s = elem.sapi & 0xff;
    return s == lower || s == lower - ('a' - 'A');
}
bool acu_sapi(const audit_elem& elem) { return sapi_is(elem, acu_sapi_letter); }
bool data_sapi(const audit_elem& elem) { return sapi_is(elem, data_sapi_letter); }

// cause_ie with the class in the upper and the value in the lower four bits.
void put_cause_byte(text_buf& out, std::uint8_t cause) { cause_ie(out, cause >> 4u, cause & 0x0fu); }

const char* ns_error_name(unsigned code) { return prim_name(static_cast<std::uint16_t>(code), ns_errors); }

}  // namespace

void service_name(std::uint8_t code, text_buf& out) {
    const char* name = prim_name(code, acu_services);
    if (name[0] == '?') out.printf("(Unknown service:%u)", code);
    else copy_text(out, name, 20);
}

decode_result acu_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace general_codes::prim_code;
    field_text f(out, ctx);
    switch (elem.code) {
    case ACU_CONN_RQ: service_name(ctx.u8(2), out); break;
    case ACU_CONN_IN:  // B channel, then the service
        out.put('B');
        out.put(printable_char(static_cast<std::uint8_t>('0' + ctx.u8(16))));
        out.put(' ');
        service_name(ctx.u8(0), out);
        break;
    case ACU_CLEAR_IN:
    case ACU_CLEAR_CO:
        out.printf("%s,", prim_name(ctx.u8(0), acu_clear_reasons));
        put_cause_byte(out, ctx.u8(1));
        break;
    case ACU_FACILITY_RQ:
    case ACU_FACILITY_CO:  // with its cause
        out.printf(" %s %s", prim_name(ctx.u8(1), acu_facility_actions), prim_name(ctx.u8(2), acu_facility_codes));
        if (elem.code == ACU_FACILITY_CO) put_cause_byte(out, ctx.u8(3));
        break;
    default: break;
    }
    f.done();
    return {};
}

decode_result cc_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace general_codes::prim_code;
    if (acu_sapi(elem)) return named_by(general_prims::tbl_ACU_to, acu_fct(elem, out, ctx));
    field_text f(out, ctx);
    switch (elem.code) {
    case CC_ERR_IN:  // error code, parameter, second value
        out.printf("%s : %u(0x%02x) / %u", prim_name(ctx.u16(0), cc_errors), ctx.u16(2), ctx.u16(2), ctx.u16(4));
        break;
    case CC_DIAL_RQ:  // service, number from byte 2, sub-address from byte 18
        out.put("# : ");
        put_text_field(out, ctx.msg, 2);
        if (ctx.u8(18) != 0) {
            out.put('*');
            put_text_field(out, ctx.msg, 18);
        }
        out.printf(", %s", prim_name(ctx.u8(0), cc_services));
        break;
    case CC_AS_CHAN_IN: out.printf("B%1u", ctx.u8(0)); break;
    case CC_RING_IN:  // channel, service, calling number from 5, sub-address from 21
        out.printf("B%1u, %s, calling : ", ctx.u8(0), prim_name(ctx.u8(1), cc_services));
        put_text_field(out, ctx.msg, 5);
        out.put('*');
        put_text_field(out, ctx.msg, 21);
        break;
    default: break;
    }
    f.done();
    return {};
}

decode_result mpp_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    if (acu_sapi(elem)) return named_by(general_prims::tbl_ACU_to, acu_fct(elem, out, ctx));
    if (data_sapi(elem)) return named_by(mpp_data_prims, ph_fct(elem, out, ctx));
    return {};
}

decode_result ns_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    if (elem.code != general_codes::prim_code::NS_ERR_IN) return {};
    field_text f(out, ctx);
    const unsigned e = ctx.u16(0);
    switch (e) {
    case ns_error::ssdu_code:
    case ns_error::ssdu_unexpected:  // the parameter is a primitive code
        out.printf("%s : SSDU %s", ns_error_name(e), prim_name(ctx.u16(2), general_prims::tbl_NS_to));
        break;
    case ns_error::bad_par:
    case ns_error::m_par_missing:
    case ns_error::par_type:
    case ns_error::par_lgth:
    case ns_error::too_many_ies:  // the parameter is an information element identifier
        out.printf("%s : IE %x", ns_error_name(e), ctx.u16(2));
        break;
    case ns_error::conn_id_busy:
    case ns_error::no_ctx_available:
    case ns_error::bad_nai:
    case ns_error::bad_prim_code:
    case ns_error::bad_conn_id:
    case ns_error::unknown_conn_id:
    case ns_error::uui_protocol:
    case ns_error::user_fac_protocol: out.put(ns_error_name(e)); break;
    case ns_error::congestion:  // the allocation counters of this element
        out.printf("%s : m=%d b=%d Sm=%d Sb=%d", ns_error_name(e), static_cast<std::int16_t>(ctx.cur_message_alloc),
                   static_cast<std::int16_t>(ctx.cur_buffer_alloc), congestion_sm, congestion_sb);
        break;
    default: break;
    }
    f.done();
    return {};
}

decode_result mns_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    if (elem.code == general_codes::prim_code::MNS_ERR_IN) {
        field_text f(out, ctx);
        out.put(ns_error_name(ctx.u8(2)));
        f.done();
    }
    return {};
}

}  // namespace rova
