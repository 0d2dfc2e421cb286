/*
 * Turns summary lines of JSON into facts, groups those facts by rules and signature, and prints
 * the groups as a table or as JSON objects. A line is first read and classed, its facts are then
 * added to a bucket, and writing sorts pointers to the buckets without changing them. Lines that
 * failed or had no signature reach the table only as counters, which show up in the foot of the
 * text form.
 */
#include "export/triage/buckets.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "export/json.hpp"

namespace rova {

namespace {

// A missing key and a value of another type both give nullopt, so a number under "type" or "dump"
// counts as absent and does not throw.
std::optional<std::string> string_at(const nlohmann::json& o, const char* key) {
    const auto it = o.find(key);
    if (it == o.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::string name_of(const std::tuple<bool, std::string, std::string>& w) { return std::get<2>(w); }

void when_object(json::object_line& l, std::string_view key, const std::tuple<bool, std::string, std::string>& w) {
    l.open(key);
    l.str("dump", std::get<2>(w));
    // The flag, not an empty string, tells a missing time: a dump whose time is "" still gets a
    // string here.
    if (!std::get<0>(w)) l.str("time", std::get<1>(w));
    else l.null("time");
    l.close();
}

std::string versions_text(const std::set<std::string>& v) {
    std::string t;
    for (const std::string& s : v) t += (t.empty() ? "" : " ") + s;
    return t.empty() ? "-" : t;
}

std::string count_text(std::uint64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

summary_line read_summary_line(std::string_view line, summary_facts& f, std::string& error) {
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches.
    const nlohmann::json o = nlohmann::json::parse(line, nullptr, false);
    if (o.is_discarded() || !o.is_object()) {
        error = "not a JSON object";
        return summary_line::bad;
    }
    if (string_at(o, "type") != "summary") return summary_line::other;
    // The facts are cleared only from here on: for a bad line or another type of record, f keeps
    // what the caller had in it.
    f = summary_facts{};
    const std::optional<std::string> dump = string_at(o, "dump");
    f.dump = dump.value_or("");
    f.time = string_at(o, "dump_time");
    f.error = string_at(o, "error");
    // An error is decided before the signature is looked at, so a failed summary needs neither
    // signature nor dump name; the name is then empty.
    if (f.error) return summary_line::failed;
    const auto software = o.find("software");
    if (software != o.end() && software->is_object()) f.version = string_at(*software, "version");
    const std::optional<std::string> signature = string_at(o, "signature");
    if (!dump || !signature) return summary_line::other;
    f.signature = *signature;
    f.hash = string_at(o, "signature_hash").value_or("");
    f.rules = string_at(o, "signature_rules").value_or("");
    return summary_line::summary;
}

void bucket_table::add(const summary_facts& f) {
    ++dumps_;
    // Equal signatures made by different rules get separate buckets. The hash is no part of the
    // key; the bucket keeps that of its first dump.
    bucket& b = buckets_[{f.rules, f.signature}];
    // false sorts before true, so {false, "2024-05-01", "b"} comes before {true, "", "a"}. Times
    // compare as text, which follows the calendar only if all are written in one sortable form.
    const when w{!f.time.has_value(), f.time.value_or(""), f.dump};
    // A count of zero marks a bucket that the lookup has just created.
    if (b.count++ == 0) {
        b.signature = f.signature;
        b.hash = f.hash;
        b.rules = f.rules;
        b.first = b.last = w;
        b.example = f.dump;
    } else {
        b.first = std::min(b.first, w);
        b.last = std::max(b.last, w);
    }
    if (f.version) b.versions.insert(*f.version);
}

void bucket_table::write(writer& out, bool json_lines) const {
    // The pointers stay valid because the map is not changed while it is written.
    std::vector<const bucket*> order;
    for (const auto& [key, b] : buckets_) order.push_back(&b);
    // Largest first; ties by signature, then by rules (the map's order).
    std::stable_sort(order.begin(), order.end(), [](const bucket* a, const bucket* b) { return a->count > b->count; });
    if (json_lines) {
        json::object_line l;
        for (const bucket* b : order) {
            l.begin();
            l.str("type", "bucket");
            l.str("signature", b->signature);
            l.str("signature_hash", b->hash);
            l.str("signature_rules", b->rules);
            l.num("count", static_cast<std::int64_t>(b->count));
            l.open_list("versions");
            for (const std::string& v : b->versions) l.str_item(v);
            l.close_list();
            when_object(l, "first", b->first);
            when_object(l, "last", b->last);
            l.str("example", b->example);
            l.end();
            out.put(l.line());
        }
        return;
    }
    struct row {
        std::string cells[7];
    };
    std::vector<row> rows;
    rows.push_back({{"count", "hash", "rules", "versions", "first", "last", "example"}});
    for (const bucket* b : order)
        rows.push_back({{std::to_string(b->count), b->hash, b->rules, versions_text(b->versions), name_of(b->first),
                         name_of(b->last), b->example}});
    // Widths include the heading: with counts 12 and 7 the first column is 5 wide, from "count",
    // and 12 gets three spaces before it.
    std::size_t width[7] = {};
    for (const row& r : rows)
        for (std::size_t c = 0; c < 7; ++c) width[c] = std::max(width[c], r.cells[c].size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const row& r = rows[i];
        std::string line;
        // The count to the right, the rest to the left, the signature last.
        line.append(width[0] - r.cells[0].size(), ' ');
        line += r.cells[0];
        for (std::size_t c = 1; c < 7; ++c) {
            line += "  ";
            line += r.cells[c];
            line.append(width[c] - r.cells[c].size(), ' ');
        }
        line += "  ";
        // Row 0 is the heading, so row i belongs to order[i - 1].
        line += i == 0 ? std::string("signature") : order[i - 1]->signature;
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out.put(line);
        out.put('\n');
    }
    std::string foot = count_text(dumps_, "dump", "dumps") + " in " + count_text(buckets_.size(), "bucket", "buckets");
    if (failed_ != 0) foot += "; " + count_text(failed_, "dump", "dumps") + " not read (see their summaries)";
    if (other_ != 0) foot += "; " + count_text(other_, "line", "lines") + " without a signature passed over";
    std::set<std::string> rules;
    for (const auto& [key, b] : buckets_) rules.insert(key.first);
    if (rules.size() > 1) foot += "; signatures of " + std::to_string(rules.size()) + " rule versions stand apart";
    out.put(foot);
    out.put('\n');
}

}  // namespace rova
