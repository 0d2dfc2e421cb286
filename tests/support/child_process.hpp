// Runs a program as a child process with its standard output sent where a
// test needs it, and tells how it ended. A child that has not ended after a
// generous deadline is killed: a program that hangs fails its test instead
// of stalling the suite.
#pragma once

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

// argv[0] is the program's path. With ignore_sigpipe the child starts with
// SIGPIPE ignored, as under many supervisors; otherwise at its default. A
// file_size_limit other than 0 limits the size of the files the child
// writes (RLIMIT_FSIZE, in bytes).
child_end run_child(const std::vector<std::string>& argv, child_output output, bool ignore_sigpipe = false,
                    unsigned long file_size_limit = 0);

}  // namespace test_support
