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
    {x25_type::data, "data"},
    {x25_type::rr, "rr"},
    {x25_type::rnr, "rnr"},
    {x25_type::rej, "rej"},
    {x25_type::call_request, "call_rq"},
    {x25_type::call_accepted, "call_co"},
    {x25_type::clear_request, "clear_rq"},
    {x25_type::clear_confirmation, "clear_co"},
    {x25_type::reset_request, "reset_rq"},
    {x25_type::reset_confirmation, "reset_co"},
    {x25_type::interrupt, "int_rq"},
    {x25_type::interrupt_confirmation, "int_co"},
    {x25_type::diagnostic, "diag"},
    {x25_type::registration_request, "reg_rq"},
    {x25_type::registration_confirmation, "reg_co"},
    {x25_type::restart_request, "restart_rq"},
    {x25_type::restart_confirmation, "restart_co"},
    {prim_end, nullptr},
};
// clang-format on

constexpr std::uint16_t x25_header_size = 3;

char bit_letter(bool set, char letter) { return set ? letter : static_cast<char>(letter - 'A' + 'a'); }

unit_span span_at(const unit_span& packet, std::size_t offset, std::size_t length, std::size_t held) {
    unit_span s;
    s.offset = static_cast<std::uint16_t>(packet.offset + offset);
    s.length = static_cast<std::uint16_t>(length);
    s.cut = held < offset + length;
    return s;
}

// X.25 facilities: the two upper bits of a code give the parameter's
// length (1, 2, 3 bytes, or a length byte of its own). True when the
// parameters fill [pos, end) exactly, or the held bytes end among them.
bool facilities_fit(const byte_view& p, std::size_t pos, std::size_t end) {
    while (pos < end) {
        if (!p.has(pos)) return true;
        std::size_t n = static_cast<std::size_t>(p.u8(pos) >> 6) + 1;
        if (n == 4) {
            if (!p.has(pos + 1)) return true;
            n = 1 + std::size_t{p.u8(pos + 1)};
        }
        pos += 1 + n;
    }
    return pos == end;
}

// The address block, facilities and user data of a call set-up or clearing
// packet from byte 3 on.
void read_call_fields(const byte_view& p, x25_unit& u) {
    const std::size_t size = u.at.length;
    if (size <= 3 || !p.has(3)) return;
    const std::uint8_t lengths = p.u8(3);
    const std::size_t digits = ((lengths >> 4) + (lengths & 15u) + 1u) / 2;
    u.has_addresses = true;
    u.addresses = span_at(u.at, 3, 1 + digits, p.size());
    const std::size_t facilities = 4 + digits;
    u.facilities.offset = static_cast<std::uint16_t>(u.at.offset + facilities);
    if (facilities >= size || !p.has(facilities)) return;
    const std::size_t end = facilities + 1 + p.u8(facilities);
    u.has_facilities = true;
    u.facilities = span_at(u.at, facilities, end - facilities, p.size());
    u.facilities_fit = facilities_fit(p, facilities + 1, end);
    if (end >= size) return;
    u.user_data = span_at(u.at, end, size - end, p.size());
    if (p.has(end)) u.user_data_protocol = p.u8(end);
}

}  // namespace

void read_x25(byte_view p, x25_unit& u, unit_span at) {
    u.clear(at);
    if (at.length < x25_header_size || !p.has(2)) return;
    // Byte 0: Q, D, the modulo and the logical channel group; byte 1: the
    // channel; byte 2: the packet type identifier, with P(R), M and P(S) in
    // a data packet of modulo 8.
    const std::uint8_t gfi = p.u8(0);
    const std::uint8_t t = p.u8(2);
    u.has_header = true;
    u.gfi = gfi >> 4;
    u.q = (gfi & 0x80) != 0;
    u.d = (gfi & 0x40) != 0;
    u.modulo = (gfi & 0x30) == 0x10 ? 8 : (gfi & 0x30) == 0x20 ? 128 : 0;
    u.lcn = static_cast<std::uint16_t>((gfi & 0x0f) << 8 | p.u8(1));
    u.type_octet = t;
    const bool extended = u.modulo == 128;
    const bool data = (t & 1) == 0;
    // Flow-control packets carry P(R) in the upper three bits of a packet
    // of modulo 8 (and in byte 3 of one of modulo 128).
    const unsigned low = t & 0x1fu;
    const bool flow = !data && (low == x25_type::rr || low == x25_type::rnr || low == x25_type::rej);
    u.type = data ? x25_type::data : flow ? static_cast<std::uint8_t>(low) : t;
    u.type_name = prim_name(u.type, x25_packet_types);
    if (data || flow) {
        if (!extended) {
            u.pr = static_cast<std::int16_t>(t >> 5);
            if (data) {
                u.ps = static_cast<std::int16_t>((t >> 1) & 7);
                u.m = static_cast<std::int8_t>((t >> 4) & 1);
            }
        } else if (p.has(3)) {
            const std::uint8_t b3 = p.u8(3);
            u.pr = static_cast<std::int16_t>(b3 >> 1);
            if (data) {
                u.ps = static_cast<std::int16_t>(t >> 1);
                u.m = static_cast<std::int8_t>(b3 & 1);
            }
        }
        return;
    }
    switch (u.type) {
    case x25_type::clear_request:
    case x25_type::reset_request:
    case x25_type::restart_request:
        u.has_cause = p.has(3);
        if (u.has_cause) u.cause = p.u8(3);
        u.has_diagnostic = p.has(4);
        if (u.has_diagnostic) u.diagnostic = p.u8(4);
        break;
    case x25_type::diagnostic:
        u.has_diagnostic = p.has(3);
        if (u.has_diagnostic) u.diagnostic = p.u8(3);
        break;
    case x25_type::call_request:
    case x25_type::call_accepted:
    case x25_type::clear_confirmation: read_call_fields(p, u); break;
    default: break;
    }
}

decode_result dl_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace general_codes::entity_code;
    if (either(elem, NS) || either(elem, LCR)) return q931_dl_fct(elem, out, ctx);
    if (either(elem, X25)) return x25_fct(elem, out, ctx);
    return {};
}

decode_result x25_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace general_codes::prim_code;
    if (elem.code != DL_DA_RQ && elem.code != DL_DA_IN) return {};
    decoded_unit& unit = *ctx.unit;
    unit.kind = unit.message_kind = carried_unit::x25_packet;
    read_x25(ctx.msg, unit.x25, message_span(ctx));
    const x25_unit& x = unit.x25;
    if (x.at.length < x25_header_size) {
        out.put(" Packet header too short ");
        return {};
    }
    if (!x.has_header) {
        out.put(short_data_mark);
        return {};
    }
    // "%s[%u,%u] %c%c%c gn%un%u" for a data packet (P(R), P(S)), else
    // "%s[%u] %c%c%c gn%un%u" (the upper three bits of the type), then the
    // D, Q and M letters, the group and the channel.
    const std::uint8_t t = x.type_octet;
    out.put(x.type_name);
    out.put('[');
    out.udec(t >> 5u);
    if ((t & 1) == 0) {
        out.put(',');
        out.udec((t >> 1) & 7u);
    }
    out.put("] ");
    out.put(bit_letter(x.d, 'D'));
    out.put(bit_letter(x.q, 'Q'));
    out.put(bit_letter(t & 0x10, 'M'));
    out.put(" gn");
    out.udec(x.lcn >> 8u);
    out.put('n');
    out.udec(x.lcn & 0xffu);
    return accounting_for(x25_header_size);
}

}  // namespace rova
