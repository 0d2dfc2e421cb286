// A configuration stream for the tests: a text given in blocks of a chosen
// size, the way a pipe may deliver it, then its end, a read failure, or a
// pattern repeated without end.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "config/scanner.hpp"

namespace test_support {

class test_stream final : public rova::block_source {
public:
    enum class then { end, fail, repeat };

    test_stream(std::string text, std::size_t block, then after = then::end, std::string pattern = {})
        : text_(std::move(text)), pattern_(std::move(pattern)), block_(block), after_(after) {}

    std::ptrdiff_t read(char* to, std::size_t room) override {
        std::size_t n = std::min(block_, room);
        if (pos_ >= text_.size()) {
            if (after_ == then::end) return 0;
            if (after_ == then::fail) return -1;
        } else {
            n = std::min(n, text_.size() - pos_);
        }
        for (std::size_t i = 0; i < n; ++i, ++pos_)
            to[i] = pos_ < text_.size() ? text_[pos_] : pattern_[(pos_ - text_.size()) % pattern_.size()];
        return static_cast<std::ptrdiff_t>(n);
    }

private:
    std::string text_;
    std::string pattern_;
    std::size_t block_;
    then after_;
    std::size_t pos_ = 0;
};

}  // namespace test_support
