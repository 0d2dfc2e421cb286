// The command line of audscope-export: its own long options, and the
// viewer's options and dump name, which it passes on unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rova {

struct export_format;
struct signature_rules;

struct export_options {
    bool v5 = false;
    bool all = false;   // pcapng: every other element as a text packet
    bool json = false;  // summary: one JSON object instead of the text
    // The format --format names (export_formats.hpp); nullptr for the
    // default.
    const export_format* format = nullptr;
    std::string output;  // empty: standard output
    // Base of the packet time stamps, in milliseconds since 1970-01-01 UTC.
    std::int64_t start_ms = 0;
    // Standard error gets everything the viewer would print, not only the
    // warnings and errors, and a summary at the end.
    bool verbose = false;
    // The dump is read as it is, not decompressed.
    bool no_decompress = false;
    bool start_time_given = false;
    // The formats that read many dumps: a file that names more (one a line;
    // "-" for standard input), and how many are read at once (0: as many as
    // there are processors).
    std::string files_from;
    unsigned jobs = 0;
    bool jobs_given = false;
    // The signature's rules: the file that gives them (empty: the built-in
    // ones), and the rules read from it once the run has read it.
    std::string signature_rules_file;
    const signature_rules* rules = nullptr;
    // summary: how each dump's signature was made.
    bool explain = false;
    // buckets: the inputs are summary lines already written, not dumps.
    bool from_summaries = false;
    bool help = false;
    bool version = false;
    // The viewer's command line: the program name, then every argument that
    // is not an option of the exporter, in order.
    std::vector<const char*> viewer_args;
};

// Parses argv; on an error returns false with a one-line reason in error.
// The most dumps --jobs reads at once.
inline constexpr unsigned max_jobs = 256;

bool parse_export_options(int argc, const char* const* argv, export_options& opt, std::string& error);

// Parses a start time: seconds since 1970-01-01 UTC (with up to three
// decimals), or a UTC date and time "YYYY-MM-DDTHH:MM:SS[.mmm][Z]". Gives
// milliseconds (negative before 1970); false when the text is neither.
bool parse_start_time(const std::string& text, std::int64_t& ms);

// The options given that the chosen format ignores: one warning each.
std::vector<std::string> ignored_options(const export_options& opt);

}  // namespace rova
