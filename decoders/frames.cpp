// Frame and physical-layer decoders: layer-2 frames (LAPD with two-byte
// address and TEI management, one-byte-address LAPB/HDLC, PPP), the physical
// layer's data, clear and channel primitives, channel initialisation,
// interrupt indications and AT-command text.
#include "decoders/frames.hpp"

#include <cstddef>

#include "core/format.hpp"
#include "decoders/decoders.hpp"
#include "decoders/fields.hpp"
#include "tables/general_codes.hpp"
#include "tables/general_prims.hpp"

namespace rova {

// Control bytes; S-frames by their low four bits, U-frames with P/F clear and set.
// clang-format off
constexpr prim_entry frame_types[] = {
    {0x01, "RR"},
    {0x05, "RNR"},
    {0x09, "REJ"},
    {0x0f, "DM"},
    {0x1f, "DM"},
    {0x43, "Disc"},
    {0x53, "Disc"},
    {0x63, "UA"},
    {0x73, "UA"},
    {0x87, "FRMR"},
    {0x97, "FRMR"},
    {0x6f, "SABME"},
    {0x7f, "SABME"},
    {0x03, "UI"},
    {0x13, "UI"},
    {0xaf, "XID"},
    {0xbf, "XID"},
    {0x2f, "SABM"},
    {0x3f, "SABM"},
    {prim_end, nullptr},
};
// clang-format on

namespace {

// B-channel types.
// clang-format off
constexpr prim_entry channel_types[] = {
    {'A', "Audio"},
    {'B', "Voice"},
    {'C', "Data"},
    {'D', "Trans"},
    {'E', "Data_trans"},
    {'F', "V.110"},
    {'G', "H0"},
    {'H', "H11"},
    {'I', "H12"},
    {'J', "Multirate"},
    {'K', "128K"},
    {'O', "Nil"},
    {'Y', "Loop ON"},
    {'Z', "Loop OFF"},
    {prim_end, nullptr},
};
// clang-format on

// TEI management message types.
// clang-format off
constexpr prim_entry tei_message_types[] = {
    {1, "Rq"},
    {2, "Ass"},
    {3, "Denied"},
    {4, "ChkRq"},
    {5, "ChkRs"},
    {6, "Rm"},
    {7, "Verify"},
    {prim_end, nullptr},
};
// clang-format on

// PPP protocol field values.
// clang-format off
constexpr prim_entry ppp_protocols[] = {
    {0x0001, "PADDING"},
    {0x0021, "IP"},
    {0x003d, "MP"},
    {0x0071, "BAP_DRAFT"},
    {0x8021, "IPCP"},
    {0x803d, "MLCP"},
    {0x8071, "BACP_DRAFT"},
    {0x80fd, "CCP"},
    {0xc021, "LCP"},
    {0xc023, "PAP"},
    {0xc025, "LQR"},
    {0xc027, "SPAP"},
    {0xc029, "CBCP"},
    {0xc02b, "BACP"},
    {0xc02d, "BAP"},
    {0xc223, "CHAP"},
    {prim_end, nullptr},
};
// clang-format on

// Channel initialisation: the layer-1 user information codes of a bearer.
// clang-format off
constexpr prim_entry chan_rates[] = {
    {0x0f, "56K"},
    {0x0b, "19200"},
    {0x09, "14400"},
    {0x08, "9600"},
    {0x02, "1200"},
    {0x03, "2400"},
    {0x04, "3600"},
    {0x05, "4800"},
    {0x06, "7200"},
    {0x10, "64K"},
    {0x11, "38400"},
    {0x12, "57600"},
    {0x17, "75/1200"},
    {0x18, "1200/75"},
    {0x1a, "75"},
    {0x1e, "300"},
    {0x00, "64K"},
    {prim_end, nullptr},
};
// clang-format on

// clang-format off
constexpr prim_entry chan_sync[] = {
    {0x01, "ASYN"},
    {0x00, "SYN"},
    {prim_end, nullptr},
};
// clang-format on

// clang-format off
constexpr prim_entry chan_stop_bits[] = {
    {0x01, "1"},
    {0x03, "2"},
    {0x02, "1_5"},
    {0x00, "X"},
    {prim_end, nullptr},
};
// clang-format on

// clang-format off
constexpr prim_entry chan_data_bits[] = {
    {0x03, "8"},
    {0x02, "7"},
    {0x01, "5"},
    {0x00, "X"},
    {prim_end, nullptr},
};
// clang-format on

// clang-format off
constexpr prim_entry chan_parity[] = {
    {0x03, "N"},
    {0x02, "E"},
    {0x00, "O"},
    {0x04, "0"},
    {0x05, "1"},
    {prim_end, nullptr},
};
// clang-format on

// Names of the primitives that the interrupt handler sends, by receiver.
// clang-format off
constexpr prim_entry it_to_gst[] = {
    {'a', "PH_IT_ST_WD_IN"},
    {'b', "PH_IT_XMIT_IN"},
    {'c', "PH_IT_RCV_IN"},
    {'d', "PH_IT_DEA_IN"},
    {'e', "PH_IT_ERR_IN"},
    {'f', "PH_IT_STATUS_IN"},
    {'g', "PH_IT_EVENT_IN"},
    {'A', "IT_SIG_DTECT_IN"},
    {'B', "IT_NO_DTECT_IN"},
    {'C', "IT_EOF_DIAL_IN"},
    {'D', "IT_EOF_TONE_IN"},
    {'M', "IT_MDM_INFO_IN"},
    {'F', "IT_FAX_PROGR_IN"},
    {'G', "IT_HRD_TIMER_IN"},
    {'K', "IT_EOF_DWNLOAD"},
    {prim_end, nullptr},
};
// clang-format on

// clang-format off
constexpr prim_entry it_to_mph[] = {
    {'p', "MPH_IT_ERR_IN"},
    {'q', "MPH_IT_STAT_IN"},
    {'r', "MPH_IT_EVENT_IN"},
    {prim_end, nullptr},
};
// clang-format on

// clang-format off
constexpr prim_entry it_to_phb[] = {
    {'b', "PH_B_IT_XMIT_IN"},
    {'c', "PH_B_IT_RCV_IN"},
    {'d', "PH_B_IT_DEA_IN"},
    {'a', "PH_B_IT_WD_IN"},
    {prim_end, nullptr},
};
// clang-format on

// Event codes of PH_IT_EVENT_IN: none are named in this build.
constexpr prim_entry it_events[] = {
    {prim_end, nullptr},
};

// SAPI values (address byte shifted right by two) that mark a LAPD frame:
// call control, packet data and layer-2 management.
constexpr unsigned sapi_call_control = 0;
constexpr unsigned sapi_packet = 16;
constexpr unsigned sapi_management = 63;

unsigned bit(std::uint8_t b, unsigned n) { return (b >> n) & 1u; }

// A PPP protocol field at q: the bytes up to and including the first one with
// bit 0 set, the last two of them forming the value. Writes the protocol and
// succeeds only for a known protocol whose field ends inside the frame; the
// label then names it.
bool ppp_attempt(byte_view f, std::size_t q, text_buf& out, unit_label& label) {
    std::uint16_t value = 0;
    for (std::size_t i = q; f.has(i); ++i) {
        const std::uint8_t b = f.u8(i);
        value = static_cast<std::uint16_t>(value << 8 | b);
        if (b & 1) {
            const char* name = prim_name(value, ppp_protocols);
            if (name == prim_default_text) return false;
            out.printf("PPP:pid=%s.", name);
            label = unit_label{};
            label.type = name;
            return true;
        }
    }
    return false;
}

}  // namespace

unit_label frame_label(std::uint8_t c, int nr) {
    unit_label label;
    label.type = prim_name(c, frame_types);
    label.code = c;
    label.receive_seq = static_cast<std::int16_t>(nr);
    return label;
}

unit_label information_label(unsigned ns, unsigned nr) {
    unit_label label;
    label.type = "I";
    label.send_seq = static_cast<std::int16_t>(ns);
    label.receive_seq = static_cast<std::int16_t>(nr);
    return label;
}

namespace {

// LAPD frame with a two-byte address at p: SAPI/C-R/EA, TEI/EA, control,
// then N(R) (supervisory and information frames) or the TEI management
// fields Ri, message type and Ai. The label names the frame once its
// control field (and N(R)) are read.
void two_byte_address(const byte_view& f, std::size_t p, unsigned s, text_buf& out, unit_label& label) {
    field_text text(out, f);
    const unsigned tei = f.u8(p + 1) >> 1;
    const std::uint8_t c = f.u8(p + 2);
    if (!text.done()) return;
    if ((c & 3) == 1) {  // supervisory
        const std::uint8_t nr = f.u8(p + 3);
        out.printf("%s[%u] p%u tei=%u.", prim_name(c, frame_types), nr >> 1, bit(nr, 0), tei);
        if (text.done()) label = frame_label(c, nr >> 1);
        return;
    }
    if ((c & 3) == 3 && s == sapi_management) {  // TEI management
        const auto ri = static_cast<std::int16_t>(f.u8(p + 4) | f.u8(p + 5) << 8);
        const std::uint8_t type = f.u8(p + 6);
        out.printf("%s p%u Id%s:%u (Ri=%d).", prim_name(c, frame_types), bit(c, 4), prim_name(type, tei_message_types),
                   f.u8(p + 7) >> 1u, ri);
        label = frame_label(c);
    } else if ((c & 3) == 3) {  // unnumbered
        out.printf("%s p%u tei=%u.", prim_name(c, frame_types), bit(c, 4), tei);
        label = frame_label(c);
    } else {  // information
        const std::uint8_t nr = f.u8(p + 3);
        out.printf("I[%u,%u]p%u tei=%u ", c >> 1u, nr >> 1u, bit(nr, 0), tei);
        if (text.done()) label = information_label(c >> 1u, nr >> 1u);
        return;
    }
    text.done();
}

// HDLC decoding from p. A one-byte-address U-frame of a frame whose first
// address byte is 0xfd or 0xff is followed by a PPP protocol field or by
// another frame, decoded in turn; the loop moves two bytes on at each turn,
// so it ends with the frame. Gives the form of the first frame; the label
// names the first frame, or the PPP protocol.
carried_unit hdlc(const byte_view& f, std::size_t p, unsigned s, text_buf& out, unit_label& label) {
    carried_unit unit = carried_unit::none;
    for (;;) {
        field_text text(out, f);
        const std::uint8_t address = f.u8(p);
        if (!text.done()) return unit;
        if ((address & 1) == 0) {
            unit_label lapd;
            two_byte_address(f, p, s, out, lapd);
            if (unit == carried_unit::none) label = lapd;
            return unit == carried_unit::none ? carried_unit::lapd_frame : unit;
        }
        const bool first = unit == carried_unit::none;
        if (first) unit = carried_unit::lapb_frame;
        const std::uint8_t c = f.u8(p + 1);
        if (!text.done()) return unit;
        if ((c & 3) == 1) {
            out.printf("%s[%u] p/f%u.", prim_name(c & 0x0f, frame_types), c >> 5u, bit(c, 4));
            if (first) label = frame_label(c & 0x0f, c >> 5u);
            return unit;
        }
        if ((c & 3) != 3) {
            out.printf("I[%u,%u]p%u ", c >> 5u, (c >> 1) & 7u, bit(c, 4));
            if (first) label = information_label((c >> 1) & 7u, c >> 5u);
            return unit;
        }
        out.printf("%s p%u.", prim_name(c, frame_types), bit(c, 4));
        if (first) label = frame_label(c);
        if (s != sapi_management) return unit;
        if (ppp_attempt(f, p + 2, out, label)) return carried_unit::ppp_frame;
        p += 2;
    }
}

// Copies the message data as AT-command text, bit 7 cleared.
void put_at_text(byte_view data, text_buf& out) {
    for (std::size_t i = 0; i < data.size(); ++i) out.put(printable_char(data.u8(i) & 0x7f));
}

// True when the data starts with "AT", "at" or "A/" (bit 7 ignored).
bool starts_at_command(byte_view data) {
    const unsigned a = data.u8(0) & 0x7fu;
    const unsigned t = data.u8(1) & 0x7fu;
    return (a == 'A' || a == 'a') && (t == 'T' || t == 't' || t == '/');
}

// "B%d,%s": B channel of byte 1, channel type of byte 0.
void put_b_channel(const decode_ctx& ctx, text_buf& out) {
    field_text f(out, ctx);
    out.printf("B%u,%s", ctx.u8(1), prim_name(ctx.u8(0), channel_types));
    f.done();
}

}  // namespace

decode_result decode_frame(byte_view frame, text_buf& out) {
    field_text text(out, frame);
    const unsigned s = frame.u8(0) >> 2;
    if (!text.done()) return {};
    unit_label label;
    if (s != sapi_call_control && s != sapi_packet && s != sapi_management && ppp_attempt(frame, 0, out, label))
        return carrying(carried_unit::ppp_frame, 0, label);
    const carried_unit unit = hdlc(frame, 0, s, out, label);
    return carrying(unit, 0, label);
}

decode_result null_fct(const audit_elem&, text_buf&, const decode_ctx&) { return {}; }

decode_result phd_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace general_codes::prim_code;
    switch (elem.code) {
    case PH_DA_RQ:  // and PH_B_DA_RQ
    case PH_DA_IN:  // and PH_B_DA_IN
        return decode_frame(ctx.msg, out);
    case PH_CLEAR_RQ: {
        field_text f(out, ctx);
        out.printf("(%08x)", ctx.u32(0));
        f.done();
        break;
    }
    case PH_B_CHANNEL: put_b_channel(ctx, out); break;
    default: break;
    }
    return {};
}

