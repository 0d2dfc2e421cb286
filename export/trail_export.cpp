#include "export/trail_export.hpp"

#include <charconv>

#include "trail_text/dump_texts.hpp"

namespace rova {

std::string_view exported_element::decoder_text() const {
    if (msg == nullptr) return {};
    return msg->text.of(line);
}

const char* unit_name(carried_unit u) {
    switch (u) {
    case carried_unit::none: return nullptr;
    case carried_unit::lapd_frame: return "lapd";
    case carried_unit::lapb_frame: return "lapb";
    case carried_unit::ppp_frame: return "ppp";
    case carried_unit::q931_message: return "q931";
    case carried_unit::x25_packet: return "x25";
    case carried_unit::v5_frame: return "v5_frame";
    case carried_unit::v5_message: return "v5_message";
    }
    return nullptr;
}

carried_pdu carried_by(const exported_element& x) {
    carried_pdu p;
    if (x.msg == nullptr || x.msg->d.result.unit == carried_unit::none) return p;
    std::size_t start = x.msg->d.result.unit_offset;
    if (x.msg->d.result.unit == carried_unit::v5_frame) {
        // The envelope function address comes before the data link's own
        // frame.
        p.ef_address = x.msg->d.result.unit_address;
        start += 2;
    }
    p.unit = x.msg->d.result.unit;
    p.bytes = x.data.from(start);
    p.size = x.msg->d.size > start ? static_cast<std::uint32_t>(x.msg->d.size - start) : 0;
    return p;
}

std::string_view unit_label_text(const unit_label& label, char (&buf)[128]) {
    if (label.type == nullptr) return {};
    std::size_t n = 0;
    const auto put = [&](std::string_view t) {
        t = t.substr(0, sizeof buf - n);
        t.copy(buf + n, t.size());
        n += t.size();
    };
    const auto number = [&](int v, int base = 10) {
        char digits[16];
        const char* end = std::to_chars(digits, digits + sizeof digits, v, base).ptr;
        put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    };
    if (label.type == prim_default_text && label.code >= 0) {
        put("?(");
        if (label.code < 16) put("0");
        number(label.code, 16);
        put(")");
    } else {
        put(label.type);
    }
    if (label.send_seq >= 0) {
        put(" ");
        number(label.send_seq);
        put("/");
        number(label.receive_seq);
    } else if (label.receive_seq >= 0) {
        put(" ");
        number(label.receive_seq);
    }
    if (label.cause >= 0) {
        put(" cause ");
        number(label.cause);
        if (label.cause_text != nullptr) {
            put(" ");
            put(label.cause_text);
        }
    }
    return {buf, n};
}

flow flow_of(const shown_msg_data& m) {
    const entity_pair& p = m.d.pair;
    if (p.from_code == p.to_code) return flow::unknown;
    return p.first_code == p.from_code ? flow::inbound : flow::outbound;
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
    tell_note(st_.out, level, kind, printed);
    std::string buffer;
    noted(told_note{level, kind, note_text(printed, buffer)});
}

void trail_export::audit_begin() { echo_options(st_); }

void trail_export::byte_order(std::uint8_t detected) { write_byte_order_line(st_.out, detected); }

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
