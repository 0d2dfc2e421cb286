// Where an export goes when --output names a file. A regular file, or one
// that does not exist yet, is written to a temporary file beside it that
// takes its place only when the run succeeded, so a failed run leaves what
// stood there as it was. Anything else (a FIFO, a device, a file that is
// already the program's standard output or error, as /dev/stdout is) is
// written directly, as fopen would.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include <sys/types.h>

namespace rova {

// The identity of a file: an output that is one of the run's inputs is
// refused.
struct file_id {
    dev_t dev = 0;
    ino_t ino = 0;
    bool regular = false;

    bool same_regular_file(const file_id& o) const { return regular && o.regular && dev == o.dev && ino == o.ino; }
};
std::optional<file_id> id_of_path(const std::string& path);  // follows symbolic links
std::optional<file_id> id_of_descriptor(int fd);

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
// and the signals that end the process. Safe in a signal handler.
void remove_unfinished_output();

}  // namespace rova