decode_result ph_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace general_codes;
    if (either(elem, entity_code::DTE) && !either(elem, entity_code::PHB) && !either(elem, entity_code::MPP))
        return named_by(general_prims::tbl_DTE_to, dte_fct(elem, out, ctx));
    switch (elem.code) {
    case prim_code::PH_V25_IN:
    case prim_code::PH_V25_RQ: {  // text from byte 7 on
        const byte_view text = ctx.msg.from(7);
        if (text.empty()) out.put(short_data_mark);
        else copy_printable(out, text, 20);
        return {};
    }
    default: return phd_fct(elem, out, ctx);
    }
}

decode_result mph_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace general_codes::prim_code;
    switch (elem.code) {
    case MPH_INIT_RQ: {
        field_text f(out, ctx);
        out.printf("B%u,%s,%s,%s/%s/%s/%s,", ctx.u8(0), prim_name(ctx.u8(1), channel_types),
                   prim_name(ctx.u8(2), chan_rates), prim_name(ctx.u8(13), chan_sync),
                   prim_name(ctx.u8(10), chan_stop_bits), prim_name(ctx.u8(11), chan_data_bits),
                   prim_name(ctx.u8(12), chan_parity));
        f.done();
        break;
    }
    case MPH_B_SWITCH_RQ: put_b_channel(ctx, out); break;
    default: break;
    }
    return {};
}

