// The exporter's command line: its long options, and the viewer's options
// passed on in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/export_formats.hpp"
#include "export/export_options.hpp"

using namespace rova;

namespace {

// args is taken by value, so the program name can be put in front without touching the caller's
// list; the tables below pass const rows.
bool parse(std::vector<const char*> args, export_options& opt, std::string& error) {
    // Slot 0 must hold a program name, as in the argv of main, or the first real argument would
    // stand in its place.
    args.insert(args.begin(), "audscope-export");
    // The pointer array dies when this returns, while opt is read afterwards. The strings
    // themselves are literals and outlive both.
    return parse_export_options(static_cast<int>(args.size()), args.data(), opt, error);
}

// Copies into strings, so that EXPECT_EQ compares text and not pointers. Needs a successful parse
// first: with an empty list, begin() + 1 would be out of range.
std::vector<std::string> viewer_args(const export_options& opt) {
    return {opt.viewer_args.begin() + 1, opt.viewer_args.end()};
}

TEST(ExportOptions, LongOptionsAndViewerArgumentsSeparate) {
    export_options opt;
    std::string error;
    // Exporter and viewer options are mixed on purpose. Taking out --v5, --format=jsonl, --output
    // with its separate value, and --all leaves six arguments, with x.cfg still right after -C.
    ASSERT_TRUE(parse({"-R", "--v5", "--format=jsonl", "-C", "x.cfg", "--output", "out.jsonl", "/p_msg:2", "--all",
                       "-T10", "dump.bin"},
                      opt, error))
        << error;
    EXPECT_TRUE(opt.v5);
    EXPECT_TRUE(opt.all);
    EXPECT_STREQ(format_of(opt).name, "jsonl");
    EXPECT_EQ(opt.output, "out.jsonl");
    EXPECT_EQ(viewer_args(opt), (std::vector<std::string>{"-R", "-C", "x.cfg", "/p_msg:2", "-T10", "dump.bin"}));
    EXPECT_STREQ(opt.viewer_args[0], "audscope-export");
}

TEST(ExportOptions, DefaultsAndTheEndOfOptions) {
    export_options opt;
    std::string error;
    // The -- is itself dropped, and what follows goes to the viewer even though it starts with two
    // dashes.
    ASSERT_TRUE(parse({"--", "--odd-name.dump"}, opt, error));
    EXPECT_STREQ(format_of(opt).name, "pcapng");
    EXPECT_TRUE(opt.output.empty());
    EXPECT_EQ(viewer_args(opt), (std::vector<std::string>{"--odd-name.dump"}));
    // An output of - ends up as the empty string, the same as when no output is given.
    ASSERT_TRUE(parse({"--output=-", "d"}, opt, error));
    EXPECT_TRUE(opt.output.empty());
}

TEST(ExportOptions, ErrorsNameTheProblem) {
    // Each row pairs arguments with the exact message. --formats=jsonl shows that a longer name is
    // not taken for --format, and --output without a value is told apart from one with an empty
    // value.
    const std::vector<std::pair<std::vector<const char*>, std::string>> cases = {
        {{"--format=xml"}, "unknown format 'xml' (pcapng, jsonl, html, summary or buckets)"},
        {{"--output"}, "--output needs a value"},
        {{"--output="}, "--output needs a file name"},
        {{"--colour"}, "unknown option '--colour'"},
        {{"--formats=jsonl"}, "unknown option '--formats=jsonl'"},
        {{"--start-time=yesterday"}, "bad start time 'yesterday' (seconds since 1970 or YYYY-MM-DDTHH:MM:SS[.mmm][Z])"},
        // pcapng time stamps count from 1970.
        {{"--start-time=1969-12-31T23:59:59"},
         "start time '1969-12-31T23:59:59' is before 1970-01-01T00:00:00, where pcapng time stamps begin"},
        {{"--start-time", "0001-01-01T00:00:00"},
         "start time '0001-01-01T00:00:00' is before 1970-01-01T00:00:00, where pcapng time stamps begin"},
    };
    for (const auto& [args, message] : cases) {
        export_options opt;
        std::string error;
        EXPECT_FALSE(parse(args, opt, error)) << message;
        EXPECT_EQ(error, message);
    }
}

// Results are milliseconds since 1970, so the fraction in 12.5 counts as 500. A time before 1970
// parses here, to -1000, though the --start-time option refuses it.
TEST(ExportOptions, StartTimes) {
    // clang-format off
    const std::vector<std::pair<std::string, std::int64_t>> good = {
        {"0", 0},
        {"1700000000", 1'700'000'000'000},
        {"12.5", 12'500},
        {"12.345", 12'345},
        {"1970-01-01T00:00:00", 0},
        {"2026-12-15T09:30:00Z", 1'797'327'000'000},
        {"2000-02-29T23:59:59.250", 951'868'799'250},
        {"1969-12-31T23:59:59", -1000},
    };
    // clang-format on
    for (const auto& [text, ms] : good) {
        // No row expects -7, so a success that leaves v unwritten is caught even where 0 is
        // expected.
        std::int64_t v = -7;
        EXPECT_TRUE(parse_start_time(text, v)) << text;
        EXPECT_EQ(v, ms) << text;
    }
    // 1900 is no leap year, being divisible by 100 but not by 400, whereas 2000 in the table above
    // is.
    for (const char* bad :
         {"", "12.", "1.2345", "-5", "2026-13-01T00:00:00", "2026-02-30T00:00:00", "2026-02-29T00:00:00",
          "1900-02-29T00:00:00", "2026-12-15", "2026-12-15T24:00:00", "2026-12-15T09:30:00+01", "12x",
          // Only the forms the manual gives: a T between date and time, seconds up to 59.
          "2026-12-15 09:30:00", "2016-12-31T23:59:60", "2026-12-15T09:30:00z"}) {
        std::int64_t v = 0;
        EXPECT_FALSE(parse_start_time(bad, v)) << bad;
    }
}

// Ignored options still parse; they only yield warnings. Their order is not that of the command
// line: --start-time=5 --all reports --all first. Without --format, the text names pcapng, the
// default.
TEST(ExportOptions, OptionsTheFormatIgnoresAreTold) {
    const std::vector<std::pair<std::vector<const char*>, std::vector<std::string>>> cases = {
        {{"--all", "--start-time=0", "d"}, {}},
        {{"--format=jsonl", "d"}, {}},
        {{"--format=jsonl", "--all", "d"}, {"--all is ignored: it applies to pcapng only, not to --format=jsonl"}},
        {{"--format=html", "--start-time=5", "--all", "d"},
         {"--all is ignored: it applies to pcapng only, not to --format=html",
          "--start-time is ignored: it applies to pcapng only, not to --format=html"}},
        {{"--format=summary", "--json", "d"}, {}},
        {{"--format=jsonl", "--json", "d"},
         {"--json is ignored: it applies to summary and buckets only, not to --format=jsonl"}},
        {{"--format=buckets", "--jobs=2", "--explain", "--from-summaries", "d"},
         {"--explain is ignored: it applies to summary only, not to --format=buckets"}},
        {{"--jobs=2", "--files-from=-", "d"},
         {"--files-from is ignored: it applies to summary and buckets only, not to --format=pcapng",
          "--jobs is ignored: it applies to summary and buckets only, not to --format=pcapng"}},
    };
    for (const auto& [args, warnings] : cases) {
        export_options opt;
        std::string error;
        // Stops at a row that does not parse, since its warnings would mean nothing.
        ASSERT_TRUE(parse(args, opt, error)) << error;
        EXPECT_EQ(ignored_options(opt), warnings) << args[0];
    }
}

}  // namespace
