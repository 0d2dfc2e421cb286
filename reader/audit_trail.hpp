// The audit trail without its text: the geometry of the elements, computed
// once per run, and the element reader that turns the bytes of one element
// into a plain value (its head fields, its located message data, the count
// of message bytes it really holds, the allocation event it records). The
// viewer's text and the export formats are built on these.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/audit_elem.hpp"
#include "core/byte_view.hpp"
#include "core/layout.hpp"
#include "core/profile.hpp"
#include "core/view_options.hpp"

namespace rova {

// Where the parts of an element lie, from the field tables, the alignment and
// the element size in force when the trail is displayed.
struct trail_geometry {
    std::array<field_desc, ma_field_count> fields{};  // struct msg_audit, laid out
    int element_size = 0;                             // bytes per element
    int data_offset = 0;                              // offset of msg_audit.data
    int data_area_len = 0;                            // bytes from the data field to the end of the element
    int first_data_offset = 0;                        // offset of message.first_data
    int header_gap = 0;                               // bytes between message.data_offset and message.first_data
    int header_skip = 0;                              // bytes before the message's own bytes in message header mode
    bool data_only = false;                           // the element holds the message data alone (no message header)

    // False when the element does not reach its data field: no element can
    // then be read.
    bool fits() const { return element_size != 0 && element_size >= data_offset; }
};

// Lays out both target structures with the alignment of opt and computes the
// geometry of the elements.
trail_geometry make_trail_geometry(struct_layouts& layouts, const view_options& opt);

// The byte order that the first element's message and buffer counters make
// plausible: intel when both have a high byte that is not 0 and not smaller
// than their low byte (read in motorola order), else motorola.
std::uint8_t detect_byte_order(const trail_geometry& g, byte_view first_element);

// The number of message data bytes an element really holds: its data size,
// bounded by the bytes of the data area from the first message byte on
// (lead: that byte's place relative to the data area, header_gap as in the
// geometry, both counted in 16 bits), then by the copied bytes that lie at or
// after the first message byte, and never below 0.
int present_count(int data_size, int data_area_len, int lead, int header_gap, int copied);

// The direction of an element that records a trap: its data area holds the
// trap's code and text.
inline constexpr std::uint8_t trap_direction = 'T';

// One element of the trail. The spans and the buffer reference point into the
// reader's storage: the value holds until the reader reads the next element.
struct trail_element {
    std::uint64_t index = 0;        // position in the trail, from 0
    std::uint32_t system_time = 0;  // 9999 for a wrap marker
    bool wrap_marker = false;       // the recorded time was the wrap marker
    std::uint8_t direction = 0;
    std::uint8_t congestion = 0;  // congestion_flag, low 8 bits
    std::uint16_t message_alloc = 0;
    std::uint16_t buffer_alloc = 0;
    std::uint32_t timer_cells = 0;  // timer_cell_alloc (low 16 bits where the build says so)
    std::uint16_t it_messages = 0;  // it_message_nb
    std::uint16_t it_buffers = 0;   // it_buffer_nb
    std::uint32_t p_msg = 0;
    std::uint32_t p_buffer = 0;
    std::uint16_t data_size = 0;

    // from, to, code, nai, sapi and add, and the message data as the
    // decoders see it (through elem.buffer when p_buffer is not 0).
    audit_elem elem;
    // The message data as the decoders read it: the captured bytes, bounded
    // by the number the element really holds (present), and the declared size.
    element_message message;
    // The element's data area as copied (a trap's code and text lie there).
    std::span<const std::uint8_t> area;
    // The text of the allocation event the direction records, or nullptr
    // when the element records a message.
    const char* event = nullptr;

    // An element the target never wrote (from and to both 0): only the head
    // fields are read; it has no event and no message data.
    bool empty() const { return elem.from == 0 && elem.to == 0; }
    bool trap() const { return direction == trap_direction; }
};

// The allocation events, the trap and the bad message an element may
// record instead of a message, in the order of the reader's table of their
// names (none: a message).
enum class trail_event : std::uint8_t {
    none,
    alloc_msg,
    free_msg,
    alloc_buffer,
    free_buffer,
    it_get_msg,
    it_put_msg,
    it_get_buffer,
    it_put_buffer,
    trap,
    bad_message,
};
inline constexpr std::size_t trail_event_count = 11;
trail_event event_of(const trail_element& e);
// The event's name as the viewer shows it ("alloc_msg"), "" for none.
const char* trail_event_name(trail_event k);

// The time of an element in milliseconds from the start of the trail: the
// system tick times the recorded time, or the recorded time itself when no
// tick is set (one tick counted as one millisecond). Never wraps.
inline std::uint64_t element_ms(const trail_element& e, std::uint16_t system_tick) {
    return system_tick != 0 ? std::uint64_t{system_tick} * e.system_time : e.system_time;
}

// A trap element's code (the first two bytes of its data area, in the byte
// order of the dump) and its text (from the third byte up to the first 0 or
// the end of the area).
struct trap_info {
    std::uint16_t code = 0;
    std::string_view text;
};
trap_info trap_of(const trail_element& e, std::uint8_t byte_order);

// Turns the bytes of one element into a trail_element, with the geometry,
// byte order and build of the run. Reading allocates nothing.
class element_reader {
public:
    element_reader(const trail_geometry& g, std::uint8_t byte_order, const build_profile& profile);
    element_reader(const element_reader&) = delete;
    element_reader& operator=(const element_reader&) = delete;

    // Reads the element held by bytes (element_size of them; missing bytes
    // read as 0), at index in the trail. The result is the reader's own
    // value, which holds until the next read.
    const trail_element& read(byte_view bytes, std::uint64_t index = 0);

    // A field of the element last read, as its size and the byte order say.
    std::uint32_t field(msg_audit_field f) const;

private:
    void locate_data();

    trail_geometry g_;
    std::uint8_t order_;
    bool wide_sapi_;
    bool narrow_timer_cells_;
    byte_view bytes_;
    std::vector<std::uint8_t> elem_area_;
    std::vector<std::uint8_t> view_area_;
    buffer_view view_;
    trail_element e_;
};

}  // namespace rova
