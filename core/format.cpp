/*
 * Appends text and bytes to a text_buf or a string, reading message bytes through the
 * bounds-checked byte_view.
 */
#include "core/format.hpp"

#include <cstring>

namespace rova {

std::uint16_t copy_text(text_buf& out, const char* src, std::uint16_t max) {
    if (src == nullptr || max == 0) return 0;
    std::size_t n = std::strlen(src);
    // One of max is kept for the terminator: with max 5, "hello" is cut to "hell" and "hell" goes
    // whole, and both return 5.
    if (n >= max) {
        out.put(std::string_view(src, max - 1u));
        return max;
    }
    out.put(std::string_view(src, n));
    return static_cast<std::uint16_t>(n + 1);
}

std::uint16_t copy_printable(text_buf& out, byte_view src, std::uint16_t max) {
    if (max == 0) return 0;
    std::size_t i = 0;
    // has is asked before u8, so stopping at the end of src does not mark it truncated.
    while (i + 1 < max && src.has(i)) {
        std::uint8_t c = src.u8(i);
        if (c < 0x20 || c > 0x7e) break;
        out.put(static_cast<char>(c));
        ++i;
    }
    return static_cast<std::uint16_t>(i + 1);
}

void hex_bytes_cut(text_buf& out, std::string_view lead, byte_view data, std::size_t n, char close) {
    out.put(lead);
    for (std::size_t i = 0; i < n; ++i) {
        // Past the end of data u8 gives 0, shown as 00, and sets the mark on this copy of the
        // view.
        const std::uint8_t b = data.u8(i);
        out.put(hex_digits[b >> 4]);
        out.put(hex_digits[b & 15]);
        if (i + 1 < n) out.put(' ');
        else if (close != '\0') out.put(close);
    }
}

void copy_bytes(text_buf& out, byte_view src, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) out.put(static_cast<char>(src.u8(i)));
}

void append_hex(std::string& out, byte_view data, std::string_view sep) {
    out.reserve(out.size() + data.size() * (2 + sep.size()));
    for (std::size_t i = 0; i < data.size(); ++i) {
        out += sep;
        out += hex_digits[data.u8(i) >> 4];
        out += hex_digits[data.u8(i) & 15];
    }
}

}  // namespace rova
