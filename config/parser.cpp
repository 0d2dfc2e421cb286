// The grammar of the configuration language. A directive takes effect as soon
// as it is complete (the list and order directives partly earlier, right after
// their entity name), so a text is applied in order up to its first error.
//
// A token is read only when the grammar needs it to decide. The parse counts
// its depth in parse-stack entries: every token taken and every action inside
// a directive takes one, and each complete directive leaves one behind, so a
// long text fills the stack; the parse stops with a stack overflow when it
// holds 12000 entries. The report of a syntax error lists the tokens the
// grammar accepts at the point where it stopped.
//
// The faults the output does not show are told aside at their place in the
// text (file:line:column): a syntax error with the word found and what may
// stand there, a number its setting cannot hold with the value used, a field
// or a list's entity that does not exist, and a comment never closed.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "config/config.hpp"
#include "config/scanner.hpp"
#include "core/command_line.hpp"
#include "core/notes.hpp"

namespace rova {

namespace {

// The parse stack is full when it reaches this many entries.
constexpr std::size_t stack_limit = 12000;
// Entries counted before the first directive.
constexpr std::size_t stack_base = 2;

using token_set = std::uint64_t;
static_assert(tc(tok::read_failed) < 64, "token sets are 64-bit masks");

constexpr token_set bit(tok t) { return token_set{1} << tc(t); }
template <class... T>
constexpr token_set set_of(T... t) {
    return (bit(t) | ...);
}

constexpr token_set on_off_keywords = set_of(
    tok::kw_debug, tok::kw_system_info, tok::kw_display_delta, tok::kw_display_alloc, tok::kw_fixed_length_display,
    tok::kw_graphic_characters, tok::kw_message_audit_data_only, tok::kw_binary_file);
constexpr token_set number_keywords =
    set_of(tok::kw_msg_audit_element_size, tok::kw_alignment, tok::kw_q931_detail_level, tok::kw_system_tick,
           tok::kw_release, tok::kw_v5_interf, tok::kw_equipment);
constexpr token_set endian_keywords =
    set_of(tok::kw_motorola, tok::kw_intel, tok::kw_big_endian, tok::kw_little_endian);
constexpr token_set list_keywords =
    set_of(tok::kw_prim_list, tok::kw_from_prim_list, tok::kw_to_prim_list, tok::kw_timer_prim_list);
constexpr token_set directive_start =
    bit(tok::end) | on_off_keywords | number_keywords | endian_keywords | list_keywords |
    set_of(tok::kw_entity, tok::kw_entity_order, tok::kw_rova_fct, tok::kw_field_size, tok::kw_typedef);

constexpr token_set on_off = set_of(tok::kw_on, tok::kw_off);
constexpr token_set number = bit(tok::num);
constexpr token_set entity_name = bit(tok::ent);
constexpr token_set code = set_of(tok::num, tok::single_char);
constexpr token_set any_name = set_of(tok::ent, tok::name);
constexpr token_set row_or_close = any_name | bit(tok::rbrace);
constexpr token_set base_type = set_of(tok::kw_char, tok::kw_short, tok::kw_int, tok::kw_long);
constexpr token_set type_start = base_type | set_of(tok::kw_unsigned, tok::ent, tok::name);

bool in(token_set set, tok t) { return (set & bit(t)) != 0; }

int sv_len(std::string_view s) { return static_cast<int>(s.size()); }

// What may stand where the text stops, in plain words: what the word found
// is not, and what the text would have to go on with.
struct expectation {
    token_set accepted;
    const char* found_is_not;
    const char* wanted;
};
// clang-format off
constexpr expectation expectations[] = {
    {directive_start, "is no directive", "a directive"},
    {on_off, "is neither ON nor OFF", "ON or OFF"},
    {number, "is no number", "a number"},
    {entity_name, "is no entity name (1 to 3 characters)", "an entity name"},
    {code, "is no code (a number or a quoted character)", "a code"},
    {bit(tok::lbrace), "is no '{'", "'{'"},
    {any_name, "is no name", "a name"},
    {row_or_close, "is no primitive name and no '}'", "a primitive name or '}'"},
    {type_start, "is no type", "a type"},
    {base_type, "is not char, short, int or long", "char, short, int or long"},
    {bit(tok::semicolon), "is no ';'", "';'"},
};
// clang-format on

const expectation& expectation_of(token_set accepted) {
    for (const expectation& e : expectations)
        if (e.accepted == accepted) return e;
    return expectations[0];  // every set the grammar expects is listed
}

// The ranges of the number directives the command line does not share; each
// is what its field holds.
constexpr number_range element_size_range{"an element size", " bytes", "size",
                                          largest(&view_options::msg_audit_element_size)};
constexpr number_range alignment_range{"an alignment", " bytes", "alignment", largest(&view_options::alignment)};
constexpr number_range release_range{"a release", "", "release", largest(&view_options::release)};
constexpr number_range v5_interf_range{"a V5 interface type", "", "type", largest(&view_options::V5_INTERF)};
constexpr number_range equipment_range{"an equipment type", "", "type", largest(&view_options::EQUIPMENT)};
constexpr number_range code_range{"a code", "", "code", 0xFF};  // entity and primitive codes are bytes

// True when the number as written does not fit in high.
bool cut(const token& value, std::uint32_t high) {
    return value.num_wrapped || static_cast<std::uint32_t>(value.num) > high;
}

// The candidate nearest to a word in edit distance, ignoring case, when it
// is the one nearest and near enough to be a slip of the pen.
class nearest_word {
public:
    explicit nearest_word(std::string_view word) : word_(word) {}

