// The decoder contract. A decoder (rova_fct) gets one element, appends its
// text to the line and returns the number of leading message data bytes that
// its text accounts for. Everything a decoder may read or change besides the
// element travels in the decode_ctx.
#pragma once

#include <cstdint>
#include <span>

#include "core/audit_elem.hpp"
#include "core/byte_view.hpp"
#include "core/prim.hpp"
#include "core/text_buf.hpp"
#include "core/view_options.hpp"

namespace rova {

class registry;
struct decode_ctx;

using rova_fct = std::uint16_t (*)(audit_elem& elem, text_buf& out, decode_ctx& ctx);

struct decode_ctx {
    const view_options* opt = nullptr;
    registry* reg = nullptr;  // absent in sigpeek

    // The table that will name the current primitive; a decoder may replace it.
    prim_table cur_prim_table = nullptr;
    // Number of message data bytes the element really holds.
    std::uint16_t audit_data_len = 0;
    // Allocation counters of the element being displayed.
    std::uint16_t cur_message_alloc = 0;
    std::uint16_t cur_buffer_alloc = 0;
    // Configured size in bytes of the msg_audit field nai.
    std::uint8_t nai_size = 1;

    // The message data: its captured bytes, bounded by audit_data_len, and
    // its declared size.
    byte_view msg;
    std::span<std::uint8_t> msg_bytes;  // the same bytes, writable
    std::uint16_t msg_size = 0;

    std::uint8_t byte_order() const { return opt ? opt->byte_order : static_cast<std::uint8_t>(order_intel); }
    // Data bytes i and i+1 (or i to i+3) converted by the byte-order setting.
    std::uint16_t u16(std::size_t i) const { return dump_u16(byte_order(), msg.le16(i)); }
    std::uint32_t u32(std::size_t i) const { return dump_u32(byte_order(), msg.le32(i)); }
    std::uint8_t u8(std::size_t i) const { return msg.u8(i); }
};

// The decoder installed for every message sent by the timer entity.
std::uint16_t seq_nb_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);

}  // namespace rova
