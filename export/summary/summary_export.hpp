// What happened before the trap, on one screen: the trail analysis as a
// text for the terminal (the trap and its run-up, the findings by severity,
// the calls open or failed, the pools, the counts), or with --json as one
// JSON object on one line. Each element is decoded once, for the analysis
// alone.
#pragma once

#include "core/writer.hpp"
#include "export/trail_export.hpp"

namespace rova {

class summary_export : public trail_export {
public:
    summary_export(const run_settings& st, const run_channels& channels, writer& out, const export_options& opt);

    void start(std::span<const kept_note> /*configuration_notes*/) override {}
    void finish() override;
    std::uint64_t written() const override { return lines_; }
    const char* written_unit() const override { return "lines"; }

protected:
    void exported(const exported_element& /*x*/) override {}

private:
    void text(const trail_summary& s);

    writer& out_;
    bool json_;
    std::uint64_t lines_ = 0;
};

}  // namespace rova
