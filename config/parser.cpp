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
#include <cstdint>
#include <string>
#include <utility>

#include "config/config.hpp"
#include "config/scanner.hpp"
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
    bool syntax_error(token_set expected);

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
    if (!in(accepted, t.kind)) return syntax_error(accepted);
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

bool parser::syntax_error(token_set expected) {
    std::string message = "Parse error: ";
    const char* separator = "expecting `";
    for (std::uint16_t k = 0; k <= tc(tok::semicolon); ++k) {
        if (!in(expected, static_cast<tok>(k))) continue;
        message += separator;
        message += token_name(static_cast<tok>(k));
        message += '\'';
        separator = " or `";
    }
    report("syntax_error", message);
    status_ = parse_status::syntax_error;
    return false;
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

bool parser::number_setting(tok keyword) {
    token value;
    if (!expect(number, value)) return false;
    const auto n = static_cast<std::uint32_t>(value.num);
    view_options& opt = env_.opt;
    switch (keyword) {
    case tok::kw_msg_audit_element_size: opt.msg_audit_element_size = static_cast<std::uint16_t>(n); break;
    case tok::kw_alignment: opt.alignment = static_cast<std::uint16_t>(n); break;
    case tok::kw_q931_detail_level: opt.q931_detail_level = static_cast<std::uint8_t>(n); break;
    case tok::kw_system_tick: opt.system_tick = static_cast<std::uint16_t>(n); break;
    case tok::kw_release: opt.release = static_cast<std::uint8_t>(n); break;
    case tok::kw_v5_interf: opt.V5_INTERF = static_cast<std::uint8_t>(n); break;
    default: opt.EQUIPMENT = static_cast<std::uint8_t>(n); break;
    }
    return true;
}

bool parser::field_size() {
    token name;
    token size;
    if (!expect(any_name, name) || !expect(number, size)) return false;
    env_.out.printf("\n#field_size %.*s %d\n", sv_len(name.text), name.text.data(), size.num);
    env_.layouts.set_field_size(name.text, static_cast<std::int16_t>(size.num), env_.opt.debug, env_.out);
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
        return true;
    }
    put_back(next);
    env_.reg.entity_define(name.text, code_byte, nullptr, env_.out);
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
