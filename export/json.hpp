// JSON Lines output: one object per line, built in a reused buffer. Strings
// are escaped so that every line is valid JSON whatever bytes a dump holds:
// quotes, backslashes and control bytes get their escapes, valid UTF-8
// passes through, and every byte that is not part of a valid UTF-8 sequence
// is written as the code point of the same number (\u00fa for the byte 0xfa).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/byte_view.hpp"

namespace rova::json {

// Appends s to out as the contents of a JSON string (without the quotes).
void escape(std::string& out, std::string_view s);

class object_line {
public:
    // Starts a new object (the previous line's text is dropped).
    void begin();
    void str(std::string_view key, std::string_view value);
    void num(std::string_view key, std::int64_t value);
    void real(std::string_view key, double value, int decimals);
    void boolean(std::string_view key, bool value);
    void null(std::string_view key);
    // The bytes as lower-case hexadecimal digits, two per byte.
    void hex(std::string_view key, byte_view bytes);
    // Ends the object and the line; the text is then in line().
    void end();

    std::string_view line() const { return text_; }

private:
    void key(std::string_view k);

    std::string text_;
    bool first_ = true;
};

}  // namespace rova::json
