// JSON Lines output: one object per line, built in a reused buffer. Strings
// are escaped so that every line is valid JSON whatever bytes a dump holds:
// quotes, backslashes and control bytes get their escapes, valid UTF-8
// passes through, and every byte that is not part of a valid UTF-8 sequence
// is written as the code point of the same number (\u00fa for the byte 0xfa).
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/byte_view.hpp"
#include "core/digits.hpp"

namespace rova::json {

// Characters that go into a JSON string as they are: printable ASCII but the
// quote and the backslash (and, on a page, the markup characters).
inline constexpr std::uint8_t plain_in_json = 1, plain_on_page = 2;
inline constexpr auto plain_chars = [] {
    std::array<std::uint8_t, 256> k{};
    for (unsigned c = 0x20; c < 0x7f; ++c) k[c] = plain_in_json | plain_on_page;
    k['"'] = k['\\'] = 0;
    k['<'] = k['>'] = k['&'] = plain_in_json;
    return k;
}();

// A growing character buffer for the hot path: appends check the room once.
// It keeps the end of its text and of its room as pointers, so that a check
// and a commit each touch no more than they must.
class text {
public:
    text() : buf_(new char[initial_room]), end_(buf_.get()), limit_(buf_.get() + initial_room) {}

    void clear() { end_ = buf_.get(); }
    std::string_view view() const { return {buf_.get(), static_cast<std::size_t>(end_ - buf_.get())}; }
    // Room for n more characters; the caller writes them and commits.
    char* room(std::size_t n) {
        if (static_cast<std::size_t>(limit_ - end_) < n) grow(n);
        return end_;
    }
    void commit(std::size_t n) { end_ += n; }
    // Ends the text at p, a pointer into the room last asked for.
    void end_at(char* p) { end_ = p; }
    void append(const char* s, std::size_t n) {
        if (n == 0) return;  // s may be the null data of an empty view
        std::memcpy(room(n), s, n);
        end_ += n;
    }
    void push_back(char c) { *room(1) = c, ++end_; }

private:
    static constexpr std::size_t initial_room = 4096;
    void grow(std::size_t n);

    std::unique_ptr<char[]> buf_;
    char* end_;
    char* limit_;
};

using bytes16 = unsigned char __attribute__((vector_size(16)));
using bytes8 = unsigned char __attribute__((vector_size(8)));
// The place of the first of the N characters at p (8 or 16) that a string
// escapes (those the markup flag adds, for a page, too), the first skip of
// them left out; N when there is none. Each escaped character's lane of the
// comparisons is all ones, and the lowest lane is the first character.
template <std::size_t N>
inline std::size_t first_escaped(const char* p, std::size_t skip, bool page) {
    using bytes = std::conditional_t<N == 16, bytes16, bytes8>;
    bytes b;
    std::memcpy(&b, p, N);
    auto escaped = (b < 0x20) | (b > 0x7e) | (b == '"') | (b == '\\');
    if (page) escaped |= (b == '<') | (b == '>') | (b == '&');
    std::uint64_t lanes[N / 8];
    std::memcpy(lanes, &escaped, N);
    for (std::size_t k = 0; k < N / 8; ++k) {
        const std::size_t left = skip > 8 * k ? skip - 8 * k : 0;
        if (left < 8 && (lanes[k] & ~std::uint64_t{0} << 8 * left) != 0)
            return 8 * k + static_cast<std::size_t>(std::countr_zero(lanes[k] & ~std::uint64_t{0} << 8 * left)) / 8;
    }
    return N;
}

// The end of the run of characters of s from i that the flag of
// plain_chars marks. The text is read sixteen characters at a time, then
// eight; the rest of a text of eight or more is read as its last eight or
// sixteen, those already read left out; a shorter one character by
// character.
inline std::size_t plain_run(std::string_view s, std::size_t i, std::uint8_t flag) {
    const std::size_t n = s.size();
    if constexpr (std::endian::native == std::endian::little) {
        const bool page = flag == plain_on_page;
        const char* const d = s.data();
        for (; n - i >= 16; i += 16)
            if (const std::size_t e = first_escaped<16>(d + i, 0, page); e != 16) return i + e;
        if (i == n) return n;
        if (n >= 16) return n - 16 + first_escaped<16>(d + n - 16, i - (n - 16), page);
        if (n - i >= 8) {
            if (const std::size_t e = first_escaped<8>(d + i, 0, page); e != 8) return i + e;
            i += 8;
            if (i == n) return n;
        }
        if (n >= 8) return n - 8 + first_escaped<8>(d + n - 8, i - (n - 8), page);
    }
    while (i < n && (plain_chars[static_cast<unsigned char>(s[i])] & flag) != 0) ++i;
    return i;
}

// Appends s to out as the contents of a JSON string (without the quotes).
// For a page, '<', '>' and '&' are escaped too, so that no text can end the
// script element that holds the data.
void escape(text& out, std::string_view s, bool for_page = false);
void escape(std::string& out, std::string_view s, bool for_page = false);
// The same written at p, which has room for escaped_room(s.size())
// characters (six for a byte that is no UTF-8: \u00XX); gives the end of
// what it wrote.
char* escape_at(char* p, std::string_view s, bool for_page);
constexpr std::size_t escaped_room(std::size_t n) { return 6 * n; }

// The writers are inline, so that each key, a literal, is copied as the
// constant it is. Each field checks the room once for its key and its value,
// and ends with a comma: the bracket that closes the object or the list
// takes the place of the last one.
class object_line {
public:
    explicit object_line(bool for_page = false) : for_page_(for_page) {}

