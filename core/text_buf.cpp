#include "core/text_buf.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace rova {

text_buf::text_buf(std::size_t capacity)
    : buf_(new char[capacity < 1 ? 1 : capacity]), cap_(capacity < 1 ? 1 : capacity) {}

void text_buf::truncate(std::size_t n) {
    if (n < len_) len_ = n;
}

void text_buf::put_cut(std::string_view s) {
    const std::size_t n = cap_ - 1 - len_;
    if (n != 0) std::memcpy(buf_.get() + len_, s.data(), n);
    len_ += n;
    overflow_ = true;
}

void text_buf::printf(const char* fmt, ...) {
    std::size_t room = cap_ - len_;
    va_list ap;
    va_start(ap, fmt);
    int n = std::vsnprintf(buf_.get() + len_, room, fmt, ap);
    va_end(ap);
    if (n < 0) return;
    if (static_cast<std::size_t>(n) >= room) {
        overflow_ = true;
        len_ = cap_ - 1;
    } else {
        len_ += static_cast<std::size_t>(n);
    }
}

}  // namespace rova
