// Runs a program as a child process with its standard output sent where a
// test needs it, and tells how it ended. A child that has not ended after a
// generous deadline is killed: a program that hangs fails its test instead
// of stalling the suite.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace test_support {

enum class child_output {
    captured,     // a file, read back into child_end::out
    dev_full,     // /dev/full: every write fails with "no space"
    closed,       // standard output closed
    broken_pipe,  // a pipe whose read end is closed before the child starts
};

struct child_end {
    bool ended = false;    // false: still running at the deadline, then killed
    int exit_status = -1;  // when it exited
    int signal = 0;        // when a signal ended it
    std::string out;       // standard output, when captured
    std::string err;       // standard error
};

// argv[0] is the program's path. The child starts with every signal at its
// default action and none blocked, and writes no core file; with
// ignore_sigpipe, SIGPIPE is ignored, as under many supervisors. A
// file_size_limit other than 0 limits the size of the files the child
// writes (RLIMIT_FSIZE, in bytes).
child_end run_child(const std::vector<std::string>& argv, child_output output, bool ignore_sigpipe = false,
                    unsigned long file_size_limit = 0);

// A child that runs while the test acts on it (looks at its descriptors,
// sends it a signal), until finish_child waits for its end.
struct running_child {
    int pid = -1;
    int err_fd = -1;  // the read end of its standard error
    child_output output = child_output::captured;
};
// As run_child; closed_descriptor 0 or 2 is closed in the child (standard
// output is closed by child_output::closed).
running_child start_child(const std::vector<std::string>& argv, child_output output, int closed_descriptor = -1,
                          bool ignore_sigpipe = false, unsigned long file_size_limit = 0);
child_end finish_child(running_child& child);

// Waits, up to the deadline of a child, until done() holds; false when it
// never did.
bool wait_for(const std::function<bool()>& done);

}  // namespace test_support
