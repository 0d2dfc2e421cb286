// Programs started with a standard descriptor closed (as under cron or a
// daemon): the descriptor holds /dev/null while they run, so no file they
// open takes its number, and the run ends as it would with the stream
// closed: a closed standard output is an output that cannot be written.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/dump_builder.hpp"
#include "support/programs.hpp"
#include "support/test_folder.hpp"

using namespace test_support;

namespace {

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The file behind a descriptor of a running process.
bool descriptor_file(int pid, int fd, struct stat& st) {
    return ::stat(("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd)).c_str(), &st) == 0;
}

// The number of the descriptor by which the process reads the file, opened
// for reading only (the test's own, inherited until the program starts,
// is open for writing too), or -1.
int descriptor_of(int pid, const struct stat& file) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        struct stat st {};
        struct stat link {};
        if (::stat(entry.path().c_str(), &st) == 0 && same_file(st, file) &&
            ::lstat(entry.path().c_str(), &link) == 0 && (link.st_mode & S_IWUSR) == 0)
            return std::stoi(entry.path().filename());
    }
    return -1;
}

struct program {
    const char* name;
    const char* path;
    std::vector<std::string> options;
    const char* input;  // an example, given through a FIFO of the same name
};

const program programs[] = {
    {"audscope", audscope_program, {}, "demo.dump"},
    {"audscope-v5", audscope_v5_program, {}, "demo-v5.dump"},
    {"sigpeek", sigpeek_program, {}, "calls.txt"},
    {"audscope-export", audscope_export_program, {"--format=jsonl"}, "demo.dump"},
};

}  // namespace

TEST(ClosedDescriptors, HoldDevNullAndTheRunEndsAsWithTheStreamClosed) {
    // The examples in a folder of their own, for the outputs to expect.
    std::filesystem::create_directory("plain");
    for (const char* name : {"demo.dump", "demo-v5.dump", "calls.txt"})
        std::filesystem::copy_file(example_path(name), std::string("plain/") + name);
    struct stat null {};
    ASSERT_EQ(::stat("/dev/null", &null), 0);

    for (const program& p : programs) {
        std::string command = std::string(p.name);
        for (const std::string& o : p.options) command += " " + o;
        const child_end expected = run_shell("cd plain && " + command + " " + p.input);
        ASSERT_EQ(expected.exit_status, 0) << expected.err;
        ASSERT_EQ(::mkfifo(p.input, 0600), 0);
        struct stat fifo {};
        ASSERT_EQ(::stat(p.input, &fifo), 0);

        for (const int closed : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
            SCOPED_TRACE(std::string(p.name) + ", descriptor " + std::to_string(closed) + " closed");
            // Opened for reading and writing, the FIFO does not wait for the
            // program, which waits for its bytes.
            const int feed = ::open(p.input, O_RDWR | O_CLOEXEC);
            ASSERT_GE(feed, 0);
            std::vector<std::string> argv{p.path};
            argv.insert(argv.end(), p.options.begin(), p.options.end());
            argv.push_back(p.input);
            const bool stdout_closed = closed == STDOUT_FILENO;
            running_child child = start_child(argv, stdout_closed ? child_output::closed : child_output::captured,
                                              stdout_closed ? -1 : closed);
            int input_fd = -1;
            const bool reading = wait_for([&] { return (input_fd = descriptor_of(child.pid, fifo)) >= 0; });
            struct stat held[3] = {};
            bool open[3];
            for (int fd = 0; fd < 3; ++fd) open[fd] = descriptor_file(child.pid, fd, held[fd]);

            const std::string input = file_text(example_path(p.input));
            const bool fed = ::write(feed, input.data(), input.size()) == static_cast<ssize_t>(input.size());
            ::close(feed);
            const child_end end = finish_child(child);

            ASSERT_TRUE(reading) << end.err;
            EXPECT_TRUE(fed);
            EXPECT_GT(input_fd, STDERR_FILENO);
            for (int fd = 0; fd < 3; ++fd) EXPECT_TRUE(open[fd]) << "descriptor " << fd;
            EXPECT_TRUE(same_file(held[closed], null));
            ASSERT_TRUE(end.ended);
            if (stdout_closed) {
                EXPECT_EQ(end.exit_status, 3);
                EXPECT_EQ(end.err, std::string(p.name) + ": cannot write the output: " + std::strerror(EBADF) + "\n");
            } else {
                EXPECT_EQ(end.exit_status, 0) << end.err;
                EXPECT_EQ(end.out, expected.out);
            }
        }
        ::unlink(p.input);
    }
}

// With standard error closed and the dump on standard input, the export's
// file is written with the warnings nowhere (they took its descriptor, and
// more than a buffer of them went into it).
TEST(ClosedDescriptors, WarningsStayOutOfTheExport) {
    dumpgen::dump_file d;
    for (int i = 0; i < 4000; ++i) d.record(7, {});
    d.end();
    write_dump(d, "noisy.dump");
    for (const char* format : {"jsonl", "pcapng"}) {
        SCOPED_TRACE(format);
        const std::string run = std::string("audscope-export --all --format=") + format + " - < noisy.dump";
        ASSERT_EQ(run_shell(run + " --output=expected.out 2>/dev/null").exit_status, 0);
        const child_end closed = run_shell(run + " --output=written.out 2>&-");
        EXPECT_EQ(closed.exit_status, 0);
        EXPECT_FALSE(file_text("expected.out").empty());
        EXPECT_EQ(file_text("written.out"), file_text("expected.out"));
    }
}