void it_status_event(const audit_elem& elem, text_buf& out, const decode_ctx& ctx, prim_table events) {
    using namespace general_codes::prim_code;
    field_text f(out, ctx);
    switch (elem.code) {
    case PH_IT_STATUS_IN: out.printf("code %u  state F%u", ctx.u16(2), ctx.u16(4)); break;
    case PH_IT_EVENT_IN: out.put(prim_name(ctx.u16(0), events)); break;
    default: break;
    }
    f.done();
}

decode_result it_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace general_codes::entity_code;
    switch (elem.to) {
    case POT: return named_by(general_prims::tbl_POT_to);
    case GST: return named_by(it_to_gst);
    case MPH: return named_by(it_to_mph);
    case PHB: return named_by(it_to_phb);
    case DTE: return named_by(general_prims::tbl_DTE_to, dte_fct(elem, out, ctx));
    default: break;
    }
    it_status_event(elem, out, ctx, it_events);
    return {};
}

decode_result dte_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace general_codes::prim_code;
    switch (elem.code) {
    case DTE_DA_RQ:
    case DTE_AT_RQ:
        if (starts_at_command(ctx.msg)) put_at_text(ctx.msg, out);
        break;
    case DTE_AT_IN: put_at_text(ctx.msg, out); break;
    default: break;
    }
    return {};
}

}  // namespace rova
