// The trail as JSON Lines: one object per record, reader message, element,
// run of empty elements and wrap marker, in dump order; with them the trail
// analysis: a call once it has ended (after the element that ended it), a
// finding once it is complete, and last the calls still open, the findings
// made at the end and the summary.
#pragma once

#include <string>

#include "core/writer.hpp"
#include "export/json.hpp"
#include "export/trail_export.hpp"

namespace rova {

class jsonl_export : public trail_export, private analysis_listener {
public:
    jsonl_export(const run_settings& st, const run_channels& channels, writer& out, const export_options& opt);

    // The first line: the dump and the build that reads it; then the notes
    // told while the run was configured.
    void start(std::span<const kept_note> configuration_notes) override;

    void audit_header(std::uint16_t count, std::uint16_t element_size, std::uint16_t alignment) override;
    void trap(std::int16_t code) override;
    void exec(std::int16_t version, std::string_view date) override;
    void trace(byte_view bytes, trace_piece piece) override;
    void finish() override;
    std::uint64_t written() const override { return lines_; }
    const char* written_unit() const override { return "lines"; }

protected:
    void exported(const exported_element& x) override;
    void noted(const told_note& n) override;
    void began(const trail_geometry& g) override;
    void wrapped(std::uint64_t index) override;
    void empty_run(std::uint64_t first, std::uint64_t count) override;

private:
    void call_ended(const call_facts& c) override;
    void found(const finding& f) override;
    void emit() {
        out_.put(line_.line());
        ++lines_;
    }

    writer& out_;
    json::object_line line_;
    std::string trace_;  // a large trace, gathered from its pieces
    std::uint64_t lines_ = 0;
};

}  // namespace rova
