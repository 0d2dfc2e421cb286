// JSON Lines output: one object per line, built in a reused buffer. Strings
// are escaped so that every line is valid JSON whatever bytes a dump holds:
// quotes, backslashes and control bytes get their escapes, valid UTF-8
// passes through, and every byte that is not part of a valid UTF-8 sequence
// is written as the code point of the same number (\u00fa for the byte 0xfa).
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "core/byte_view.hpp"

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
class text {
public:
    text() : buf_(new char[cap_]) {}

    void clear() { len_ = 0; }
    std::string_view view() const { return {buf_.get(), len_}; }
    // Room for n more characters; the caller writes them and commits.
    char* room(std::size_t n) {
        if (cap_ - len_ < n) grow(n);
        return buf_.get() + len_;
    }
    void commit(std::size_t n) { len_ += n; }
    void append(const char* s, std::size_t n) {
        if (n == 0) return;  // s may be the null data of an empty view
        std::memcpy(room(n), s, n);
        len_ += n;
    }
    void push_back(char c) { *room(1) = c, ++len_; }

private:
    void grow(std::size_t n);

    std::size_t cap_ = 4096;
    std::size_t len_ = 0;
    std::unique_ptr<char[]> buf_;
};

// Appends s to out as the contents of a JSON string (without the quotes).
// For a page, '<', '>' and '&' are escaped too, so that no text can end the
// script element that holds the data.
void escape(text& out, std::string_view s, bool for_page = false);
void escape(std::string& out, std::string_view s, bool for_page = false);

// The writers are inline, so that each key, a literal, is copied as the
// constant it is.
class object_line {
public:
    explicit object_line(bool for_page = false) : for_page_(for_page) {}

    // Starts a new object (the previous line's text is dropped).
    void begin();
    // The key of every field is a name of this program, written as it is.
    void str(std::string_view key, std::string_view value) {
        this->key(key);
        text_.push_back('"');
        // Most texts are short names of plain characters, which go over as
        // they are.
        std::size_t plain = 0;
        while (plain < value.size() && plain < 32 && is_plain(value[plain])) ++plain;
        if (plain == value.size()) text_.append(value.data(), value.size());
        else escape(text_, value, for_page_);
        text_.push_back('"');
    }
    // A text of many plain characters (a sentence of this program's): they
    // go over as they are, up to the first that needs an escape.
    void long_str(std::string_view key, std::string_view value) {
        this->key(key);
        text_.push_back('"');
        std::size_t plain = 0;
        while (plain < value.size() && is_plain(value[plain])) ++plain;
        text_.append(value.data(), plain);
        if (plain < value.size()) escape(text_, value.substr(plain), for_page_);
        text_.push_back('"');
    }
    void num(std::string_view key, std::int64_t value) {
        this->key(key);
        char* p = text_.room(24);
        text_.commit(static_cast<std::size_t>(std::to_chars(p, p + 24, value).ptr - p));
    }
    void real(std::string_view key, double value, int decimals);
    void boolean(std::string_view key, bool value) {
        this->key(key);
        if (value) text_.append("true", 4);
        else text_.append("false", 5);
    }
    void null(std::string_view key) {
        this->key(key);
        text_.append("null", 4);
    }
    // The bytes as lower-case hexadecimal digits, two per byte.
    void hex(std::string_view key, byte_view bytes);
    // An object (or a list) as the value of key, whose fields (or items)
    // follow until close() (close_list()).
    void open(std::string_view key);
    void close();
    void open_list(std::string_view key);
    void close_list();
    // An object as the next item of the open list, until close().
    void open_item();
    // A number as the next item of the open list.
    void num_item(std::int64_t value) {
        item();
        char* p = text_.room(24);
        text_.commit(static_cast<std::size_t>(std::to_chars(p, p + 24, value).ptr - p));
    }
    // A string as the next item of the open list.
    void str_item(std::string_view value) {
        item();
        text_.push_back('"');
        escape(text_, value, for_page_);
        text_.push_back('"');
    }
    // Ends the object and the line; the text is then in line().
    void end();

    std::string_view line() const { return text_.view(); }

private:
    void item() {
        if (!first_) text_.push_back(',');
        first_ = false;
    }
    // A character that no string escapes.
    static bool is_plain(char c) { return (plain_chars[static_cast<unsigned char>(c)] & plain_on_page) != 0; }
    void key(std::string_view k) {
        char* const start = text_.room(k.size() + 4);
        char* p = start;
        if (!first_) *p++ = ',';
        first_ = false;
        *p++ = '"';
        std::memcpy(p, k.data(), k.size());
        p += k.size();
        *p++ = '"';
        *p++ = ':';
        text_.commit(static_cast<std::size_t>(p - start));
    }

    text text_;
    bool first_ = true;
    bool for_page_;
};

}  // namespace rova::json
