#include "core/program_start.hpp"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace rova {

namespace {

struct standard_descriptor {
    int fd;
    int placeholder_mode;  // how /dev/null is opened in its place when it is closed
};
// clang-format off
constexpr standard_descriptor standard_descriptors[] = {
    {STDIN_FILENO, O_WRONLY},
    {STDOUT_FILENO, O_RDONLY},
    {STDERR_FILENO, O_RDONLY},
};
// clang-format on

}  // namespace

void start_program() {
    for (const standard_descriptor& d : standard_descriptors) {
        if (::fcntl(d.fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number, which is d.fd once those below are open.
        const int fd = ::open("/dev/null", d.placeholder_mode);
        if (fd >= 0 && fd != d.fd) {
            ::dup2(fd, d.fd);
            ::close(fd);
        }
    }
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace rova
