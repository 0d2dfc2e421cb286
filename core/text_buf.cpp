#include "core/text_buf.hpp"

#include "core/format.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace rova {

text_buf::text_buf(std::size_t capacity)
    : buf_(new char[capacity < 1 ? 1 : capacity]), cap_(capacity < 1 ? 1 : capacity) {
    buf_[0] = '\0';
}

void text_buf::truncate(std::size_t n) {
    if (n < len_) {
        len_ = n;
        buf_[len_] = '\0';
    }
}

void text_buf::printf(const char* fmt, ...) {
    std::size_t room = cap_ - len_;
    va_list ap;
    va_start(ap, fmt);
    int n = std::vsnprintf(buf_.get() + len_, room, fmt, ap);
    va_end(ap);
    if (n < 0) {
        buf_[len_] = '\0';
        return;
    }
    if (static_cast<std::size_t>(n) >= room) {
        overflow_ = true;
        len_ = cap_ - 1;
    } else {
        len_ += static_cast<std::size_t>(n);
    }
}

namespace {
// Writes the digits of v in Base backwards into the end of a buffer and
// returns the number of digits (a constant base divides by multiplication).
template <unsigned Base>
int digits(unsigned long v, char* end) {
    int n = 0;
    do {
        *--end = hex_digits[v % Base];
        v /= Base;
        ++n;
    } while (v != 0);
    return n;
}
}  // namespace

// Appends the n characters before end, after a sign when sign is not NUL,
// padded on the left with pad to width characters in all (a '0' pad goes
// after the sign, a blank before it, as printf pads).
void text_buf::put_number(const char* end, int n, int width, char pad, char sign) {
    const int body = n + (sign != '\0' ? 1 : 0);
    const int fill = width > body ? width - body : 0;
    char* p = room_for(static_cast<std::size_t>(fill + body));
    if (p == nullptr) {  // what fits, a character at a time
        if (sign != '\0' && pad == '0') put(sign);
        for (int i = 0; i < fill; ++i) put(pad);
        if (sign != '\0' && pad != '0') put(sign);
        for (int i = n; i > 0; --i) put(end[-i]);
        return;
    }
    char* const start = p;
    if (sign != '\0' && pad == '0') *p++ = sign;
    for (int i = 0; i < fill; ++i) *p++ = pad;
    if (sign != '\0' && pad != '0') *p++ = sign;
    for (int i = n; i > 0; --i) *p++ = end[-i];
    commit(static_cast<std::size_t>(p - start));
}

void text_buf::dec(long v) { dec_width(v, 0); }

void text_buf::dec_width(long v, int width) {
    char tmp[24];
    char* end = tmp + sizeof tmp;
    const unsigned long mag = v < 0 ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
    put_number(end, digits<10>(mag, end), width, ' ', v < 0 ? '-' : '\0');
}

void text_buf::udec(unsigned long v) { udec_zero(v, 0); }

void text_buf::udec_zero(unsigned long v, int width) {
    char tmp[24];
    char* end = tmp + sizeof tmp;
    put_number(end, digits<10>(v, end), width, '0', '\0');
}

void text_buf::hex(unsigned long v, int width, char pad) {
    char tmp[24];
    char* end = tmp + sizeof tmp;
    put_number(end, digits<16>(v, end), width, pad, '\0');
}

void text_buf::overwrite(std::size_t pos, std::string_view s) {
    for (std::size_t i = 0; i < s.size() && pos + i < len_; ++i) buf_[pos + i] = s[i];
}

}  // namespace rova
