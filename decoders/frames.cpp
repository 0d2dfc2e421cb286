// Frame and physical-layer decoders: layer-2 frames (LAPD with two-byte
// address and TEI management, one-byte-address LAPB/HDLC, PPP), the physical
// layer's data, clear and channel primitives, channel initialisation,
// interrupt indications and AT-command text.
#include "decoders/frames.hpp"

#include <cstddef>
#include <iterator>
#include <string_view>

#include "core/format.hpp"
#include "decoders/decoders.hpp"
#include "decoders/fields.hpp"
#include "tables/equipment.hpp"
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
    {ppp_protocol::padding, "PADDING"},
    {ppp_protocol::ip, "IP"},
    {ppp_protocol::mp, "MP"},
    {ppp_protocol::bap_draft, "BAP_DRAFT"},
    {ppp_protocol::ipcp, "IPCP"},
    {ppp_protocol::mlcp, "MLCP"},
    {ppp_protocol::bacp_draft, "BACP_DRAFT"},
    {ppp_protocol::ccp, "CCP"},
    {ppp_protocol::lcp, "LCP"},
    {ppp_protocol::pap, "PAP"},
    {ppp_protocol::lqr, "LQR"},
    {ppp_protocol::spap, "SPAP"},
    {ppp_protocol::cbcp, "CBCP"},
    {ppp_protocol::bacp, "BACP"},
    {ppp_protocol::bap, "BAP"},
    {ppp_protocol::chap, "CHAP"},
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

using namespace std::string_view_literals;

// The unit a frame is read into, if any: where the frame's bytes stand in the
// message data and how many it declares, and the side it came from.
struct frame_reading {
    decoded_unit* unit;
    std::uint16_t size;
    frame_side side;

    unit_span from(std::size_t offset, const byte_view& f) const {
        unit_span s;
        s.offset = static_cast<std::uint16_t>(offset);
        s.length = static_cast<std::uint16_t>(size > offset ? size - offset : 0);
        s.cut = f.size() < size;
        return s;
    }
};

// The packet header of the control protocols and authentication protocols
// of PPP: code, identifier, length.
bool has_ppp_packet(std::uint16_t protocol) {
    using namespace ppp_protocol;
    return protocol == lcp || protocol == ipcp || protocol == ccp || protocol == pap || protocol == chap;
}

// A PPP protocol field at q: the bytes up to and including the first one with
// bit 0 set, the last two of them forming the value. Writes the protocol and
// succeeds only for a known protocol whose field ends inside the frame; the
// unit then holds the frame.
bool ppp_attempt(const byte_view& f, std::size_t q, text_buf& out, const frame_reading& r) {
    std::uint16_t value = 0;
    for (std::size_t i = q; f.has(i); ++i) {
        const std::uint8_t b = f.u8(i);
        value = static_cast<std::uint16_t>(value << 8 | b);
        if ((b & 1) == 0) continue;
        const char* name = prim_name(value, ppp_protocols);
        if (name == prim_default_text) return false;
        out.put("PPP:pid="sv);
        out.put(name);
        out.put('.');
        if (r.unit == nullptr) return true;
        decoded_unit& u = *r.unit;
        u.kind = carried_unit::ppp_frame;
        u.message_kind = carried_unit::none;
        ppp_unit& p = u.ppp;
        p.clear(r.from(0, f));
        p.address_control = f.has(1) && f.u8(0) == 0xff && f.u8(1) == 0x03;
        p.protocol_field = {static_cast<std::uint16_t>(q), static_cast<std::uint16_t>(i + 1 - q), false};
        p.protocol = value;
        p.name = name;
        const std::size_t code = i + 1;
        if (has_ppp_packet(value) && f.has(code + 3)) {
            p.has_packet = true;
            p.code = f.u8(code);
            p.identifier = f.u8(code + 1);
            p.length = static_cast<std::uint16_t>(f.u8(code + 2) << 8 | f.u8(code + 3));
            p.packet = {static_cast<std::uint16_t>(code), p.length, f.size() < code + p.length};
        }
        return true;
    }
    return false;
}

