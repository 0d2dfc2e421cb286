#include "export/json.hpp"

#include <charconv>
#include <cstdio>

#include "core/format.hpp"

namespace rova::json {

namespace {

template <class Out>
void unicode_escape(Out& out, unsigned code) {
    const char e[6] = {'\\', 'u', '0', '0', hex_digits[(code >> 4) & 15], hex_digits[code & 15]};
    out.append(e, sizeof e);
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

// Characters that go into a JSON string as they are: printable ASCII but the
// quote and the backslash (and, on a page, the markup characters).
constexpr bool plain(unsigned char c, bool for_page) {
    return c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && !(for_page && (c == '<' || c == '>' || c == '&'));
}

template <class Out>
void escape_to(Out& out, std::string_view s, bool for_page) {
    std::size_t i = 0;
    while (i < s.size()) {
        // A run of plain characters goes over in one piece.
        std::size_t run = i;
        while (run < s.size() && plain(static_cast<unsigned char>(s[run]), for_page)) ++run;
        out.append(s.data() + i, run - i);
        if (run == s.size()) return;
        i = run;
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            if (std::size_t n = utf8_length(s, i); n != 0) {
                out.append(s.data() + i, n);
                i += n;
            } else {
                unicode_escape(out, c);
                ++i;
            }
            continue;
        }
        switch (c) {
        case '"': out.append("\\\"", 2); break;
        case '\\': out.append("\\\\", 2); break;
        case '\n': out.append("\\n", 2); break;
        case '\t': out.append("\\t", 2); break;
        case '\r': out.append("\\r", 2); break;
        default: unicode_escape(out, c);
        }
        ++i;
    }
}

}  // namespace

void escape(text& out, std::string_view s, bool for_page) { escape_to(out, s, for_page); }
void escape(std::string& out, std::string_view s, bool for_page) { escape_to(out, s, for_page); }

void text::grow(std::size_t n) {
    std::size_t cap = cap_;
    while (cap - len_ < n) cap *= 2;
    std::unique_ptr<char[]> bigger(new char[cap]);
    std::char_traits<char>::copy(bigger.get(), buf_.get(), len_);
    buf_ = std::move(bigger);
    cap_ = cap;
}

void object_line::begin() {
    text_.clear();
    text_.push_back('{');
    first_ = true;
}

void object_line::real(std::string_view k, double value, int decimals) {
    key(k);
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    if (n > 0) text_.append(buf, static_cast<std::size_t>(n));
}

void object_line::hex(std::string_view k, byte_view bytes) {
    key(k);
    char* p = text_.room(2 * bytes.size() + 2);
    *p++ = '"';
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t b = bytes.u8(i);
        *p++ = hex_digits[b >> 4];
        *p++ = hex_digits[b & 15];
    }
    *p = '"';
    text_.commit(2 * bytes.size() + 2);
}

void object_line::open(std::string_view k) {
    key(k);
    text_.push_back('{');
    first_ = true;
}

void object_line::close() {
    text_.push_back('}');
    first_ = false;
}

void object_line::open_list(std::string_view k) {
    key(k);
    text_.push_back('[');
    first_ = true;
}

void object_line::close_list() {
    text_.push_back(']');
    first_ = false;
}

void object_line::open_item() {
    if (!first_) text_.push_back(',');
    text_.push_back('{');
    first_ = true;
}

void object_line::end() { text_.append("}\n", 2); }

}  // namespace rova::json
