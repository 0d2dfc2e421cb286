/*
 * Turns the run-up before a trap into a short text and its hash, by rules that are built in or
 * read from a text. Parsing starts from a copy of the built-in rules and changes what the
 * directives name. The rules' tail() tells the analysis which categories to drop while it collects
 * and how many entries to keep; make_signature then walks that tail from the newest entry back.
 * There the pass rules, the collapsing of repeats and the prefix rules decide in turn what becomes
 * of an entry, and a step records the outcome.
 */
#include "analysis/signature.hpp"

#include <charconv>
#include <cstdio>

#include <fnmatch.h>
#include <nettle/sha2.h>

namespace rova {

namespace {

// The categories the built-in rules pass over: the elements that come and
// go whatever the fault, and a layer-3 message's second recording in the
// frame that carried it.
constexpr element_class builtin_passes[] = {
    element_class::allocation_event,  element_class::timer_message,     element_class::layer1_carriage,
    element_class::supervisory_frame, element_class::management_report,
};

// The tail kept beyond the proto signature's length, for the elements that
// a pattern passes over or that repeat a name.
constexpr std::size_t tail_slack = 32;

// A word of the file between quotes, for the messages.
std::string quoted_word(std::string_view word) {
    std::string q = "'";
    q.append(word);
    q += '\'';
    return q;
}

// The category's name serves as the pattern's text, so what text() writes can be read back by
// read_pattern as the same category.
signature_pattern category_pattern(element_class c) { return {element_class_name(c), true, c}; }

signature_rules make_builtin() {
    signature_rules r;
    r.version = builtin_rules_version;
    for (element_class c : builtin_passes) r.pass.push_back(category_pattern(c));
    return r;
}

// A word of a pass or prefix directive: a category by its name, else a
// pattern, which must hold one of the name's separators or a wildcard.
bool read_pattern(std::string_view word, signature_pattern& p, std::string& error) {
    for (const element_class_row& r : element_classes()) {
        if (word != r.name) continue;
        if (r.category == element_class::trap) {
            error = "the trap is no element before it";
            return false;
        }
        p = category_pattern(r.category);
        return true;
    }
    // A misspelt category is reported here instead of becoming a pattern that silently matches
    // nothing. An event's bare name therefore needs a wildcard to be accepted.
    if (word.find_first_of("><:*?[") == std::string_view::npos) {
        std::string names;
        for (const element_class_row& r : element_classes())
            if (r.category != element_class::trap) names += (names.empty() ? "" : ", ") + std::string(r.name);
        error =
            quoted_word(word) + " is no category (" + names + ") and no pattern of a name (sender>receiver:primitive)";
        return false;
    }
    p = {std::string(word), false, element_class::primitive};
    return true;
}

bool read_count(std::string_view word, std::size_t low, std::size_t high, std::size_t& v, std::string& error) {
    // The whole word must be digits: "3x" stops from_chars before the end and is refused. A number
    // outside the range has already been stored in v when false is returned.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec == std::errc() && end == word.data() + word.size() && v >= low && v <= high) return true;
    error = quoted_word(word) + " is no number of " + std::to_string(low) + " to " + std::to_string(high);
    return false;
}

// The words are views into line and hold only as long as its text does. A carriage return counts
// as a blank, so CRLF line ends leave nothing on the last word.
std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::string patterns_text(const std::vector<signature_pattern>& list) {
    std::string t;
    for (const signature_pattern& p : list) t += " " + p.text;
    return t;
}

const signature_pattern* first_match(const std::vector<signature_pattern>& list, const run_up_entry& e,
                                     std::string_view name) {
    for (const signature_pattern& p : list)
        if (p.matches(e, name)) return &p;
    return nullptr;
}

// A trap text as the signature quotes it: printable ASCII as it is, a quote
// and a backslash after a backslash, any other byte as \xNN.
std::string quoted(std::string_view text) {
    std::string q = "\"";
    for (const char ch : text) {
        // Made unsigned first: where char is signed, a byte such as 0xe9 would be negative and
        // print as more than two digits.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            q += '\\';
            q += ch;
        } else if (c >= 0x20 && c < 0x7f) {
            q += ch;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            q += hex;
        }
    }
    return q + "\"";
}

std::string trap_part(const trap_facts& t) {
    if (t.element) return "trap " + std::to_string(t.code) + " " + quoted(t.text);
    if (t.record) return "trap " + std::to_string(t.record_code) + " (record)";
    return "no trap";
}

std::string joined(const std::string& trap, const std::vector<std::string>& newest_first) {
    std::string t = trap;
    // The walk collects newest first, while the text reads in time order: {C, B} after trap T
    // gives "T | B | C".
    for (auto it = newest_first.rbegin(); it != newest_first.rend(); ++it) t += " | " + *it;
    return t;
}

}  // namespace

bool signature_pattern::matches(const run_up_entry& e, std::string_view name) const {
    if (is_category) return e.category == category;
    // fnmatch needs a terminated string, which a string_view does not promise, hence the copy.
    // With flags 0 a * also matches a slash.
    const std::string n(name);
    return ::fnmatch(text.c_str(), n.c_str(), 0) == 0;
}

tail_request signature_rules::tail() const {
    tail_request t;
    // Only categories can be dropped during collection. Entries that a name pattern passes over
    // still take room in the tail, which the slack makes up for: 12 + 32 = 44 entries by default.
    for (const signature_pattern& p : pass)
        if (p.is_category) t.passes[static_cast<std::size_t>(p.category)] = true;
    t.length = proto_length + tail_slack;
    return t;
}

