#include "core/writer.hpp"

#include <cstdarg>
#include <cstring>
#include <vector>

namespace rova {

namespace {
constexpr std::size_t writer_capacity = 1 << 16;
}

writer::writer(std::FILE* stream) : stream_(stream), buf_(new char[writer_capacity]), cap_(writer_capacity) {}
writer::writer(std::string* sink) : sink_(sink), buf_(new char[writer_capacity]), cap_(writer_capacity) {}
writer::~writer() { flush(); }

void writer::drain() {
    if (len_ == 0) return;
    if (sink_) {
        sink_->append(buf_.get(), len_);
    } else if (stream_) {
        std::fwrite(buf_.get(), 1, len_, stream_);
    }
    len_ = 0;
}

void writer::flush() {
    drain();
    if (stream_) std::fflush(stream_);
}

void writer::put(std::string_view s) {
    if (s.size() > cap_ - len_) {
        drain();
        if (s.size() > cap_) {
            if (sink_) sink_->append(s);
            else if (stream_) std::fwrite(s.data(), 1, s.size(), stream_);
            return;
        }
    }
    std::memcpy(buf_.get() + len_, s.data(), s.size());
    len_ += s.size();
}

void writer::printf(const char* fmt, ...) {
    char small[512];
    va_list ap;
    va_start(ap, fmt);
    va_list again;
    va_copy(again, ap);
    int n = std::vsnprintf(small, sizeof small, fmt, ap);
    va_end(ap);
    if (n >= 0 && static_cast<std::size_t>(n) < sizeof small) {
        put(std::string_view(small, static_cast<std::size_t>(n)));
    } else if (n >= 0) {
        std::vector<char> big(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(big.data(), big.size(), fmt, again);
        put(std::string_view(big.data(), static_cast<std::size_t>(n)));
    }
    va_end(again);
}

}  // namespace rova
