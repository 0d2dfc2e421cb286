#include "export/output_file.hpp"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rova {

namespace {

// The temporary file being written, for remove_unfinished_output. Only one
// output is written per process, and the exits that need this name (a
// failed write, a signal) cannot reach the output_file that holds it.
std::string unfinished_name;
const char* volatile unfinished = nullptr;

// The signals whose default action ends the process (signal(7)), besides
// the real-time ones: the temporary file goes, then the signal does what it
// would have done. SIGKILL cannot be caught.
// clang-format off
constexpr int ending_signals[] = {
    SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE,
    SIGALRM, SIGTERM,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
    SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
    SIGSYS,
};
// clang-format on

void on_ending_signal(int sig) {
    remove_unfinished_output();
    // Blocked while this runs, the signal comes again on return, to its
    // default action.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Only a signal at its default action ends the process: one that is
// ignored, or handled by someone else (a sanitizer, a profiler), is left as
// it is.
void catch_ending_signal(int sig) {
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0 || old.sa_handler != SIG_DFL) return;
    std::signal(sig, on_ending_signal);
}

// Makes the temporary file from the template path (mkostemp), with every
// signal held back until remove_unfinished_output knows its name: a signal
// that ends the run finds the file to remove, however soon it comes.
int make_unfinished(std::string& path) {
    for (const int sig : ending_signals) catch_ending_signal(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) catch_ending_signal(sig);
    sigset_t all, before;
    sigfillset(&all);
    ::sigprocmask(SIG_BLOCK, &all, &before);
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd >= 0) {
        unfinished_name = path;
        unfinished = unfinished_name.c_str();
    }
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    return fd;
}

void release_unfinished() { unfinished = nullptr; }

// The program's standard output or error when st is its file (the output
// was named /dev/stdout or the like), else -1. Such an output is written
// through the descriptor the program was given: reopened, a file would be
// truncated although the shell opened it to append, and replaced, it would
// be taken away from under the shell. A descriptor not open for writing (the
// placeholder of a closed one) is no such stream.
int standard_stream(const struct stat& st) {
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat s {};
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags == -1 || (flags & O_ACCMODE) == O_RDONLY) continue;
        if (::fstat(fd, &s) == 0 && s.st_dev == st.st_dev && s.st_ino == st.st_ino) return fd;
    }
    return -1;
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The name a chain of symbolic links ends at, a file that need not exist
// yet (the file fopen would create through a dangling link); false, with
// errno set, for a loop or a link that cannot be read.
bool link_end(std::string& path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::string to(static_cast<std::size_t>(st.st_size) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
        if (n < 0) return false;
        to.resize(static_cast<std::size_t>(n));
        path = !to.empty() && to[0] == '/' ? to : folder_of(path) + "/" + to;
    }
    errno = ELOOP;
    return false;
}

}  // namespace

void remove_unfinished_output() {
    if (const char* name = unfinished) ::unlink(name);
}

void forget_unfinished_output() { unfinished = nullptr; }

output_file::~output_file() { discard(); }

void output_file::discard() {
    if (temp_.empty()) return;
    ::unlink(temp_.c_str());
    release_unfinished();
    temp_.clear();
}

bool output_file::open(const std::string& path, std::string& error) {
    const auto failed = [&] {
        error = std::strerror(errno);
        return false;
    };
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (const int fd = exists ? standard_stream(st) : -1; fd >= 0) {
        const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (copy < 0) return failed();
        stream_ = ::fdopen(copy, "wb");
        if (stream_ == nullptr) ::close(copy);
        return stream_ != nullptr || failed();
    }
    // A FIFO, a device, or a file this process may not write (fopen says
    // why).
    if (exists && (!S_ISREG(st.st_mode) || ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)) {
        stream_ = std::fopen(path.c_str(), "wb");
        return stream_ != nullptr || failed();
    }
    // Through a symbolic link, the file it names is replaced or made; the
    // link stays.
    target_ = path;
    if (!link_end(target_)) return failed();
    std::string temp = folder_of(target_) + "/.audscope-export-XXXXXX";
    const int fd = make_unfinished(temp);
    if (fd < 0) return failed();
    temp_ = temp;
    // The mode fopen would have given: an existing file's own, otherwise
    // what the umask leaves of rw-rw-rw-. An existing file keeps its owner
    // where the system lets it.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = exists ? st.st_mode & 07777 : 0666 & ~mask;
    const bool owner_kept = !exists || (st.st_uid == ::geteuid() && st.st_gid == ::getegid()) ||
                            ::fchown(fd, st.st_uid, st.st_gid) == 0 || errno == EPERM;
    if (owner_kept && ::fchmod(fd, mode) == 0) stream_ = ::fdopen(fd, "wb");
    if (stream_ != nullptr) return true;
    failed();
    ::close(fd);
    discard();
    return false;
}

bool output_file::commit(std::string& error) {
    if (temp_.empty()) return true;
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        error = std::strerror(errno);
        discard();
        return false;
    }
    release_unfinished();
    temp_.clear();
    return true;
}

}  // namespace rova
