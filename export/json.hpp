// JSON Lines output: one object per line, built in a reused buffer. Strings
// are escaped so that every line is valid JSON whatever bytes a dump holds:
// quotes, backslashes and control bytes get their escapes, valid UTF-8
// passes through, and every byte that is not part of a valid UTF-8 sequence
// is written as the code point of the same number (\u00fa for the byte 0xfa).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/byte_view.hpp"

namespace rova::json {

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
        std::char_traits<char>::copy(room(n), s, n);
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

class object_line {
public:
    explicit object_line(bool for_page = false) : for_page_(for_page) {}

    // Starts a new object (the previous line's text is dropped).
    void begin();
    // The key of every field is a name of this program, written as it is.
    void str(std::string_view key, std::string_view value);
    void num(std::string_view key, std::int64_t value);
    void real(std::string_view key, double value, int decimals);
    void boolean(std::string_view key, bool value);
    void null(std::string_view key);
    // The bytes as lower-case hexadecimal digits, two per byte.
    void hex(std::string_view key, byte_view bytes);
    // Ends the object and the line; the text is then in line().
    void end();

    std::string_view line() const { return text_.view(); }

private:
    void key(std::string_view k);

    text text_;
    bool first_ = true;
    bool for_page_;
};

}  // namespace rova::json
