#include "decoders/fields.hpp"

namespace rova {

void put_text_field(text_buf& out, byte_view data, std::size_t at) {
    for (std::size_t i = at;; ++i) {
        if (!data.has(i)) {
            out.put(short_data_mark);
            return;
        }
        const std::uint8_t b = data.u8(i);
        if (b == 0) return;
        out.put(printable_char(b));
    }
}

}  // namespace rova
