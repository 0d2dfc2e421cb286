// A pcapng file writer: one section, interfaces of a fixed link type,
// enhanced packet blocks with a comment and a direction flag, and name
// resolution blocks that name IPv4 addresses. Every block is assembled in
// one reused buffer and handed to the output writer in one piece; all
// numbers of the blocks are written little-endian.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_view.hpp"
#include "core/writer.hpp"

namespace rova::pcapng {

// The link types the exporter writes.
inline constexpr std::uint16_t linktype_linux_lapd = 177;
inline constexpr std::uint16_t linktype_exported_pdu = 252;

// n rounded up to a multiple of four, where every option, tag and record
// value ends.
constexpr std::size_t padded(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

// Direction of a packet (the enhanced packet block's flags, low two bits).
enum class direction : std::uint8_t { unknown = 0, inbound = 1, outbound = 2 };

// Bytes assembled in place: its storage keeps the largest size it reached,
// so that a block or a packet's tags cost no allocation once the first ones
// are written, and a field of a constant size is copied by one store.
class byte_buffer {
public:
    void clear() { size_ = 0; }
    void append(const void* p, std::size_t n) {
        std::uint8_t* at = extend(n);
        if (n != 0) std::memcpy(at, p, n);
    }
    void zeros(std::size_t n) {
        std::uint8_t* at = extend(n);
        if (n != 0) std::memset(at, 0, n);
    }
    std::size_t size() const { return size_; }
    std::uint8_t* data() { return store_.data(); }
    std::string_view view() const { return {reinterpret_cast<const char*>(store_.data()), size_}; }

private:
    // The place of n more bytes at the end.
    std::uint8_t* extend(std::size_t n) {
        if (n > store_.size() - size_) grow(n);
        std::uint8_t* at = store_.data() + size_;
        size_ += n;
        return at;
    }
    // Storage for n more bytes (at least twice the present).
    [[gnu::noinline]] void grow(std::size_t n) { store_.resize(std::max(2 * store_.size(), size_ + n)); }

    std::vector<std::uint8_t> store_;
    std::size_t size_ = 0;
};

class file_writer {
public:
    explicit file_writer(writer& out) : out_(out) {}

    // The section header; `application` names the writer of the file.
    void section_header(std::string_view application);
    // Declares the next interface (ids count from 0) with its time stamp
    // resolution as a power of ten (3: milliseconds, 6: microseconds).
    void interface(std::uint16_t link_type, std::string_view name, std::uint8_t tsresol_exp);

    // One packet: `head` (a pseudo-header or tags that belong to the link
    // type) followed by the captured bytes `data`. The original length is
    // the head plus `original_size`, which may exceed the captured bytes.
    // Each comment is an option of its own, in order; an empty one is left
    // out.
    void packet(std::uint32_t interface_id, std::uint64_t timestamp, std::string_view head, byte_view data,
                std::uint32_t original_size, std::initializer_list<std::string_view> comments, direction dir);
    // The packets written so far.
    std::uint64_t packets() const { return packets_; }

    // A name resolution block: one record per IPv4 address and its name
    // (a name holds no NUL byte).
    struct ipv4_name {
        std::uint32_t address;  // a.b.c.d as 0xaabbccdd
        std::string_view name;
    };
    void names(const ipv4_name* first, std::size_t count);

private:
    // Little-endian numbers, bytes, and zeros up to the next multiple of
    // four; inline, so that a field of a constant size is one store.
    void u16(std::uint16_t v) {
        const std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
        block_.append(b, 2);
    }
    void u32(std::uint32_t v) {
        const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                   static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
        block_.append(b, 4);
    }
    void bytes(const void* p, std::size_t n) { block_.append(p, n); }
    void pad() { block_.zeros(padded(block_.size()) - block_.size()); }
    void option(std::uint16_t code, std::string_view value);
    void begin(std::uint32_t type);
    void end();

    writer& out_;
    byte_buffer block_;
    std::uint64_t packets_ = 0;
};

// The tags that go before the bytes of an exported-PDU packet (big-endian,
// each value zero-padded to four bytes, its length field giving the padded
// length), built in a reused buffer: first the dissector, then what else the
// packet says, then end().
class pdu_tags {
public:
    void clear() { tags_.clear(); }
    // The dissector of that name reads the bytes.
    void dissector(std::string_view name);
    // The dissector that the table of that name has for the value.
    void dissector_table(std::string_view table, std::uint32_t value);
    // The text of the Protocol column.
    void protocol_column(std::string_view text);
    // Source and destination as IPv4 addresses (0xaabbccdd for a.b.c.d).
    void ipv4_addresses(std::uint32_t source, std::uint32_t destination);
    // The point-to-point direction the dissectors read: sent or received.
    void p2p_direction(bool received);
    // Closes the tags; the view lives until the next change.
    std::string_view end();

private:
    void tag(std::uint16_t code, std::string_view value);
    void tag(std::uint16_t code, std::uint32_t value);

    byte_buffer tags_;
};

}  // namespace rova::pcapng
