// The protocol unit an element's message data carries, as the decoder that
// decoded it read it: a plain value of fixed size that the decoder fills
// while it reads (from the same reading that writes its text) and that every
// reader of the walk takes as it is: the exporters, the text of the trail, an
// analysis. A frame holds the layer-3 message it carries, so a reader asks
// for the Q.931 message of an element wherever it stands, and tells a message
// recorded at layer 3 from one recorded inside a frame by the outer kind.
//
// Every part records the bytes it covers in the element's message data and
// whether the dump holds fewer of them than the unit declares (cut): what was
// read is kept, nothing is made up. Names point into the decoders' constant
// tables; "?" (prim_default_text) where a table does not name a code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/byte_view.hpp"

namespace rova {

// The kinds of units the decoders read.
enum class carried_unit : std::uint8_t {
    none,
    lapd_frame,    // a layer-2 frame with a two-byte address
    lapb_frame,    // a layer-2 frame with a one-byte address
    ppp_frame,     // a PPP frame (protocol field alone or after ff 03)
    q931_message,  // a Q.931 message
    x25_packet,    // an X.25 packet
    v5_frame,      // a V5 envelope: its function address, then the frame of a V5 data link
    v5_message,    // a V5 layer-3 message
};

// Bytes of the message data: [offset, offset + length), length as the unit
// declares it; cut when the dump holds fewer of them.
struct unit_span {
    std::uint16_t offset = 0;
    std::uint16_t length = 0;
    bool cut = false;

    // The bytes of the span that msg (the message data) holds.
    byte_view of(byte_view msg) const { return msg.sub(offset, length); }
};

// Characters held in place (digits, display text): the first N of a field,
// cut when the dump ends inside the field, clipped when the field holds more
// than N.
template <std::size_t N>
struct unit_text {
    static_assert(N < 256);
    std::array<char, N> chars{};
    std::uint8_t size = 0;
    bool cut = false;
    bool clipped = false;

    std::string_view view() const { return {chars.data(), size}; }
    // The bytes of text, cut when the dump held fewer than the field declares.
    void assign(byte_view text, bool dump_cut) {
        const std::size_t n = text.size() < N ? text.size() : N;
        if (n != 0) std::memcpy(chars.data(), text.data(), n);
        size = static_cast<std::uint8_t>(n);
        cut = dump_cut;
        clipped = text.size() > N;
    }
};

// --- Q.931 -------------------------------------------------------------------

// One information element: its identifier, the code set in force for it, and
// its contents' length (0 for a single-octet element). offset is that of its
// identifier; cut when the dump ends inside its contents, or (without
// has_length) right after its identifier.
struct q931_element {
    const char* name = nullptr;
    std::uint16_t offset = 0;
    std::uint8_t length = 0;
    std::uint8_t codeset = 0;
    std::uint8_t id = 0;
    bool single_octet = false;
    bool has_length = true;
    bool cut = false;
};

// The first Cause element: octet 3 (coding standard, location), octet 3a
// (recommendation) when octet 3 has no extension bit, octet 4 (the cause
// value, class * 16 + value, with its text) and the diagnostic after it.
struct q931_cause {
    bool present = false;
    unit_span at;  // the contents
    bool has_location = false;
    std::uint8_t coding_standard = 0;
    std::uint8_t location = 0;
    bool has_recommendation = false;
    std::uint8_t recommendation = 0;
    bool has_value = false;
    std::uint8_t value = 0;
    const char* text = nullptr;
    unit_span diagnostic;

    void clear(unit_span span) {
        present = true;
        at = span;
        has_location = has_recommendation = has_value = false;
        coding_standard = location = recommendation = value = 0;
        text = nullptr;
        diagnostic = {};
    }
};

inline constexpr std::size_t max_number_digits = 32;

// The first Calling or Called party number: octet 3 (type of number,
// numbering plan), octet 3a of a calling number (presentation, screening),
// then the digits.
struct q931_number {
    bool present = false;
    unit_span at;  // the contents
    bool has_type = false;
    std::uint8_t type = 0;
    std::uint8_t plan = 0;
    // Octet 3a as octet 3 announces it; -1 where the dump does not hold it.
    bool has_screening = false;
    std::int8_t presentation = -1;
    std::int8_t screening = -1;
    unit_text<max_number_digits> digits;

