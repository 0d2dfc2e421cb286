// Output that cannot be written (a full disk, a closed standard output, a
// file-size limit): the writer finds the failure when a full buffer goes
// out, and every program then stops, says so on standard error in one line
// and ends with status 3. A reader that went away ends the run without a
// message.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/writer.hpp"
#include "support/child_process.hpp"
#include "support/programs.hpp"
#include "support/test_folder.hpp"

namespace {

int failures = 0;
int failure_error = 0;
void count_failure(int error_number) {
    ++failures;
    failure_error = error_number;
}

TEST(WriterFailure, ShowsWhenAFullBufferGoesOutAndTheRestIsDropped) {
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    failures = 0;
    {
        rova::writer out(full, count_failure);
        const std::string line(79, 'x');
        int lines = 0;
        while (failures == 0 && lines < 10000) {
            out.put(line);
            out.put('\n');
            ++lines;
        }
        // Found by the writing of the first full buffer, not at the end.
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(failure_error, ENOSPC);
        EXPECT_LT(lines, 1000);
        out.printf("%s\n", "written after the failure");
        out.close();
        EXPECT_EQ(failures, 1);
    }
    std::fclose(full);
}

TEST(WriterFailure, CloseReportsTheFailureOfTheLastWrite) {
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    failures = 0;
    rova::writer out(full, count_failure);
    out.put("a short output, held until the end\n");
    EXPECT_EQ(failures, 0);
    out.close();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(failure_error, ENOSPC);
}

using test_support::child_end;
using test_support::child_output;
using test_support::run_child;

// The short runs read copies of the examples in the test's folder (see
// copy_examples), so that their output is the committed one.
struct program {
    const char* name;
    std::vector<std::string> short_run;  // an output that fits the writer's buffer
    const char* expected;                // the committed output of the short run
    std::vector<std::string> endless;    // an input that never ends
};

const program programs[] = {
    {"audscope",
     {test_support::audscope_program, "demo.dump"},
     "demo.out",
     {test_support::audscope_program, "-R", "/dev/urandom"}},
    {"audscope-v5",
     {test_support::audscope_v5_program, "demo-v5.dump"},
     "demo-v5.out",
     {test_support::audscope_v5_program, "-R", "/dev/urandom"}},
    {"sigpeek",
     {test_support::sigpeek_program, "calls.txt"},
     "calls.out",
     {test_support::sigpeek_program, "/dev/urandom"}},
};

std::string failure_line(const program& p, int error_number) {
    return std::string(p.name) + ": cannot write the output: " + std::strerror(error_number) + "\n";
}

TEST(OutputFailure, FullDeviceClosedOutputOrFileSizeLimitEndsWithStatusThreeAndOneLine) {
    test_support::copy_examples();
    const struct {
        child_output output;
        int error_number;
        unsigned long file_size_limit;
    } failures_of[] = {
        {child_output::dev_full, ENOSPC, 0},
        {child_output::closed, EBADF, 0},
        // Past the limit a write fails (SIGXFSZ would kill the process).
        {child_output::captured, EFBIG, 1024},
    };
    for (const program& p : programs) {
        for (const auto& f : failures_of) {
            for (const auto* argv : {&p.short_run, &p.endless}) {
                const child_end end = run_child(*argv, f.output, false, f.file_size_limit);
                const std::string where = std::string(p.name) + " " + argv->back();
                ASSERT_TRUE(end.ended) << where << " went on after its output failed";
                EXPECT_EQ(end.exit_status, 3) << where;
                EXPECT_EQ(end.err, failure_line(p, f.error_number)) << where;
            }
        }
    }
}

TEST(OutputFailure, ReaderGoneEndsTheRunWithoutAMessage) {
    for (const program& p : programs) {
        // SIGPIPE ignored: the write fails, the run ends with status 3.
        child_end end = run_child(p.endless, child_output::broken_pipe, true);
        ASSERT_TRUE(end.ended) << p.name << " went on without a reader";
        EXPECT_EQ(end.exit_status, 3) << p.name;
        EXPECT_EQ(end.err, "") << p.name;

        // SIGPIPE at its default: the signal ends the process.
        end = run_child(p.endless, child_output::broken_pipe, false);
        ASSERT_TRUE(end.ended) << p.name << " went on without a reader";
        EXPECT_EQ(end.signal, SIGPIPE) << p.name;
        EXPECT_EQ(end.err, "") << p.name;
    }
}

TEST(OutputFailure, WrittenOutputStillEndsWithStatusZero) {
    test_support::copy_examples();
    for (const program& p : programs) {
        const child_end end = run_child(p.short_run, child_output::captured);
        EXPECT_TRUE(end.ended);
        EXPECT_EQ(end.exit_status, 0) << p.name;
        EXPECT_EQ(end.err, "") << p.name;
        EXPECT_EQ(end.out, test_support::file_text(test_support::example_path(std::string("expected/") + p.expected)))
            << p.name;
    }
}

}  // namespace
