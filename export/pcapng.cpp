/*
 * Builds pcapng blocks in memory and hands each one whole to the writer. The section header,
 * interface and packet methods all work the same way: begin() empties the shared block_, the fixed
 * fields and then the options are appended, and end() fills in the length and writes the block
 * out. The format wants the section header first and an interface before the packets that refer to
 * it by number; nothing here checks that order, so the caller keeps it.
 */
#include "export/pcapng.hpp"

#include <algorithm>
#include <string>

namespace rova::pcapng {

namespace {

constexpr std::uint32_t block_section_header = 0x0A0D0D0A;
constexpr std::uint32_t block_interface = 1;
constexpr std::uint32_t block_enhanced_packet = 6;
constexpr std::uint32_t byte_order_magic = 0x1A2B3C4D;

constexpr std::uint16_t opt_end = 0;
constexpr std::uint16_t opt_comment = 1;
constexpr std::uint16_t shb_userappl = 4;
constexpr std::uint16_t if_name = 2;
constexpr std::uint16_t if_tsresol = 9;
constexpr std::uint16_t epb_flags = 2;

// Option and tag values never exceed what a 16-bit length can say.
constexpr std::size_t max_option = 0xfff0;

constexpr std::uint16_t exported_tag_end = 0;
constexpr std::uint16_t exported_tag_dissector = 12;

// Rounds up to a multiple of four: 5 gives 8, and 8 stays 8.
std::size_t padded(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

}  // namespace

// Low byte first whatever the host's order; the byte-order magic, written the same way, tells a
// reader so.
void file_writer::u16(std::uint16_t v) {
    const std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
    bytes(b, 2);
}

void file_writer::u32(std::uint32_t v) {
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                               static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    bytes(b, 4);
}

void file_writer::bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    if (n != 0) block_.insert(block_.end(), b, b + n);
}

// Pads the whole block, not the last value, which comes to the same because each value starts on a
// four-byte boundary.
void file_writer::pad() { block_.resize(padded(block_.size()), 0); }

// An empty value leaves the option out. The length field holds the size before padding.
void file_writer::option(std::uint16_t code, std::string_view value) {
    if (value.empty()) return;
    if (value.size() > max_option) value = value.substr(0, max_option);
    u16(code);
    u16(static_cast<std::uint16_t>(value.size()));
    bytes(value.data(), value.size());
    pad();
}

void file_writer::begin(std::uint32_t type) {
    block_.clear();
    u32(type);
    u32(0);  // total length, set by end()
}

void file_writer::end() {
    u16(opt_end);
    u16(0);
    // The 4 counts the trailing length itself. The same total then goes over the placeholder at
    // bytes 4 to 7, since the format repeats it at both ends.
    const auto total = static_cast<std::uint32_t>(block_.size() + 4);
    u32(total);
    for (int i = 0; i < 4; ++i) block_[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(total >> (8 * i));
    out_.put(std::string_view(reinterpret_cast<const char*>(block_.data()), block_.size()));
}

void file_writer::section_header(std::string_view application) {
    begin(block_section_header);
    u32(byte_order_magic);
    u16(1);  // version 1.0
    u16(0);
    u32(0xffffffff);  // section length: not given
    u32(0xffffffff);
    option(shb_userappl, application);
    end();
}

void file_writer::interface(std::uint16_t link_type, std::string_view name, std::uint8_t tsresol_exp) {
    begin(block_interface);
    u16(link_type);
    u16(0);
    u32(0);  // no snapshot length
    option(if_name, name);
    const char resolution = static_cast<char>(tsresol_exp);
    option(if_tsresol, std::string_view(&resolution, 1));
    end();
}

void file_writer::packet(std::uint32_t interface_id, std::uint64_t timestamp, std::string_view head, byte_view data,
                         std::uint32_t original_size, std::string_view comment, direction dir) {
    ++packets_;
    begin(block_enhanced_packet);
    u32(interface_id);
    // The high half goes first, although each half is itself low byte first.
    u32(static_cast<std::uint32_t>(timestamp >> 32));
    u32(static_cast<std::uint32_t>(timestamp));
    const auto captured = static_cast<std::uint32_t>(head.size() + data.size());
    u32(captured);
    // Never less than the captured length: a 16-byte head and 100 data bytes with an original_size
    // of 0 give 116.
    u32(static_cast<std::uint32_t>(head.size()) + std::max<std::uint32_t>(original_size, static_cast<std::uint32_t>(data.size())));
    bytes(head.data(), head.size());
    bytes(data.data(), data.size());
    pad();
    option(opt_comment, comment);
    if (dir != direction::unknown) {
        const std::uint8_t flags[4] = {static_cast<std::uint8_t>(dir), 0, 0, 0};
        option(epb_flags, std::string_view(reinterpret_cast<const char*>(flags), 4));
    }
    end();
}

// Tags are big-endian, unlike the block fields around them. A 5-character name gets length 8 and
// makes a 16-byte head: 4 + 8 + 4.
std::string exported_pdu_head(std::string_view dissector) {
    std::string head;
    auto be16 = [&head](std::size_t v) {
        head += static_cast<char>((v >> 8) & 0xff);
        head += static_cast<char>(v & 0xff);
    };
    // The length field holds the padded length: a shorter one would hand the
    // dissector a stray padding byte.
    be16(exported_tag_dissector);
    be16(padded(dissector.size()));
    head += dissector;
    head.resize(padded(head.size()), '\0');
    be16(exported_tag_end);
    be16(0);
    return head;
}

}  // namespace rova::pcapng
