/*
 * Turns arbitrary bytes into the contents of JSON strings and does the out-of-line part of
 * building a JSON line. escape() reserves room for the worst case and lets escape_at() write there
 * through a bare pointer, so escape_at() itself checks no room. The field writers work alike: ask
 * for room, write, then set the end of the text. begin() must come first and end() last, since
 * end() relies on the brace and the trailing comma left before it.
 */
#include "export/json.hpp"

#include <array>
#include <cstdio>

#include "core/format.hpp"

namespace rova::json {

namespace {

// The six characters of the escape \u00XX of a byte, at p.
char* unicode_escape(char* p, unsigned code) {
    const char e[6] = {'\\', 'u', '0', '0', hex_digits[(code >> 4) & 15], hex_digits[code & 15]};
    std::char_traits<char>::copy(p, e, sizeof e);
    return p + sizeof e;
}

// The length of the valid UTF-8 sequence that starts at s[i], or 0.
std::size_t utf8_length(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned c = b(i);
    std::size_t n;
    unsigned min;
    // 0x80 to 0xbf only continue a sequence, 0xc0 and 0xc1 could start only overlong forms, and
    // from 0xf5 on the code point would be too large, so none of these may lead.
    if (c >= 0xc2 && c <= 0xdf) n = 2, min = 0x80;
    else if (c >= 0xe0 && c <= 0xef) n = 3, min = 0x800;
    else if (c >= 0xf0 && c <= 0xf4) n = 4, min = 0x10000;
    else return 0;
    if (s.size() - i < n) return 0;
    // The mask keeps the lead byte's payload: five bits for n = 2 (0x1f), four for 3, three for 4.
    // So 0xc3 0xa9 gives 0x03 << 6 | 0x29 = 0xe9.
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

void escape(text& out, std::string_view s, bool for_page) {
    char* const start = out.room(escaped_room(s.size()));
    out.commit(static_cast<std::size_t>(escape_at(start, s, for_page) - start));
}

char* escape_at(char* p, std::string_view s, bool for_page) {
    const std::uint8_t plain = for_page ? plain_on_page : plain_in_json;
    std::size_t i = 0;
    while (i < s.size()) {
        // A run of plain characters goes over in one piece.
        const std::size_t run = plain_run(s, i, plain);
        std::char_traits<char>::copy(p, s.data() + i, run - i);
        p += run - i;
        if (run == s.size()) break;
        i = run;
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            if (std::size_t n = utf8_length(s, i); n != 0) {
                std::char_traits<char>::copy(p, s.data() + i, n);
                p += n;
                i += n;
            } else {
                p = unicode_escape(p, c);
                ++i;
            }
            continue;
        }
        const char* two = nullptr;
        switch (c) {
        case '"': two = "\\\""; break;
        case '\\': two = "\\\\"; break;
        case '\n': two = "\\n"; break;
        case '\t': two = "\\t"; break;
        case '\r': two = "\\r"; break;
        default: p = unicode_escape(p, c);
        }
        if (two != nullptr) *p++ = two[0], *p++ = two[1];
        ++i;
    }
    return p;
}

void escape(std::string& out, std::string_view s, bool for_page) {
    text t;
    escape(t, s, for_page);
    out.append(t.view());
}

void text::grow(std::size_t n) {
    const std::size_t len = static_cast<std::size_t>(end_ - buf_.get());
    // Doubling starts from the present room, which is never zero. With 4000 of 4096 characters
    // used and n = 10000, 8192 is still too small and 16384 is taken.
    std::size_t cap = static_cast<std::size_t>(limit_ - buf_.get());
    while (cap - len < n) cap *= 2;
    std::unique_ptr<char[]> bigger(new char[cap]);
    std::char_traits<char>::copy(bigger.get(), buf_.get(), len);
    buf_ = std::move(bigger);
    end_ = buf_.get() + len;
    limit_ = buf_.get() + cap;
}

void object_line::begin() {
    text_.clear();
    text_.push_back('{');
}

void object_line::real(std::string_view k, double value, int decimals) {
    key(k);
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    if (n > 0) text_.append(buf, static_cast<std::size_t>(n));
    text_.push_back(',');
}

void object_line::hex(std::string_view k, byte_view bytes) {
    char* p = field(k, 2 * bytes.size() + 3);
    *p++ = '"';
    for (std::size_t i = 0; i < bytes.size(); ++i, p += 2) std::memcpy(p, &byte_pairs[2 * bytes.u8(i)], 2);
    *p++ = '"';
    *p++ = ',';
    text_.end_at(p);
}

void object_line::end() {
    char* p = text_.room(2);
    // The character before p exists because begin() wrote '{'. An object without fields has no
    // comma to drop and ends as {}.
    if (p[-1] == ',') --p;
    *p++ = '}';
    *p++ = '\n';
    text_.end_at(p);
}

}  // namespace rova::json
