#include "export/trail_export.hpp"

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

// The walk's records go to the format and to the analysis; the rest to the
// format, which hands the analysis its elements.
class trail_export::analysed_walk final : public dump_sink {
public:
    analysed_walk(trail_export& format, trail_analysis& analysis) : f_(format), a_(analysis) {}

    void audit_header(std::uint16_t count, std::uint16_t size, std::uint16_t alignment) override {
        f_.audit_header(count, size, alignment);
    }
    void trap(std::int16_t code) override {
        a_.trap_record(code);
        f_.trap(code);
    }
    void exec(std::int16_t version, std::string_view date) override { f_.exec(version, date); }
    void trace(byte_view bytes, trace_piece piece) override { f_.trace(bytes, piece); }
    void note(const reader_note& n) override {
        a_.note(n);
        f_.note(n);
    }
    void audit_begin() override { f_.audit_begin(); }
    void byte_order(std::uint8_t detected) override { f_.byte_order(detected); }
    void trail_begin(const trail_geometry& g) override { f_.trail_begin(g); }
    void element(const trail_element& e) override { f_.element(e); }
    void wrap_marker(std::uint64_t index) override { f_.wrap_marker(index); }
    void empty_run_begin(std::uint64_t index) override { f_.empty_run_begin(index); }
    void empty_run_end(std::uint64_t count) override { f_.empty_run_end(count); }
    void audit_end() override { f_.audit_end(); }

private:
    trail_export& f_;
    trail_analysis& a_;
};

namespace {

// The option that reads with the other build: its own, or without this
// build's.
std::string other_build_option(const build_profile& p) {
    if (p.other == nullptr) return {};
    const std::string_view other = p.other().export_option;
    return other.empty() ? "without " + std::string(p.export_option) : std::string(other);
}

}  // namespace

void trail_export::analyse(analysis_listener* listener, const tail_request& tail) {
    analysis_ = std::make_unique<trail_analysis>(st_, other_build_option(st_.profile), listener, tail);
    walk_ = std::make_unique<analysed_walk>(*this, *analysis_);
}

dump_sink& trail_export::walk_sink() { return walk_ ? *walk_ : *this; }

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
    if (analysis_) analysis_->trail_begin(g);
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
    if (analysis_) analysis_->element(e, msg != nullptr ? &msg->d : nullptr);
}

void trail_export::on_wrapped(std::uint64_t index) {
    wrapped(index);
    if (analysis_) analysis_->wrap_marker(index);
}

void trail_export::on_empty_run(std::uint64_t first, std::uint64_t count) {
    empty_run(first, count);
    if (analysis_) analysis_->empty_run(first, count);
}

namespace {
// At most this many wrap markers are held back inside one run of empty
// elements; beyond them the run is handed on in parts, so that a damaged
// dump full of markers cannot make the export grow without bound.
constexpr std::size_t max_held_markers = 4096;
}  // namespace

void trail_export::wrap_marker(std::uint64_t index) {
    if (!in_run_) return on_wrapped(index);
    if (held_markers_.size() < max_held_markers) return held_markers_.push_back(index);
    // The elements of the run before this one are all empty: they go as a
    // run of their own, and the run goes on from here.
    const std::uint64_t before = index - run_first_;
    run_and_markers(before);
    on_wrapped(index);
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
    // count covers the whole run, so the part already handed on is taken off here but not from
    // elements_.
    run_and_markers(count - run_given_);
    in_run_ = false;
}

void trail_export::run_and_markers(std::uint64_t count) {
    if (count != 0) on_empty_run(run_first_, count);
    for (const std::uint64_t m : held_markers_) on_wrapped(m);
    held_markers_.clear();
}

}  // namespace rova
