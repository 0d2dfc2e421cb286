// The digits of the hand-made number formats: the digit tables and the
// writers of a number's digits, which the text buffer's number formats and
// the hexadecimal byte writer share.
#pragma once

#include <array>
#include <bit>
#include <cstring>
#include <iterator>
#include <limits>

namespace rova {

// The digits of the lower-case hexadecimal formats.
inline constexpr char hex_digits[] = "0123456789abcdef";

// The two digits of every value below Base * Base, in order: "00" to "99"
// (decimal pairs), "00" to "ff" (a byte in hexadecimal).
template <unsigned Base>
constexpr std::array<char, 2 * Base * Base> digit_pairs() {
    std::array<char, 2 * Base * Base> t{};
    for (unsigned v = 0; v < Base * Base; ++v) {
        t[2 * v] = hex_digits[v / Base];
        t[2 * v + 1] = hex_digits[v % Base];
    }
    return t;
}
inline constexpr std::array<char, 200> decimal_pairs = digit_pairs<10>();
inline constexpr std::array<char, 512> byte_pairs = digit_pairs<16>();

// Every byte in hexadecimal followed by a blank, in four characters ("00  "
// to "ff  "): the writer of a run of bytes copies four characters a byte and
// moves on three, so the next byte's digits fall over the fourth.
inline constexpr auto byte_blanks = [] {
    std::array<char, 4 * 256> t{};
    for (unsigned v = 0; v < 256; ++v) {
        t[4 * v] = hex_digits[v / 16];
        t[4 * v + 1] = hex_digits[v % 16];
        t[4 * v + 2] = ' ';
        t[4 * v + 3] = ' ';
    }
    return t;
}();

// 10^0 to 10^19, the powers of ten that an unsigned long holds.
inline constexpr auto powers_of_ten = [] {
    std::array<unsigned long, std::numeric_limits<unsigned long>::digits10 + 1> t{};
    unsigned long p = 1;
    for (unsigned long& v : t) {
        v = p;
        p *= 10;
    }
    return t;
}();

// The number of decimal digits of v: log10 from the bit width (1233 / 4096
// is just above log10(2)), then one comparison. v | 1 has as many digits as
// v (a power of ten above 1 is even), and 0 gets one.
constexpr int decimal_count(unsigned long v) {
    v |= 1;
    const int guess = (std::bit_width(v) * 1233) >> 12;
    return guess + (v >= powers_of_ten[static_cast<std::size_t>(guess)] ? 1 : 0);
}

// The number of hexadecimal digits of v (one for 0).
constexpr int hex_count(unsigned long v) { return (std::bit_width(v | 1) + 3) / 4; }

// Writes the decimal digits of v backwards, two at a time, ending at end.
inline void decimal_digits(char* end, unsigned long v) {
    while (v >= 100) {
        end -= 2;
        std::memcpy(end, &decimal_pairs[2 * (v % 100)], 2);
        v /= 100;
    }
    if (v >= 10) std::memcpy(end - 2, &decimal_pairs[2 * v], 2);
    else end[-1] = static_cast<char>('0' + v);
}

// Writes the n lowest decimal digits of v backwards (leading zeros
// included), two at a time, ending at end.
inline void decimal_digits_of(char* end, unsigned long v, int n) {
    for (; n >= 2; n -= 2, v /= 100) {
        end -= 2;
        std::memcpy(end, &decimal_pairs[2 * (v % 100)], 2);
    }
    if (n != 0) end[-1] = static_cast<char>('0' + v % 10);
}

// Writes the n lowest hexadecimal digits of v backwards, a byte at a time,
// ending at end.
inline void hex_digits_of(char* end, unsigned long v, int n) {
    for (; n >= 2; n -= 2, v >>= 8) {
        end -= 2;
        std::memcpy(end, &byte_pairs[2 * (v & 0xff)], 2);
    }
    if (n != 0) end[-1] = hex_digits[v & 15];
}

// The fixed-width number writers: each writes its number at p and returns
// the end of it, with room at p for number_room(width) characters and no
// check of its own (text_buf's number formats check the room, the columns of
// a line check it once for all of them). Each equals the printf format named
// beside it, with the width as '*'.

// The most characters a number of an unsigned long takes without padding:
// a sign and 20 decimal digits.
inline constexpr int number_chars = 21;
// The padding of the widths the programs use is one run of pad_run pads,
// written whole; the number's characters fall over the rest.
inline constexpr int pad_run = 16;
constexpr std::size_t number_room(int width) {
    return static_cast<std::size_t>(width > pad_run ? width + number_chars : pad_run + number_chars);
}

// A number of n digits, which digits(end) writes backwards ending at end,
// after a minus sign when minus, padded on the left with pad to width
// characters in all (a sign goes only with a blank pad).
template <class Digits>
inline char* write_number(char* p, int n, int width, char pad, bool minus, Digits digits) {
    const int body = n + (minus ? 1 : 0);
    const int fill = width > body ? width - body : 0;
    if (fill <= pad_run) std::memset(p, pad, pad_run);
    else std::memset(p, pad, static_cast<std::size_t>(fill));
    p += fill;
    if (minus) *p++ = '-';
    digits(p + n);
    return p + n;
}

inline char* write_dec_width(char* p, long v, int width) {  // "%*ld", blank padded
    const unsigned long mag = v < 0 ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
    return write_number(p, decimal_count(mag), width, ' ', v < 0, [mag](char* end) { decimal_digits(end, mag); });
}
// A zero-padded value that the width holds is its width digits, zeros
// included, without counting its digits or writing a padding.
inline char* write_udec_zero(char* p, unsigned long v, int width) {  // "%0*lu"
    if (width > 0 && width < std::ssize(powers_of_ten) && v < powers_of_ten[static_cast<std::size_t>(width)]) {
        decimal_digits_of(p + width, v, width);
        return p + width;
    }
    return write_number(p, decimal_count(v), width, '0', false, [v](char* end) { decimal_digits(end, v); });
}
inline char* write_hex(char* p, unsigned long v, int width, char pad) {  // "%*lx" (pad ' ') or "%0*lx" (pad '0')
    if (pad == '0' && width > 0 && width < 16 && (v >> (4 * width)) == 0) {
        hex_digits_of(p + width, v, width);
        return p + width;
    }
    const int n = hex_count(v);
    return write_number(p, n, width, pad, false, [v, n](char* end) { hex_digits_of(end, v, n); });
}

}  // namespace rova
