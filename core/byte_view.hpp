// Bounds-checked read access to message bytes.
//
// Every decoder reads message data through a byte_view. A read past the end
// of the bytes the view really holds yields 0 and sets the view's truncation
// mark, so a decoder can walk its fields in the order of the format and check
// once, where the format needs it, whether the data ran out.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace rova {

class byte_view {
public:
    constexpr byte_view() = default;
    // A view holds at most max_size bytes (the dumps' records and messages
    // hold far fewer); a larger size is cut there and marks the view.
    constexpr byte_view(const std::uint8_t* data, std::size_t size)
        : data_(data),
          size_(data == nullptr   ? 0
                : size < max_size ? static_cast<std::uint32_t>(size)
                                  : max_size),
          truncated_(data != nullptr && size > max_size) {}

    static constexpr std::uint32_t max_size = 0xffffffff;

    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr bool has(std::size_t i) const { return i < size_; }

    // True once any read went past the end of the view.
    constexpr bool truncated() const { return truncated_ != 0; }
    constexpr void mark_truncated() const { truncated_ = true; }
    // Clears the mark and gives what it was, so that a field's reads can be
    // told apart from those before it.
    constexpr bool reset_truncated() const {
        const bool was = truncated_ != 0;
        truncated_ = false;
        return was;
    }

    constexpr std::uint8_t u8(std::size_t i) const {
        if (i < size_) return data_[i];
        truncated_ = true;
        return 0;
    }

    // Two bytes with the first one as the low byte (the dump's raw order):
    // one check and one load when the view holds both, else each byte as u8
    // reads it.
    std::uint16_t le16(std::size_t i) const {
        if (holds(i, 2)) return load_le<std::uint16_t>(data_ + i);
        return static_cast<std::uint16_t>(u8(i) | (u8(i + 1) << 8));
    }
    std::uint32_t le32(std::size_t i) const {
        if (holds(i, 4)) return load_le<std::uint32_t>(data_ + i);
        return static_cast<std::uint32_t>(u8(i)) | static_cast<std::uint32_t>(u8(i + 1)) << 8 |
               static_cast<std::uint32_t>(u8(i + 2)) << 16 | static_cast<std::uint32_t>(u8(i + 3)) << 24;
    }

    // The bytes [off, off + n) as a view of their own, such as an
    // information element or a frame within a message. The part that lies
    // beyond this view is cut off and marks both views truncated: the part
    // carries the mark of its own short data, this view that of its own.
    constexpr byte_view sub(std::size_t off, std::size_t n) const {
        if (off <= size_ && n <= size_ - off) return part(off, n, false);
        truncated_ = true;
        return off > size_ ? part(size_, 0, true) : part(off, size_ - off, true);
    }
    // The bytes from off to the end.
    constexpr byte_view from(std::size_t off) const {
        return off >= size_ ? part(size_, 0, false) : part(off, size_ - off, false);
    }

    // The bytes the view holds, for a writer that copies all size() of them
    // in one pass.
    constexpr const std::uint8_t* data() const { return data_; }

private:
    // The n bytes from off on, which lie within the view, marked when cut.
    constexpr byte_view part(std::size_t off, std::size_t n, bool cut) const {
        byte_view p;
        p.data_ = data_ != nullptr ? data_ + off : nullptr;
        p.size_ = static_cast<std::uint32_t>(n);
        p.truncated_ = cut;
        return p;
    }
    // Whether the n bytes from i on all lie within the view.
    constexpr bool holds(std::size_t i, std::size_t n) const { return size_ >= n && i <= size_ - n; }
    // The little-endian value of the bytes at p.
    template <class T>
    static T load_le(const std::uint8_t* p) {
        if constexpr (std::endian::native == std::endian::little) {
            T v;
            std::memcpy(&v, p, sizeof v);
            return v;
        } else {
            T v = 0;
            for (std::size_t k = sizeof v; k-- > 0;) v = static_cast<T>(v << 8 | p[k]);
            return v;
        }
    }

    // Two words without padding, so that a view goes by value in registers
    // and is copied whole.
    const std::uint8_t* data_ = nullptr;
    std::uint32_t size_ = 0;
    mutable std::uint32_t truncated_ = 0;
};

}  // namespace rova
