#include "config/sources.hpp"

#include <unistd.h>

#include <cerrno>

namespace rova {

std::ptrdiff_t descriptor_source::read(char* to, std::size_t room) {
    for (;;) {
        const ssize_t got = ::read(fd_, to, room);
        if (got >= 0) return got;
        if (errno != EINTR) {
            error_ = errno;
            return -1;
        }
    }
}

std::ptrdiff_t text_mode_source::read(char* to, std::size_t room) {
    for (;;) {
        // A carriage return that ended the last block waits for the next one,
        // which tells whether a line feed follows it.
        std::size_t n = 0;
        if (held_return_) to[n++] = '\r';
        held_return_ = false;
        const std::ptrdiff_t got = raw_.read(to + n, room - n);
        if (got < 0) return -1;
        if (got == 0) return static_cast<std::ptrdiff_t>(n);
        n += static_cast<std::size_t>(got);
        std::size_t kept = 0;
        for (std::size_t i = 0; i < n; ++i)
            if (to[i] != '\r' || i + 1 == n || to[i + 1] != '\n') to[kept++] = to[i];
        if (to[kept - 1] == '\r') {
            held_return_ = true;
            --kept;
        }
        if (kept > 0) return static_cast<std::ptrdiff_t>(kept);
    }
}

}  // namespace rova
