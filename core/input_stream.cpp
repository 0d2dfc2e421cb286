#include "core/input_stream.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "core/stream_decoders.hpp"

namespace rova {

namespace {

// Each block of input bytes and of bytes served: plain or decompressed.
constexpr std::size_t block_size = 1 << 16;

}  // namespace

input_stream::input_stream(const std::string& name, input_mode mode) : mode_(mode) {
    if (name == standard_input_name) {
        // A closed standard input is an input that cannot be opened: the
        // descriptor would otherwise be taken by the next file the program
        // opens, and read as the dump. So is the placeholder a program puts
        // in its place, open for writing only.
        const int flags = ::fcntl(STDIN_FILENO, F_GETFL);
        if (flags == -1 || (flags & O_ACCMODE) == O_WRONLY) {
            open_error_ = EBADF;
            return;
        }
        f_ = stdin;
        return;
    }
    f_ = std::fopen(name.c_str(), "rb");
    if (f_ == nullptr) {
        open_error_ = errno;
        return;
    }
    owned_ = true;
}

input_stream::input_stream(std::FILE* f) : f_(f) {}

input_stream::~input_stream() {
    if (owned_) std::fclose(f_);
}

const char* input_stream::compression() const { return decoder_ != nullptr ? decoder_->name() : nullptr; }

std::string input_stream::as_is_hint() const {
    if (decoder_ == nullptr || !failed() || in_blocks_ > 1) return {};
    return std::string("it begins like a compressed stream (") + decoder_->name() +
           "): if it is not compressed, read it as it is with " + std::string(as_is_option);
}

void input_stream::fail_read() {
    // A failure that leaves errno unset is told as EIO.
    error_ = std::strerror(errno != 0 ? errno : EIO);
}

// fread goes on reading until it has n bytes, so a pipe that delivers its
// bytes in pieces gives the same result as a file.
std::size_t input_stream::read_file(std::uint8_t* dst, std::size_t n) {
    if (n == 0) return 0;
    errno = 0;
    const std::size_t got = std::fread(dst, 1, n, f_);
    if (got < n && std::ferror(f_)) fail_read();
    return got;
}

// The first bytes tell whether the input is compressed. They are read into
// the output block, where a plain input's reads find them first.
void input_stream::start() {
    started_ = true;
    out_ = std::make_unique<std::uint8_t[]>(block_size);
    const std::size_t head_len = read_file(out_.get(), stream_magic_max);
    if (mode_ == input_mode::decompress) decoder_ = decoder_for(std::span<const std::uint8_t>(out_.get(), head_len));
    if (decoder_ == nullptr) {
        out_len_ = head_len;
        in_end_ = head_len < stream_magic_max;
        return;
    }
    in_ = std::make_unique<std::uint8_t[]>(block_size);
    std::memcpy(in_.get(), out_.get(), head_len);
    in_len_ = head_len;
}

// Every read is served from the output block: a plain input's bytes read a
// block at a time, or a compressed input's decoded bytes. A plain read of a
// block or more takes what the block holds, then the rest straight from the
// file.
std::size_t input_stream::read(std::uint8_t* dst, std::size_t n) {
    if (f_ == nullptr) return 0;
    if (!started_) start();
    std::size_t got = 0;
    while (got < n) {
        if (out_at_ == out_len_) {
            if (decoder_ == nullptr && n >= block_size) {
                if (in_end_ || failed()) break;
                const std::size_t read = read_file(dst + got, n - got);
                in_end_ = read < n - got;
                return got + read;
            }
            fill_output();
            if (out_len_ == 0) break;
        }
        const std::size_t take = std::min(n - got, out_len_ - out_at_);
        std::memcpy(dst + got, out_.get() + out_at_, take);
        out_at_ += take;
        got += take;
    }
    return got;
}

// Reads the next plain bytes, or decodes the next decompressed bytes, into
// the output block; leaves it empty at the end of the input or on a failure.
void input_stream::fill_output() {
    out_at_ = out_len_ = 0;
    if (decoder_ == nullptr) {
        if (in_end_ || failed()) return;
        out_len_ = read_file(out_.get(), block_size);
        in_end_ = out_len_ < block_size;
        return;
    }
    while (out_len_ == 0 && !finished_ && !failed()) {
        if (in_at_ == in_len_ && !in_end_) {
            in_at_ = 0;
            in_len_ = read_file(in_.get(), block_size);
            ++in_blocks_;
            if (failed()) return;
            in_end_ = in_len_ < block_size;
        }
        const bool last = in_at_ == in_len_ && in_end_;
        if (between_streams_) {
            if (last) {
                finished_ = true;
                return;
            }
            decoder_->restart();
            between_streams_ = false;
        }
        std::span<const std::uint8_t> in(in_.get() + in_at_, in_len_ - in_at_);
        std::span<std::uint8_t> out(out_.get(), block_size);
        const decode_step step = decoder_->decode(in, out, last);
        const std::size_t taken = in_len_ - in_at_ - in.size();
        in_at_ += taken;
        out_len_ = block_size - out.size();
        if (step.result == decode_step::failed) {
            error_ = std::string(decoder_->name()) + ": " + step.reason;
        } else if (step.result == decode_step::stream_end) {
            between_streams_ = true;
        } else if (taken == 0 && out_len_ == 0 && (last || in_at_ < in_len_)) {
            // No way on: the input ends inside a stream.
            error_ = std::string(decoder_->name()) + ": unexpected end of the compressed data";
        }
    }
}

}  // namespace rova
