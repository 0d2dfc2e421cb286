// The audit display: one line per recorded message, with the allocation and
// system columns, the time stamp, the direction and the data display.
#include "viewer/audit_display.hpp"

#include <cstdio>
#include <string_view>

#include "core/data_display.hpp"

namespace rova {

namespace {

constexpr std::string_view header_rule =
    "==========================================================================================================="
    "\n";
constexpr std::string_view wrap_marker_line =
    "---------------------------------------------------------------------------\n";
static_assert(header_rule.size() == 107 + 1 && wrap_marker_line.size() == 75 + 1);

}  // namespace

void write_column_header(writer& out, const view_options& o, const build_profile& profile) {
    const bool g = o.graphic_characters;
    if (o.system_info) {
        if (o.display_delta)
            out.put(g ? (o.fixed_length_display ? " dM, dB- TC| iM- iB" : "dM-dB-TC|iM-iB")
                      : (o.fixed_length_display ? " dM, dB, TC, iM, iB" : "dM,dB,TC,iM,iB"));
        else
            out.put(g ? (o.fixed_length_display ? " M - B - TC| iM- iB" : " M- B-TC|iM-iB")
                      : (o.fixed_length_display ? " M , B , TC, iM, iB" : " M, B,TC,iM,iB"));
        out.put(g ? "| p_msg  -p_buffer|" : ", p_msg  ,p_buffer,");
    }
    out.put(o.system_tick != 0 ? " s.ms " : "tick");
    out.put(g ? "-D|from-to|     code      |" : ",D,from,to,     code      ,");
    const char sep = g ? ':' : ',';
    out.put(" nai");
    out.put(sep);
    out.put(profile.wide_sapi ? "sapi" : "sp");
    out.put(sep);
    out.put(" add");
    out.put(o.column_separator);
    out.put("size:\n");
    out.put(header_rule);
}

line_style line_style::of(const view_options& o) {
    return {o.system_info,       o.graphic_characters, o.display_delta, o.fixed_length_display ? 3 : 2,
            o.system_tick,       o.time_modulus,       o.byte_order};
}

namespace {

void write_counters(text_buf& line, const trail_element& e, const line_style& s) {
    const char sep = s.graphic ? '-' : ',';
    const char col = s.graphic ? '|' : ',';
    const long m = s.delta ? long{e.message_alloc} - e.it_messages : long{e.message_alloc};
    const long b = s.delta ? long{e.buffer_alloc} - e.it_buffers : long{e.buffer_alloc};
    line.dec_width(m, s.counter_width);
    line.put(sep);
    line.dec_width(b, s.counter_width);
    line.put(sep);
    line.dec_width(static_cast<std::int32_t>(e.timer_cells), s.counter_width);
    line.put(col);
    line.dec_width(e.it_messages, s.counter_width);
    line.put(sep);
    line.dec_width(e.it_buffers, s.counter_width);
    line.put(col);
    line.hex(e.p_msg, 8, '0');
    line.put(sep);
    if (e.p_buffer != 0) line.hex(e.p_buffer, 8, '0');
    else line.put("        ");
    line.put(col);
}

void write_time(text_buf& line, const trail_element& e, const line_style& s) {
    if (s.system_tick != 0) {
        const std::uint32_t v = s.system_tick * e.system_time;  // milliseconds, wrapping in 32 bits
        line.udec_zero(v / 1000, 2);
        line.put('.');
        line.udec_zero(v % 1000, 3);
    } else {
        line.udec_zero(e.system_time % s.time_modulus, 4);
    }
}

void write_direction(text_buf& line, const trail_element& e, const line_style& s) {
    line.put(s.graphic ? '-' : ',');
    line.put(static_cast<char>(e.direction));
    if (e.congestion != 0) line.put(s.graphic ? "*CONG*" : ",C,");
    else line.put(s.graphic ? "|" : ", ,");
}

void write_event(text_buf& line, const trail_element& e, const line_style& s) {
    line.put(e.event);
    if (!e.trap()) return;
    const trap_info trap = trap_of(e, s.byte_order);
    line.put('(');
    line.dec(trap.code);
    line.put(",\"");
    line.put(trap.text);
    line.put("\")");
}

}  // namespace

void audit_text::begin() { echo_options(st_); }

void write_byte_order_line(writer& out, std::uint8_t detected) {
    const bool intel = detected == order_intel;
    out.printf("#%s //-%c [autodetected]\n", intel ? "intel" : "motorola", intel ? 'I' : 'M');
}

void audit_text::byte_order(std::uint8_t detected) { write_byte_order_line(st_.out, detected); }

// The room of the data display, and of the whole line: the prefix, the data
// display and decoder texts, which can run to several lines per message byte.
element_lines::element_lines(const viewer_state& st, const trail_geometry& g)
    : profile_(st.profile),
      style_(line_style::of(st.opt)),
      room_(1000 + 3 * static_cast<std::size_t>(g.data_area_len)),
      line_(256 + room_ + 48 * static_cast<std::size_t>(g.data_area_len)) {
    ctx_.opt = &st.opt;
    ctx_.reg = &st.reg;
    ctx_.nai_size = g.fields[ma_nai].size;
}

const text_buf& element_lines::line(trail_element& e) {
    text_buf& line = line_;
    line.clear();
    if (style_.system_info) write_counters(line, e, style_);
    write_time(line, e, style_);
    write_direction(line, e, style_);
    if (e.event != nullptr) {
        write_event(line, e, style_);
    } else {
        ctx_.cur_message_alloc = e.message_alloc;
        ctx_.cur_buffer_alloc = e.buffer_alloc;
        message_ = show_msg_data(e.elem, line, line.size(), room_, e.present, ctx_, profile_);
    }
    return line;
}

const text_buf& element_lines::decoder_text(trail_element& e) {
    text_buf& text = line_;
    text.clear();
    ctx_.cur_message_alloc = e.message_alloc;
    ctx_.cur_buffer_alloc = e.buffer_alloc;
    message_ = shown_msg_data{};
    message_.d = describe_element(e.elem, e.present, text, ctx_, profile_);
    message_.text_end = text.size();
    return text;
}

void audit_text::trail_begin(const trail_geometry& g) {
    write_column_header(st_.out, st_.opt, st_.profile);
    lines_ = std::make_unique<element_lines>(st_, g);
}

void audit_text::element(trail_element& e) {
    st_.out.put(lines_->line(e).view());
    st_.out.put('\n');
}

void audit_text::wrap_marker() { st_.out.put(wrap_marker_line); }

std::string_view empty_run_text(char (&buf)[64], std::uint64_t count) {
    const int n = std::snprintf(buf, sizeof buf, "%s - %llu %s]", empty_run_head.data(),
                                static_cast<unsigned long long>(count), count == 1 ? "line" : "lines");
    return {buf, static_cast<std::size_t>(n)};
}

void audit_text::empty_run_begin() { st_.out.put(empty_run_head); }

void audit_text::empty_run_end(std::uint64_t count) {
    char text[64];
    st_.out.put(empty_run_text(text, count).substr(empty_run_head.size()));
    st_.out.put('\n');
}

}  // namespace rova
