// The triage of a fleet: audscope-export --format=summary --json over 10^4
// generated dumps of 2*10^4 elements (by default), at 1, 2 and 4 jobs:
// dumps per second (wall clock, the median of the runs) and the peak
// resident size of the largest process of the run (the program or one of
// its workers). The fleet is made of a hundred distinct dumps of the six
// fault families, each under a hundred names (hard links), so that it
// takes 200 MB of disk and page cache instead of 20 GB.
//   triage_bench --export=PATH --make-trail=PATH --work=DIR [--dumps=N]
//                [--distinct=N] [--elements=N] [--runs=N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Crosses the pipe in measure as raw bytes, so it must stay trivially copyable: no strings or
// other owning members. The initial status of -1 stands for a run without a result, which main
// treats as failed.
struct run_figures {
    double seconds = 0;
    long peak_kb = 0;
    int status = -1;
};

// Runs argv with its standard output on /dev/null, in a process of its own
// that reports the wall time and the peak resident size of its descendants.
run_figures measure(const std::vector<std::string>& argv) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    // The process between the benchmark and the program exists for the memory figure:
    // RUSAGE_CHILDREN keeps the maximum over all children a process has waited for. Asked in the
    // benchmark itself, a run at 4 jobs could report the peak of an earlier run at 1 job.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // Taken before the inner fork, so the wall time includes starting the program as well as
        // running it.
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        if (child == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            std::vector<char*> args;
            for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            // execv finds the end of the arguments by this null pointer.
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        run_figures f;
        f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Must follow the waitpid, since only children already waited for are counted. ru_maxrss
        // is the size of the largest single descendant, not a sum over the workers; Linux gives it
        // in KB.
        rusage u{};
        ::getrusage(RUSAGE_CHILDREN, &u);
        f.peak_kb = u.ru_maxrss;
        // A program ended by a signal has no exit code and is reported as -1; one that could not
        // be started gives 127.
        f.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (::write(fds[1], &f, sizeof f) != sizeof f) ::_exit(1);
        ::_exit(0);
    }
    ::close(fds[1]);
    run_figures f;
    // The parent has closed its own write end, so if the middle process dies before writing, the
    // read returns 0 instead of blocking, and the figures fall back to status -1.
    if (::read(fds[0], &f, sizeof f) != sizeof f) f = {};
    ::close(fds[0]);
    ::waitpid(pid, nullptr, 0);
    return f;
}

bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

