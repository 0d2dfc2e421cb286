// Where an export goes when --output names a file. A regular file, or one
// that does not exist yet, is written to a temporary file beside it that
// takes its place only when the run succeeded, so a failed run leaves what
// stood there as it was. Anything else (a FIFO, a device, a file that is
// already the program's standard output or error, as /dev/stdout is) is
// written directly, as fopen would.
#pragma once

#include <cstdio>
#include <string>

namespace rova {

class output_file {
public:
    output_file() = default;
    // Removes the temporary file when the output was not committed.
    ~output_file();
    output_file(const output_file&) = delete;
    output_file& operator=(const output_file&) = delete;

    // Opens the output for path; false with the reason in error.
    bool open(const std::string& path, std::string& error);
    std::FILE* stream() const { return stream_; }
    // Once the stream is closed: puts the temporary file in the target's
    // place; false with the reason in error (the temporary file is removed).
    bool commit(std::string& error);

private:
    void discard();

    std::string target_;  // the file the output replaces (a link's target)
    std::string temp_;    // the temporary file; empty when written directly
    std::FILE* stream_ = nullptr;
};

// Removes the temporary file of the output being written, if any, for the
// exits that leave no time for destructors: a failed write of the output
// and every signal that ends the process (all whose default action is to
// end it, an abort among them; only SIGKILL cannot be caught). Safe in a
// signal handler.
void remove_unfinished_output();

// In a worker process forked from the run: the output is the run's, and the
// worker's exits and signals leave it alone.
void forget_unfinished_output();

}  // namespace rova