    void offer(std::string_view candidate) {
        if (word_.empty() || candidate.empty() || word_.size() > max_size || candidate.size() > max_size) return;
        const std::size_t d = distance(candidate);
        if (d > 1 + candidate.size() / 5 || d > best_distance_) return;
        if (d == best_distance_ && candidate != best_) {
            tied_ = true;
            return;
        }
        tied_ = d == best_distance_ && tied_;
        best_distance_ = d;
        best_ = candidate;
    }
    // Empty when no candidate is near enough, or two are equally near.
    std::string_view best() const { return tied_ ? std::string_view() : best_; }

private:
    static constexpr std::size_t max_size = 64;

    static char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

    // The edits (a character put in, taken out or changed) that make the
    // word the candidate.
    std::size_t distance(std::string_view candidate) const {
        std::array<std::size_t, max_size + 1> row;
        for (std::size_t j = 0; j <= candidate.size(); ++j) row[j] = j;
        for (std::size_t i = 1; i <= word_.size(); ++i) {
            std::size_t diagonal = row[0];
            row[0] = i;
            for (std::size_t j = 1; j <= candidate.size(); ++j) {
                const std::size_t above = row[j];
                const std::size_t changed = diagonal + (fold(word_[i - 1]) == fold(candidate[j - 1]) ? 0 : 1);
                row[j] = std::min({above + 1, row[j - 1] + 1, changed});
                diagonal = above;
            }
        }
        return row[candidate.size()];
    }

    std::string_view word_;
    std::string_view best_;
    std::size_t best_distance_ = max_size + 1;
    bool tied_ = false;
};

// A word as a line shows it, quoted: at most a few dozen characters, and a
// character that is no printable one as \xNN. A quoted character is shown as
// written.
std::string shown(const token& t) {
    constexpr std::size_t max_shown = 40;
    if (t.kind == tok::single_char) return t.text;
    std::string s = "'";
    for (std::size_t i = 0; i < t.text.size() && i < max_shown; ++i) {
        const auto c = static_cast<unsigned char>(t.text[i]);
        if (c >= ' ' && c < 0x7F) {
            s += static_cast<char>(c);
        } else {
            constexpr char hex[] = "0123456789abcdef";
            s += "\\x";
            s += hex[c >> 4];
            s += hex[c & 15];
        }
    }
    if (t.text.size() > max_shown) s += "...";
    return s + "'";
}

class parser {
public:
    parser(scanner& scan, config_env& env) : scan_(scan), env_(env) {}

    parse_status run();

private:
    // Every step returns false once the parse has stopped; status_ says why.
    bool directive(const token& keyword);
    bool on_off_setting(tok keyword);
    bool number_setting(tok keyword);
    bool field_size();
    bool typedef_directive();
    bool entity();
    bool entity_order();
    bool prim_list(const token& keyword);
    bool rova_fct();

    bool fetch(token& t);
    void put_back(const token& t);
    bool expect(token_set accepted, token& t);
    bool accept(const token& t, token_set accepted);
    bool push();
    void report(std::string_view kind, std::string_view message);
    bool syntax_error(const token& found, token_set expected);

    // The place as the lines aside name it: "file:line:column", or
    // "file:line" without the column.
    std::string at(const text_place& place, bool with_column = true) const;
    void tell_aside(note_level level, std::string_view kind, const std::string& text) const;
    template <class T>
    void store(T& field, const token& value, const number_range& range);
    void tell_cut(const token& value, const std::string& note) const;
    void tell_cut_code(const token& symbol) const;

