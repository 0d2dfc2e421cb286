// Formatting helpers shared by the decoders: bounded text copies, byte copies
// and the lower-case hexadecimal byte writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/byte_view.hpp"
#include "core/digits.hpp"
#include "core/text_buf.hpp"

namespace rova {

// Appends src, at most max - 1 characters. Returns the number of bytes the
// copy takes including its terminator (max when src was cut); 0 for no src.
std::uint16_t copy_text(text_buf& out, const char* src, std::uint16_t max);

// Appends the text at the start of src up to its first character outside
// 0x20..0x7e, at most max - 1 characters, never beyond the end of src.
// Returns the number of bytes the copy takes including its terminator.
std::uint16_t copy_printable(text_buf& out, byte_view src, std::uint16_t max);

// The one writer of hexadecimal bytes: appends lead, then the first n bytes
// of data as "xx " each, whose last blank becomes close, or is dropped when
// close is '\0'. Nothing at all for n = 0. Inline: the per-line paths of both
// programs call it.
inline void hex_bytes(text_buf& out, std::string_view lead, byte_view data, std::size_t n, char close);
inline void hex_bytes(text_buf& out, byte_view data, std::size_t n, char close) { hex_bytes(out, {}, data, n, close); }

// Appends each byte of data as two hexadecimal digits, each pair after sep
// (none by default): the texts of bytes that the exporters build.
void append_hex(std::string& out, byte_view data, std::string_view sep = {});

// hex_bytes when the text has less room than it needs: what fits.
void hex_bytes_cut(text_buf& out, std::string_view lead, byte_view data, std::size_t n, char close);

inline void hex_bytes(text_buf& out, std::string_view lead, byte_view data, std::size_t n, char close) {
    if (n == 0) return;
    // One character beyond the text, which the last byte's copy of four
    // characters overwrites.
    char* const start = out.room_for(lead.size() + 3 * n + 1);
    if (start == nullptr) {
        hex_bytes_cut(out, lead, data, n, close);
        return;
    }
    char* p = start;
    for (char c : lead) *p++ = c;
    // The bytes the view holds, then zeros for any beyond it (as its reads give).
    const std::size_t held = n < data.size() ? n : data.size();
#pragma GCC unroll 4
    for (const std::uint8_t *b = data.data(), *end = b + held; b != end; ++b) {
        std::memcpy(p, &byte_blanks[4 * std::size_t{*b}], 4);
        p += 3;
    }
    for (std::size_t i = held; i < n; ++i) {
        p[0] = '0';
        p[1] = '0';
        p[2] = ' ';
        p += 3;
    }
    // The last blank becomes close, or goes.
    if (close != '\0') p[-1] = close;
    else --p;
    out.commit(static_cast<std::size_t>(p - start));
}

// Appends the first n bytes of src as characters.
void copy_bytes(text_buf& out, byte_view src, std::size_t n);

}  // namespace rova
