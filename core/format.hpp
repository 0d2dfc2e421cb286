// Formatting helpers shared by the decoders: bounded text copies, byte copies
// and the lower-case hexadecimal byte writer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/byte_view.hpp"
#include "core/text_buf.hpp"

namespace rova {

// The digits of the lower-case hexadecimal formats.
inline constexpr char hex_digits[] = "0123456789abcdef";

// Appends src, at most max - 1 characters. Returns the number of bytes the
// copy takes including its terminator (max when src was cut); 0 for no src.
std::uint16_t copy_text(text_buf& out, const char* src, std::uint16_t max);

// Appends the text at the start of src up to its first character outside
// 0x20..0x7e, at most max - 1 characters, never beyond the end of src.
// Returns the number of bytes the copy takes including its terminator.
std::uint16_t copy_printable(text_buf& out, byte_view src, std::uint16_t max);

// Appends the first n bytes of data as "xx " each; the last blank becomes
// close, or is dropped when close is '\0'. Nothing for n = 0. The one
// writer of hexadecimal bytes: " xx" each is a blank followed by this.
void hex_bytes(text_buf& out, byte_view data, std::size_t n, char close);

// Appends the first n bytes of src as characters.
void copy_bytes(text_buf& out, byte_view src, std::size_t n);

}  // namespace rova
