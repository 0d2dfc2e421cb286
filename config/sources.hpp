// Where the scanner reads a configuration file from: the blocks of an open
// file, and the same blocks read as text.
#pragma once

#include <cstddef>

#include "config/scanner.hpp"

namespace rova {

// The blocks of an open file descriptor as the system delivers them: a pipe
// or a FIFO gives what its writer has written so far, without waiting for
// a whole block.
class descriptor_source final : public block_source {
public:
    explicit descriptor_source(int fd) : fd_(fd) {}
    std::ptrdiff_t read(char* to, std::size_t room) override;
    // The error number (errno) of the read that failed; 0 before.
    int error() const { return error_; }

private:
    int fd_;
    int error_ = 0;
};

// Another source read as text: a carriage return right before a line feed
// belongs to the line end and is dropped, also when the two arrive in
// different blocks. A read needs room for at least two characters.
class text_mode_source final : public block_source {
public:
    explicit text_mode_source(block_source& raw) : raw_(raw) {}
    std::ptrdiff_t read(char* to, std::size_t room) override;

private:
    block_source& raw_;
    bool held_return_ = false;  // the last block ended in a carriage return
};

}  // namespace rova