// "%s[%u]" (a frame's name and a number).
void put_name_number(text_buf& out, const char* name, unsigned n) {
    out.put(name);
    out.put('[');
    out.udec(n);
    out.put(']');
}

// " p%u", and " tei=%u" after it when tei is not negative.
void put_pf_tei(text_buf& out, std::string_view p, unsigned pf, int tei) {
    out.put(p);
    out.udec(pf);
    if (tei >= 0) {
        out.put(" tei="sv);
        out.udec(static_cast<unsigned>(tei));
    }
}

// "I[%u,%u]".
void put_i_numbers(text_buf& out, unsigned first, unsigned second) {
    out.put("I["sv);
    out.udec(first);
    out.put(',');
    out.udec(second);
    out.put(']');
}

// The control field of the first frame into the unit: the control byte,
// its format and name, N(S) (-1: none); the information field of an I or UI
// frame, which starts at payload. N(R) and P/F follow where the frame has
// them and the dump holds them.
void note_control(frame_unit& fr, std::uint8_t c, frame_format format, const char* name, int ns, const frame_reading& r,
                  const byte_view& f, std::size_t payload) {
    fr.has_control = true;
    fr.control = c;
    fr.format = format;
    fr.name = name;
    fr.ns = static_cast<std::int16_t>(ns);
    const bool ui = format == frame_format::unnumbered && (c & 0xef) == 0x03;
    if (format == frame_format::information || ui) {
        fr.has_payload = true;
        fr.payload = r.from(payload, f);
    }
}
void note_nr_pf(frame_unit* fr, int nr, unsigned pf) {
    if (fr == nullptr) return;
    fr->nr = static_cast<std::int16_t>(nr);
    fr->pf = static_cast<std::int8_t>(pf);
}

// The layer-3 message that a frame's information field carries, read
// without text: Q.931 at SAPI 0, X.25 at SAPI 16 and behind a one-byte
// address.
void read_payload(decoded_unit& u, const byte_view& f, carried_unit message) {
    const frame_unit& fr = u.frame;
    if (!fr.has_payload || fr.payload.length == 0) return;
    const byte_view payload = f.from(fr.payload.offset);
    if (message == carried_unit::q931_message) {
        q931_read(payload, u.q931, fr.payload);
    } else {
        read_x25(payload, u.x25, fr.payload);
    }
    u.message_kind = message;
}

