// The data display of one message: entity names, primitive name, the nai,
// sapi, add and size columns, the decoder's text and the message data bytes
// that the decoder did not account for.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/audit_elem.hpp"
#include "core/decode.hpp"
#include "core/profile.hpp"
#include "core/registry.hpp"
#include "core/text_buf.hpp"

namespace rova {

// Appends the data display of elem to line. The display's own text starts at
// text_start; room bounds the hexadecimal tail (counted from text_start) and
// present is the number of message data bytes the element really holds.
// ctx must carry the settings and the registry; the allocation counters and
// nai_size are the caller's.
void show_msg_data(audit_elem& elem, text_buf& line, std::size_t text_start, std::size_t room,
                   std::uint16_t present, decode_ctx& ctx, const build_profile& profile);

}  // namespace rova