    void clear(unit_span span) {
        present = true;
        at = span;
        has_type = has_screening = false;
        type = plan = 0;
        presentation = screening = -1;
        digits.size = 0;
        digits.cut = digits.clipped = false;
    }
};

// The first Channel identification: octet 3, the interface identifier when
// present, and on a primary-rate interface octet 3.3 (the channel number, or
// a slot map).
struct q931_channel {
    bool present = false;
    unit_span at;                     // the contents
    bool has_interface_type = false;  // octet 3 was held
    bool primary = false;             // the interface type: primary rate, else basic
    bool exclusive = false;           // else preferred
    bool d_channel = false;
    std::uint8_t selection = 0;  // information channel selection (octet 3 bits 2-1)
    // The interface identifier as octet 3 announces it; -1 where the dump
    // does not hold it.
    bool has_interface_id = false;
    std::int16_t interface_id = -1;
    bool has_channel = false;  // octet 3.3 read
    bool map = false;          // octet 3.3 is a slot map, not a number
    std::uint8_t channel = 0;

    void clear(unit_span span) {
        present = true;
        at = span;
        has_interface_type = primary = exclusive = d_channel = has_interface_id = has_channel = map = false;
        selection = channel = 0;
        interface_id = -1;
    }
};

// The first Bearer capability: octet 3 (coding standard, information
// transfer capability), octet 4 (transfer mode, information transfer rate).
struct q931_bearer {
    bool present = false;
    unit_span at;  // the contents
    bool has_capability = false;
    std::uint8_t coding_standard = 0;
    std::uint8_t capability = 0;
    const char* capability_name = nullptr;
    bool has_rate = false;
    std::uint8_t mode = 0;
    std::uint8_t rate = 0;
    const char* rate_name = nullptr;

    void clear(unit_span span) {
        present = true;
        at = span;
        has_capability = has_rate = false;
        coding_standard = capability = mode = rate = 0;
        capability_name = rate_name = nullptr;
    }
};

// The first Progress indicator: octet 3 (coding standard, location), octet 4
// (progress description).
struct q931_progress {
    bool present = false;
    unit_span at;  // the contents
    bool has_location = false;
    std::uint8_t coding_standard = 0;
    std::uint8_t location = 0;
    bool has_description = false;
    std::uint8_t description = 0;

    void clear(unit_span span) {
        present = true;
        at = span;
        has_location = has_description = false;
        coding_standard = location = description = 0;
    }
};

inline constexpr std::size_t max_display_text = 82;

struct q931_display {
    bool present = false;
    unit_span at;  // the contents
    unit_text<max_display_text> text;
};

inline constexpr std::size_t max_q931_elements = 32;

// A Q.931 message: protocol discriminator, call reference, message type and
// information elements, each part as far as the message holds it.
struct q931_unit {
    unit_span at;  // from the discriminator, for the length the message gives
    // How much of the header was read: 1 the discriminator, 2 also the call
    // reference, 3 also the message type.
    std::uint8_t header = 0;
    std::uint8_t discriminator = 0;
    // The call reference: its length as byte 1 gives it, the flag (bit 8 of
    // its first byte: clear when the side that originated the call reference
    // sent the message), its value without the flag, kept to 16 bits. A
    // length of 0 is the dummy call reference, without flag or value.
    std::uint8_t cr_length = 0;
    bool cr_flag = false;
    std::uint16_t cr_value = 0;
    // The message type, after a 0 escape byte when escaped.
    bool escaped = false;
    std::uint8_t type = 0;
    const char* type_name = nullptr;
    // The information elements in order; beyond: more than the first
    // max_q931_elements, which are the ones kept.
    std::array<q931_element, max_q931_elements> elements{};
    std::uint8_t count = 0;
    bool beyond = false;
    // The first element of each of these kinds in code set 0.
    q931_cause cause;
    q931_number calling;
    q931_number called;
    q931_channel channel;
    q931_bearer bearer;
    q931_progress progress;
    q931_display display;

    bool has_call_reference() const { return header >= 2; }
    bool has_type() const { return header >= 3; }
    bool dummy_call_reference() const { return has_call_reference() && cr_length == 0; }

    void clear(unit_span span) {
        at = span;
        header = 0;
        discriminator = cr_length = type = 0;
        cr_flag = escaped = false;
        cr_value = 0;
        type_name = nullptr;
        count = 0;
        beyond = false;
        cause.present = calling.present = called.present = channel.present = false;
        bearer.present = progress.present = display.present = false;
    }
};

// --- Frames ------------------------------------------------------------------

enum class frame_format : std::uint8_t { information, supervisory, unnumbered };
enum class frame_role : std::uint8_t { unknown, command, response };

// A layer-2 frame: LAPD (two-byte address: SAPI, C/R, TEI), a frame with a
// one-byte address (LAPB), or the data-link frame of a V5 envelope (its data
// link address and C/R after the envelope function address). The side that
// sent it and its role follow the side of the interface the configuration
// gives the stack and the way the message went.
struct frame_unit {
    unit_span at;
    // The address: LAPD's SAPI, C/R and TEI; a one-byte address as it
    // stands; V5's envelope function and data link addresses and C/R.
    bool has_address = false;
    std::uint8_t address = 0;  // the first address byte
    std::uint8_t sapi = 0;
    std::uint8_t tei = 0;
    bool cr = false;
    bool has_ef_address = false;  // its two bytes held (the rest of the address may not be)
    std::uint16_t ef_address = 0;
    std::uint16_t link_address = 0;
    // The control field as far as it was read: its first byte (control),
    // its format and name, N(S), N(R) and P/F (-1 where the frame has none
    // or the dump does not hold it).
    bool has_control = false;
    std::uint8_t control = 0;
    frame_format format = frame_format::unnumbered;
    const char* name = nullptr;
    std::int16_t ns = -1;
    std::int16_t nr = -1;
    std::int8_t pf = -1;
    // Sent by the network side (LAPD), the DCE (LAPB) or the exchange (V5);
    // the frame's role by that side and its C/R bit or address.
    bool sent_by_network = false;
    frame_role role = frame_role::unknown;
    // The information field of an I or UI frame.
    bool has_payload = false;
    unit_span payload;

