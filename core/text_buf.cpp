#include "core/text_buf.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace rova {

text_buf::text_buf(std::size_t capacity)
    : buf_(new char[capacity < 1 ? 1 : capacity]),
      cap_(capacity < 1 ? 1 : capacity),
      last_(buf_.get() + cap_ - 1),
      end_(buf_.get()) {}

void text_buf::truncate(std::size_t n) {
    if (n < size()) end_ = buf_.get() + n;
}

void text_buf::put_cut(std::string_view s) {
    const std::size_t n = room();
    if (n != 0) std::memcpy(end_, s.data(), n);
    end_ += n;
    overflow_ = true;
}

void text_buf::printf(const char* fmt, ...) {
    const std::size_t room = this->room() + 1;
    va_list ap;
    va_start(ap, fmt);
    int n = std::vsnprintf(end_, room, fmt, ap);
    va_end(ap);
    if (n < 0) return;
    if (static_cast<std::size_t>(n) >= room) {
        overflow_ = true;
        end_ = last_;
    } else {
        end_ += n;
    }
}

}  // namespace rova
