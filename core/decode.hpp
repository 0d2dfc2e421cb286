// The decoder contract. A decoder (rova_fct) gets one element and the context
// of its display, appends its text to the line, fills the protocol unit that
// the message data carries (from the same reading) and returns what else it
// found: the number of leading message data bytes that its text accounts
// for, the table that names the primitive when the decoder knows better than
// the entity pair, and the one byte that the display shows changed.
#pragma once

#include <cstdint>

#include "core/audit_elem.hpp"
#include "core/byte_view.hpp"
#include "core/prim.hpp"
#include "core/text_buf.hpp"
#include "core/unit.hpp"
#include "core/view_options.hpp"

namespace rova {

class registry;
struct decode_ctx;

// A byte of the message data that the hexadecimal tail shows with another
// value: an error report names its reporting entity by a code that the
// display shows as that entity's base code.
struct shown_byte {
    bool set = false;
    std::uint8_t offset = 0;
    std::uint8_t value = 0;
};

struct decode_result {
    // Leading message data bytes that the decoder's text accounts for.
    std::uint16_t consumed = 0;
    // The table that names the primitive instead of the entity pair's first
    // table; nullptr leaves the pair's.
    prim_table prims = nullptr;
    shown_byte changed;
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
constexpr decode_result changing(shown_byte changed) {
    decode_result r;
    r.changed = changed;
    return r;
}

using rova_fct = decode_result (*)(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);

// Which way a message went, as its pair tells it: from the lower layer up
// (inbound), from the upper layer down (outbound), or neither (an entity
// talking to itself).
enum class message_flow : std::uint8_t { unknown, inbound, outbound };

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

    // Which way the message went, and where the decoder puts the unit it
    // reads (whose kind stays none when it reads none): the data display
    // sets both, the unit cleared, before the decoder runs.
    message_flow flow = message_flow::unknown;
    decoded_unit* unit = nullptr;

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
