// The formats, and the exporter of the one the options name.
#include "export/export_formats.hpp"
#include "export/html/html_export.hpp"
#include "export/jsonl/jsonl_export.hpp"
#include "export/pcapng/pcapng_export.hpp"
#include "export/summary/summary_export.hpp"

namespace rova {

namespace {

// Gives each exporter class a plain function of one common signature, so the table can hold
// constructors that no pointer can address. A class without a constructor for these four arguments
// fails to compile at its row.
template <class Format>
std::unique_ptr<trail_export> make(const run_settings& st, const run_channels& channels, writer& out,
                                   const export_options& opt) {
    return std::make_unique<Format>(st, channels, out, opt);
}

// clang-format off
constexpr export_format formats[] = {
    {"pcapng", "a pcapng file", false, option_all | option_start_time, make<pcapng_export>},
    {"jsonl",  "JSON Lines",    true,  0,                              make<jsonl_export>},
    {"html",   "an HTML page",  false, 0,                              make<html_export>},
    {"summary", "a summary",    true,  option_json | option_many | option_rules | option_explain, make<summary_export>},
    // Each dump's summary, which the buckets group.
    {"buckets", "buckets",      true,  option_json | option_many | option_rules | option_from_summaries, make<summary_export>},
};
// clang-format on

}  // namespace

std::span<const export_format> export_formats() { return formats; }

// Matches the whole name, case and all, so "HTML" finds nothing. The pointer leads into the static
// table and stays valid for the whole run.
const export_format* find_export_format(std::string_view name) {
    for (const export_format& f : formats)
        if (name == f.name) return &f;
    return nullptr;
}

// A null format means that no --format was parsed, so whichever row stands first, now pcapng, is
// the default.
const export_format& format_of(const export_options& opt) { return opt.format != nullptr ? *opt.format : formats[0]; }

std::unique_ptr<trail_export> make_exporter(const run_state& st, writer& out, const export_options& opt) {
    // One run_state goes in twice, once as the settings and once as the channels.
    return format_of(opt).make(st, st, out, opt);
}

}  // namespace rova
