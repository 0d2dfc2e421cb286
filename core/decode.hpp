// The decoder contract. A decoder (rova_fct) gets one element and the context
// of its display, appends its text to the line and returns what else it
// found: the number of leading message data bytes that its text accounts
// for, the table that names the primitive when the decoder knows better than
// the entity pair, the one byte that the display shows changed, and the
// protocol unit that the message data carries, with the unit's name.
#pragma once

#include <cstdint>

#include "core/audit_elem.hpp"
#include "core/byte_view.hpp"
#include "core/prim.hpp"
#include "core/text_buf.hpp"
#include "core/view_options.hpp"

namespace rova {

class registry;
struct decode_ctx;

// The protocol unit that an element's message data carries, as the decoder
// that decoded it classified it.
enum class carried_unit : std::uint8_t {
    none,
    lapd_frame,    // a layer-2 frame with a two-byte address
    lapb_frame,    // a layer-2 frame with a one-byte address
    ppp_frame,     // a PPP frame (protocol field alone or after ff 03)
    q931_message,  // a Q.931 message
    x25_packet,    // an X.25 packet
    v5_frame,      // a frame of a V5 data link
    v5_message,    // a V5 layer-3 message
};

// A byte of the message data that the hexadecimal tail shows with another
// value: an error report names its reporting entity by a code that the
// display shows as that entity's base code.
struct shown_byte {
    bool set = false;
    std::uint8_t offset = 0;
    std::uint8_t value = 0;
};

// What the decoder read of a carried unit's name: the unit's type as the
// decoder's table names it (prim_default_text for a code it does not name,
// code then holding the code), with the sequence numbers of a layer-2 frame
// and the first cause of a Q.931 message. -1 and nullptr where there is none.
struct unit_label {
    const char* type = nullptr;        // nullptr: the decoder read no type
    std::int16_t code = -1;            // the type's code, for an unnamed type
    std::int16_t send_seq = -1;        // N(S) of an information frame
    std::int16_t receive_seq = -1;     // N(R) of an information or supervisory frame
    std::int16_t cause = -1;           // the cause value (class * 16 + value)
    const char* cause_text = nullptr;  // the cause's text, when its class names it
};

struct decode_result {
    // Leading message data bytes that the decoder's text accounts for.
    std::uint16_t consumed = 0;
    // The table that names the primitive instead of the entity pair's first
    // table; nullptr leaves the pair's.
    prim_table prims = nullptr;
    shown_byte changed;
    // The protocol unit the message data carries, from byte unit_offset on.
    carried_unit unit = carried_unit::none;
    std::uint16_t unit_offset = 0;
    // A V5 frame's envelope function address, which comes before the data
    // link's own frame.
    std::uint16_t unit_address = 0;
    unit_label label;
};

// The results of the common kinds.
constexpr decode_result accounting_for(std::uint16_t consumed) {
    decode_result r;
    r.consumed = consumed;
    return r;
}
constexpr decode_result named_by(prim_table prims) {
    decode_result r;
    r.prims = prims;
    return r;
}
constexpr decode_result carrying(carried_unit unit, std::uint16_t consumed = 0, unit_label label = {}) {
    decode_result r;
    r.consumed = consumed;
    r.unit = unit;
    r.label = label;
    return r;
}
constexpr decode_result changing(shown_byte changed) {
    decode_result r;
    r.changed = changed;
    return r;
}

using rova_fct = decode_result (*)(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);

// What the decoders read that holds for a whole trail: the settings, the
// registry and the configured size in bytes of the msg_audit field nai.
struct decode_run {
    const view_options* opt = nullptr;
    const registry* reg = nullptr;
    std::uint8_t nai_size = 1;
};

// The decoders' input besides the element: the run's part, and the element's
// message data and allocation counters. A value made for each element.
struct decode_ctx : decode_run {
    // Number of message data bytes the element really holds.
    std::uint16_t audit_data_len = 0;
    // Allocation counters of the element being displayed.
    std::uint16_t cur_message_alloc = 0;
    std::uint16_t cur_buffer_alloc = 0;

    // The message data: its captured bytes, bounded by audit_data_len, and
    // its declared size.
    byte_view msg;
    std::uint16_t msg_size = 0;

    // The input for the element whose message is m and whose allocation
    // counters are message_alloc and buffer_alloc.
    static decode_ctx for_element(const decode_run& run, const element_message& m, std::uint16_t message_alloc,
                                  std::uint16_t buffer_alloc) {
        decode_ctx c;
        static_cast<decode_run&>(c) = run;
        c.audit_data_len = m.present;
        c.cur_message_alloc = message_alloc;
        c.cur_buffer_alloc = buffer_alloc;
        c.msg = byte_view(m.bytes.data(), m.bytes.size());  // without the mark of earlier reads
        c.msg_size = m.size;
        return c;
    }

    std::uint8_t byte_order() const { return opt->byte_order; }
    // Data bytes i and i+1 (or i to i+3) converted by the byte-order setting.
    std::uint16_t u16(std::size_t i) const { return dump_u16(byte_order(), msg.le16(i)); }
    std::uint32_t u32(std::size_t i) const { return dump_u32(byte_order(), msg.le32(i)); }
    std::uint8_t u8(std::size_t i) const { return msg.u8(i); }
};

// The decoder installed for every message sent by the timer entity.
decode_result seq_nb_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);

}  // namespace rova
