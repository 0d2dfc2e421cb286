#include "core/writer.hpp"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace rova {

namespace {
constexpr std::size_t writer_capacity = 1 << 16;
// A string or nothing behind the writer: its buffer only gathers small
// pieces, so a text of one line costs no large buffer.
constexpr std::size_t small_capacity = 1 << 10;
}  // namespace

void end_on_output_failure(const char* program, int error_number) {
    if (error_number != EPIPE)
        std::fprintf(stderr, "%s: cannot write the output: %s\n", program, std::strerror(error_number));
    // Nothing else is flushed or run on the way out: the output is lost anyway.
    std::_Exit(exit_output_failed);
}

// The stream is made unbuffered: the writer buffers the output itself, and
// a stdio buffer as well would split each of its buffers into several writes.
writer::writer(std::FILE* stream, write_failure_handler on_failure)
    : stream_(stream), on_failure_(on_failure), buf_(new char[writer_capacity]), cap_(writer_capacity) {
    std::setvbuf(stream, nullptr, _IONBF, 0);
}
writer::writer(std::string* sink) : sink_(sink), buf_(new char[small_capacity]), cap_(small_capacity) {}
writer::writer() : buf_(new char[small_capacity]), cap_(small_capacity) {}
writer::~writer() { flush(); }

// Passes the stream's own buffer by, so that a failure shows at once, here,
// and not at some later write or at the exit of the process.
void writer::write_through(const char* data, std::size_t size) {
    if (sink_) {
        sink_->append(data, size);
    } else if (stream_) {
        if (std::fwrite(data, 1, size, stream_) != size || std::fflush(stream_) != 0) failed();
    }
}

void writer::failed() {
    const int error_number = errno;
    stream_ = nullptr;  // what follows has nowhere to go
    if (on_failure_) on_failure_(error_number);
}

void writer::drain() {
    if (len_ == 0) return;
    write_through(buf_.get(), len_);
    len_ = 0;
}

void writer::flush() { drain(); }

void writer::close() {
    drain();
    if (stream_ && std::fclose(stream_) != 0) failed();
    stream_ = nullptr;
}

void writer::discard() {
    len_ = 0;
    stream_ = nullptr;
    sink_ = nullptr;
}

void writer::put(std::string_view s) {
    if (s.size() > cap_ - len_) {
        drain();
        if (s.size() > cap_) {
            write_through(s.data(), s.size());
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
