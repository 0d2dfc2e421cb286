// V5 data-link frame decoders: the frames that cross the physical layer
// (LAPD and PPP frames, the frames of the V5 data links with their envelope
// function address and protocol), B-channel settings and the status reports
// of the interrupt handler.
//
// A V5 frame: envelope function address (octets 1-2), data link address
// (octets 3-4), control field (octet 5, and octet 6 for S- and I-frames).
// Each address holds 13 bits: the upper six bits of its first octet and the
// upper seven bits of its second.
#include "decoders/fields.hpp"
#include "decoders/frames.hpp"
#include "decoders/v5/v5_decoders.hpp"

namespace rova {

namespace {

constexpr std::uint8_t dl5_code = 'h';

// The V5 protocol that a data link address carries.
constexpr prim_entry v5_protocols[] = {
    {8176, "PSTN."},
    {8177, "CTRL."},
    {8178, "BCC."},
    {8179, "PROT."},
    {8180, "LINK."},
    {prim_end, nullptr},
};

// Event codes of PH_IT_EVENT_IN: none are named in this build.
constexpr prim_entry it_events[] = {
    {prim_end, nullptr},
};

unsigned address13(std::uint8_t first, std::uint8_t second) {
    return static_cast<unsigned>(first >> 2) << 7 | static_cast<unsigned>(second >> 1);
}

// A frame of a V5 data link: "[EF=%d]" when the envelope function address
// differs from the data link address, the protocol, then the control field.
// The frame texts end with a blank.
void v5_frame(byte_view f, text_buf& out) {
    if (!f.has(3)) {
        out.put(short_data_mark);
        return;
    }
    const unsigned ef = address13(f.u8(0), f.u8(1));
    const unsigned link = address13(f.u8(2), f.u8(3));
    if (ef != link) out.printf("[EF=%u]", ef);
    const char* protocol = prim_name(static_cast<std::uint16_t>(link), v5_protocols);
    if (protocol == prim_default_text) out.printf("?(%u).", link);
    else out.put(protocol);

    if (!f.has(4)) {
        out.put(short_data_mark);
        return;
    }
    const std::uint8_t c = f.u8(4);
    if ((c & 3) == 3) {  // unnumbered
        out.printf("%s p%u ", prim_name(c, frame_types), (c >> 4) & 1u);
        return;
    }
    if (!f.has(5)) {
        out.put(short_data_mark);
        return;
    }
    const std::uint8_t n = f.u8(5);
    if ((c & 3) == 1)  // supervisory: N(R), P/F
        out.printf("%s[%u] p%u ", prim_name(c, frame_types), n >> 1u, n & 1u);
    else  // information: N(S), N(R), P
        out.printf("I[%u,%u]p%u ", c >> 1u, n >> 1u, n & 1u);
}

}  // namespace

std::uint16_t v5_it_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx) {
    if (elem.to == 'P' || elem.to == 'c') return 0;  // to MPH or PH
    it_status_event(elem, out, ctx, it_events);
    return 0;
}

std::uint16_t v5_phd_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx) {
    switch (elem.code) {
    case 'C':  // PH_DA_RQ
    case 'c':  // PH_DA_IN
        decode_frame(ctx.msg, out);
        break;
    case 'E':  // PH_CLEAR_RQ
        if (have_bytes(ctx, 3, out)) out.printf("(%08x)", ctx.u32(0));
        break;
    case 'S':  // B channel of byte 1, channel type of byte 0
        if (have_bytes(ctx, 1, out)) out.printf("B%u,%s", ctx.u8(1), prim_name(ctx.u8(0), channel_types));
        break;
    default: break;
    }
    return 0;
}

std::uint16_t v5_ph_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx) {
    if (elem.from != dl5_code && elem.to != dl5_code) return v5_phd_fct(elem, out, ctx);
    if (elem.code == 'C' || elem.code == 'c') v5_frame(ctx.msg, out);  // PH_DA_RQ, PH_DA_IN
    return 0;
}

}  // namespace rova
