#include "export/pcapng_carrier.hpp"

#include <span>

namespace rova::pcapng {

namespace {

// Where the n-th byte of a unit lies: beyond its size, beyond the bytes the
// dump holds (the dissector stops there, reporting the packet cut short),
// or among the held bytes.
enum class place : std::uint8_t { beyond, cut, held };
place where(const unit_bytes& u, std::size_t n) {
    if (n > u.size) return place::beyond;
    return n > u.held.size() ? place::cut : place::held;
}

// A header whose fields the viewer decodes must be held whole.
bool header_held(const unit_bytes& u, std::size_t n) { return where(u, n) == place::held; }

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

bool q931_clean(const unit_bytes& u) {
    const std::size_t cr_len = u.held.u8(1) & 0x0fu;
    const std::size_t header = 2 + cr_len + 1;
    if (!header_held(u, 3) || !header_held(u, header)) return false;
    if (u.held.u8(header - 1) == 0) return false;  // an escape to another message type set
    unsigned codeset = 0, locked = 0;
    for (std::size_t pos = header; pos < u.size;) {
        if (where(u, pos + 1) == place::cut) return true;
        const std::uint8_t id = u.held.u8(pos);
        if (id & 0x80) {
            if (!q931_single_octet_known(id, codeset)) return false;
            if ((id >> 4) == 0x9) {
                codeset = id & 7u;
                if ((id & 8) == 0) locked = codeset;
            } else {
                codeset = locked;
            }
            ++pos;
            continue;
        }
        const place length = where(u, pos + 2);
        if (length != place::held) return length == place::cut;
        const std::size_t n = u.held.u8(pos + 1);
        if (where(u, pos + 2 + n) == place::beyond) return false;
        if (codeset == 0 && !q931_length_fits(id, n)) return false;
        codeset = locked;
        pos += 2 + n;
    }
    return true;
}

// X.25 facilities: the two upper bits of a code give the parameter's
// length (1, 2, 3 bytes, or a length byte of its own).
bool x25_facilities_fit(const unit_bytes& u, std::size_t pos, std::size_t end) {
    while (pos < end) {
        if (where(u, pos + 1) == place::cut) return true;
        const std::uint8_t code = u.held.u8(pos);
        std::size_t n = static_cast<std::size_t>(code >> 6) + 1;
        if (n == 4) {
            if (where(u, pos + 2) == place::cut) return true;
            n = 1 + std::size_t{u.held.u8(pos + 1)};
        }
        pos += 1 + n;
    }
    return pos == end;
}

// A call request or call accepted packet: the address lengths and digits,
// the facilities and the call user data (only of the X.29 PAD protocol); a
// call accepted packet may end after its header.
bool x25_call_clean(const unit_bytes& u, bool accepted) {
    if (u.size == 3) return accepted;
    if (where(u, 4) == place::cut) return true;
    const std::uint8_t lengths = u.held.u8(3);
    const std::size_t facilities_at = 4 + ((lengths >> 4) + (lengths & 15u) + 1u) / 2;
    const place length = where(u, facilities_at + 1);
    if (length != place::held) return length == place::cut;
    const std::size_t end = facilities_at + 1 + u.held.u8(facilities_at);
    if (where(u, end) == place::beyond || !x25_facilities_fit(u, facilities_at + 1, end)) return false;
    if (end == u.size) return true;
    if (where(u, end + 1) == place::cut) return true;
    return u.held.u8(end) == 0x01 && where(u, end + 4) != place::beyond;
}

bool x25_clean(const unit_bytes& u) {
    if (!header_held(u, 3)) return false;
    if ((u.held.u8(0) & 0x30) != 0x10) return false;  // modulo 8 only
    const std::uint8_t type = u.held.u8(2);
    if ((type & 1) == 0) return true;  // data
    switch (type & 0x1f) {
    case 0x01:
    case 0x05:
    case 0x09: return true;  // RR, RNR, REJ
    default: break;
    }
    switch (type) {
    case 0x0b: return x25_call_clean(u, false);  // call request
    case 0x0f:                                   // call accepted
    case 0x17: return x25_call_clean(u, true);   // clear confirmation: the same addresses and facilities
    case 0x13:                                   // clear request
    case 0x1b:                                   // reset request
    case 0xfb:                                   // restart request: cause and diagnostic
        return u.size >= 5;
    case 0xf1: return u.size >= 4;  // diagnostic
    case 0xf3:
    case 0xf7: return false;  // registration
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

bool v52_clean(const unit_bytes& u) {
    if (!header_held(u, 4)) return false;
    for (std::size_t pos = 4; pos < u.size;) {
        if (where(u, pos + 1) == place::cut) return true;
        const std::uint8_t id = u.held.u8(pos);
        if (id & 0x80) {
            ++pos;
            continue;
        }
        const place length = where(u, pos + 2);
        if (length != place::held) return length == place::cut;
        const std::size_t n = u.held.u8(pos + 1);
        const std::size_t least = v52_min_length(id);
        if (least == 0 || n < least || where(u, pos + 2 + n) == place::beyond) return false;
        pos += 2 + n;
    }
    return true;
}

// A frame whose payload goes to another dissector: an I frame, or a UI
// frame without the poll bit.
bool carries_payload(std::uint8_t control) { return (control & 1) == 0 || control == 0x03; }

bool lapd_clean(const unit_bytes& u) {
    if (!header_held(u, 3)) return false;
    const std::uint8_t control = u.held.u8(2);
    const bool numbered = (control & 3) != 3;
    const std::size_t header = numbered ? 4 : 3;
    if (!header_held(u, header)) return false;
    if (!carries_payload(control)) return true;
    const unit_bytes payload = u.from(header);
    switch (u.held.u8(0) >> 2) {  // SAPI
    case 0: return q931_clean(payload);
    case 16: return x25_clean(payload);
    case 63: return payload.size >= 5;  // TEI management: Ri, message type, Ai
    default: return true;
    }
}

bool lapb_clean(const unit_bytes& u) {
    if (!header_held(u, 2)) return false;
    const std::uint8_t address = u.held.u8(0);
    if (address != 0x01 && address != 0x03) return false;
    return !carries_payload(u.held.u8(1)) || x25_clean(u.from(2));
}

bool v5_frame_clean(const unit_bytes& u) {
    if (!header_held(u, 3)) return false;
    const std::uint8_t control = u.held.u8(2);
    const std::size_t header = (control & 3) != 3 ? 4 : 3;
    if (!header_held(u, header)) return false;
    return !carries_payload(control) || v52_clean(u.from(header));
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

constexpr std::uint16_t ppp_lcp = 0xc021, ppp_ipcp = 0x8021, ppp_ccp = 0x80fd, ppp_pap = 0xc023, ppp_chap = 0xc223;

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
bool ppp_control_clean(const unit_bytes& u, std::uint16_t protocol, std::size_t pos, std::size_t n) {
    const std::uint8_t code = u.held.u8(pos);
    switch (code) {
    case 0: return false;  // vendor specific: never read whole
    case 1:
    case 2:
    case 3:
    case 4:  // configure request, ack, nak, reject
        if (protocol == ppp_ccp) return n == 4;
        return protocol == ppp_lcp ? ppp_options_fit(u, pos + 4, pos + n, lcp_option_lengths)
                                   : ppp_options_fit(u, pos + 4, pos + n, ipcp_option_lengths);
    case 7: return n >= 5;  // code reject: the rejected packet
    case 8: return n >= 6;  // protocol reject: the rejected protocol
    case 9:
    case 10:
    case 11:
    case 12: return protocol != ppp_lcp || n >= 8;   // magic number
    case 13: return protocol != ppp_lcp || n >= 12;  // time remaining
    default: return true;
    }
}

// A PAP or CHAP packet of length n from pos whose data is one value after
// its one-byte size: the value within the packet.
bool sized_value_fits(const unit_bytes& u, std::size_t pos, std::size_t n) {
    if (where(u, pos + 5) == place::cut) return true;
    return n >= 5 && pos + 5 + u.held.u8(pos + 4) <= pos + n;
}

bool ppp_clean(const unit_bytes& u) {
    std::size_t pos = 0;
    if (u.held.u8(0) == 0xff && u.held.u8(1) == 0x03) pos = 2;  // address and control
    if (!header_held(u, pos + 2)) return false;
    const std::uint16_t protocol = static_cast<std::uint16_t>(u.held.u8(pos) << 8 | u.held.u8(pos + 1));
    pos += 2;
    switch (protocol) {
    case ppp_lcp:
    case ppp_ipcp:
    case ppp_ccp:
    case ppp_pap:
    case ppp_chap: break;
    // Padding, MLCP, link quality report, SPAP and the drafts of BAP and
    // BACP: shown as data.
    case 0x0001:
    case 0x0071:
    case 0x803d:
    case 0x8071:
    case 0xc025:
    case 0xc027: return true;
    case 0x003d: return where(u, pos + 4) != place::beyond;  // multilink: its long sequence header
    default: return false;  // IP, callback and bandwidth control, unchecked; or past an address the viewer skips
    }
    if (!header_held(u, pos + 4)) return false;  // code, identifier, length
    const std::uint8_t code = u.held.u8(pos);
    const std::size_t n = static_cast<std::size_t>(u.held.u8(pos + 2) << 8 | u.held.u8(pos + 3));
    if (n < 4 || pos + n > u.size) return false;
    if (protocol == ppp_pap) {
        if (code == 1) {  // authenticate request: peer id and password, each after its length
            if (where(u, pos + 5) == place::cut) return true;
            const std::size_t password = pos + 5 + u.held.u8(pos + 4);
            if (where(u, password + 1) == place::cut) return true;
            return n >= 6 && password + 1 + u.held.u8(password) <= pos + n;
        }
        if (code != 2 && code != 3) return false;  // ack, nak: a message after its length
        return sized_value_fits(u, pos, n);
    }
    if (protocol == ppp_chap) {
        if (code == 3 || code == 4) return true;   // success, failure
        if (code != 1 && code != 2) return false;  // challenge, response: a value after its size
        return sized_value_fits(u, pos, n);
    }
    return ppp_control_clean(u, protocol, pos, n);
}

}  // namespace

bool reads_cleanly(carried_unit unit, const unit_bytes& u) {
    switch (unit) {
    case carried_unit::lapd_frame: return lapd_clean(u);
    case carried_unit::lapb_frame: return lapb_clean(u);
    case carried_unit::ppp_frame: return ppp_clean(u);
    case carried_unit::q931_message: return q931_clean(u);
    case carried_unit::x25_packet: return x25_clean(u);
    case carried_unit::v5_frame: return v5_frame_clean(u);
    case carried_unit::v5_message: return v52_clean(u);
    case carried_unit::none: break;
    }
    return false;
}

frame_role role_of(std::uint8_t control) {
    switch (control & 0xef) {                // without the poll/final bit
    case 0x0f: return frame_role::response;  // DM, not SARM
    case 0x43: return frame_role::command;   // DISC, not RD
    default: return frame_role::either;
    }
}

}  // namespace rova::pcapng
