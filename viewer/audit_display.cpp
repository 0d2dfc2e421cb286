// The audit display: the settings, the column header and one line per
// element, as the walk over the dump finds them.
#include "viewer/audit_display.hpp"

#include <string>
#include <string_view>

#include "trail_text/dump_texts.hpp"

namespace rova {

namespace {

// With --numbers: the element's number in the width of cat -n and a tab,
// or as many blanks on the lines that belong to no number.
constexpr std::string_view unnumbered = "      \t";

void put_number(writer& out, std::uint64_t index) { out.printf("%6llu\t", static_cast<unsigned long long>(index)); }

// The lines of text, each but the first after the blank number column.
void put_indented(writer& out, std::string_view text) {
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n')) {
        out.put(text.substr(0, at + 1));
        text.remove_prefix(at + 1);
        if (!text.empty()) out.put(unnumbered);
    }
    out.put(text);
}

}  // namespace

void audit_text::begin() { echo_options(st_.out, st_); }

void audit_text::byte_order(std::uint8_t detected) { write_byte_order_line(st_.out, detected); }

void audit_text::trail_begin(const trail_geometry& g) {
    if (st_.number_elements) {
        std::string header;
        writer held(&header);
        write_column_header(held, st_.opt, st_.profile);
        held.flush();
        st_.out.put(unnumbered);
        put_indented(st_.out, header);
    } else {
        write_column_header(st_.out, st_.opt, st_.profile);
    }
    lines_ = std::make_unique<element_lines>(st_, g);
    check_.trail_begin(g);
}

void audit_text::element(const trail_element& e) {
    const std::string_view line = lines_->line(e).view();
    check_.element(e, e.event == nullptr ? &lines_->message().d : nullptr);
    if (st_.number_elements) {
        put_number(st_.out, e.index);
        put_indented(st_.out, line);
    } else {
        st_.out.put(line);
    }
    st_.out.put('\n');
}

void audit_text::wrap_marker() {
    st_.out.put(wrap_marker_text);
    st_.out.put('\n');
}

void audit_text::empty_run_begin(std::uint64_t index) {
    if (st_.number_elements) put_number(st_.out, index);
    st_.out.put(empty_run_head);
}

void audit_text::empty_run_end(std::uint64_t count) {
    char text[64];
    st_.out.put(empty_run_text(text, count).substr(empty_run_head.size()));
    st_.out.put('\n');
}

}  // namespace rova
