// Fuzz target: sigpeek input text through the line reader, and every line's
// bytes through the Q.931 decoder at each detail level, also with fewer bytes
// captured than the message declares (as the dump viewer calls it).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/byte_view.hpp"
#include "core/text_buf.hpp"
#include "decoders/q931.hpp"
#include "sigpeek/sigpeek.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rova::hex_line_reader reader(std::string_view(reinterpret_cast<const char*>(data), size));
    rova::text_buf text(16 * 1024);
    std::uint8_t bytes[rova::hex_line_reader::max_bytes];
    while (!reader.at_end()) {
        const std::size_t n = reader.read_line(bytes);
        if (n == 0) continue;
        // Copies of exactly the bytes given to the decoder, so that a read
        // past them is a read past the allocation.
        const auto len = static_cast<std::uint16_t>(n);
        const std::vector<std::uint8_t> message(bytes, bytes + n);
        for (std::uint8_t level = 0; level <= 3; ++level) {
            text.clear();
            rova::q931_decode(rova::byte_view(message.data(), n), len, level, text);
        }
        // The first byte chooses how much of the message is captured.
        const std::vector<std::uint8_t> captured(bytes, bytes + (n - bytes[0] % n));
        text.clear();
        rova::q931_decode(rova::byte_view(captured.data(), captured.size()), len, 2, text);
    }
    return 0;
}
