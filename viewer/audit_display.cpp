// The audit display: the settings, the column header and one line per
// element, as the walk over the dump finds them.
#include "viewer/audit_display.hpp"

namespace rova {

void audit_text::begin() { echo_options(st_); }

void write_byte_order_line(writer& out, std::uint8_t detected) {
    const bool intel = detected == order_intel;
    out.printf("#%s //-%c [autodetected]\n", intel ? "intel" : "motorola", intel ? 'I' : 'M');
}

void audit_text::byte_order(std::uint8_t detected) { write_byte_order_line(st_.out, detected); }

void audit_text::trail_begin(const trail_geometry& g) {
    write_column_header(st_.out, st_.opt, st_.profile);
    lines_ = std::make_unique<element_lines>(st_, g);
}

void audit_text::element(trail_element& e) {
    st_.out.put(lines_->line(e).view());
    st_.out.put('\n');
}

void audit_text::wrap_marker() {
    st_.out.put(wrap_marker_text);
    st_.out.put('\n');
}

void audit_text::empty_run_begin() { st_.out.put(empty_run_head); }

void audit_text::empty_run_end(std::uint64_t count) {
    char text[64];
    st_.out.put(empty_run_text(text, count).substr(empty_run_head.size()));
    st_.out.put('\n');
}

}  // namespace rova
