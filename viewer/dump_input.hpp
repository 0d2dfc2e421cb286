// The bytes of a dump, read once from front to back. The input may be a
// regular file, a pipe, a FIFO or a character device: nothing here seeks or
// asks for the file's size. Bytes are passed over by reading them, the
// position is the count of bytes taken, and bytes taken too early can be
// given back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace rova {

// Exit status of a run whose dump could not be read.
inline constexpr int exit_dump_unreadable = 2;

// A dump file opened for reading through a large buffer, so that each element
// comes from the buffer and not from a read of its own; closed with it.
class dump_file {
public:
    explicit dump_file(const std::string& name);
    ~dump_file();
    dump_file(const dump_file&) = delete;
    dump_file& operator=(const dump_file&) = delete;

    // The stream, or nullptr when the file could not be opened.
    std::FILE* stream() const { return f_; }
    // The errno of a failed opening.
    int error() const { return error_; }

private:
    std::unique_ptr<char[]> buffer_;  // outlives the stream, which is closed first
    std::FILE* f_;
    int error_ = 0;
};

class dump_input {
public:
    explicit dump_input(std::FILE* f) : f_(f) {}

    // Reads up to dst.size() bytes; returns how many were read. Fewer means
    // the end of the input or a read error (error() then tells which).
    std::size_t read(std::span<std::uint8_t> dst);
    // Passes over n bytes; returns how many there were.
    std::size_t skip(std::size_t n);
    // Gives back bytes just read: the next reads return them first.
    void unread(std::span<const std::uint8_t> bytes);

    // The number of bytes taken from the start of the input.
    std::uint64_t position() const { return position_; }
    // The errno of a failed read, 0 when none failed. After a failure every
    // read returns nothing.
    int error() const { return error_; }

private:
    std::size_t read_stream(std::uint8_t* dst, std::size_t n);

    std::FILE* f_;
    std::uint64_t position_ = 0;
    int error_ = 0;
    std::vector<std::uint8_t> given_back_;
    std::size_t given_back_at_ = 0;  // next byte of given_back_ to return
};

}  // namespace rova
