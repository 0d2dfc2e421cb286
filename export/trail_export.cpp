#include "export/trail_export.hpp"

#include <charconv>

#include "trail_text/dump_texts.hpp"

namespace rova {

std::string_view exported_element::decoder_text() const {
    if (msg == nullptr) return {};
    return msg->text.of(line);
}

carried_pdu carried_by(const exported_element& x) {
    carried_pdu p;
    if (x.msg == nullptr) return p;
    const decoded_unit& u = x.msg->d.unit;
    p.row = carried_unit_of(u.kind);
    if (p.row == nullptr) return p;
    p.unit = &u;
    const unit_span span = u.span();
    const std::size_t start = std::size_t{span.offset} + p.row->skip;
    p.bytes = x.data.from(start);
    p.size = span.length > p.row->skip ? span.length - p.row->skip : 0u;
    return p;
}

namespace {

// The text of a label, written into a buffer of its own.
class label_text {
public:
    explicit label_text(char (&buf)[128]) : buf_(buf) {}

    void put(std::string_view t) {
        t = t.substr(0, sizeof buf_ - n_);
        t.copy(buf_ + n_, t.size());
        n_ += t.size();
    }
    void number(int v, int base = 10) {
        char digits[16];
        const char* end = std::to_chars(digits, digits + sizeof digits, v, base).ptr;
        put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    // The type's name, or "?(xx)" with the code for a type the decoder does
    // not name.
    void type(const char* name, std::uint8_t code) {
        if (name != prim_default_text) return put(name);
        put("?(");
        if (code < 16) put("0");
        number(code, 16);
        put(")");
    }
    std::string_view view() const { return {buf_, n_}; }

private:
    char (&buf_)[128];
    std::size_t n_ = 0;
};

}  // namespace

std::string_view unit_label_text(const decoded_unit& u, char (&buf)[128]) {
    label_text l(buf);
    switch (u.kind) {
    case carried_unit::lapd_frame:
    case carried_unit::lapb_frame:
    case carried_unit::v5_frame: {
        const frame_unit& f = u.frame;
        // A frame is named once its control field and N(R) are read.
        if (!f.has_control || (f.format != frame_format::unnumbered && f.nr < 0)) break;
        l.type(f.name, f.control);
        if (f.ns >= 0) {
            l.put(" ");
            l.number(f.ns);
            l.put("/");
            l.number(f.nr);
        } else if (f.nr >= 0) {
            l.put(" ");
            l.number(f.nr);
        }
        break;
    }
    case carried_unit::ppp_frame: l.put(u.ppp.name); break;
    case carried_unit::q931_message: {
        const q931_unit& q = u.q931;
        if (!q.has_type()) break;
        l.type(q.type_name, q.type);
        if (!q.dummy_call_reference()) {
            l.put(" cr ");
            l.number(q.cr_value);
        }
        if (q.cause.present && q.cause.has_value) {
            l.put(" cause ");
            l.number(q.cause.value);
            if (q.cause.text != nullptr) {
                l.put(" ");
                l.put(q.cause.text);
            }
        }
        break;
    }
    case carried_unit::x25_packet:
        if (u.x25.has_header) l.type(u.x25.type_name, u.x25.type);
        break;
    case carried_unit::v5_message:
        if (u.v5.has_type()) l.type(u.v5.type_name, u.v5.type);
        break;
    case carried_unit::none: break;
    }
    return l.view();
}

std::uint64_t element_ms(const trail_element& e, std::uint16_t system_tick) {
    return system_tick != 0 ? std::uint64_t{system_tick} * e.system_time : e.system_time;
}

void trail_export::note(const reader_note& n) {
    const note_level level = note_level_of(n.kind);
    const char* kind = note_kind_name(n.kind);
    // A note the viewer does not print is told on standard error after the
    // walk (tell_walk), as the viewer tells it: the format alone gets it here.
    if (const std::string notice = notice_text(n); !notice.empty()) {
        noted(told_note{level, kind, notice});
        return;
    }
    std::string printed;
    {
        writer w(&printed);
        write_note(w, n);
    }
    tell_note(channels_.out, level, kind, printed);
    std::string buffer;
    noted(told_note{level, kind, note_text(printed, buffer)});
}

void trail_export::audit_begin() { echo_options(channels_.out, st_); }

void trail_export::byte_order(std::uint8_t detected) { write_byte_order_line(channels_.out, detected); }

void trail_export::trail_begin(const trail_geometry& g) {
    lines_ = std::make_unique<element_lines>(st_, g);
    began(g);
}

void trail_export::element(const trail_element& e) {
    std::string_view line;
    if (wants_lines_) line = lines_->line(e).view();
    else if (e.event == nullptr) line = lines_->decoder_text(e).view();
    const shown_msg_data* msg = e.event == nullptr ? &lines_->message() : nullptr;
    ++elements_;
    exported(exported_element{e, line, msg, msg != nullptr ? e.message.bytes : byte_view(),
                              wants_lines_ ? &lines_->spans() : nullptr});
}

namespace {
// At most this many wrap markers are held back inside one run of empty
// elements; beyond them the run is handed on in parts, so that a damaged
// dump full of markers cannot make the export grow without bound.
constexpr std::size_t max_held_markers = 4096;
}  // namespace

void trail_export::wrap_marker(std::uint64_t index) {
    if (!in_run_) return wrapped(index);
    if (held_markers_.size() < max_held_markers) return held_markers_.push_back(index);
    // The elements of the run before this one are all empty: they go as a
    // run of their own, and the run goes on from here.
    const std::uint64_t before = index - run_first_;
    run_and_markers(before);
    wrapped(index);
    run_given_ += before;
    run_first_ = index;
}

void trail_export::empty_run_begin(std::uint64_t index) {
    in_run_ = true;
    run_first_ = index;
    run_given_ = 0;
}

void trail_export::empty_run_end(std::uint64_t count) {
    elements_ += count;
    run_and_markers(count - run_given_);
    in_run_ = false;
}

void trail_export::run_and_markers(std::uint64_t count) {
    if (count != 0) empty_run(run_first_, count);
    for (const std::uint64_t m : held_markers_) wrapped(m);
    held_markers_.clear();
}

}  // namespace rova