    // Starts a new object (the previous line's text is dropped).
    void begin();
    // The key of every field is a name of this program, written as it is.
    // Most texts are names of plain characters, which go over as they are;
    // from the first character that needs an escape the rest is escaped.
    // (Inlined always, so that each key is copied as the constant it is.)
    [[gnu::always_inline]] void str(std::string_view key, std::string_view value) {
        const std::size_t plain = plain_prefix(value);
        if (plain == value.size()) {
            char* p = field(key, value.size() + 3);
            *p++ = '"';
            std::char_traits<char>::copy(p, value.data(), value.size());
            p += value.size();
            *p++ = '"';
            *p++ = ',';
            text_.end_at(p);
            return;
        }
        char* p = field(key, plain + 1);
        *p++ = '"';
        std::char_traits<char>::copy(p, value.data(), plain);
        text_.end_at(p + plain);
        escape(text_, value.substr(plain), for_page_);
        text_.append("\",", 2);
    }
    // A text of many plain characters (a sentence of this program's).
    void long_str(std::string_view key, std::string_view value) { str(key, value); }
    void num(std::string_view key, std::int64_t value) {
        char* p = number(field(key, number_chars), value);
        *p++ = ',';
        text_.end_at(p);
    }
    void real(std::string_view key, double value, int decimals);
    // A time of ms milliseconds in seconds with three decimals, as
    // real(key, ms / 1000.0, 3) writes it.
    void seconds(std::string_view key, std::uint64_t ms) {
        char* p = field(key, number_chars + 4);
        const unsigned long whole = ms / 1000;
        const int n = decimal_count(whole);
        decimal_digits(p + n, whole);
        p += n;
        *p++ = '.';
        decimal_digits_of(p + 3, ms % 1000, 3);
        p += 3;
        *p++ = ',';
        text_.end_at(p);
    }
    void boolean(std::string_view key, bool value) {
        char* p = field(key, 6);
        if (value) std::memcpy(p, "true,", 5), p += 5;
        else std::memcpy(p, "false,", 6), p += 6;
        text_.end_at(p);
    }
    void null(std::string_view key) {
        char* p = field(key, 5);
        std::memcpy(p, "null,", 5);
        text_.end_at(p + 5);
    }
    // The bytes as lower-case hexadecimal digits, two per byte.
    void hex(std::string_view key, byte_view bytes);
    // An object (or a list) as the value of key, whose fields (or items)
    // follow until close() (close_list()).
    void open(std::string_view key) { opening(key, '{'); }
    void close() { closing('}'); }
    void open_list(std::string_view key) { opening(key, '['); }
    void close_list() { closing(']'); }
    // An object as the next item of the open list, until close().
    void open_item() { text_.push_back('{'); }
    // A number as the next item of the open list.
    void num_item(std::int64_t value) {
        char* p = number(text_.room(number_chars), value);
        *p++ = ',';
        text_.end_at(p);
    }
    // A string as the next item of the open list.
    void str_item(std::string_view value) {
        text_.push_back('"');
        escape(text_, value, for_page_);
        text_.append("\",", 2);
    }
    // Ends the object and the line; the text is then in line().
    void end();

    std::string_view line() const { return text_.view(); }

private:
    // A sign and 19 digits at most, and the comma.
    static constexpr std::size_t number_chars = 21;
    static char* number(char* p, std::int64_t v) {
        if (v < 0) *p++ = '-';
        const unsigned long mag = v < 0 ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
        // Most counts and codes: one or two digits, not counted.
        if (mag < 10) {
            *p = static_cast<char>('0' + mag);
            return p + 1;
        }
        if (mag < 100) {
            std::memcpy(p, &decimal_pairs[2 * mag], 2);
            return p + 2;
        }
        const int n = decimal_count(mag);
        decimal_digits(p + n, mag);
        return p + n;
    }
    // The characters that no string escapes, from the first of s.
    static std::size_t plain_prefix(std::string_view s) { return plain_run(s, 0, plain_on_page); }
    // Writes the key of a field with room for n characters of its value,
    // which go at the pointer it returns.
    char* field(std::string_view k, std::size_t n) {
        char* p = text_.room(k.size() + 3 + n);
        *p++ = '"';
        std::memcpy(p, k.data(), k.size());
        p += k.size();
        *p++ = '"';
        *p++ = ':';
        return p;
    }
    void key(std::string_view k) { text_.end_at(field(k, 0)); }
    void opening(std::string_view k, char bracket) {
        char* p = field(k, 1);
        *p++ = bracket;
        text_.end_at(p);
    }
    // The bracket over the comma of the last field or item (an empty object
    // or list ends in its opening bracket), then the comma of its own.
    void closing(char bracket) {
        char* p = text_.room(2);
        if (p[-1] == ',') --p;
        *p++ = bracket;
        *p++ = ',';
        text_.end_at(p);
    }

    text text_;
    bool for_page_;
};

}  // namespace rova::json
