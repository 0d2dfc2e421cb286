// The viewer's line of one element, and where its columns lie in it: the
// counters and pointers, the time, the direction or event, then for a
// message the data display (sender and receiver, primitive, the nai, sapi,
// add and size fields, the decoder's text and the hexadecimal tail). The
// other fixed texts of the trail live here too: the column header, the wrap
// marker line and the text of a run of empty elements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/data_display.hpp"
#include "core/decode.hpp"
#include "core/profile.hpp"
#include "core/text_buf.hpp"
#include "core/view_options.hpp"
#include "core/writer.hpp"
#include "reader/audit_trail.hpp"
#include "reader/run_settings.hpp"

namespace rova {

// The widths of the line's fixed columns.
namespace column_width {
inline constexpr std::size_t entity_name = 3;  // sender and receiver, blank padded (never cut)
inline constexpr std::size_t primitive = 15;   // cut or blank padded
inline constexpr int counter = 2;              // allocation counters; 3 with fixed widths
inline constexpr int fixed_counter = 3;
inline constexpr int pointer = 8;  // p_msg and p_buffer, in hexadecimal
inline constexpr int ticks = 4;    // the time in ticks, at least
}  // namespace column_width

// A column's characters in a line: [begin, end). An absent column is an
// empty span where it would stand.
struct column_span {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;

    bool empty() const { return begin == end; }
    std::string_view of(std::string_view line) const { return line.substr(begin, end - begin); }
};

// Where the columns of a line lie. A span holds the column's text with its
// padding and without the separators around it; the separators are what
// lies between the spans. An event has no message columns, a message no
// event column; with system information off, counters and pointers are
// empty at the line's start.
struct line_spans {
    column_span counters;    // M, B, TC | iM, iB (or their deltas)
    column_span pointers;    // p_msg and p_buffer
    column_span time;        // ticks, or seconds.milliseconds with a system tick
    column_span direction;   // the direction letter
    column_span congestion;  // "*CONG*" (graphic) or "C" / " " (commas); empty otherwise
    column_span event;       // an allocation event's name, or a trap's name, code and text
    column_span from;
    column_span to;
    column_span primitive;
    column_span fields;  // nai, sapi, add, storage mark and size
    column_span text;    // the decoder's text (may span several lines)
    column_span tail;    // the data bytes the decoder did not account for, and "..."
};

// The line of the dashes that marks where the target's audit buffer wrapped,
// without its line end.
inline constexpr std::string_view wrap_marker_text =
    "---------------------------------------------------------------------------";
static_assert(wrap_marker_text.size() == 75);

// The text of a run of count empty elements ("[UNDECODABLE AUDIT DATA - n
// lines]"), written into buf. The viewer writes its head where the run
// begins and the rest where it ends, with any wrap marker of the run between.
inline constexpr std::string_view empty_run_head = "[UNDECODABLE AUDIT DATA";
std::string_view empty_run_text(char (&buf)[64], std::uint64_t count);

// The column header's first line, as the settings shape it, with the spans
// of its titles (text and tail empty at its end). write_column_header writes
// it and the rule under it.
line_spans column_header(std::string& out, const view_options& o, const build_profile& profile);
void write_column_header(writer& out, const view_options& o, const build_profile& profile);

// The shape of the element lines, fixed by the settings for a whole trail.
struct line_style {
    bool system_info;
    bool graphic;
    bool delta;
    bool fixed_counters;  // counters of column_width::fixed_counter characters, not column_width::counter
    std::uint16_t system_tick;
    std::uint32_t time_modulus;
    std::uint8_t byte_order;

    static line_style of(const view_options& o);
};

// The data display of a message as a line shows it: the names, the
// primitive, the decoder's result and unit, and where the decoder's text
// lies.
struct shown_msg_data {
    element_display d;
    column_span text;
};

// Appends the data display of elem to line, describing it in d, and sets the
// spans of its columns (from, to, primitive, fields, text, tail). The
// display's own text starts at text_start; room bounds the hexadecimal tail
// (counted from text_start). ctx is the decoders' input for elem.
void show_msg_data(element_display& d, const audit_elem& elem, text_buf& line, std::size_t text_start, std::size_t room,
                   decode_ctx& ctx, const build_profile& profile, line_spans& spans);

// Appends the message data bytes that the decoder did not account for, as
// " xx" each, as far as room (counted from text_start) allows, then "..."
// when the element holds fewer than the message's bytes and room is left for
// it. data holds the captured bytes; present is the number the element holds.
void put_hex_tail(text_buf& line, std::size_t text_start, std::size_t room, byte_view data, std::uint16_t size,
                  std::uint16_t present, const decode_result& result);

// Makes the viewer's line of each element of one trail, without writing it:
// the columns, then the event or the data display (whose decoder text may
// span several lines).
class element_lines {
public:
    element_lines(const run_settings& st, const trail_geometry& g);
    element_lines(const element_lines&) = delete;
    element_lines& operator=(const element_lines&) = delete;

    // The line of e, without its line end; valid until the next call.
    const text_buf& line(const trail_element& e);
    // Where the columns of the last line lie.
    const line_spans& spans() const { return spans_; }
    // The data display of the last line, when it showed a message.
    const shown_msg_data& message() const { return message_; }
    // Only the decoder's text of the message e records, without the columns
    // (message() then tells its names, and its text span covers the text).
    const text_buf& decoder_text(const trail_element& e);

private:
    const build_profile& profile_;
    line_style style_;
    decode_run run_;
    std::size_t room_;  // room of the data display
    text_buf line_;
    line_spans spans_;
    shown_msg_data message_;
};

}  // namespace rova
