// The bytes of a dump, read once from front to back. The input may be a
// regular file, a pipe, a FIFO, a character device or standard input, plain
// or compressed (input_stream): nothing here seeks or asks for the input's
// size. Bytes are passed over by reading them, the position is the count of
// bytes taken, and bytes taken too early can be given back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/input_stream.hpp"

namespace rova {

class dump_input {
public:
    explicit dump_input(input_stream& in) : in_(in) {}

    // Reads up to dst.size() bytes; returns how many were read. Fewer means
    // the end of the input or a read error (failed() then tells which).
    std::size_t read(std::span<std::uint8_t> dst);
    // Passes over n bytes; returns how many there were.
    std::size_t skip(std::size_t n);
    // Gives back bytes just read: the next reads return them first.
    void unread(std::span<const std::uint8_t> bytes);

    // The number of bytes taken from the start of the input.
    std::uint64_t position() const { return position_; }
    // True once a read failed; error() then says why. After a failure every
    // read returns nothing.
    bool failed() const { return in_.failed(); }
    const std::string& error() const { return in_.error(); }
    // True when the bytes are decompressed from the input.
    bool compressed() const { return in_.compression() != nullptr; }

private:
    input_stream& in_;
    std::uint64_t position_ = 0;
    std::vector<std::uint8_t> given_back_;
    std::size_t given_back_at_ = 0;  // next byte of given_back_ to return
};

}  // namespace rova
