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

// A frame of a V5 data link: "[EF=%d]" when the envelope function address
// differs from the data link address, the protocol, then the control field.
// The frame texts end with a blank. The label names the frame type, with
// N(S) and N(R) where the frame has them, once they are read; ef is the
// envelope function address.
void v5_frame(const byte_view& f, text_buf& out, unit_label& label, unsigned& ef) {
    {
        field_text addresses(out, f);
        ef = address13(f.u8(0), f.u8(1));
        const unsigned link = address13(f.u8(2), f.u8(3));
        if (!addresses.done()) return;
        if (ef != link) out.printf("[EF=%u]", ef);
        const char* protocol = prim_name(static_cast<std::uint16_t>(link), v5_protocols);
        if (protocol == prim_default_text) out.printf("?(%u).", link);
        else out.put(protocol);
    }

    field_text control(out, f);
    const std::uint8_t c = f.u8(4);
    if (!control.done()) return;
    const char* type = prim_name(c, frame_types);
    if ((c & 3) == 3) {  // unnumbered
        out.printf("%s p%u ", type, (c >> 4) & 1u);
        label = frame_label(c);
        return;
    }
    const std::uint8_t n = f.u8(5);
    const bool supervisory = (c & 3) == 1;
    if (supervisory) out.printf("%s[%u] p%u ", type, n >> 1u, n & 1u);  // N(R), P/F
    else out.printf("I[%u,%u]p%u ", c >> 1u, n >> 1u, n & 1u);          // N(S), N(R), P
    if (control.done()) label = supervisory ? frame_label(c, n >> 1u) : information_label(c >> 1u, n >> 1u);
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
    unit_label label;
    unsigned ef = 0;
    v5_frame(ctx.msg, out, label, ef);
    decode_result r = carrying(carried_unit::v5_frame, 0, label);
    r.unit_address = static_cast<std::uint16_t>(ef);
    return r;
}

}  // namespace rova
