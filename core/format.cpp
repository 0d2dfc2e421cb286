#include "core/format.hpp"

#include <cstring>

namespace rova {

std::uint16_t copy_text(text_buf& out, const char* src, std::uint16_t max) {
    if (src == nullptr || max == 0) return 0;
    std::size_t n = std::strlen(src);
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
    while (i + 1 < max && src.has(i)) {
        std::uint8_t c = src.u8(i);
        if (c < 0x20 || c > 0x7e) break;
        out.put(static_cast<char>(c));
        ++i;
    }
    return static_cast<std::uint16_t>(i + 1);
}

void hex_bytes(text_buf& out, byte_view data, std::size_t n, char close) {
    static constexpr char digits[] = "0123456789abcdef";
    // Assembled in chunks, one append each.
    char chunk[3 * 32];
    std::size_t len = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t b = data.u8(i);
        chunk[len++] = digits[b >> 4];
        chunk[len++] = digits[b & 15];
        if (i + 1 < n) chunk[len++] = ' ';
        else if (close != '\0') chunk[len++] = close;
        if (len > sizeof chunk - 3) {
            out.put(std::string_view(chunk, len));
            len = 0;
        }
    }
    out.put(std::string_view(chunk, len));
}

void copy_bytes(text_buf& out, byte_view src, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) out.put(static_cast<char>(src.u8(i)));
}

}  // namespace rova
