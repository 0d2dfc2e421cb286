// The signature of a trail, for putting the dumps of one fault into one
// bucket: the trap and the last few significant elements before it in time
// order, each named sender>receiver:primitive (a protocol unit by its type),
// after passing over the elements that say little about the fault and
// collapsing repeats. The rules that choose the elements are data: a small
// text with built-in defaults, versioned, so that a signature always says
// by which rules it was made, and each dump can tell which elements were
// passed over or looked past, and why.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/element_class.hpp"
#include "analysis/trail_analysis.hpp"

namespace rova {

// What a rule takes: a category of elements, or a pattern (fnmatch(3),
// shell wildcards) over an element's name.
struct signature_pattern {
    std::string text;  // as written
    bool is_category = false;
    element_class category = element_class::primitive;

    bool matches(const run_up_entry& e, std::string_view name) const;
};

inline constexpr std::size_t max_signature_length = 16;
inline constexpr std::size_t max_proto_length = 64;

struct signature_rules {
    std::string version;  // the built-in rules': builtin_rules_version
    bool builtin = true;
    std::size_t length = 3;                 // the significant elements that count
    std::size_t proto_length = 12;          // the elements of the proto signature
    std::vector<signature_pattern> pass;    // passed over
    std::vector<signature_pattern> prefix;  // kept, and looked past: they do not count

    // The second run-up the analysis keeps for them.
    tail_request tail() const;
    // The rules as a file writes them, one directive a line.
    std::string text() const;
};

// The version of the built-in rules, raised whenever they change.
inline constexpr char builtin_rules_version[] = "1";
const signature_rules& builtin_signature_rules();

// Reads a rules file's text over the built-in rules. False with the line
// and what is wrong in error ("3: 'lenght' is no directive").
bool parse_signature_rules(std::string_view text, signature_rules& rules, std::string& error);

// An element's name in a signature: sender>receiver:primitive, the
// primitive given as the type of the unit it carries when it carries one
// (NS>DL:SETUP, DL>PHD:SABME); an allocation event or a Bad message by its
// name alone.
std::string signature_name(const run_up_entry& e);

// A short stable hash of a signature's text: the first 16 hexadecimal
// digits of its SHA-256, as `printf %s TEXT | sha256sum` writes them.
std::string signature_hash(std::string_view text);

// What the signature did with an element of the tail.
enum class signature_action : std::uint8_t { kept, looked_past, passed_over, repeat, proto_only };
const char* signature_action_name(signature_action a);

struct signature_step {
    const run_up_entry* entry;  // in the summary's tail
    std::string name;
    signature_action action;
    const signature_pattern* rule;  // the pass or prefix rule, where one decided
};

struct trail_signature {
    std::string text;   // the trap, then the elements oldest first
    std::string hash;   // signature_hash(text)
    std::string proto;  // the same with the longer tail
    std::string trap;   // the trap's part
    // The tail's elements, newest first, each with what the rules did.
    std::vector<signature_step> steps;
};

// The signature of a trail from its summary (whose tail the analysis kept
// by rules.tail()); the steps refer into s and rules.
trail_signature make_signature(const trail_summary& s, const signature_rules& rules);

}  // namespace rova
