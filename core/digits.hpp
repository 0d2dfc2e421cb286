// The digits of the hand-made number formats: the digit tables and the
// writers of a number's digits, which the text buffer's number formats and
// the hexadecimal byte writer share.
#pragma once

#include <array>
#include <bit>
#include <cstring>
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

// Writes the n lowest hexadecimal digits of v backwards, a byte at a time,
// ending at end.
inline void hex_digits_of(char* end, unsigned long v, int n) {
    for (; n >= 2; n -= 2, v >>= 8) {
        end -= 2;
        std::memcpy(end, &byte_pairs[2 * (v & 0xff)], 2);
    }
    if (n != 0) end[-1] = hex_digits[v & 15];
}

}  // namespace rova
