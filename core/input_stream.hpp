// The bytes of an input file, read once from front to back: a regular file,
// a pipe, a FIFO, a character device or standard input. An input that
// begins like a gzip, xz, zstd or bzip2 stream is decompressed as it is read
// (by zlib, liblzma, libzstd and libbz2), whatever its name, so a program
// reads a compressed input exactly as the plain one. Memory does not grow
// with the input: one block of compressed and one of decompressed bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace rova {

// The name that stands for standard input.
inline constexpr std::string_view standard_input_name = "-";

// Exit status of a run whose input could not be opened or read.
inline constexpr int exit_input_unreadable = 2;

// Whether an input that begins like a compressed stream is decompressed or
// read as it is (a raw dump whose first bytes happen to be a format's magic),
// and the long option of every program that asks for the latter.
enum class input_mode : std::uint8_t { decompress, as_is };
inline constexpr std::string_view as_is_option = "--no-decompress";

class stream_decoder;

class input_stream {
public:
    // Opens the named file for reading ("-": standard input, left open).
    explicit input_stream(const std::string& name, input_mode mode = input_mode::decompress);
    // Reads a stream that is already open; it is left open.
    explicit input_stream(std::FILE* f);
    ~input_stream();
    input_stream(const input_stream&) = delete;
    input_stream& operator=(const input_stream&) = delete;

    bool is_open() const { return f_ != nullptr; }
    // The stream read, to tell which file it is; nullptr when not open.
    std::FILE* file() const { return f_; }
    // The errno of a failed opening.
    int open_error() const { return open_error_; }

    // Reads up to n bytes into dst and returns how many were read; fewer
    // only at the end of the input or after a failure, and nothing after
    // a failure.
    std::size_t read(std::uint8_t* dst, std::size_t n);

    // Why reading failed: the system's text for a failed read, or the
    // compression format and the decompressor's reason ("gzip: incorrect
    // data check"). Empty while nothing failed.
    const std::string& error() const { return error_; }
    bool failed() const { return !error_.empty(); }

    // The compression format of the input ("gzip", "xz", "zstd", "bzip2"),
    // or nullptr for a plain input or before the first read.
    const char* compression() const;

    // When decompressing failed in the first block of the input (so the
    // input may only begin like a compressed stream): the advice to read it
    // with as_is_option. Empty otherwise.
    std::string as_is_hint() const;

private:
    void start();
    std::size_t read_file(std::uint8_t* dst, std::size_t n);
    void fill_output();
    void fail_read();

    std::FILE* f_ = nullptr;
    bool owned_ = false;
    input_mode mode_ = input_mode::decompress;
    int open_error_ = 0;
    std::string error_;
    bool started_ = false;

    // The bytes read and not yet taken, in a block: a plain input's own, or a
    // compressed input's decoded bytes. A compressed input also has its
    // decoder and the compressed bytes read and not yet decoded.
    std::unique_ptr<std::uint8_t[]> out_;
    std::size_t out_at_ = 0, out_len_ = 0;
    bool in_end_ = false;  // the file's last bytes have been read
    std::unique_ptr<stream_decoder> decoder_;
    std::unique_ptr<std::uint8_t[]> in_;
    std::size_t in_at_ = 0, in_len_ = 0;
    int in_blocks_ = 0;             // blocks of compressed bytes read after the first bytes
    bool between_streams_ = false;  // a stream ended; another may follow
    bool finished_ = false;
};

}  // namespace rova
