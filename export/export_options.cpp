/*
 * Turns argv into an export_options in one pass from left to right, stopping at the first bad
 * argument with a reason. What does not begin with "--", and whatever follows a bare "--", is
 * collected for the viewer. An option that the chosen format has no use for is no parse error:
 * ignored_options compares the finished result with the format's option bits, so it must run after
 * the parse. Start times are computed here by plain calendar arithmetic, without locale or time
 * zone.
 */
#include "export/export_options.hpp"

#include <charconv>
#include <string_view>
#include <vector>

#include "export/export_formats.hpp"

#include "core/input_stream.hpp"

namespace rova {

namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so a leap day comes last and January and February belong to
    // the year before.
    y -= m <= 2;
    // Division truncates toward zero, so a negative year is shifted by 399 to round down: January
    // of year 0000 gives y = -1 and era -1, which keeps yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // March counts as month 0 and January as 10; the term with 153 gives the days before the
    // month, such as 61 for May (31 + 30) and 306 for January.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // For 1970-01-01 itself, era 4 and doe 135080 give 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Reads exactly n digits at s[i]; false when they are not all there.
bool digits(std::string_view s, std::size_t& i, std::size_t n, unsigned& v) {
    v = 0;
    for (std::size_t k = 0; k < n; ++k, ++i) {
        if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + static_cast<unsigned>(s[i] - '0');
    }
    return true;
}

// An optional fraction ".d", ".dd" or ".ddd" at s[i], as milliseconds.
bool fraction(std::string_view s, std::size_t& i, std::int64_t& ms) {
    ms = 0;
    // A missing fraction counts as success with 0 ms and leaves i where it was.
    if (i >= s.size() || s[i] != '.') return true;
    ++i;
    std::size_t n = 0;
    // The first decimal is worth 100 ms, so ".5" gives 500 and ".05" gives 50.
    std::int64_t scale = 100;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        // A fourth decimal is refused, not rounded; a dot without digits fails at the end.
        if (++n > 3) return false;
        ms += (s[i++] - '0') * scale;
        scale /= 10;
    }
    return n > 0;
}

bool epoch_seconds(std::string_view s, std::int64_t& ms) {
    std::size_t i = 0;
    std::int64_t sec = 0;
    if (s.empty() || s[0] < '0' || s[0] > '9') return false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        // Tested before the multiplication, this caps sec at 13 digits, so neither sec * 10 nor
        // the later sec * 1000 can overflow 64 bits.
        if (sec > 999'999'999'999) return false;
        sec = sec * 10 + (s[i++] - '0');
    }
    std::int64_t frac = 0;
    if (!fraction(s, i, frac) || i != s.size()) return false;
    ms = sec * 1000 + frac;
    return true;
}

// Writes ms only on success. The fields have fixed widths, so "2024-1-5" fails at the month.
bool date_time(std::string_view s, std::int64_t& ms) {
    std::size_t i = 0;
    unsigned y, mo, d, h, mi, se;
    auto sep = [&](char c) { return i < s.size() && s[i++] == c; };
    if (!digits(s, i, 4, y) || !sep('-') || !digits(s, i, 2, mo) || !sep('-') || !digits(s, i, 2, d)) return false;
    if (!sep('T')) return false;
    if (!digits(s, i, 2, h) || !sep(':') || !digits(s, i, 2, mi) || !sep(':') || !digits(s, i, 2, se)) return false;
    std::int64_t frac = 0;
    if (!fraction(s, i, frac)) return false;
    if (i < s.size() && s[i] == 'Z') ++i;
    if (i != s.size()) return false;
    static constexpr unsigned month_days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
    // The month's range is tested before it indexes month_days, where month 0 would read outside
    // the array. The table allows 29 days in February, so common years need the extra test; a leap
    // second (60) is refused.
    if (mo < 1 || mo > 12 || d < 1 || d > month_days[mo - 1] || (mo == 2 && d == 29 && !leap) || h > 23 || mi > 59 ||
        se > 59)
        return false;
    const std::int64_t days = days_from_civil(y, mo, d);
    ms = ((days * 24 + h) * 60 + mi) * 60'000 + se * 1000 + frac;
    return true;
}

// "--name=value" or "--name value": the value of a long option that takes one.
bool long_value(std::string_view arg, std::string_view name, int argc, const char* const* argv, int& i,
                std::string& value, std::string& error, bool& matched) {
    // The result is false only when the value is missing. Another option's name gives true with
    // matched false, so callers have to look at both.
    matched = false;
    if (arg.substr(0, name.size()) != name) return true;
    const std::string_view rest = arg.substr(name.size());
    if (rest.empty()) {
        matched = true;
        if (i + 1 >= argc) {
            error = std::string(name) + " needs a value";
            return false;
        }
        // The next argument is taken whatever it looks like, so "--output --json" names a file
        // "--json". Advancing the caller's i keeps it from being parsed again.
        value = argv[++i];
        return true;
    }
    // A longer name that merely starts the same, such as "--formats", is no match.
    if (rest[0] != '=') return true;
    matched = true;
    value = std::string(rest.substr(1));
    return true;
}

// The names of the formats that take the option (every format for 0),
// separated by commas, the last two by last.
std::string format_names(unsigned option, const char* last) {
    std::vector<const char*> names;
    for (const export_format& f : export_formats())
        if (option == 0 || (f.options & option) != 0) names.push_back(f.name);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // With " or " as last, three names read "a, b or c".
        if (i != 0) text += i + 1 == names.size() ? last : ", ";
        text += names[i];
    }
    return text;
}

}  // namespace

