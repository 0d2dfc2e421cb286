#include "viewer/dump_input.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace rova {

namespace {

constexpr std::size_t dump_buffer_size = 1 << 16;

}  // namespace

dump_file::dump_file(const std::string& name) : f_(std::fopen(name.c_str(), "rb")) {
    if (f_ == nullptr) {
        error_ = errno;
        return;
    }
    buffer_ = std::make_unique<char[]>(dump_buffer_size);
    std::setvbuf(f_, buffer_.get(), _IOFBF, dump_buffer_size);
}

dump_file::~dump_file() {
    if (f_ != nullptr) std::fclose(f_);
}

std::size_t dump_input::read_stream(std::uint8_t* dst, std::size_t n) {
    if (error_ != 0 || n == 0) return 0;
    // fread goes on reading until it has n bytes, so a pipe that delivers
    // its bytes in pieces gives the same result as a file.
    errno = 0;  // a failure that leaves errno unset is told as EIO
    const std::size_t got = std::fread(dst, 1, n, f_);
    if (got < n && std::ferror(f_)) error_ = errno != 0 ? errno : EIO;
    return got;
}

std::size_t dump_input::read(std::span<std::uint8_t> dst) {
    std::size_t got = 0;
    if (given_back_at_ < given_back_.size()) {
        got = std::min(dst.size(), given_back_.size() - given_back_at_);
        std::memcpy(dst.data(), given_back_.data() + given_back_at_, got);
        given_back_at_ += got;
    }
    got += read_stream(dst.data() + got, dst.size() - got);
    position_ += got;
    return got;
}

std::size_t dump_input::skip(std::size_t n) {
    std::uint8_t scratch[4096];
    std::size_t passed = 0;
    while (passed < n) {
        const std::size_t want = std::min(n - passed, sizeof scratch);
        const std::size_t got = read(std::span<std::uint8_t>(scratch, want));
        passed += got;
        if (got < want) break;
    }
    return passed;
}

void dump_input::unread(std::span<const std::uint8_t> bytes) {
    given_back_.erase(given_back_.begin(), given_back_.begin() + static_cast<std::ptrdiff_t>(given_back_at_));
    given_back_.insert(given_back_.begin(), bytes.begin(), bytes.end());
    given_back_at_ = 0;
    position_ -= bytes.size();
}

}  // namespace rova
