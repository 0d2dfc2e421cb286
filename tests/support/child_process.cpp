#include "support/child_process.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "support/test_folder.hpp"

namespace test_support {

namespace {

constexpr auto deadline = std::chrono::seconds(15);

// Reads until end of file, which a pipe gives only once all its write ends are closed; run_child
// closes its own copy first.
std::string read_all(int fd) {
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
    return text;
}

}  // namespace

running_child start_child(const std::vector<std::string>& argv, child_output output, int closed_descriptor,
                          bool ignore_sigpipe, unsigned long file_size_limit) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const std::string out_path = temp_path("child-output");

    running_child child;
    child.output = output;
    int err_pipe[2];
    int out_pipe[2] = {-1, -1};
    if (::pipe(err_pipe) != 0) return child;
    if (output == child_output::broken_pipe && ::pipe(out_pipe) != 0) return child;

    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only calls that are safe between fork and exec.
        for (int sig = 1; sig < NSIG; ++sig) ::signal(sig, SIG_DFL);
        ::signal(SIGPIPE, ignore_sigpipe ? SIG_IGN : SIG_DFL);
        sigset_t none;
        ::sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        const rlimit no_core{0, 0};
        ::setrlimit(RLIMIT_CORE, &no_core);
        if (file_size_limit != 0) {
            const rlimit limit{file_size_limit, file_size_limit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::dup2(err_pipe[1], STDERR_FILENO);
        ::close(err_pipe[0]);
        ::close(err_pipe[1]);
        int fd = -1;
        switch (output) {
        case child_output::captured: fd = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); break;
        case child_output::dev_full: fd = ::open("/dev/full", O_WRONLY); break;
        case child_output::closed: break;
        case child_output::broken_pipe:
            fd = out_pipe[1];
            ::close(out_pipe[0]);
            break;
        }
        if (fd >= 0) {
            ::dup2(fd, STDOUT_FILENO);
            ::close(fd);
        } else {
            ::close(STDOUT_FILENO);
        }
        if (closed_descriptor >= 0) ::close(closed_descriptor);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(err_pipe[1]);
    if (out_pipe[0] >= 0) {
        ::close(out_pipe[0]);  // the reader is gone before the child writes
        ::close(out_pipe[1]);
    }
    if (pid < 0) {
        ::close(err_pipe[0]);
        return child;
    }
    child.pid = pid;
    child.err_fd = err_pipe[0];
    return child;
}

child_end finish_child(running_child& child) {
    child_end end;
    if (child.pid < 0) return end;
    int status = 0;
    const auto give_up = std::chrono::steady_clock::now() + deadline;
    pid_t done;
    while ((done = ::waitpid(child.pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (done == 0) {
        ::kill(child.pid, SIGKILL);
        ::waitpid(child.pid, &status, 0);
    } else {
        end.ended = true;
        if (WIFEXITED(status)) end.exit_status = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    }
    child.pid = -1;
    end.err = read_all(child.err_fd);
    ::close(child.err_fd);
    if (child.output == child_output::captured) end.out = file_text(temp_path("child-output"));
    return end;
}

bool wait_for(const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

child_end run_child(const std::vector<std::string>& argv, child_output output, bool ignore_sigpipe,
                    unsigned long file_size_limit) {
    running_child child = start_child(argv, output, -1, ignore_sigpipe, file_size_limit);
    return finish_child(child);
}

}  // namespace test_support
