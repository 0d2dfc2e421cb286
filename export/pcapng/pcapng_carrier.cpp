#include "export/pcapng/pcapng_carrier.hpp"

#include <cstddef>
#include <span>

namespace rova::pcapng {

namespace {

// The bytes of one unit: those the dump holds, and the unit's size as its
// message gives it (the bytes beyond the held ones are cut short).
struct unit_bytes {
    byte_view held;
    std::size_t size = 0;
};

// Where the n-th byte of a unit lies: beyond its size, beyond the bytes the
// dump holds (the dissector stops there, reporting the packet cut short),
// or among the held bytes.
enum class place : std::uint8_t { beyond, cut, held };
place where(const unit_bytes& u, std::size_t n) {
    if (n > u.size) return place::beyond;
    return n > u.held.size() ? place::cut : place::held;
}

std::size_t end_of(const unit_span& s) { return std::size_t{s.offset} + s.length; }

// A shift is read in any code set, the other single-octet elements only in
// code set 0.
bool q931_single_octet_known(std::uint8_t id, unsigned codeset) {
    if ((id >> 4) == 0x9) return true;  // shift
    if (codeset != 0) return false;
    switch (id >> 4) {
    case 0xb:  // congestion level
    case 0xd:  // repeat indicator
        return true;
    case 0xa: return id == 0xa0 || id == 0xa1;  // more data, sending complete
    default: return false;
    }
}

// The contents' lengths that tshark reads in the information elements of
// code set 0 that check them; false for an element it does not read
// cleanly at any length (facility, which holds ASN.1).
bool q931_length_fits(std::uint8_t id, std::size_t n) {
    switch (id) {
    case 0x00: return n == 2;            // segmented message
    case 0x1c: return false;             // facility
    case 0x27: return n <= 1;            // notification indicator
    case 0x29: return n == 5 || n == 6;  // date/time
    case 0x34: return n == 1;            // signal
    case 0x40: return n == 4;            // information rate
    case 0x42:                           // end-to-end transit delay
    case 0x43: return n == 3;            // transit delay selection
    case 0x79: return n == 1;            // restart indicator
    default: return true;
    }
}

// The message's header held whole, with a call reference of at most 15
// bytes (tshark reads the length from the low four bits only) and no escape
// to another set of message types; every element kept, each within the
// message and of a length tshark takes.
bool q931_message_clean(const q931_unit& q) {
    if (!q.has_type() || q.escaped || q.cr_length > 15 || q.beyond) return false;
    const std::size_t end = end_of(q.at);
    for (std::size_t i = 0; i < q.count; ++i) {
        const q931_element& e = q.elements[i];
        if (e.single_octet) {
            if (!q931_single_octet_known(e.id, e.codeset)) return false;
            continue;
        }
        // An identifier without its length byte: cut by the dump, or the
        // last byte of the message.
        if (!e.has_length) return std::size_t{e.offset} + 1 < end;
        if (std::size_t{e.offset} + 2 + e.length > end) return false;
        if (e.codeset == 0 && !q931_length_fits(e.id, e.length)) return false;
    }
    return true;
}

bool x25_call_clean(const x25_unit& x, bool accepted) {
    if (x.at.length == 3) return accepted;  // a call accepted packet may end after its header
    if (!x.has_addresses) return true;
    const std::size_t end = end_of(x.at);
    if (x.facilities.offset >= end) return false;
    if (!x.has_facilities) return true;
    const std::size_t facilities_end = end_of(x.facilities);
    if (facilities_end > end || !x.facilities_fit) return false;
    if (facilities_end == end) return true;
    if (x.user_data_protocol < 0) return true;
    // Call user data only of the X.29 PAD protocol, with its four bytes.
    return x.user_data_protocol == 0x01 && facilities_end + 4 <= end;
}

bool x25_packet_clean(const x25_unit& x) {
    if (!x.has_header || x.modulo != 8) return false;
    switch (x.type) {
    case x25_type::data:
    case x25_type::rr:
    case x25_type::rnr:
    case x25_type::rej: return true;
    case x25_type::call_request: return x25_call_clean(x, false);
    case x25_type::call_accepted:
    case x25_type::clear_confirmation:  // the same addresses and facilities
        return x25_call_clean(x, true);
    case x25_type::clear_request:
    case x25_type::reset_request:
    case x25_type::restart_request:  // cause and diagnostic
        return x.at.length >= 5;
    case x25_type::diagnostic: return x.at.length >= 4;
    case x25_type::registration_request:
    case x25_type::registration_confirmation: return false;
    default: return true;
    }
}

// The information elements of a V5 layer-3 message, after its four header
// bytes: tshark knows the variable-length elements below and reads them from
// the content length given; any other identifier ends it as malformed.
std::size_t v52_min_length(std::uint8_t id) {
    switch (id) {
    case 0x00:
    case 0x01:
    case 0x02:
    case 0x03:
    case 0x04:
    case 0x12:
    case 0x13:
    case 0x14:
    case 0x20:
    case 0x21:
    case 0x22:
    case 0x30:
    case 0x41:
    case 0x43:
    case 0x44:
    case 0x45:
    case 0x46:
    case 0x50:
    case 0x52: return 1;
    case 0x10:
    case 0x11:
    case 0x40:
    case 0x42:
    case 0x51: return 2;
    case 0x23: return 3;
    default: return 0;  // unknown, or read by its contents (0x24)
    }
}

bool v52_message_clean(const v5_message_unit& v) {
    if (!v.has_type() || v.beyond) return false;
    const std::size_t end = end_of(v.at);
    for (std::size_t i = 0; i < v.count; ++i) {
        const v5_element& e = v.elements[i];
        if (e.single_octet) continue;
        if (!e.has_length) return std::size_t{e.offset} + 1 < end;
        const std::size_t least = v52_min_length(e.id);
        if (least == 0 || e.length < least || std::size_t{e.offset} + 2 + e.length > end) return false;
    }
    return true;
}

// A frame whose payload goes to another dissector: an I frame, or a UI
// frame without the poll bit.
bool carries_payload(std::uint8_t control) { return (control & 1) == 0 || control == 0x03; }

// The frame's header held whole: the control field, and N(R) of an I or S
// frame.
bool frame_header_held(const frame_unit& f) {
    return f.has_control && (f.format == frame_format::unnumbered || f.nr >= 0);
}

// The lengths of a PPP configure option (type, length and value) that
// tshark reads without a complaint, by type; a type beyond a table's end is
// read at any length.
struct option_lengths {
    std::uint8_t least;
    std::uint8_t most;
};
constexpr option_lengths any_length{2, 255};
constexpr option_lengths no_length{255, 0};  // its reading depends on the value: never taken
constexpr option_lengths exactly(std::uint8_t n) { return {n, n}; }
constexpr option_lengths at_least(std::uint8_t n) { return {n, 255}; }

// The options of a PPP configure packet in [pos, end): each within the
// packet and of a length read cleanly for its type.
bool ppp_options_fit(const unit_bytes& u, std::size_t pos, std::size_t end, std::span<const option_lengths> lengths) {
    while (pos < end) {
        if (where(u, pos + 2) == place::cut) return true;
        const std::uint8_t type = u.held.u8(pos);
        const std::size_t n = u.held.u8(pos + 1);
        if (n < 2 || pos + n > end) return false;
        if (type < lengths.size() && (n < lengths[type].least || n > lengths[type].most)) return false;
        pos += n;
    }
    return true;
}

// LCP options by type, as tshark 4.0.17 reads them.
// clang-format off
constexpr option_lengths lcp_option_lengths[] = {
    at_least(6),  //  0 vendor specific
    exactly(4),   //  1 maximum receive unit
    exactly(6),   //  2 async control character map
    at_least(4),  //  3 authentication protocol
    exactly(4),   //  4 quality protocol
    exactly(6),   //  5 magic number
    exactly(6),   //  6 quality protocol (old)
    exactly(2),   //  7 protocol field compression
    exactly(2),   //  8 address and control field compression
    exactly(3),   //  9 FCS alternatives
    exactly(3),   // 10 self-describing padding
    at_least(3),  // 11 numbered mode
    any_length,   // 12 multilink procedure
    at_least(3),  // 13 callback
    any_length,   // 14 connect time
    exactly(2),   // 15 compound frames
    exactly(2),   // 16 nominal data encapsulation
    exactly(4),   // 17 multilink MRRU
    exactly(2),   // 18 multilink short sequence number header
    at_least(3),  // 19 multilink endpoint discriminator
    any_length,   // 20 proprietary
    exactly(3),   // 21 DCE identifier
    exactly(4),   // 22 multilink plus procedure
    exactly(4),   // 23 link discriminator
    no_length,    // 24 LCP authentication option
    exactly(3),   // 25 consistent overhead byte stuffing
    no_length,    // 26 prefix elision
    exactly(4),   // 27 multilink header format
    exactly(8),   // 28 internationalization
    exactly(2),   // 29 simple data link on SONET/SDH
};
// clang-format on
// IPCP: the IP address 6 (the other types tshark reads by their own length).
constexpr option_lengths ipcp_option_lengths[] = {any_length, any_length, any_length, exactly(6)};

// A control protocol packet (LCP, IPCP, CCP) of length n from pos.
bool ppp_control_clean(const unit_bytes& u, std::uint16_t protocol, std::uint8_t code, std::size_t pos, std::size_t n) {
    switch (code) {
    case 0: return false;  // vendor specific: never read whole
    case 1:
    case 2:
    case 3:
    case 4:  // configure request, ack, nak, reject
        if (protocol == ppp_protocol::ccp) return n == 4;
        return protocol == ppp_protocol::lcp ? ppp_options_fit(u, pos + 4, pos + n, lcp_option_lengths)
                                             : ppp_options_fit(u, pos + 4, pos + n, ipcp_option_lengths);
    case 7: return n >= 5;  // code reject: the rejected packet
    case 8: return n >= 6;  // protocol reject: the rejected protocol
    case 9:
    case 10:
    case 11:
    case 12: return protocol != ppp_protocol::lcp || n >= 8;   // magic number
    case 13: return protocol != ppp_protocol::lcp || n >= 12;  // time remaining
    default: return true;
    }
}

// A PAP or CHAP packet of length n from pos whose data is one value after
// its one-byte size: the value within the packet.
bool sized_value_fits(const unit_bytes& u, std::size_t pos, std::size_t n) {
    if (where(u, pos + 5) == place::cut) return true;
    return n >= 5 && pos + 5 + u.held.u8(pos + 4) <= pos + n;
}

}  // namespace

bool q931_clean(const decoded_unit& u, byte_view) { return q931_message_clean(u.q931); }

bool x25_clean(const decoded_unit& u, byte_view) { return x25_packet_clean(u.x25); }

bool v52_clean(const decoded_unit& u, byte_view) { return v52_message_clean(u.v5); }

bool lapd_clean(const decoded_unit& u, byte_view) {
    const frame_unit& f = u.frame;
    if (!frame_header_held(f)) return false;
    if (!carries_payload(f.control)) return true;
    switch (f.sapi) {
    case 0: return u.q931_message() != nullptr && q931_message_clean(u.q931);
    case 16: return u.x25_packet() != nullptr && x25_packet_clean(u.x25);
    case 63: return f.payload.length >= 5;  // TEI management: Ri, message type, Ai
    default: return true;
    }
}

bool lapb_clean(const decoded_unit& u, byte_view) {
    const frame_unit& f = u.frame;
    // The dissector takes the two addresses of LAPB only: those with a role.
    if (!f.has_control || f.role == frame_role::unknown) return false;
    return !carries_payload(f.control) || (u.x25_packet() != nullptr && x25_packet_clean(u.x25));
}

bool v5_frame_clean(const decoded_unit& u, byte_view) {
    const frame_unit& f = u.frame;
    if (!frame_header_held(f)) return false;
    return !carries_payload(f.control) || (u.v5_message() != nullptr && v52_message_clean(u.v5));
}

bool ppp_clean(const decoded_unit& unit, byte_view msg) {
    const ppp_unit& p = unit.ppp;
    // The protocol field of two bytes, at the frame's start or after ff 03.
    if (p.protocol_field.offset != (p.address_control ? 2 : 0) || p.protocol_field.length != 2) return false;
    const unit_bytes u{msg.from(p.at.offset), p.at.length};
    using namespace ppp_protocol;
    const std::uint16_t protocol = p.protocol;
    switch (protocol) {
    case lcp:
    case ipcp:
    case ccp:
    case pap:
    case chap: break;
    // Padding, MLCP, link quality report, SPAP and the drafts of BAP and
    // BACP: shown as data.
    case padding:
    case bap_draft:
    case mlcp:
    case bacp_draft:
    case lqr:
    case spap: return true;
    case mp:  // multilink: its long sequence header
        return where(u, end_of(p.protocol_field) - p.at.offset + 4) != place::beyond;
    default: return false;  // IP, callback and bandwidth control, unchecked
    }
    if (!p.has_packet) return false;  // code, identifier, length
    const std::size_t pos = p.packet.offset - p.at.offset;
    const std::uint8_t code = p.code;
    const std::size_t n = p.length;
    if (n < 4 || pos + n > u.size) return false;
    if (protocol == pap) {
        if (code == 1) {  // authenticate request: peer id and password, each after its length
            if (where(u, pos + 5) == place::cut) return true;
            const std::size_t password = pos + 5 + u.held.u8(pos + 4);
            if (where(u, password + 1) == place::cut) return true;
            return n >= 6 && password + 1 + u.held.u8(password) <= pos + n;
        }
        if (code != 2 && code != 3) return false;  // ack, nak: a message after its length
        return sized_value_fits(u, pos, n);
    }
    if (protocol == chap) {
        if (code == 3 || code == 4) return true;   // success, failure
        if (code != 1 && code != 2) return false;  // challenge, response: a value after its size
        return sized_value_fits(u, pos, n);
    }
    return ppp_control_clean(u, protocol, code, pos, n);
}

frame_role named_role(std::uint8_t control) {
    switch (control & 0xef) {                // without the poll/final bit
    case 0x0f: return frame_role::response;  // DM, not SARM
    case 0x43: return frame_role::command;   // DISC, not RD
    default: return frame_role::unknown;
    }
}

bool received_for(const frame_unit& frame, frame_role wanted) {
    // Read as it was sent when that gives the role wanted; else from the
    // other side, which reads each frame in the other role.
    return frame.role == wanted ? frame.sent_by_network : !frame.sent_by_network;
}

}  // namespace rova::pcapng
