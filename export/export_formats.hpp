// The formats audscope-export writes, one row each: the name that --format
// takes, what it writes (as the messages about the output name it),
// whether that is text (which may go to a terminal), the exporter's options
// that apply to it, and the class that makes it. A new format is a row here
// and a class of trail_export.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "core/writer.hpp"
#include "export/export_options.hpp"
#include "export/trail_export.hpp"
#include "reader/run_state.hpp"

namespace rova {

// The exporter's options that apply to some formats only.
enum format_option : unsigned {
    option_all = 1,         // --all
    option_start_time = 2,  // --start-time
    option_json = 4,        // --json
    // The format reads any number of dumps (--files-from, --jobs), each
    // with its signature (--signature-rules).
    option_many = 8,
    option_rules = 16,
    option_explain = 32,         // --explain
    option_from_summaries = 64,  // --from-summaries
};

struct export_format {
    const char* name;
    const char* output;
    bool text;
    unsigned options;  // the format_option bits that apply
    std::unique_ptr<trail_export> (*make)(const run_settings& st, const run_channels& channels, writer& out,
                                          const export_options& opt);
};

// The formats; the first is the default.
std::span<const export_format> export_formats();
// The format of that name, or nullptr.
const export_format* find_export_format(std::string_view name);
// The format the options name.
const export_format& format_of(const export_options& opt);

// The exporter of the format opt names, for the run st, writing to out.
std::unique_ptr<trail_export> make_exporter(const run_state& st, writer& out, const export_options& opt);

}  // namespace rova
