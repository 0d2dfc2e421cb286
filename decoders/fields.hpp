// Helpers for decoders that read fields at fixed positions of the message
// data or text fields inside it. A decoder whose fields lie beyond the
// captured bytes writes the short-data mark instead of a text made of the
// zeros that the bounded view returns past its end.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/byte_view.hpp"
#include "core/decode.hpp"
#include "core/text_buf.hpp"

namespace rova {

// Written where a frame or a message ends before the fields its text needs.
inline constexpr char short_data_mark[] = "...";

// True when the captured message data holds byte `last`; otherwise writes the
// short-data mark and gives false.
inline bool have_bytes(const decode_ctx& ctx, std::size_t last, text_buf& out) {
    if (ctx.msg.has(last)) return true;
    out.put(short_data_mark);
    return false;
}

// The byte as a character when it is printable, else '.', so that a control
// byte can neither break the line nor end the text.
inline char printable_char(std::uint8_t b) { return b >= 0x20 && b <= 0x7e ? static_cast<char>(b) : '.'; }

// Appends the NUL-terminated text that starts at byte `at` of data. A text
// that reaches the end of the captured bytes without its terminator shows
// what is there followed by the short-data mark.
void put_text_field(text_buf& out, byte_view data, std::size_t at);

}  // namespace rova