// Returns what follows "name=" in arg: "--runs=5" with "--runs" gives "5". Another option and an
// empty value both give an empty string, so main reports "--runs=" as an unknown argument.
std::string value(const char* arg, const char* name) {
    const std::size_t n = std::strlen(name);
    return std::strncmp(arg, name, n) == 0 && arg[n] == '=' ? std::string(arg + n + 1) : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    std::string exporter, make_trail, work;
    unsigned long dumps = 10000, distinct = 100, elements = 20000, runs = 3;
    for (int i = 1; i < argc; ++i) {
        std::string v;
        if (!(v = value(argv[i], "--export")).empty()) exporter = v;
        else if (!(v = value(argv[i], "--make-trail")).empty()) make_trail = v;
        else if (!(v = value(argv[i], "--work")).empty()) work = v;
        else if (!(v = value(argv[i], "--dumps")).empty()) dumps = std::stoul(v);
        else if (!(v = value(argv[i], "--distinct")).empty()) distinct = std::stoul(v);
        else if (!(v = value(argv[i], "--elements")).empty()) elements = std::stoul(v);
        else if (!(v = value(argv[i], "--runs")).empty()) runs = std::stoul(v);
        else {
            std::fprintf(stderr, "triage_bench: %s: unknown argument\n", argv[i]);
            return 2;
        }
    }
    // distinct is a divisor in the naming loop below, so it cannot be 0; with fewer dumps than
    // distinct ones, some generated dumps would never be listed.
    if (exporter.empty() || make_trail.empty() || work.empty() || distinct == 0 || dumps < distinct) {
        std::fprintf(stderr,
                     "usage: triage_bench --export=PATH --make-trail=PATH --work=DIR [--dumps=N] "
                     "[--distinct=N] [--elements=N] [--runs=N]\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path fleet = fs::path(work) / "fleet";
    const std::string config = (fs::path(work) / "fleet.cfg").string();
    const std::string list = (fs::path(work) / "dumps.txt").string();
    const char* const families[] = {"glare", "release-race", "status-loop", "link-drop", "no-context", "timer-chain"};
    // An empty marker file whose name holds the three sizes, by default made-10000-100-20000. A
    // fleet is reused only when all three match; otherwise the whole directory is removed and
    // generated again.
    const std::string made =
        (fleet / ("made-" + std::to_string(dumps) + "-" + std::to_string(distinct) + "-" + std::to_string(elements)))
            .string();
    if (!fs::exists(made)) {
        fs::remove_all(fleet);
        fs::create_directories(fleet);
        for (unsigned long d = 0; d < distinct; ++d) {
            const std::string dump = (fleet / ("d" + std::to_string(d) + ".dump")).string();
            // The families take turns: dump 0 is a glare, dump 7 a release-race. The dump number
            // is also the seed, which tells dumps of one family apart. Only dump 0 writes the
            // configuration, and every measured run reads that one file.
            if (!run(make_trail + " --family=" + families[d % std::size(families)] + " --seed=" + std::to_string(d) +
                     " --elements=" + std::to_string(elements) + (d == 0 ? " --config=" + config : "") + " " + dump))
                return 1;
        }
        std::ofstream names(list);
        for (unsigned long n = 0; n < dumps; ++n) {
            const fs::path name = fleet / ("d" + std::to_string(n % distinct) + "-" + std::to_string(n) + ".dump");
            // With 100 distinct dumps, name 250 becomes d50-250.dump, a further link to d50.dump.
            // The first 100 names are copies with data of their own.
            if (n >= distinct) fs::create_hard_link(fleet / ("d" + std::to_string(n % distinct) + ".dump"), name);
            else fs::copy_file(fleet / ("d" + std::to_string(n) + ".dump"), name);
            names << name.string() << "\n";
        }
        // Made after the loops, so a make_trail that fails returns without leaving a marker and
        // the next start generates the fleet again.
        std::ofstream(made) << "";
    }

    std::printf(
        "audscope-export --format=summary --json --files-from=dumps.txt --jobs=N: %lu dumps (%lu distinct) of "
        "%lu elements\n\n",
        dumps, distinct, elements);
    std::printf("| jobs | wall (s) | dumps/s | speed-up | peak KB of a process |\n");
    std::printf("|------|----------|---------|----------|----------------------|\n");
    // The median at 1 job, the base of the speed-up column. The list of job counts must therefore
    // begin with 1.
    double one = 0;
    for (const unsigned jobs : {1u, 2u, 4u}) {
        std::vector<double> times;
        long peak = 0;
        for (unsigned long r = 0; r < runs; ++r) {
            const run_figures f = measure({exporter, "--format=summary", "--json", "--files-from=" + list,
                                           "--jobs=" + std::to_string(jobs), "-C" + config});
            // One failed run ends the benchmark, so a median never includes the time of a run that
            // broke off.
            if (f.status != 0) {
                std::fprintf(stderr, "triage_bench: the run at %u jobs ended with status %d\n", jobs, f.status);
                return 1;
            }
            times.push_back(f.seconds);
            peak = std::max(peak, f.peak_kb);
        }
        std::sort(times.begin(), times.end());
        // The middle of the sorted times: index 1 of 3 runs, and the upper of the two middle ones
        // for an even number. The peak, in contrast, is the largest of all the runs.
        const double median = times[times.size() / 2];
        if (jobs == 1) one = median;
        std::printf("| %4u | %8.2f | %7.0f | %8.2f | %20ld |\n", jobs, median, static_cast<double>(dumps) / median,
                    one / median, peak);
        // Shows each row as soon as its job count is done, even when the output goes to a file or
        // a pipe.
        std::fflush(stdout);
    }
    return 0;
}
