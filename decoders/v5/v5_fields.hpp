// Field access shared by the V5 decoders.
#pragma once

#include <cstddef>

#include "core/decode.hpp"
#include "core/text_buf.hpp"

namespace rova::v5 {

// Written where the message data ends before the fields a text needs.
inline constexpr char truncation_mark[] = "...";

// True when the captured message data holds its first n bytes; otherwise
// writes the truncation mark.
inline bool holds(const decode_ctx& ctx, std::size_t n, text_buf& out) {
    if (ctx.msg.size() >= n) return true;
    out.put(truncation_mark);
    return false;
}

}  // namespace rova::v5