    void clear(unit_span span) {
        at = span;
        has_address = has_ef_address = has_control = has_payload = false;
        address = sapi = tei = control = 0;
        cr = sent_by_network = false;
        ef_address = link_address = 0;
        format = frame_format::unnumbered;
        name = nullptr;
        ns = nr = -1;
        pf = -1;
        role = frame_role::unknown;
    }
};

// --- PPP ---------------------------------------------------------------------

// The PPP protocol field values that the decoders name.
namespace ppp_protocol {
inline constexpr std::uint16_t padding = 0x0001;
inline constexpr std::uint16_t ip = 0x0021;
inline constexpr std::uint16_t mp = 0x003d;
inline constexpr std::uint16_t bap_draft = 0x0071;
inline constexpr std::uint16_t ipcp = 0x8021;
inline constexpr std::uint16_t mlcp = 0x803d;
inline constexpr std::uint16_t bacp_draft = 0x8071;
inline constexpr std::uint16_t ccp = 0x80fd;
inline constexpr std::uint16_t lcp = 0xc021;
inline constexpr std::uint16_t pap = 0xc023;
inline constexpr std::uint16_t lqr = 0xc025;
inline constexpr std::uint16_t spap = 0xc027;
inline constexpr std::uint16_t cbcp = 0xc029;
inline constexpr std::uint16_t bacp = 0xc02b;
inline constexpr std::uint16_t bap = 0xc02d;
inline constexpr std::uint16_t chap = 0xc223;
}  // namespace ppp_protocol

// A PPP frame: the address and control bytes ff 03 when it has them, the
// protocol field (up to its first odd byte; the value of its last two), and
// for LCP, IPCP, CCP, PAP and CHAP the packet's code, identifier and length.
struct ppp_unit {
    unit_span at;
    bool address_control = false;
    unit_span protocol_field;
    std::uint16_t protocol = 0;
    const char* name = nullptr;
    bool has_packet = false;
    std::uint8_t code = 0;
    std::uint8_t identifier = 0;
    std::uint16_t length = 0;
    unit_span packet;  // from the code, for the length it gives

    void clear(unit_span span) {
        at = span;
        address_control = has_packet = false;
        protocol_field = {};
        protocol = 0;
        name = nullptr;
        code = identifier = 0;
        length = 0;
    }
};

// --- X.25 --------------------------------------------------------------------

// The X.25 packet type identifiers (modulo 8; the flow-control packets with
// P(R) cleared).
namespace x25_type {
inline constexpr std::uint8_t data = 0x00;
inline constexpr std::uint8_t rr = 0x01;
inline constexpr std::uint8_t rnr = 0x05;
inline constexpr std::uint8_t rej = 0x09;
inline constexpr std::uint8_t call_request = 0x0b;
inline constexpr std::uint8_t call_accepted = 0x0f;
inline constexpr std::uint8_t clear_request = 0x13;
inline constexpr std::uint8_t clear_confirmation = 0x17;
inline constexpr std::uint8_t reset_request = 0x1b;
inline constexpr std::uint8_t reset_confirmation = 0x1f;
inline constexpr std::uint8_t interrupt = 0x23;
inline constexpr std::uint8_t interrupt_confirmation = 0x27;
inline constexpr std::uint8_t diagnostic = 0xf1;
inline constexpr std::uint8_t registration_request = 0xf3;
inline constexpr std::uint8_t registration_confirmation = 0xf7;
inline constexpr std::uint8_t restart_request = 0xfb;
inline constexpr std::uint8_t restart_confirmation = 0xff;
}  // namespace x25_type

// An X.25 packet: the general format identifier (Q, D, modulo) and the
// logical channel, the packet type with its sequence numbers, the cause and
// diagnostic of a clear, reset or restart request, and the address block,
// facilities and user data of the call set-up and clearing packets.
struct x25_unit {
    unit_span at;
    bool has_header = false;  // the three header bytes were read
    std::uint8_t gfi = 0;     // the upper four bits of byte 0
    bool q = false;
    bool d = false;
    std::uint8_t modulo = 8;      // 8, 128, or 0 for another format identifier
    std::uint16_t lcn = 0;        // group and channel
    std::uint8_t type_octet = 0;  // byte 2 as it stands
    std::uint8_t type = 0;        // the type identifier, flow control without P(R)
    const char* type_name = nullptr;
    std::int16_t ps = -1;
    std::int16_t pr = -1;
    std::int8_t m = -1;
    bool has_cause = false;
    std::uint8_t cause = 0;
    bool has_diagnostic = false;
    std::uint8_t diagnostic = 0;
    // Call request, call accepted, clear confirmation: the address lengths
    // byte and the addresses, the facilities (each parameter sized by its
    // code), then the user data. The spans stand where the packet puts them
    // even beyond its length (a damaged packet).
    bool has_addresses = false;
    unit_span addresses;  // from the lengths byte
    bool has_facilities = false;
    unit_span facilities;  // from the facility length byte
    // The parameters held fill their field exactly (or the dump ends among
    // them).
    bool facilities_fit = false;
    unit_span user_data;
    std::int16_t user_data_protocol = -1;  // its first byte, when held