bool parse_start_time(const std::string& text, std::int64_t& ms) {
    // Seconds are tried first, so a bare "2024" is 2024 seconds, not a year; a full date fails
    // there at its first dash.
    return epoch_seconds(text, ms) || date_time(text, ms);
}

bool parse_export_options(int argc, const char* const* argv, export_options& opt, std::string& error) {
    // Only viewer_args is reset; the other fields keep what opt held on entry unless an argument
    // sets them. The list stores argv's own pointers, so argv must outlive it.
    opt.viewer_args.clear();
    opt.viewer_args.push_back(argc > 0 ? argv[0] : "audscope-export");
    bool options_end = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Single-dash options and a lone "-" also go to the viewer.
        if (options_end || arg.substr(0, 2) != "--") {
            opt.viewer_args.push_back(argv[i]);
            continue;
        }
        if (arg == "--") {
            options_end = true;
            continue;
        }
        if (arg == "--v5") {
            opt.v5 = true;
            continue;
        }
        if (arg == "--all") {
            opt.all = true;
            continue;
        }
        if (arg == "--json") {
            opt.json = true;
            continue;
        }
        if (arg == "--verbose") {
            opt.verbose = true;
            continue;
        }
        if (arg == as_is_option) {
            opt.no_decompress = true;
            continue;
        }
        if (arg == "--explain") {
            opt.explain = true;
            continue;
        }
        if (arg == "--from-summaries") {
            opt.from_summaries = true;
            continue;
        }
        if (arg == "--help") {
            opt.help = true;
            continue;
        }
        if (arg == "--version") {
            opt.version = true;
            continue;
        }
        std::string value;
        bool matched = false;
        if (!long_value(arg, "--format", argc, argv, i, value, error, matched)) return false;
        if (matched) {
            opt.format = find_export_format(value);
            if (opt.format == nullptr) {
                error = "unknown format '" + value + "' (" + format_names(0, " or ") + ")";
                return false;
            }
            continue;
        }
        if (!long_value(arg, "--output", argc, argv, i, value, error, matched)) return false;
        if (matched) {
            if (value.empty()) {
                error = "--output needs a file name";
                return false;
            }
            // Empty stands for standard output, which is why an empty value was refused above and
            // "-" is turned into one.
            opt.output = value == "-" ? std::string() : value;
            continue;
        }
        if (!long_value(arg, "--start-time", argc, argv, i, value, error, matched)) return false;
        if (matched) {
            if (!parse_start_time(value, opt.start_ms)) {
                error = "bad start time '" + value + "' (seconds since 1970 or YYYY-MM-DDTHH:MM:SS[.mmm][Z])";
                return false;
            }
            if (opt.start_ms < 0) {
                error = "start time '" + value + "' is before 1970-01-01T00:00:00, where pcapng time stamps begin";
                return false;
            }
            // A flag is needed because 0 is itself a valid start time.
            opt.start_time_given = true;
            continue;
        }
        if (!long_value(arg, "--files-from", argc, argv, i, value, error, matched)) return false;
        if (matched) {
            if (value.empty()) {
                error = "--files-from needs a file name";
                return false;
            }
            opt.files_from = value;
            continue;
        }
        if (!long_value(arg, "--jobs", argc, argv, i, value, error, matched)) return false;
        if (matched) {
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), opt.jobs);
            // Comparing end with the value's end refuses "8x", and ec catches an empty or too
            // large number. 0 is refused too, as it is the field's mark for one job per processor.
            if (ec != std::errc() || end != value.data() + value.size() || opt.jobs < 1 || opt.jobs > max_jobs) {
                error = "--jobs=" + value + ": not a number of 1 to " + std::to_string(max_jobs);
                return false;
            }
            opt.jobs_given = true;
            continue;
        }
        if (!long_value(arg, "--signature-rules", argc, argv, i, value, error, matched)) return false;
        if (matched) {
            if (value.empty()) {
                error = "--signature-rules needs a file name";
                return false;
            }
            opt.signature_rules_file = value;
            continue;
        }
        // Flags given a value, such as "--json=1", end up here as well, since they are compared
        // whole.
        error = "unknown option '" + std::string(arg) + "'";
        return false;
    }
    return true;
}

std::vector<std::string> ignored_options(const export_options& opt) {
    struct format_specific {
        format_option option;
        const char* name;
        bool given;
    };
    // An option that only some formats take needs a row here, or it is ignored without a warning.
    const format_specific given[] = {
        {option_all, "--all", opt.all},
        {option_start_time, "--start-time", opt.start_time_given},
        {option_json, "--json", opt.json},
        {option_many, "--files-from", !opt.files_from.empty()},
        {option_many, "--jobs", opt.jobs_given},
        {option_rules, "--signature-rules", !opt.signature_rules_file.empty()},
        {option_explain, "--explain", opt.explain},
        {option_from_summaries, "--from-summaries", opt.from_summaries},
    };
    const export_format& format = format_of(opt);
    std::vector<std::string> warnings;
    for (const format_specific& o : given) {
        // For --json with pcapng, the bit is missing from the format's options, and the warning
        // names summary and buckets.
        if (!o.given || (format.options & o.option) != 0) continue;
        warnings.push_back(std::string(o.name) + " is ignored: it applies to " + format_names(o.option, " and ") +
                           " only, not to --format=" + format.name);
    }
    return warnings;
}

}  // namespace rova
