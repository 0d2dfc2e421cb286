#include "export/triage/jobs.hpp"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include "export/output_file.hpp"

namespace rova {

namespace {

// Results that may wait for their turn, per worker.
constexpr std::size_t waiting_per_job = 64;

// A result on its way from a worker: its input, status and the lengths of
// its two texts, which follow.
struct frame_head {
    std::uint64_t index;
    std::int64_t status;
    std::uint64_t out_size;
    std::uint64_t err_size;
};

bool write_all(int fd, const void* data, std::size_t n) {
    const char* p = static_cast<const char*>(data);
    while (n != 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// Reads exactly n bytes; false at the end of the input or on a failure.
bool read_all(int fd, void* data, std::size_t n) {
    char* p = static_cast<char*>(data);
    while (n != 0) {
        const ssize_t r = ::read(fd, p, n);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

struct worker {
    pid_t pid = -1;
    int to = -1;             // the inputs it is given
    int from = -1;           // its results
    std::int64_t busy = -1;  // the input it reads
    std::string received;    // the part of a result read so far
};

void close_fd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// The worker's life: an input's index in, its result out, until the run
// closes its end. It leaves by _exit: what the run holds (its output's
// buffer, its temporary file) is the run's.
[[noreturn]] void work(int in, int out, const std::function<job_result(std::size_t)>& make) {
    forget_unfinished_output();
    for (std::uint64_t index; read_all(in, &index, sizeof index);) {
        const job_result r = make(static_cast<std::size_t>(index));
        const frame_head h{index, r.status, r.out.size(), r.err.size()};
        if (!write_all(out, &h, sizeof h) || !write_all(out, r.out.data(), r.out.size()) ||
            !write_all(out, r.err.data(), r.err.size()))
            ::_exit(1);
    }
    ::_exit(0);
}

class pool {
public:
    pool(std::size_t count, unsigned jobs, const std::function<job_result(std::size_t)>& make,
         const std::function<void(std::size_t, job_result&)>& take)
        : count_(count), make_(make), take_(take), workers_(jobs), window_(waiting_per_job * jobs) {}

    ~pool() {
        for (worker& w : workers_) close_fd(w.to);
        for (worker& w : workers_) {
            close_fd(w.from);
            if (w.pid > 0) ::waitpid(w.pid, nullptr, 0);
        }
    }

    void run() {
        for (worker& w : workers_) {
            if (next_ >= count_) break;
            start(w);
            give(w);
        }
        while (emitted_ < count_) {
            std::vector<pollfd> fds;
            std::vector<worker*> by_fd;
            for (worker& w : workers_)
                if (w.from >= 0) {
                    fds.push_back({w.from, POLLIN, 0});
                    by_fd.push_back(&w);
                }
            if (fds.empty()) break;  // no worker could be started
            if (::poll(fds.data(), fds.size(), -1) < 0) {
                if (errno == EINTR) continue;
                break;
            }
            for (std::size_t i = 0; i < fds.size(); ++i)
                if (fds[i].revents != 0) receive(*by_fd[i]);
            emit();
            for (worker& w : workers_)
                if (w.from >= 0 && w.busy < 0) give(w);
        }
        // Without workers (none could be started), the rest is made here.
        for (; emitted_ < count_; ++emitted_) {
            const auto it = done_.find(emitted_);
            job_result r = it != done_.end() ? std::move(it->second) : make_(emitted_);
            take_(emitted_, r);
        }
    }

private:
    void start(worker& w) {
        int down[2], up[2];
        if (::pipe(down) != 0) return;
        if (::pipe(up) != 0) {
            ::close(down[0]);
            ::close(down[1]);
            return;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The other workers' pipes stay theirs: a copy here would keep
            // their ends open after they died.
            for (worker& o : workers_) {
                close_fd(o.to);
                close_fd(o.from);
            }
            ::close(down[1]);
            ::close(up[0]);
            work(down[0], up[1], make_);
        }
        ::close(down[0]);
        ::close(up[1]);
        if (pid < 0) {
            ::close(down[1]);
            ::close(up[0]);
            return;
        }
        w = worker{};
        w.pid = pid;
        w.to = down[1];
        w.from = up[0];
    }

    // Gives the worker the next input, when one is left and its result
    // would not wait too long for its turn.
    void give(worker& w) {
        if (next_ >= count_ || next_ >= emitted_ + window_ || w.to < 0) return;
        const std::uint64_t index = next_;
        if (!write_all(w.to, &index, sizeof index)) return;
        w.busy = static_cast<std::int64_t>(next_++);
    }

    void receive(worker& w) {
        char buf[65536];
        const ssize_t n = ::read(w.from, buf, sizeof buf);
        if (n < 0 && errno == EINTR) return;
        if (n <= 0) return lost(w);
        w.received.append(buf, static_cast<std::size_t>(n));
        while (w.received.size() >= sizeof(frame_head)) {
            frame_head h;
            std::memcpy(&h, w.received.data(), sizeof h);
            if (w.received.size() - sizeof h < h.out_size + h.err_size) break;
            job_result r;
            r.status = static_cast<int>(h.status);
            r.out = w.received.substr(sizeof h, h.out_size);
            r.err = w.received.substr(sizeof h + h.out_size, h.err_size);
            w.received.erase(0, sizeof h + h.out_size + h.err_size);
            done_.emplace(static_cast<std::size_t>(h.index), std::move(r));
            w.busy = -1;
        }
    }

    // The worker ended: its input gets a result that says how, and a new
    // worker takes its place while inputs are left.
    void lost(worker& w) {
        int status = 0;
        close_fd(w.to);
        close_fd(w.from);
        if (w.pid > 0 && ::waitpid(w.pid, &status, 0) < 0) status = 0;
        w.pid = -1;
        if (w.busy >= 0) {
            job_result r;
            r.status = 2;
            r.lost = true;
            r.err = "the process reading it ended";
            if (WIFSIGNALED(status)) r.err += std::string(" on signal ") + ::strsignal(WTERMSIG(status));
            else if (WIFEXITED(status)) r.err += " with status " + std::to_string(WEXITSTATUS(status));
            done_.emplace(static_cast<std::size_t>(w.busy), std::move(r));
            w.busy = -1;
        }
        if (next_ < count_) {
            start(w);
            give(w);
        }
    }

    void emit() {
        for (auto it = done_.find(emitted_); it != done_.end(); it = done_.find(emitted_)) {
            take_(emitted_, it->second);
            done_.erase(it);
            ++emitted_;
        }
    }

    std::size_t count_;
    const std::function<job_result(std::size_t)>& make_;
    const std::function<void(std::size_t, job_result&)>& take_;
    std::vector<worker> workers_;
    std::size_t window_;
    std::size_t next_ = 0, emitted_ = 0;
    std::map<std::size_t, job_result> done_;
};

}  // namespace

unsigned processors() {
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return static_cast<unsigned>(n);
    }
    const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<unsigned>(n) : 1u;
}

void run_jobs(std::size_t count, unsigned jobs, const std::function<job_result(std::size_t)>& make,
              const std::function<void(std::size_t, job_result&)>& take) {
    if (jobs > count) jobs = static_cast<unsigned>(count);
    if (jobs <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            job_result r = make(i);
            take(i, r);
        }
        return;
    }
    pool p(count, jobs, make, take);
    p.run();
}

}  // namespace rova
