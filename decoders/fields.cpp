#include "decoders/fields.hpp"

namespace rova {

void put_text_field(text_buf& out, const byte_view& data, std::size_t at) {
    if (data.u8(at) == 0) return;  // an empty text, or one that starts beyond the data
    const byte_view text = data.from(at);
    for (std::size_t i = 0;; ++i) {
        const std::uint8_t b = text.u8(i);
        if (text.truncated()) {
            out.put(short_data_mark);
            return;
        }
        if (b == 0) return;
        out.put(printable_char(b));
    }
}

}  // namespace rova
