// Data-link dispatch: the data primitives of the data-link entities carry
// Q.931 messages (to and from the network signalling entities) or X.25
// packets (to and from the X.25 entity), whose three-byte header is shown.
#include "decoders/decoders.hpp"
#include "decoders/fields.hpp"
#include "tables/general_codes.hpp"

namespace rova {

namespace {

// X.25 packet type identifiers (modulo 8).
// clang-format off
constexpr prim_entry x25_packet_types[] = {
    {0x00, "data"},
    {0x01, "rr"},
    {0x05, "rnr"},
    {0x09, "rej"},
    {0x0b, "call_rq"},
    {0x0f, "call_co"},
    {0x13, "clear_rq"},
    {0x17, "clear_co"},
    {0x1b, "reset_rq"},
    {0x1f, "reset_co"},
    {0x23, "int_rq"},
    {0x27, "int_co"},
    {0xf1, "diag"},
    {0xf3, "reg_rq"},
    {0xf7, "reg_co"},
    {0xfb, "restart_rq"},
    {0xff, "restart_co"},
    {prim_end, nullptr},
};
// clang-format on

constexpr std::uint16_t x25_header_size = 3;

char bit_letter(bool set, char letter) { return set ? letter : static_cast<char>(letter - 'A' + 'a'); }

}  // namespace

decode_result dl_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace general_codes::entity_code;
    if (either(elem, NS) || either(elem, LCR)) return q931_dl_fct(elem, out, ctx);
    if (either(elem, X25)) return x25_fct(elem, out, ctx);
    return {};
}

decode_result x25_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace general_codes::prim_code;
    if (elem.code != DL_DA_RQ && elem.code != DL_DA_IN) return {};
    const decode_result packet = carrying(carried_unit::x25_packet);
    if (ctx.msg_size < x25_header_size) {
        out.put(" Packet header too short ");
        return packet;
    }

    // Byte 0: Q, D and the logical channel group; byte 1: the channel; byte 2:
    // the packet type identifier, with P(R), M and P(S) in a data packet.
    field_text f(out, ctx);
    const std::uint8_t gfi = ctx.u8(0);
    const unsigned channel = ctx.u8(1);
    const std::uint8_t t = ctx.u8(2);
    if (!f.done()) return packet;
    const char d = bit_letter(gfi & 0x40, 'D');
    const char q = bit_letter(gfi & 0x80, 'Q');
    const char m = bit_letter(t & 0x10, 'M');
    const unsigned group = gfi & 0x0fu;
    unit_label label;
    if ((t & 1) == 0) {
        label.type = prim_name(0x00, x25_packet_types);
        out.printf("%s[%u,%u] %c%c%c gn%un%u", label.type, t >> 5u, (t >> 1) & 7u, d, q, m, group, channel);
    } else {
        // Flow-control packets carry P(R) in their upper three bits.
        const unsigned low = t & 0x1fu;
        const unsigned type = (low == 0x01 || low == 0x05 || low == 0x09) ? low : t;
        label.type = prim_name(static_cast<std::uint16_t>(type), x25_packet_types);
        label.code = static_cast<std::int16_t>(type);
        out.printf("%s[%u] %c%c%c gn%un%u", label.type, t >> 5u, d, q, m, group, channel);
    }
    return carrying(carried_unit::x25_packet, x25_header_size, label);
}

}  // namespace rova
