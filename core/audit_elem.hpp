// The decoders' view of one audit element: the element's addresses and
// primitive code, and its copy of the message data, either in the element
// itself or in the buffer view that stands for the target's message buffer.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/byte_view.hpp"

namespace rova {

// Position of the first data byte in an audit_elem and a buffer_view, as the
// target counts it (the size of their heads).
inline constexpr int audit_elem_head = 34;
inline constexpr int buffer_view_head = 10;

struct buffer_view {
    std::uint16_t data_offset = buffer_view_head;
    std::uint16_t data_size = 0;
    std::span<const std::uint8_t> data;  // data area
};

struct audit_elem {
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    std::uint16_t nai = 0;
    std::uint16_t sapi = 0;  // 8 bits in the general build, 16 in the V5 build
    std::uint16_t add = 0;
    const buffer_view* buffer = nullptr;
    std::uint8_t code = 0;
    std::uint8_t data_offset = 0;  // counted from the start of the 34-byte head
    std::uint8_t data_size = 0;
    std::span<const std::uint8_t> data;  // data area, right after the head

    void clear_head() {
        from = to = 0;
        nai = sapi = add = 0;
        buffer = nullptr;
        code = data_offset = data_size = 0;
    }
};

// Where the message data of an element lies: its bytes within the data area
// and its declared size (which may exceed what the element captured).
struct message_data {
    std::span<const std::uint8_t> bytes;  // the captured bytes from the first message byte on
    std::uint16_t size = 0;               // the message's data size
};

// Locates the message data as the decoders see it: the buffer view's bytes
// when the element refers to one, else the element's own bytes from its
// data_offset. A data_offset that points before the data area (into the head)
// locates no captured byte.
inline message_data locate_message(const audit_elem& e) {
    message_data m;
    if (e.buffer) {
        int start = e.buffer->data_offset - buffer_view_head;
        auto area = e.buffer->data;
        if (start >= 0 && static_cast<std::size_t>(start) <= area.size())
            m.bytes = area.subspan(static_cast<std::size_t>(start));
        m.size = e.buffer->data_size;
    } else {
        int start = e.data_offset - audit_elem_head;
        if (start >= 0 && static_cast<std::size_t>(start) <= e.data.size())
            m.bytes = e.data.subspan(static_cast<std::size_t>(start));
        m.size = e.data_size;
    }
    return m;
}

// The message an element records as the decoders read it: its captured
// bytes, bounded by the number the element really holds, its declared size
// and that number.
struct element_message {
    byte_view bytes;
    std::uint16_t size = 0;
    std::uint16_t present = 0;
};

inline element_message message_of(const audit_elem& e, std::uint16_t present) {
    const message_data m = locate_message(e);
    const std::size_t captured = std::min<std::size_t>(present, m.bytes.size());
    return {byte_view(m.bytes.data(), captured), m.size, present};
}

}  // namespace rova
