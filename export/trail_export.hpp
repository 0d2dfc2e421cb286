// What the export formats share: a sink of the walk over a dump that tells
// the reader on the diagnostics writer what the viewer would tell (settings,
// detected byte order, the reader's messages) and hands each element to its
// format with the viewer's line and data display; and make_exporter, which
// makes the format the options name.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/trail_analysis.hpp"
#include "analysis/unit_label.hpp"
#include "core/data_display.hpp"
#include "core/notes.hpp"
#include "core/writer.hpp"
#include "export/carried_units.hpp"
#include "export/export_options.hpp"
#include "reader/dump_walk.hpp"
#include "reader/run_settings.hpp"
#include "trail_text/element_line.hpp"

namespace rova {

// One element as the formats see it.
struct exported_element {
    const trail_element& e;
    // The viewer's line (several output lines for a multi-line decoder text),
    // without its line end; only the decoder's text, and nothing for an
    // event, when the format does not want the lines.
    std::string_view line;
    // The data display of a message; nullptr for an allocation event.
    const shown_msg_data* msg;
    // The message data bytes the element really holds (e.message.bytes; none
    // for an event).
    byte_view data;
    // Where the columns of the line lie; nullptr when the format wants no lines.
    const line_spans* spans;

    // The decoder's text within the line (empty for an event).
    std::string_view decoder_text() const;
};

// The protocol unit an element carries, as the decoder read it, with its
// row of the carried units and the bytes its dissector reads; none when it
// carries none.
struct carried_pdu {
    const decoded_unit* unit = nullptr;
    const carried_unit_row* row = nullptr;
    byte_view bytes;         // the captured bytes from the first the dissector reads
    std::uint32_t size = 0;  // their number as the message's size gives it
};
carried_pdu carried_by(const exported_element& x);

// A note kept for a format that shows it apart from where it was told (the
// configuration's notes, told before the format starts).
struct kept_note {
    note_level level;
    std::string kind;
    std::string text;

    told_note view() const { return {level, kind, text}; }
};

// The one interface of the formats. Every format is made with the run's
// settings (options, layouts, registry, build), which it only reads, and its
// channels (channels.out receives what the viewer tells the reader), the
// format's output and the exporter's options; start writes what
// comes before the trail, the walk hands it the dump, and finish writes what
// comes after.
class trail_export : public dump_sink {
public:
    // configuration_notes: the notes told while the run was configured, for
    // the formats that show them.
    virtual void start(std::span<const kept_note> configuration_notes) = 0;
    virtual void finish() {}

    void note(const reader_note& n) override;
    void audit_begin() override;
    void byte_order(std::uint8_t detected) override;
    void trail_begin(const trail_geometry& g) override;
    void element(const trail_element& e) override;
    void wrap_marker(std::uint64_t index) final;
    void empty_run_begin(std::uint64_t index) final;
    void empty_run_end(std::uint64_t count) final;

    // What the walk over the dump hands on: the format itself, or, for a
    // format that analyses the trail, the format with the analysis beside
    // it (which also hears the dump's records).
    dump_sink& walk_sink();

    // The elements of the trail read so far, empty ones included.
    std::uint64_t elements() const { return elements_; }
    // What the format has written so far, counted in its own units
    // ("packets", "lines", "rows").
    virtual std::uint64_t written() const = 0;
    virtual const char* written_unit() const = 0;

protected:
    // A format that shows no viewer lines gets only the decoders' texts,
    // which are much cheaper.
    trail_export(const run_settings& st, const run_channels& channels, bool wants_lines)
        : st_(st), channels_(channels), wants_lines_(wants_lines) {}

    virtual void exported(const exported_element& x) = 0;
    virtual void noted(const told_note& /*n*/) {}
    virtual void began(const trail_geometry& /*g*/) {}
    // Wrap markers and runs of empty elements, in element order: a marker
    // that the walk finds inside a run comes after the run.
    virtual void wrapped(std::uint64_t /*index*/) {}
    virtual void empty_run(std::uint64_t /*first*/, std::uint64_t /*count*/) {}

    // Has the trail analysed as the walk goes: each element with the data
    // display the format gets (read once for both), after the format had
    // it. listener hears the calls and findings as they complete; tail:
    // the second run-up to keep.
    void analyse(analysis_listener* listener = nullptr, const tail_request& tail = {});
    // The analysis once the walk has ended (finish() completes it);
    // nullptr for a format that does not analyse.
    const trail_summary* summary() { return analysis_ ? &analysis_->finish() : nullptr; }

    const run_settings& st_;
    const run_channels& channels_;

private:
    class analysed_walk;
    void run_and_markers(std::uint64_t count);
    void on_wrapped(std::uint64_t index);
    void on_empty_run(std::uint64_t first, std::uint64_t count);

    std::unique_ptr<trail_analysis> analysis_;
    std::unique_ptr<dump_sink> walk_;

    std::unique_ptr<element_lines> lines_;
    bool wants_lines_;
    std::uint64_t elements_ = 0;
    bool in_run_ = false;
    std::uint64_t run_first_ = 0;              // the first element of the open run not yet handed on
    std::uint64_t run_given_ = 0;              // the elements of the open run already handed on
    std::vector<std::uint64_t> held_markers_;  // found inside the open run
};

}  // namespace rova