    void clear(unit_span span) {
        at = span;
        has_header = q = d = false;
        gfi = 0;
        modulo = 8;
        lcn = 0;
        type_octet = type = 0;
        type_name = nullptr;
        ps = pr = -1;
        m = -1;
        has_cause = has_diagnostic = has_addresses = has_facilities = facilities_fit = false;
        cause = diagnostic = 0;
        addresses = facilities = user_data = {};
        user_data_protocol = -1;
    }
};

// --- V5 layer 3 --------------------------------------------------------------

// One information element, as for Q.931 (without code sets).
struct v5_element {
    std::uint16_t offset = 0;  // of its identifier
    std::uint8_t length = 0;   // of its contents (0 for a single-octet element)
    std::uint8_t id = 0;
    bool single_octet = false;
    bool has_length = true;
    bool cut = false;
};

inline constexpr std::size_t max_v5_elements = 32;

// A V5 layer-3 message: protocol discriminator, layer-3 address (bytes 1 and
// 2 as one big-endian number, laid out as its protocol says), message type,
// information elements.
struct v5_message_unit {
    unit_span at;
    // How much of the header was read: 1 the discriminator, 2 also the
    // address, 3 also the message type.
    std::uint8_t header = 0;
    std::uint8_t discriminator = 0;
    std::uint16_t address = 0;
    std::uint8_t type = 0;
    const char* type_name = nullptr;
    std::array<v5_element, max_v5_elements> elements{};
    std::uint8_t count = 0;
    bool beyond = false;

    bool has_type() const { return header >= 3; }

    void clear(unit_span span) {
        at = span;
        header = discriminator = type = 0;
        address = 0;
        type_name = nullptr;
        count = 0;
        beyond = false;
    }
};

// --- The unit of an element ----------------------------------------------------

// kind names the outer unit. A frame's layer-3 message (message_kind) is
// its payload; a message at layer 3 is the outer unit itself.
struct decoded_unit {
    carried_unit kind = carried_unit::none;
    carried_unit message_kind = carried_unit::none;
    frame_unit frame;  // lapd_frame, lapb_frame, v5_frame
    ppp_unit ppp;      // ppp_frame
    q931_unit q931;
    x25_unit x25;
    v5_message_unit v5;

    bool is_frame() const {
        return kind == carried_unit::lapd_frame || kind == carried_unit::lapb_frame || kind == carried_unit::v5_frame;
    }
    // The Q.931 message of the element, at layer 3 or inside its frame.
    const q931_unit* q931_message() const { return message_kind == carried_unit::q931_message ? &q931 : nullptr; }
    const x25_unit* x25_packet() const { return message_kind == carried_unit::x25_packet ? &x25 : nullptr; }
    const v5_message_unit* v5_message() const { return message_kind == carried_unit::v5_message ? &v5 : nullptr; }
    // True when the layer-3 message was recorded inside a frame.
    bool message_in_frame() const { return message_kind != carried_unit::none && is_frame(); }
    // The outer unit's bytes.
    unit_span span() const;

    void clear() { kind = message_kind = carried_unit::none; }
};

inline unit_span decoded_unit::span() const {
    switch (kind) {
    case carried_unit::lapd_frame:
    case carried_unit::lapb_frame:
    case carried_unit::v5_frame: return frame.at;
    case carried_unit::ppp_frame: return ppp.at;
    case carried_unit::q931_message: return q931.at;
    case carried_unit::x25_packet: return x25.at;
    case carried_unit::v5_message: return v5.at;
    case carried_unit::none: break;
    }
    return {};
}

}  // namespace rova
