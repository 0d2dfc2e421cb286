// The identity of a file (device and inode), to tell whether an output is
// one of the files a run reads: a program that wrote to its own input would
// read its output back, without end when it appends.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include <sys/types.h>

namespace rova {

// Exit status of a run that refuses to write an output that is one of its
// inputs.
inline constexpr int exit_output_is_input = 1;

struct file_id {
    dev_t dev = 0;
    ino_t ino = 0;
    bool regular = false;

    // Only a regular file is read back: a terminal, /dev/null or a pipe on
    // both sides is no loop.
    bool same_regular_file(const file_id& o) const { return regular && o.regular && dev == o.dev && ino == o.ino; }
};
std::optional<file_id> id_of_path(const std::string& path);  // follows symbolic links
std::optional<file_id> id_of_descriptor(int fd);

// True when both are known and the same regular file.
bool same_regular_file(const std::optional<file_id>& a, const std::optional<file_id>& b);

// True when standard output is the regular file that the open stream in
// reads.
bool standard_output_reads(std::FILE* in);

}  // namespace rova
