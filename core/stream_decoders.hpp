// The decompressors that input_stream reads compressed inputs with, one per
// format, each around its library, and the recognition of a format by the
// first bytes of its stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace rova {

struct decode_step {
    enum result_kind : std::uint8_t {
        more,        // went on (or needs more input, or more room)
        stream_end,  // a whole stream was decoded; another may follow
        failed,      // the data are damaged: reason says why
    };
    result_kind result = more;
    const char* reason = nullptr;
};

class stream_decoder {
public:
    virtual ~stream_decoder() = default;

    // The format's name, as it starts an error text.
    virtual const char* name() const = 0;
    // Decodes from in into out, advancing both past the bytes taken and
    // given. last: no input follows in.
    virtual decode_step decode(std::span<const std::uint8_t>& in, std::span<std::uint8_t>& out, bool last) = 0;
    // Makes ready for a stream that follows the one that ended.
    virtual void restart() = 0;
};

// The longest beginning of a stream that recognition looks at.
inline constexpr std::size_t stream_magic_max = 6;

// The decoder of the format whose stream starts with head, or nullptr when
// head is no compressed stream that the programs read.
std::unique_ptr<stream_decoder> decoder_for(std::span<const std::uint8_t> head);

}  // namespace rova
