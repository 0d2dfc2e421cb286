/*
 * Lays out pcapng blocks and the tag prefix of exported-PDU packets byte by byte. Each block
 * method of file_writer runs begin(), appends its fields and options to block_, then runs end(),
 * which fills in the length and passes the block to out_. pdu_tags gathers its tags in a buffer of
 * its own, and the exporter passes the view from its end() to packet() as the head. The section
 * header has to come first, then the interfaces, since a packet refers to an interface by its
 * position in that order.
 */
#include "export/pcapng/pcapng.hpp"

#include <algorithm>
#include <string>

namespace rova::pcapng {

namespace {

// Reads the same in either byte order, so a reader can recognise the block before byte_order_magic
// tells it which order the file uses.
constexpr std::uint32_t block_section_header = 0x0A0D0D0A;
constexpr std::uint32_t block_interface = 1;
constexpr std::uint32_t block_name_resolution = 4;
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

constexpr std::uint16_t nrb_record_ipv4 = 1;

constexpr std::uint16_t exported_tag_end = 0;
constexpr std::uint16_t exported_tag_dissector = 12;
constexpr std::uint16_t exported_tag_table = 14;
constexpr std::uint16_t exported_tag_ipv4_source = 20;
constexpr std::uint16_t exported_tag_ipv4_destination = 21;
constexpr std::uint16_t exported_tag_table_value = 32;
constexpr std::uint16_t exported_tag_protocol_column = 33;
constexpr std::uint16_t exported_tag_p2p_direction = 35;

}  // namespace

// The length field gives the unpadded size: a value of 5 bytes takes 4 + 5 + 3 = 12 bytes but
// states 5. Padding is counted from the start of the block, which works because every option
// starts at a multiple of four.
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
    // The 4 added bytes are the trailing copy of the length, which counts itself. For an interface
    // named "lapd" the block holds 36 bytes here, so both copies say 40.
    const auto total = static_cast<std::uint32_t>(block_.size() + 4);
    u32(total);
    // Patches the placeholder that begin() left at offset 4, low byte first. The pointer is
    // fetched after the last append, as growing the buffer may move its storage.
    for (int i = 0; i < 4; ++i) block_.data()[4 + i] = static_cast<std::uint8_t>(total >> (8 * i));
    out_.put(block_.view());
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
    // A clear top bit marks the exponent as a power of ten, so the value must stay below 128.
    const char resolution = static_cast<char>(tsresol_exp);
    option(if_tsresol, std::string_view(&resolution, 1));
    end();
}

void file_writer::packet(std::uint32_t interface_id, std::uint64_t timestamp, std::string_view head, byte_view data,
                         std::uint32_t original_size, std::initializer_list<std::string_view> comments, direction dir) {
    ++packets_;
    begin(block_enhanced_packet);
    u32(interface_id);
    // The high half goes first, though each half is itself little-endian.
    u32(static_cast<std::uint32_t>(timestamp >> 32));
    u32(static_cast<std::uint32_t>(timestamp));
    const auto captured = static_cast<std::uint32_t>(head.size() + data.size());
    u32(captured);
    // The larger size is taken so that the original length never falls below the captured one.
    // With a head of 16 and 20 data bytes, an original_size of 50 gives 66, and one of 10 gives
    // 36.
    u32(static_cast<std::uint32_t>(head.size()) +
        std::max<std::uint32_t>(original_size, static_cast<std::uint32_t>(data.size())));
    bytes(head.data(), head.size());
    bytes(data.data(), data.size());
    pad();
    for (const std::string_view comment : comments) option(opt_comment, comment);
    if (dir != direction::unknown) {
        const std::uint8_t flags[4] = {static_cast<std::uint8_t>(dir), 0, 0, 0};
        option(epb_flags, std::string_view(reinterpret_cast<const char*>(flags), 4));
    }
    end();
}

void file_writer::names(const ipv4_name* first, std::size_t count) {
    begin(block_name_resolution);
    for (const ipv4_name* n = first; n != first + count; ++n) {
        // Leaves room for the 4 address bytes and the closing NUL, so the record length stays
        // within max_option.
        const std::string_view name = n->name.substr(0, max_option - 5);
        u16(nrb_record_ipv4);
        u16(static_cast<std::uint16_t>(4 + name.size() + 1));
        // The address goes in network order, high byte first, unlike the numbers around it.
        const std::uint8_t address[4] = {
            static_cast<std::uint8_t>(n->address >> 24), static_cast<std::uint8_t>(n->address >> 16),
            static_cast<std::uint8_t>(n->address >> 8), static_cast<std::uint8_t>(n->address)};
        bytes(address, 4);
        bytes(name.data(), name.size());
        block_.zeros(1);
        pad();
    }
    end();  // its end-of-options word closes the records too
}

// Callers cut the value to max_option, itself a multiple of four, so the padded length still fits
// 16 bits. "imf" is stored with length 4 and one zero byte. An empty value still writes its
// four-byte head, which end() relies on.
void pdu_tags::tag(std::uint16_t code, std::string_view value) {
    const std::size_t length = padded(value.size());
    const char head[4] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xff), static_cast<char>(length >> 8),
                          static_cast<char>(length & 0xff)};
    tags_.append(head, 4);
    tags_.append(value.data(), value.size());
    tags_.zeros(length - value.size());
}

void pdu_tags::tag(std::uint16_t code, std::uint32_t value) {
    const char v[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                       static_cast<char>(value)};
    tag(code, std::string_view(v, 4));
}

// A name's length field holds the padded length: a shorter one would hand
// the dissector a stray padding byte.
void pdu_tags::dissector(std::string_view name) { tag(exported_tag_dissector, name.substr(0, max_option)); }

// The value is looked up in the table named just before it, so the two tags stay together in this
// order.
void pdu_tags::dissector_table(std::string_view table, std::uint32_t value) {
    tag(exported_tag_table, table.substr(0, max_option));
    tag(exported_tag_table_value, value);
}

void pdu_tags::protocol_column(std::string_view text) { tag(exported_tag_protocol_column, text.substr(0, max_option)); }

void pdu_tags::ipv4_addresses(std::uint32_t source, std::uint32_t destination) {
    tag(exported_tag_ipv4_source, source);
    tag(exported_tag_ipv4_destination, destination);
}

void pdu_tags::p2p_direction(bool received) { tag(exported_tag_p2p_direction, received ? 1u : 0u); }

// Does not reset the buffer: clear() must come before the next packet's tags, or they would follow
// this end tag.
std::string_view pdu_tags::end() {
    tag(exported_tag_end, std::string_view());
    return tags_.view();
}

}  // namespace rova::pcapng
