// What happened before the trap, on one screen: the trail analysis as a
// text for the terminal (the trap and its run-up, the signature, the
// findings by severity, the calls open or failed, the pools, the counts),
// or with --json as one JSON object on one line. Each element is decoded
// once, for the analysis alone.
#pragma once

#include <optional>
#include <string>

#include "analysis/signature.hpp"
#include "core/writer.hpp"
#include "export/json.hpp"
#include "export/trail_export.hpp"

namespace rova {

// The facts of a dump that the summary takes from outside the trail: its
// file's modification time, when it has one.
struct dump_facts {
    std::optional<std::int64_t> modified;  // seconds since 1970-01-01 UTC
};

// A time as the summary writes it: YYYY-MM-DDTHH:MM:SSZ (UTC).
std::string utc_time_text(std::int64_t seconds);

// The summary of a dump that could not be read: its name and the error (a
// JSON object with its status, or a line of text).
void write_failed_summary(writer& out, bool json, const std::string& dump, const dump_facts& facts, int status,
                          const std::string& error);

class summary_export : public trail_export {
public:
    summary_export(const run_settings& st, const run_channels& channels, writer& out, const export_options& opt);

    void set_dump_facts(const dump_facts& f) { facts_ = f; }
    void start(std::span<const kept_note> /*configuration_notes*/) override {}
    void exec(std::int16_t version, std::string_view date) override;
    void finish() override;
    std::uint64_t written() const override { return lines_; }
    const char* written_unit() const override { return "lines"; }

protected:
    void exported(const exported_element& /*x*/) override {}

private:
    void text(const trail_summary& s, const trail_signature& sig);
    void explain_text(const trail_summary& s, const trail_signature& sig);
    void triage_fields(json::object_line& l, const trail_signature& sig);

    writer& out_;
    bool json_;
    bool explain_;
    const signature_rules& rules_;
    dump_facts facts_;
    bool software_ = false;
    std::int16_t version_ = 0;
    std::string date_;
    std::uint64_t lines_ = 0;
};

}  // namespace rova
