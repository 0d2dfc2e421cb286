// The buckets of a fleet of dumps: the summaries grouped by signature (and
// the rules that made it), largest first, each with its count, the software
// versions it was seen in, its first and last dump by time stamp or name,
// and an example. Summary lines are read back with a JSON parser, so the
// buckets take the lines of a run as they take those written before.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/writer.hpp"

namespace rova {

// What the buckets take from a summary line.
struct summary_facts {
    std::string dump;
    std::optional<std::string> time;  // dump_time
    std::optional<std::string> error;
    std::optional<std::string> version;  // software.version
    std::string signature, hash, rules;
};

enum class summary_line : std::uint8_t {
    summary,  // with a signature
    failed,   // a dump that could not be read: its error
    other,    // JSON, but no summary with a signature (another record of JSON Lines)
    bad,      // no JSON object: why is in error
};
summary_line read_summary_line(std::string_view line, summary_facts& f, std::string& error);

class bucket_table {
public:
    void add(const summary_facts& f);
    void failed() { ++failed_; }
    void unsigned_line() { ++other_; }
    // The buckets, largest first: a table, or one JSON object a line.
    void write(writer& out, bool json) const;

private:
    // A dump's place in time: those with a time stamp by it, then by name;
    // those without after them, by name.
    using when = std::tuple<bool, std::string, std::string>;
    struct bucket {
        std::string signature, hash, rules;
        std::uint64_t count = 0;
        std::set<std::string> versions;
        when first, last;
        std::string example;  // the first in the order read
    };
    std::map<std::pair<std::string, std::string>, bucket> buckets_;  // by rules and signature
    std::uint64_t dumps_ = 0, failed_ = 0, other_ = 0;
};

}  // namespace rova
