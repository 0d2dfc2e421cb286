#include "export/json.hpp"

#include <cstdio>

namespace rova::json {

namespace {

constexpr char hex_digits[] = "0123456789abcdef";

void unicode_escape(std::string& out, unsigned code) {
    out += "\\u00";
    out += hex_digits[(code >> 4) & 15];
    out += hex_digits[code & 15];
}

// The length of the valid UTF-8 sequence that starts at s[i], or 0.
std::size_t utf8_length(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned c = b(i);
    std::size_t n;
    unsigned min;
    if (c >= 0xc2 && c <= 0xdf) n = 2, min = 0x80;
    else if (c >= 0xe0 && c <= 0xef) n = 3, min = 0x800;
    else if (c >= 0xf0 && c <= 0xf4) n = 4, min = 0x10000;
    else return 0;
    if (s.size() - i < n) return 0;
    unsigned cp = c & (0x7f >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xc0) != 0x80) return 0;
        cp = cp << 6 | (b(i + k) & 0x3f);
    }
    // Overlong forms, surrogates and code points past the last one are not UTF-8.
    if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
    return n;
}

}  // namespace

void escape(std::string& out, std::string_view s, bool for_page) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            case '<':
            case '>':
            case '&':
                if (for_page) unicode_escape(out, c);
                else out += static_cast<char>(c);
                break;
            default:
                if (c < 0x20 || c == 0x7f) unicode_escape(out, c);
                else out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        if (std::size_t n = utf8_length(s, i); n != 0) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            unicode_escape(out, c);
            ++i;
        }
    }
}

void object_line::begin() {
    text_.clear();
    text_ += '{';
    first_ = true;
}

void object_line::key(std::string_view k) {
    if (!first_) text_ += ',';
    first_ = false;
    text_ += '"';
    escape(text_, k, for_page_);
    text_ += "\":";
}

void object_line::str(std::string_view k, std::string_view value) {
    key(k);
    text_ += '"';
    escape(text_, value, for_page_);
    text_ += '"';
}

void object_line::num(std::string_view k, std::int64_t value) {
    key(k);
    text_ += std::to_string(value);
}

void object_line::real(std::string_view k, double value, int decimals) {
    key(k);
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    if (n > 0) text_.append(buf, static_cast<std::size_t>(n));
}

void object_line::boolean(std::string_view k, bool value) {
    key(k);
    text_ += value ? "true" : "false";
}

void object_line::null(std::string_view k) {
    key(k);
    text_ += "null";
}

void object_line::hex(std::string_view k, byte_view bytes) {
    key(k);
    text_ += '"';
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t b = bytes.u8(i);
        text_ += hex_digits[b >> 4];
        text_ += hex_digits[b & 15];
    }
    text_ += '"';
}

void object_line::end() { text_ += "}\n"; }

}  // namespace rova::json
