// The text of the audit trail: the settings echo, the byte order line, the
// column header and one line per element (counters, pointers, time,
// direction or event, then the data display), with the texts of the runs of
// empty elements and of the wrap markers.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/data_display.hpp"
#include "core/decode.hpp"
#include "core/text_buf.hpp"
#include "viewer/audit_trail.hpp"
#include "viewer/viewer.hpp"

namespace rova {

// The shape of the element lines, fixed by the settings for a whole trail.
struct line_style {
    bool system_info;
    bool graphic;
    bool delta;
    int counter_width;  // 2, or 3 for a fixed-length display
    std::uint16_t system_tick;
    std::uint32_t time_modulus;
    std::uint8_t byte_order;

    static line_style of(const view_options& o);
};

// The text of a run of count empty elements ("[UNDECODABLE AUDIT DATA - n
// lines]"), written into buf. The viewer writes its head where the run
// begins and the rest where it ends, with any wrap marker of the run between.
inline constexpr std::string_view empty_run_head = "[UNDECODABLE AUDIT DATA";
std::string_view empty_run_text(char (&buf)[64], std::uint64_t count);

// The line that reports a detected byte order.
void write_byte_order_line(writer& out, std::uint8_t detected);
// The column header and its rule, as the settings shape it.
void write_column_header(writer& out, const view_options& o, const build_profile& profile);

// Makes the viewer's line of each element of one trail, without writing it:
// the columns, then the event or the data display (whose decoder text may
// span several lines).
class element_lines {
public:
    element_lines(const viewer_state& st, const trail_geometry& g);
    element_lines(const element_lines&) = delete;
    element_lines& operator=(const element_lines&) = delete;

    // The line of e, without its line end; valid until the next call.
    const text_buf& line(trail_element& e);
    // The data display of the last line, when it showed a message.
    const shown_msg_data& message() const { return message_; }
    // Only the decoder's text of the message e records, without the columns
    // (message() then tells its names and where the text lies).
    const text_buf& decoder_text(trail_element& e);
    // The message data bytes that the last message's element really holds.
    byte_view data() const { return ctx_.msg; }

private:
    const build_profile& profile_;
    line_style style_;
    decode_ctx ctx_;
    std::size_t room_;  // room of the data display
    text_buf line_;
    shown_msg_data message_;
};

class audit_text {
public:
    explicit audit_text(viewer_state& st) : st_(st) {}

    void begin();                          // the settings echo
    void byte_order(std::uint8_t detected);
    void trail_begin(const trail_geometry& g);  // the column header
    void element(trail_element& e);
    void wrap_marker();
    void empty_run_begin(std::uint64_t index);
    void empty_run_end(std::uint64_t count);

private:
    viewer_state& st_;
    std::unique_ptr<element_lines> lines_;
};

}  // namespace rova
