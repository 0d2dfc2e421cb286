// V5 data-link frame decoders: the frames that cross the physical layer
// (LAPD and PPP frames, the frames of the V5 data links with their envelope
// function address and protocol), B-channel settings and the status reports
// of the interrupt handler.
//
// A V5 frame: envelope function address (octets 1-2), data link address
// (octets 3-4), control field (octet 5, and octet 6 for S- and I-frames).
// Each address holds 13 bits: the upper six bits of its first octet and the
// upper seven bits of its second.
#include <string_view>

#include "decoders/fields.hpp"
#include "decoders/frames.hpp"
#include "decoders/v5/v5_decoders.hpp"
#include "tables/v5_codes.hpp"

namespace rova {

namespace {

// The V5 protocol that a data link address carries.
// clang-format off
constexpr prim_entry v5_protocols[] = {
    {8176, "PSTN."},
    {8177, "CTRL."},
    {8178, "BCC."},
    {8179, "PROT."},
    {8180, "LINK."},
    {prim_end, nullptr},
};
// clang-format on

// Event codes of PH_IT_EVENT_IN: none are named in this build.
constexpr prim_entry it_events[] = {
    {prim_end, nullptr},
};

unsigned address13(std::uint8_t first, std::uint8_t second) {
    return static_cast<unsigned>(first >> 2) << 7 | static_cast<unsigned>(second >> 1);
}

using namespace std::string_view_literals;

// A frame of a V5 data link: "[EF=%d]" when the envelope function address
// differs from the data link address, the protocol, then the control field.
// The frame texts end with a blank. The unit holds the addresses and C/R
// (the stack standing on the access network's side, the user side of its
// data links), the control field as far as it was read, and the layer-3
// message of an I or UI frame.
void v5_frame(const byte_view& f, text_buf& out, decoded_unit& u, const decode_ctx& ctx) {
    frame_unit& fr = u.frame;
    fr.clear(message_span(ctx));
    {
        field_text addresses(out, f);
        const unsigned ef = address13(f.u8(0), f.u8(1));
        fr.has_ef_address = f.has(1);
        fr.ef_address = static_cast<std::uint16_t>(fr.has_ef_address ? ef : 0);
        const std::uint8_t link_high = f.u8(2);
        const unsigned link = address13(link_high, f.u8(3));
        if (!addresses.done()) return;
        fr.has_address = true;
        fr.address = link_high;
        fr.link_address = static_cast<std::uint16_t>(link);
        fr.cr = (link_high & 2) != 0;
        fr.sent_by_network = sent_by_network(frame_side{false, ctx.flow});
        fr.role = lapd_role(fr.cr, fr.sent_by_network);
        if (ef != link) {
            out.put("[EF="sv);
            out.udec(ef);
            out.put(']');
        }
        const char* protocol = prim_name(static_cast<std::uint16_t>(link), v5_protocols);
        if (protocol == prim_default_text) {
            out.put("?("sv);
            out.udec(link);
            out.put(").");
        } else {
            out.put(protocol);
        }
    }

    field_text control(out, f);
    const std::uint8_t c = f.u8(4);
    if (!control.done()) return;
    const char* type = prim_name(c, frame_types);
    fr.has_control = true;
    fr.control = c;
    std::size_t payload = 6;
    if ((c & 3) == 3) {  // unnumbered
        fr.format = frame_format::unnumbered;
        fr.name = type;
        fr.pf = static_cast<std::int8_t>((c >> 4) & 1);
        out.put(type);
        out.put(" p"sv);
        out.udec((c >> 4) & 1u);
        out.put(' ');
        if ((c & 0xef) != 0x03) return;
        payload = 5;
    } else {
        const bool supervisory = (c & 3) == 1;
        fr.format = supervisory ? frame_format::supervisory : frame_format::information;
        fr.name = supervisory ? type : "I";
        if (!supervisory) fr.ns = static_cast<std::int16_t>(c >> 1);
        const std::uint8_t n = f.u8(5);
        if (!control.done()) return;
        fr.nr = static_cast<std::int16_t>(n >> 1);
        fr.pf = static_cast<std::int8_t>(n & 1);
        if (supervisory) {  // N(R), P/F
            out.put(type);
            out.put('[');
            out.udec(n >> 1u);
            out.put("] p"sv);
        } else {  // N(S), N(R), P
            out.put("I["sv);
            out.udec(c >> 1u);
            out.put(',');
            out.udec(n >> 1u);
            out.put("]p"sv);
        }
        out.udec(n & 1u);
        out.put(' ');
        if (supervisory) return;
    }
    fr.has_payload = true;
    fr.payload = message_span(ctx, payload);
    if (fr.payload.length == 0) return;
    read_v5_message(f.from(payload), u.v5, fr.payload, v5_message_names());
    u.message_kind = carried_unit::v5_message;
}

}  // namespace

decode_result v5_it_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace v5_codes::entity_code;
    if (elem.to == MPH || elem.to == PH) return {};
    it_status_event(elem, out, ctx, it_events);
    return {};
}

decode_result v5_ph_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace v5_codes;
    if (!either(elem, entity_code::DL5)) return phd_fct(elem, out, ctx);
    if (elem.code != prim_code::PH_DA_RQ && elem.code != prim_code::PH_DA_IN) return {};
    ctx.unit->kind = carried_unit::v5_frame;
    v5_frame(ctx.msg, out, *ctx.unit, ctx);
    return {};
}

}  // namespace rova
