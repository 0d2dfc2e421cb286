// sigpeek: decodes a text file of Q.931 messages, one message a line written
// as hexadecimal bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

#include "core/input_stream.hpp"
#include "core/writer.hpp"

namespace rova {

// Reads lines of hexadecimal bytes from an input or a text in memory. A
// carriage return right before a line feed belongs to the line end. Reading
// is buffered in fixed blocks, so memory does not grow with the input.
class hex_line_reader {
public:
    static constexpr std::size_t max_bytes = 270;

    explicit hex_line_reader(input_stream& input);
    explicit hex_line_reader(std::string_view text);

    // True once the end of the input has been read.
    bool at_end() const { return at_end_; }

    // Reads the bytes of the next line into bytes and returns their count.
    // A byte is two hexadecimal digits, or one digit followed by any other
    // character; other characters separate the bytes. A lone digit right at
    // the line end counts for nothing. After max_bytes bytes the character
    // that follows is dropped and the rest of the line is left for the next
    // call.
    std::size_t read_line(std::uint8_t (&bytes)[max_bytes]);

private:
    bool refill();
    bool line_feed_follows();

    input_stream* input_ = nullptr;
    std::unique_ptr<char[]> block_;
    const char* data_ = nullptr;
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    bool at_end_ = false;
};

// Runs sigpeek with the given command line, writing its output to out and
// the lines about arguments and about the input to notices. Returns the exit
// status: 0, or exit_input_unreadable when the input could not be opened or
// read.
int run_sigpeek(int argc, const char* const* argv, writer& out, std::FILE* notices = stderr);

}  // namespace rova