// Custom versions are hashed from this text, so a change to its layout or order renames existing
// custom rules.
std::string signature_rules::text() const {
    return "version " + version + "\nlength " + std::to_string(length) + "\nproto-length " +
           std::to_string(proto_length) + "\npass" + patterns_text(pass) + "\nprefix" + patterns_text(prefix) + "\n";
}

const signature_rules& builtin_signature_rules() {
    static const signature_rules rules = make_builtin();
    return rules;
}

bool parse_signature_rules(std::string_view text, signature_rules& rules, std::string& error) {
    // Directives left out keep their built-in values. The caller's rules are overwritten from here
    // on, so after a false return they may be half changed.
    rules = builtin_signature_rules();
    rules.builtin = false;
    bool versioned = false, passes = false, prefixes = false;
    std::size_t line_number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++line_number;
        // A # starts a comment anywhere in the line, so no pattern can contain one.
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> w = words_of(line);
        if (w.empty()) continue;
        const auto fail = [&](const std::string& what) {
            error = std::to_string(line_number) + ": " + what;
            return false;
        };
        std::string what;
        if (w[0] == "version") {
            if (w.size() != 2) return fail("version takes one word");
            rules.version = std::string(w[1]);
            versioned = true;
        } else if (w[0] == "length" || w[0] == "proto-length") {
            if (w.size() != 2) return fail(std::string(w[0]) + " takes one number");
            const bool proto = w[0] == "proto-length";
            if (!read_count(w[1], 1, proto ? max_proto_length : max_signature_length,
                            proto ? rules.proto_length : rules.length, what))
                return fail(what);
        } else if (w[0] == "pass" || w[0] == "prefix") {
            const bool pass = w[0] == "pass";
            std::vector<signature_pattern>& list = pass ? rules.pass : rules.prefix;
            // The file's first list of a kind replaces the built-in one.
            if (!(pass ? passes : prefixes)) list.clear();
            (pass ? passes : prefixes) = true;
            // A directive without words skips this loop, so a bare "pass" leaves its list empty.
            for (std::size_t i = 1; i < w.size(); ++i) {
                signature_pattern p;
                if (!read_pattern(w[i], p, what)) return fail(what);
                list.push_back(std::move(p));
            }
        } else {
            return fail(quoted_word(w[0]) + " is no directive (version, length, proto-length, pass, prefix)");
        }
    }
    // Checked after the last line because the directives may come in any order. A file with just
    // "length 16" fails against the default 12. make_signature stops at proto_length names, so a
    // greater length could never be reached.
    if (rules.proto_length < rules.length) {
        error = "proto-length " + std::to_string(rules.proto_length) + " is less than length " +
                std::to_string(rules.length);
        return false;
    }
    // Rules without a version of their own are named by what they say.
    if (!versioned) {
        // The version field still holds the built-in version while the text is hashed, so raising
        // that version also renames unversioned custom rules.
        rules.version = "custom-" + signature_hash(rules.text()).substr(0, 8);
    }
    return true;
}

std::string signature_name(const run_up_entry& e) {
    if (e.event) return e.primitive;
    return std::string(e.from) + ">" + e.to + ":" + (e.type[0] != 0 ? e.type : e.primitive);
}

std::string signature_hash(std::string_view text) {
    sha256_ctx ctx;
    sha256_init(&ctx);
    sha256_update(&ctx, text.size(), reinterpret_cast<const std::uint8_t*>(text.data()));
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&ctx, sizeof digest, digest);
    static constexpr char hex[] = "0123456789abcdef";
    std::string h;
    // Eight digest bytes at two digits each give the 16 characters.
    for (std::size_t i = 0; i < 8; ++i) {
        h += hex[digest[i] >> 4];
        h += hex[digest[i] & 15];
    }
    return h;
}

const char* signature_action_name(signature_action a) {
    switch (a) {
    case signature_action::kept: return "kept";
    case signature_action::looked_past: return "looked_past";
    case signature_action::passed_over: return "passed_over";
    case signature_action::repeat: return "repeat";
    case signature_action::proto_only: return "proto_only";
    }
    return "";
}

trail_signature make_signature(const trail_summary& s, const signature_rules& rules) {
    trail_signature sig;
    sig.trap = trap_part(s.trap);
    std::vector<std::string> kept, proto;  // newest first
    std::size_t counted = 0;
    std::string newer;  // the name of the newer element taken
    // With length 3, no matching rules and the names A, A, B, C, D from the newest back, the
    // second A is a repeat, C fills the count and D goes to proto alone. The text then ends "C | B
    // | A".
    for (auto it = s.tail.rbegin(); it != s.tail.rend() && proto.size() < rules.proto_length; ++it) {
        signature_step step{&*it, signature_name(*it), signature_action::kept, nullptr};
        if ((step.rule = first_match(rules.pass, *it, step.name)) != nullptr) {
            step.action = signature_action::passed_over;
        } else if (!proto.empty() && newer == step.name) {
            step.action = signature_action::repeat;
        } else {
            proto.push_back(step.name);
            if (counted < rules.length) {
                kept.push_back(step.name);
                // A prefix match stays in the text without using up the count, so the text can
                // hold more than length names; proto_length still bounds it.
                step.rule = first_match(rules.prefix, *it, step.name);
                if (step.rule != nullptr) step.action = signature_action::looked_past;
                else ++counted;
            } else {
                step.action = signature_action::proto_only;
            }
        }
        // A passed-over entry leaves newer alone, so two equal names with such entries between
        // them still collapse into one.
        if (step.action != signature_action::passed_over) newer = step.name;
        sig.steps.push_back(std::move(step));
    }
    sig.text = joined(sig.trap, kept);
    sig.proto = joined(sig.trap, proto);
    // The hash covers the short text alone: trails that differ just in proto share it.
    sig.hash = signature_hash(sig.text);
    return sig;
}

}  // namespace rova