    scanner& scan_;
    config_env& env_;
    token pending_;
    bool has_pending_ = false;
    std::size_t directives_done_ = 0;
    std::size_t depth_ = 0;  // entries taken by the directive being read
    parse_status status_ = parse_status::ok;
};

parse_status parser::run() {
    for (;;) {
        token t;
        if (!expect(directive_start, t)) return status_;
        if (t.kind == tok::end) return parse_status::ok;
        if (!directive(t)) return status_;
        ++directives_done_;
        depth_ = 0;
    }
}

// The next token: the one read ahead and put back, or a new one. A comment
// end outside a comment or a failure to read the text stops the parse.
bool parser::fetch(token& t) {
    if (has_pending_) {
        has_pending_ = false;
        t = std::move(pending_);
    } else {
        t = scan_.next();
        text_place opened;
        if (t.kind == tok::end && scan_.take_unclosed_comment(opened))
            tell_aside(note_level::warning, "unclosed_comment",
                       at(opened) + ": '/*' is never closed; the rest of the file is a comment");
    }
    switch (t.kind) {
    case tok::stray_close: status_ = parse_status::extra_close; return false;
    case tok::read_failed: status_ = parse_status::read_failed; return false;
    default: return true;
    }
}

// A token read ahead that belongs to what follows the current directive.
void parser::put_back(const token& t) {
    pending_ = t;
    has_pending_ = true;
}

// Takes t when the grammar accepts it here (one stack entry, none for the end
// of the text); otherwise stops with a syntax error listing accepted.
bool parser::accept(const token& t, token_set accepted) {
    if (!in(accepted, t.kind)) return syntax_error(t, accepted);
    return t.kind == tok::end || push();
}

bool parser::expect(token_set accepted, token& t) { return fetch(t) && accept(t, accepted); }

bool parser::push() {
    ++depth_;
    if (stack_base + directives_done_ + depth_ < stack_limit) return true;
    report("parser_stack_overflow", "parser stack overflow");
    status_ = parse_status::stack_overflow;
    return false;
}

void parser::report(std::string_view kind, std::string_view message) {
    tell_notef(env_.out, note_level::error, kind, "\n\r Error \n\r >>> %.*s <<<\n\n", sv_len(message), message.data());
}

// The report of the output, which names the tokens expected, and the line
// aside, which names the word found and says in plain words what may stand
// there (with the keyword it likely stands for).
bool parser::syntax_error(const token& found, token_set expected) {
    std::string message = "Parse error: ";
    const char* separator = "expecting `";
    nearest_word keyword(found.text);
    for (std::uint16_t k = 0; k <= tc(tok::semicolon); ++k) {
        const tok t = static_cast<tok>(k);
        if (!in(expected, t)) continue;
        message += separator;
        message += token_name(t);
        message += '\'';
        separator = " or `";
        keyword.offer(keyword_spelling(t));
    }
    report("syntax_error", message);
    status_ = parse_status::syntax_error;

    const expectation& e = expectation_of(expected);
    std::string what = at(found.place) + ": ";
    if (found.kind == tok::end && found.text.empty()) {
        tell_aside(note_level::error, "syntax_error_at", what + "the file ends where " + e.wanted + " must stand");
        return false;
    }
    const bool long_word = found.kind == tok::long_word;
    if (long_word) {
        what += "a word of more than " + std::to_string(max_word) + " characters (" + shown(found) + ")";
    } else {
        what += shown(found) + " " + e.found_is_not;
        if (!keyword.best().empty()) what += " (did you mean '" + std::string(keyword.best()) + "'?)";
    }
    tell_aside(note_level::error, long_word ? "word_too_long" : "syntax_error_at",
               what + "; the rest of the file is not read");
    return false;
}

std::string parser::at(const text_place& place, bool with_column) const {
    std::string s = env_.file;
    s += ':';
    s += std::to_string(place.line);
    if (with_column) {
        s += ':';
        s += std::to_string(place.column);
    }
    return s;
}

void parser::tell_aside(note_level level, std::string_view kind, const std::string& text) const {
    rova::tell_aside(env_.out, env_.err, env_.program, level, kind, text);
}

// A number its setting cannot hold: "file:line: as written: what was used".
void parser::tell_cut(const token& value, const std::string& note) const {
    tell_aside(note_level::warning, "number_cut", at(value.place, false) + ": " + value.text + ": " + note);
}

// Stores the number in the field, which keeps its low bits, and tells a
// number that does not fit.
template <class T>
void parser::store(T& field, const token& value, const number_range& range) {
    field = static_cast<T>(value.num);
    if (cut(value, range.high)) tell_cut(value, out_of_range_note(range, field));
}

// An entity or primitive code is a quoted character or a number's low byte;
// a larger number is told after the directive's echo.
void parser::tell_cut_code(const token& symbol) const {
    if (symbol.kind == tok::num && cut(symbol, code_range.high))
        tell_cut(symbol, out_of_range_note(code_range, static_cast<std::uint8_t>(symbol.num)));
}

bool parser::directive(const token& keyword) {
    view_options& opt = env_.opt;
    switch (keyword.kind) {
    case tok::kw_motorola:
    case tok::kw_big_endian: opt.byte_order = order_motorola; return true;
    case tok::kw_intel:
    case tok::kw_little_endian: opt.byte_order = order_intel; return true;
    case tok::kw_field_size: return field_size();
    case tok::kw_typedef: return typedef_directive();
    case tok::kw_entity: return entity();
    case tok::kw_entity_order: return entity_order();
    case tok::kw_rova_fct: return rova_fct();
    default: break;
    }
    if (in(on_off_keywords, keyword.kind)) return on_off_setting(keyword.kind);
    if (in(number_keywords, keyword.kind)) return number_setting(keyword.kind);
    return prim_list(keyword);  // the list keywords are all that remain
}

bool parser::on_off_setting(tok keyword) {
    token value;
    if (!expect(on_off, value)) return false;
    const bool on = value.kind == tok::kw_on;
    view_options& opt = env_.opt;
    switch (keyword) {
    case tok::kw_debug: opt.debug = on; break;
    case tok::kw_system_info: opt.system_info = on; break;
    case tok::kw_display_delta: opt.display_delta = on; break;
    case tok::kw_display_alloc: break;  // accepted, and nothing reads it
    case tok::kw_fixed_length_display: opt.fixed_length_display = on; break;
    case tok::kw_graphic_characters: opt.set_graphic(on); break;
    case tok::kw_message_audit_data_only: opt.message_audit_data_only = on; break;
    default: opt.binary_file = on; break;
    }
    return true;
}

// A number setting keeps the low bits its field holds; a number that does
// not fit is told with the value used, in the words of the command line's
// lines where the command line sets it too.
bool parser::number_setting(tok keyword) {
    token value;
    if (!expect(number, value)) return false;
    view_options& opt = env_.opt;
    switch (keyword) {
    case tok::kw_msg_audit_element_size: store(opt.msg_audit_element_size, value, element_size_range); break;
    case tok::kw_alignment: store(opt.alignment, value, alignment_range); break;
    case tok::kw_q931_detail_level:
        // Stored as written, without the clamp of -Q.
        opt.q931_detail_level = static_cast<std::uint8_t>(value.num);
        if (cut(value, largest(&view_options::q931_detail_level)))
            tell_cut(value, q931_level_note(value.text, opt.q931_detail_level));
        break;
    case tok::kw_system_tick: store(opt.system_tick, value, tick_range); break;
    case tok::kw_release: store(opt.release, value, release_range); break;
    case tok::kw_v5_interf: store(opt.V5_INTERF, value, v5_interf_range); break;
    default: store(opt.EQUIPMENT, value, equipment_range); break;
    }
    return true;
}

// A field has a byte for its size: the echo and the change take the
// number's low byte, and a larger number is told as the command line tells
// a size read otherwise than written.
bool parser::field_size() {
    token name;
    token size;
    if (!expect(any_name, name) || !expect(number, size)) return false;
    const auto bytes = static_cast<std::uint8_t>(size.num);
    env_.out.printf("\n#field_size %.*s %u\n", sv_len(name.text), name.text.data(), unsigned{bytes});
    if (!env_.layouts.set_field_size(name.text, bytes, env_.opt.debug, env_.out)) {
        nearest_word field(name.text);
        const auto offer_fields = [&field](const auto& layout) {
            for (const field_desc& f : layout.fields)
                if (f.name != nullptr) field.offer(f.name);
        };
        offer_fields(env_.layouts.msg_audit);
        offer_fields(env_.layouts.message);
        std::string what = at(name.place) + ": " + name.text + ": no such field";
        if (!field.best().empty()) what += " (did you mean '" + std::string(field.best()) + "'?)";
        tell_aside(note_level::warning, "unknown_field", what + ", ignored");
    } else if (cut(size, largest(&field_desc::size))) {
        tell_cut(size, field_size_note(bytes));
    }
    return true;
}

bool parser::typedef_directive() {
    token type;
    if (!expect(type_start, type)) return false;
    if (type.kind == tok::kw_unsigned && !expect(base_type, type)) return false;
    depth_ = 2;  // typedef and the type before the new name
    token name;
    token semicolon;
    if (!expect(any_name, name) || !expect(bit(tok::semicolon), semicolon)) return false;

    std::int32_t base = 0;
    switch (type.kind) {
    case tok::kw_char: base = 0; break;
    case tok::kw_short: base = 1; break;
    case tok::kw_int: base = 2; break;
    case tok::kw_long: base = 3; break;
    default: {
        const type_entry* known = env_.types.lookup(type.text);
        if (!known) {
            // No base exists for a type nobody declared: the new name is not
            // registered rather than given an arbitrary base.
            tell_notef(env_.out, note_level::error, "unknown_type",
                       "\n!!! ERROR: unknown type \"%.*s\", typedef of \"%.*s\" ignored\n", sv_len(type.text),
                       type.text.data(), sv_len(name.text), name.text.data());
            return true;
        }
        base = known->base;
    }
    }
    const int id = env_.types.create(name.text, env_.opt.debug, env_.out);
    if (id >= 0) env_.types.associate(base, id, env_.opt.debug, env_.out);
    return true;
}

bool parser::entity() {
    token name;
    token symbol;
    if (!expect(entity_name, name) || !expect(code, symbol)) return false;
    const auto code_byte = static_cast<std::uint8_t>(symbol.num);
    // Only the token after the code tells whether an alias follows.
    token next;
    if (!fetch(next)) return false;
    if (next.kind == tok::kw_alias) {
        token target;
        if (!push() || !expect(entity_name, target)) return false;
        const std::string_view alias = target.text;
        env_.reg.entity_define(name.text, code_byte, &alias, env_.out);
    } else {
        put_back(next);
        env_.reg.entity_define(name.text, code_byte, nullptr, env_.out);
    }
    tell_cut_code(symbol);
    return true;
}

bool parser::entity_order() {
    token name;
    if (!expect(entity_name, name)) return false;
    env_.reg.entity_order_first(name.text, env_.out);
    if (!push()) return false;  // the action after the first name
    const std::size_t list_depth = depth_;
    if (!expect(entity_name, name)) return false;
    for (;;) {
        env_.reg.entity_order_next(name.text, env_.out);
        depth_ = list_depth + 1;  // the names read so far
        if (!fetch(name)) return false;
        if (name.kind != tok::ent) break;
        if (!push()) return false;
    }
    put_back(name);
    return true;
}

bool parser::prim_list(const token& keyword) {
    token entity;
    if (!expect(entity_name, entity)) return false;
    // The keyword's name without '#', whatever case it was written in.
    prim_list_builder list =
        env_.reg.prim_list_begin(std::string_view(token_name(keyword.kind)).substr(1), entity.text, env_.out);
    if (list.for_missing_entity())
        tell_aside(note_level::warning, "unknown_entity",
                   at(entity.place) + ": " + entity.text + ": no such entity, the list is ignored");
    if (!push()) return false;  // the action after the entity name
    token brace;
    if (!expect(bit(tok::lbrace), brace)) return false;
    const std::size_t list_depth = depth_;
    token text;
    if (!expect(any_name, text)) return false;
    for (;;) {
        token symbol;
        if (!expect(code, symbol)) return false;
        list.add(text.text, static_cast<std::uint8_t>(symbol.num), env_.out);
        tell_cut_code(symbol);
        depth_ = list_depth + 1;  // the rows read so far
        if (!expect(row_or_close, text)) return false;
        if (text.kind == tok::rbrace) break;
    }
    list.end(env_.out);
    return true;
}

bool parser::rova_fct() {
    token first;
    token second;
    if (!expect(entity_name, first) || !expect(entity_name, second)) return false;
    env_.reg.rova_fct_assign(first.text, second.text, env_.out);
    return true;
}

}  // namespace

parse_status parse_config(std::string_view text, config_env& env) {
    scanner scan(text);
    return parser(scan, env).run();
}

parse_status parse_config(block_source& source, config_env& env) {
    scanner scan(source);
    return parser(scan, env).run();
}

}  // namespace rova