// LAPD frame with a two-byte address at p: SAPI/C-R/EA, TEI/EA, control,
// then N(R) (supervisory and information frames) or the TEI management
// fields Ri, message type and Ai. The unit (of the first frame, at p = 0)
// holds the frame once its control field (and N(R)) are read.
void two_byte_address(const byte_view& f, std::size_t p, unsigned s, text_buf& out, const frame_reading& r) {
    field_text text(out, f);
    const std::uint8_t address = f.u8(p);
    const unsigned tei = f.u8(p + 1) >> 1;
    const std::uint8_t c = f.u8(p + 2);
    if (!text.done()) return;
    frame_unit* fr = nullptr;
    if (r.unit != nullptr) {
        fr = &r.unit->frame;
        fr->has_address = true;
        fr->address = address;
        fr->sapi = static_cast<std::uint8_t>(s);
        fr->tei = static_cast<std::uint8_t>(tei);
        fr->cr = (address & 2) != 0;
        fr->sent_by_network = sent_by_network(r.side);
        fr->role = lapd_role(fr->cr, fr->sent_by_network);
    }
    if ((c & 3) == 1) {  // supervisory
        const char* name = prim_name(c, frame_types);
        if (fr) note_control(*fr, c, frame_format::supervisory, name, -1, r, f, p + 4);
        const std::uint8_t nr = f.u8(p + 3);
        if (!text.done()) return;
        put_name_number(out, name, nr >> 1u);
        put_pf_tei(out, " p"sv, bit(nr, 0), static_cast<int>(tei));
        out.put('.');
        note_nr_pf(fr, nr >> 1, bit(nr, 0));
        return;
    }
    if ((c & 3) == 3) {
        const char* name = prim_name(c, frame_types);
        if (fr) note_control(*fr, c, frame_format::unnumbered, name, -1, r, f, p + 3);
        note_nr_pf(fr, -1, bit(c, 4));
        if (s == sapi_management) {  // TEI management
            const auto ri = static_cast<std::int16_t>(f.u8(p + 4) | f.u8(p + 5) << 8);
            const std::uint8_t type = f.u8(p + 6);
            const std::uint8_t ai = f.u8(p + 7);
            if (!text.done()) return;
            out.put(name);
            put_pf_tei(out, " p"sv, bit(c, 4), -1);
            out.put(" Id"sv);
            out.put(prim_name(type, tei_message_types));
            out.put(':');
            out.udec(ai >> 1u);
            out.put(" (Ri="sv);
            out.dec(ri);
            out.put(").");
        } else {  // unnumbered
            out.put(name);
            put_pf_tei(out, " p"sv, bit(c, 4), static_cast<int>(tei));
            out.put('.');
        }
        return;
    }
    // information
    if (fr) note_control(*fr, c, frame_format::information, "I", c >> 1, r, f, p + 4);
    const std::uint8_t nr = f.u8(p + 3);
    if (!text.done()) return;
    put_i_numbers(out, c >> 1u, nr >> 1u);
    put_pf_tei(out, "p"sv, bit(nr, 0), static_cast<int>(tei));
    out.put(' ');
    note_nr_pf(fr, nr >> 1, bit(nr, 0));
}

// HDLC decoding from p. A one-byte-address U-frame of a frame whose first
// address byte is 0xfd or 0xff is followed by a PPP protocol field or by
// another frame, decoded in turn; the loop moves two bytes on at each turn,
// so it ends with the frame. The unit holds the first frame, or the PPP
// frame.
void hdlc(const byte_view& f, std::size_t p, unsigned s, text_buf& out, const frame_reading& r) {
    // Only the first frame goes into the unit.
    frame_reading first = r;
    for (;;) {
        field_text text(out, f);
        const std::uint8_t address = f.u8(p);
        if (!text.done()) return;
        frame_unit* fr = nullptr;
        if (first.unit != nullptr) {
            decoded_unit& u = *first.unit;
            fr = &u.frame;
            fr->clear(first.from(0, f));
            u.kind = (address & 1) == 0 ? carried_unit::lapd_frame : carried_unit::lapb_frame;
        }
        if ((address & 1) == 0) {
            two_byte_address(f, p, s, out, first);
            if (fr != nullptr && fr->has_address) {
                if (s == sapi_call_control) read_payload(*first.unit, f, carried_unit::q931_message);
                else if (s == sapi_packet) read_payload(*first.unit, f, carried_unit::x25_packet);
            }
            return;
        }
        if (fr != nullptr) {
            fr->has_address = true;
            fr->address = address;
            fr->sent_by_network = sent_by_network(first.side);
            fr->role = lapb_role(address, fr->sent_by_network);
        }
        const std::uint8_t c = f.u8(p + 1);
        if (!text.done()) return;
        if ((c & 3) == 1) {
            const char* name = prim_name(c & 0x0f, frame_types);
            put_name_number(out, name, c >> 5u);
            put_pf_tei(out, " p/f"sv, bit(c, 4), -1);
            out.put('.');
            if (fr) note_control(*fr, c, frame_format::supervisory, name, -1, first, f, p + 2);
            note_nr_pf(fr, c >> 5, bit(c, 4));
            return;
        }
        if ((c & 3) != 3) {
            put_i_numbers(out, c >> 5u, (c >> 1) & 7u);
            put_pf_tei(out, "p"sv, bit(c, 4), -1);
            out.put(' ');
            if (fr) {
                note_control(*fr, c, frame_format::information, "I", (c >> 1) & 7, first, f, p + 2);
                note_nr_pf(fr, c >> 5, bit(c, 4));
                read_payload(*first.unit, f, carried_unit::x25_packet);
            }
            return;
        }
        const char* name = prim_name(c, frame_types);
        out.put(name);
        put_pf_tei(out, " p"sv, bit(c, 4), -1);
        out.put('.');
        if (fr) {
            note_control(*fr, c, frame_format::unnumbered, name, -1, first, f, p + 2);
            note_nr_pf(fr, -1, bit(c, 4));
            if (s != sapi_management) read_payload(*first.unit, f, carried_unit::x25_packet);
        }
        if (s != sapi_management) return;
        // A PPP frame replaces the frame in the unit.
        if (ppp_attempt(f, p + 2, out, r)) return;
        first.unit = nullptr;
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
    const std::uint8_t type = ctx.u8(0);
    const std::uint8_t channel = ctx.u8(1);
    if (!f.done()) return;
    out.put('B');
    out.udec(channel);
    out.put(',');
    out.put(prim_name(type, channel_types));
}

}  // namespace

