// Builds dump files for the tests and the examples: Audscope records and audit elements whose
// fields lie at the offsets of a given layout, in intel or motorola order.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "core/layout.hpp"

namespace dumpgen {

using bytes = std::vector<std::uint8_t>;

// The fields of one msg_audit element. The message bytes go to the data
// area, starting at data_at bytes after the data field.
struct element {
    std::uint32_t system_time = 0;
    std::uint8_t direction = 'S';
    std::uint32_t from = 0, to = 0, code = 0;
    std::uint32_t nai = 0, sapi = 0, add = 0;
    std::uint32_t congestion_flag = 0;
    std::uint32_t message_alloc = 0, buffer_alloc = 0, timer_cell_alloc = 0;
    std::uint32_t it_message_nb = 0, it_buffer_nb = 0;
    std::uint32_t p_msg = 0, p_buffer = 0;
    std::uint32_t data_size = 0;
    // The data and data2 fields are written only in message header mode.
    bool header_fields = false;
    std::uint32_t data = 0, data2 = 0;
    bytes message;
    std::size_t data_at = 0;

    // The allocation counters: messages, buffers and timer cells in use.
    element& counters(std::uint32_t messages, std::uint32_t buffers, std::uint32_t timer_cells) {
        message_alloc = messages;
        buffer_alloc = buffers;
        timer_cell_alloc = timer_cells;
        return *this;
    }
    // The addresses of the message and of its buffer (0: the data lie in
    // the message itself).
    element& pointers(std::uint32_t msg, std::uint32_t buffer = 0) {
        p_msg = msg;
        p_buffer = buffer;
        return *this;
    }
};

// An element that records a message: direction 'S', the two entity codes,
// the primitive code and the message bytes with their size. Counters and
// references are set by the calls above.
element message_element(std::uint32_t time, std::uint8_t from, std::uint8_t to, std::uint8_t code, bytes data);

// An element that records an event (an allocation, 'A', 'F' and the like, or
// a trap 'T') between two entities, without message data.
element event_element(std::uint32_t time, std::uint8_t direction, std::uint8_t from, std::uint8_t to);

// Places element fields by a layout computed like the viewer does.
class element_encoder {
public:
    explicit element_encoder(int element_size = 64, int alignment = 2, bool motorola = false,
                             const rova::struct_layouts& layouts = rova::struct_layouts());

    bytes encode(const element& e) const;
    // Writes the element into out (element_size() bytes, cleared first).
    void encode_into(const element& e, std::span<std::uint8_t> out) const;
    int data_offset() const { return layouts_.msg_audit.fields[rova::ma_data].offset; }
    int element_size() const { return size_; }

private:
    void put(std::span<std::uint8_t> out, rova::msg_audit_field f, std::uint32_t value) const;

    rova::struct_layouts layouts_;
    int size_;
    bool motorola_;
};

// An Audscope record file (or a raw audit buffer) built record by record.
class dump_file {
public:
    dump_file& record(std::uint16_t tag, const bytes& payload);
    dump_file& record_with_length(std::uint16_t tag, std::uint16_t length, const bytes& payload);
    dump_file& header(std::uint16_t count, std::uint16_t size, std::uint16_t alignment);
    // A MSG_AUDIT record: its head (length field unused) and the elements.
    dump_file& audit(const std::vector<bytes>& elements, std::uint16_t length_field = 0);
    dump_file& trap(std::int16_t code);
    dump_file& exec(std::int16_t version, const std::string& date);
    dump_file& trace(const bytes& payload);
    dump_file& end();
    dump_file& raw(const bytes& b);

    const bytes& data() const { return data_; }
    // Writes the file at path; false when it cannot be written.
    bool write_to(const std::string& path) const;

private:
    bytes data_;
};

bytes le16(std::uint16_t v);

// Writes an Audscope record file of count elements made by next (default
// layout, intel order) whose audit header counts 0xFFFF, so the elements run
// to the end of the file; false when it cannot be written.
bool write_element_dump(const std::string& path, unsigned long count, const std::function<element()>& next);

}  // namespace dumpgen
