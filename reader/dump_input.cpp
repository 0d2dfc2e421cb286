/*
 * Serves given-back bytes first, then the stream; skipping goes through the same read, so both
 * advance one shared position.
 */
#include "reader/dump_input.hpp"

#include <algorithm>
#include <cstring>

namespace rova {

std::size_t dump_input::read(std::span<std::uint8_t> dst) {
    std::size_t got = 0;
    if (given_back_at_ < given_back_.size()) {
        got = std::min(dst.size(), given_back_.size() - given_back_at_);
        std::memcpy(dst.data(), given_back_.data() + given_back_at_, got);
        given_back_at_ += got;
    }
    got += in_.read(dst.data() + got, dst.size() - got);
    position_ += got;
    return got;
}

std::size_t dump_input::skip(std::size_t n) {
    std::uint8_t scratch[4096];
    std::size_t passed = 0;
    while (passed < n) {
        // Skipping 5000 bytes takes a read of 4096, then one of 904.
        const std::size_t want = std::min(n - passed, sizeof scratch);
        const std::size_t got = read(std::span<std::uint8_t>(scratch, want));
        passed += got;
        if (got < want) break;
    }
    return passed;
}

void dump_input::unread(std::span<const std::uint8_t> bytes) {
    // Drops the bytes already served again, so the new ones land directly before those still
    // waiting.
    given_back_.erase(given_back_.begin(), given_back_.begin() + static_cast<std::ptrdiff_t>(given_back_at_));
    given_back_.insert(given_back_.begin(), bytes.begin(), bytes.end());
    given_back_at_ = 0;
    // Reverses what read() counted, so no more bytes may come back than were taken.
    position_ -= bytes.size();
}

}  // namespace rova