frame_role lapd_role(bool cr, bool network) { return cr == network ? frame_role::command : frame_role::response; }

frame_role lapb_role(std::uint8_t address, bool dce) {
    if (address != lapb_address_a && address != lapb_address_b) return frame_role::unknown;
    return (address == lapb_address_a) == dce ? frame_role::command : frame_role::response;
}

frame_side side_of(const decode_ctx& ctx) {
    const equipment_type* t = find_equipment(ctx.opt->EQUIPMENT);
    return {t != nullptr && t->network_side, ctx.flow};
}

namespace {

void frame_text(byte_view frame, text_buf& out, const frame_reading& r) {
    field_text text(out, frame);
    const unsigned s = frame.u8(0) >> 2;
    if (!text.done()) return;
    if (s != sapi_call_control && s != sapi_packet && s != sapi_management && ppp_attempt(frame, 0, out, r)) return;
    hdlc(frame, 0, s, out, r);
}

}  // namespace

void decode_frame(byte_view frame, text_buf& out) { frame_text(frame, out, {nullptr, 0, {}}); }

void decode_frame(byte_view frame, std::uint16_t size, text_buf& out, decoded_unit& unit, frame_side side) {
    frame_text(frame, out, {&unit, size, side});
}

decode_result null_fct(const audit_elem&, text_buf&, const decode_ctx&) { return {}; }

decode_result phd_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx) {
    using namespace general_codes::prim_code;
    switch (elem.code) {
    case PH_DA_RQ:  // and PH_B_DA_RQ
    case PH_DA_IN:  // and PH_B_DA_IN
        decode_frame(ctx.msg, ctx.msg_size, out, *ctx.unit, side_of(ctx));
        break;
    case PH_CLEAR_RQ: {
        field_text f(out, ctx);
        const std::uint32_t value = ctx.u32(0);
        if (f.done()) {
            out.put('(');
            out.hex(value, 8, '0');
            out.put(')');
        }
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
        const std::uint8_t channel = ctx.u8(0);
        const char* names[] = {prim_name(ctx.u8(1), channel_types),   prim_name(ctx.u8(2), chan_rates),
                               prim_name(ctx.u8(13), chan_sync),      prim_name(ctx.u8(10), chan_stop_bits),
                               prim_name(ctx.u8(11), chan_data_bits), prim_name(ctx.u8(12), chan_parity)};
        if (!f.done()) break;
        // "B%u,%s,%s,%s/%s/%s/%s,"
        out.put('B');
        out.udec(channel);
        for (std::size_t i = 0; i < std::size(names); ++i) {
            out.put(i < 3 ? ',' : '/');
            out.put(names[i]);
        }
        out.put(',');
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
    case PH_IT_STATUS_IN: {
        const std::uint16_t code = ctx.u16(2);
        const std::uint16_t state = ctx.u16(4);
        if (!f.done()) return;
        out.put("code ");
        out.udec(code);
        out.put("  state F");
        out.udec(state);
        break;
    }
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
