#include "config/scanner.hpp"

#include <cstring>

#include "core/prim.hpp"

namespace rova {

namespace {

// Names of the tokens in syntax error reports, in token order.
// clang-format off
constexpr prim_entry token_names[] = {
    {tc(tok::end), "$"},
    {tc(tok::kw_debug), "_debug"},
    {tc(tok::kw_system_info), "_system_info"},
    {tc(tok::kw_motorola), "_motorola"},
    {tc(tok::kw_intel), "_intel"},
    {tc(tok::kw_big_endian), "_big_endian"},
    {tc(tok::kw_little_endian), "_little_endian"},
    {tc(tok::kw_msg_audit_element_size), "_msg_audit_element_size"},
    {tc(tok::kw_alignment), "_alignment"},
    {tc(tok::kw_display_delta), "_display_delta"},
    {tc(tok::kw_display_alloc), "_display_alloc"},
    {tc(tok::kw_fixed_length_display), "_fixed_length_display"},
    {tc(tok::kw_graphic_characters), "_graphic_characters"},
    {tc(tok::kw_message_audit_data_only), "_message_audit_data_only"},
    {tc(tok::kw_q931_detail_level), "_q931_detail_level"},
    {tc(tok::kw_system_tick), "_system_tick"},
    {tc(tok::kw_binary_file), "_binary_file"},
    {tc(tok::kw_release), "_release"},
    {tc(tok::kw_v5_interf), "_V5_INTERF"},
    {tc(tok::kw_equipment), "_EQUIPMENT"},
    {tc(tok::kw_entity), "_entity"},
    {tc(tok::kw_entity_order), "_entity_order"},
    {tc(tok::kw_prim_list), "_prim_list"},
    {tc(tok::kw_from_prim_list), "_from_prim_list"},
    {tc(tok::kw_to_prim_list), "_to_prim_list"},
    {tc(tok::kw_timer_prim_list), "_timer_prim_list"},
    {tc(tok::kw_alias), "alias"},
    {tc(tok::kw_rova_fct), "_rova_fct"},
    {tc(tok::kw_field_size), "_field_size"},
    {tc(tok::kw_typedef), "_typedef"},
    {tc(tok::kw_struct), "_struct"},
    {tc(tok::kw_char), "_char"},
    {tc(tok::kw_short), "_short"},
    {tc(tok::kw_int), "_int"},
    {tc(tok::kw_long), "_long"},
    {tc(tok::kw_unsigned), "_unsigned"},
    {tc(tok::kw_on), "_ON"},
    {tc(tok::kw_off), "_OFF"},
    {tc(tok::num), "_NUM"},
    {tc(tok::ent), "_ENT"},
    {tc(tok::single_char), "_SINGLE_CHAR"},
    {tc(tok::name), "_NAME"},
    {tc(tok::eol), "EOL"},
    {tc(tok::lbrace), "'{'"},
    {tc(tok::rbrace), "'}'"},
    {tc(tok::semicolon), "';'"},
    {prim_end, nullptr},
};
// clang-format on

// Spellings of the keywords. Those beginning with '#' are recognised even when
// word characters follow them; the others only as whole words.
// clang-format off
constexpr prim_entry keywords[] = {
    {tc(tok::kw_debug), "#debug"},
    {tc(tok::kw_system_info), "#system_info"},
    {tc(tok::kw_motorola), "#motorola"},
    {tc(tok::kw_intel), "#intel"},
    {tc(tok::kw_big_endian), "#big_endian"},
    {tc(tok::kw_little_endian), "#little_endian"},
    {tc(tok::kw_msg_audit_element_size), "#msg_audit_element_size"},
    {tc(tok::kw_alignment), "#alignment"},
    {tc(tok::kw_display_delta), "#display_delta"},
    {tc(tok::kw_display_alloc), "#display_alloc"},
    {tc(tok::kw_fixed_length_display), "#fixed_length_display"},
    {tc(tok::kw_graphic_characters), "#graphic_characters"},
    {tc(tok::kw_message_audit_data_only), "#message_audit_data_only"},
    {tc(tok::kw_q931_detail_level), "#q931_detail_level"},
    {tc(tok::kw_system_tick), "#system_tick"},
    {tc(tok::kw_binary_file), "#binary_file"},
    {tc(tok::kw_release), "#release"},
    {tc(tok::kw_v5_interf), "#V5_INTERF"},
    {tc(tok::kw_equipment), "#EQUIPMENT"},
    {tc(tok::kw_entity), "#entity"},
    {tc(tok::kw_entity_order), "#entity_order"},
    {tc(tok::kw_prim_list), "#prim_list"},
    {tc(tok::kw_from_prim_list), "#from_prim_list"},
    {tc(tok::kw_to_prim_list), "#to_prim_list"},
    {tc(tok::kw_timer_prim_list), "#timer_prim_list"},
    {tc(tok::kw_alias), "alias"},
    {tc(tok::kw_rova_fct), "#rova_fct"},
    {tc(tok::kw_field_size), "#field_size"},
    {tc(tok::kw_typedef), "typedef"},
    {tc(tok::kw_struct), "struct"},
    {tc(tok::kw_char), "char"},
    {tc(tok::kw_short), "short"},
    {tc(tok::kw_int), "int"},
    {tc(tok::kw_long), "long"},
    {tc(tok::kw_unsigned), "unsigned"},
    {tc(tok::kw_on), "ON"},
    {tc(tok::kw_off), "OFF"},
    {prim_end, nullptr},
};
// clang-format on

// Words that stand for numbers wherever a number is accepted.
// clang-format off
constexpr prim_entry value_words[] = {
    {1, "TE"},
    {2, "NT1"},
    {3, "NT2"},
    {6, "LT"},
    {5, "AN"},
    {6, "LE"},
    {8, "V5_GW"},
    {6, "IDT"},
    {5, "RDT"},
    {1, "V5_1"},
    {2, "V5_2"},
    {3, "V5_1_2"},
    {prim_end, nullptr},
};
// clang-format on

// The block a stream is read into. It only has to hold the lookahead of the
// longest token form that is not read character by character (a '#'
// keyword, or a '#' and the word shown after it); larger blocks mean fewer
// reads.
constexpr std::size_t block_size = 1 << 14;

bool is_word_char(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

int fold(int c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

bool equals_nocase(std::string_view s, std::string_view word) {
    if (s.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (fold(s[i]) != fold(word[i])) return false;
    return true;
}

int digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// A word read as a number: its value, accumulated in 32 bits that wrap,
// and whether it wrapped.
struct number {
    bool is_number = false;
    bool wrapped = false;
    std::uint32_t value = 0;
};

// digits in base radix; no number when digits is empty or holds a
// character that is not a digit of radix.
number number_value(std::string_view digits, int radix) {
    number n;
    if (digits.empty()) return n;
    for (char c : digits) {
        const int d = digit_value(c);
        if (d >= radix) return n;
        const std::uint64_t next = std::uint64_t{n.value} * static_cast<unsigned>(radix) + static_cast<unsigned>(d);
        n.wrapped = n.wrapped || next > 0xFFFFFFFFu;
        n.value = static_cast<std::uint32_t>(next);
    }
    n.is_number = true;
    return n;
}

// A word written as a decimal, "0x" hexadecimal or "0b" binary number.
number number_word(std::string_view w) {
    if (w.size() > 2 && w[0] == '0' && fold(w[1]) == 'x') return number_value(w.substr(2), 16);
    if (w.size() > 2 && w[0] == '0' && fold(w[1]) == 'b') return number_value(w.substr(2), 2);
    return number_value(w, 10);
}

// The kind of a character that starts no longer token.
tok single_character_kind(int c) {
    switch (c) {
    case '{': return tok::lbrace;
    case '}': return tok::rbrace;
    case ';': return tok::semicolon;
    default: return tok::other;
    }
}

token make(tok kind, std::int32_t num = 0) {
    token t;
    t.kind = kind;
    t.num = num;
    return t;
}

}  // namespace

const char* token_name(tok t) { return prim_name(tc(t), token_names); }

std::string_view keyword_spelling(tok t) {
    const char* spelling = prim_name(tc(t), keywords);
    return spelling == prim_default_text ? std::string_view() : spelling;
}

scanner::scanner(std::string_view text) : data_(text.data()), len_(text.size()) {}

scanner::scanner(block_source& source) : source_(&source), block_(new char[block_size]), data_(block_.get()) {}

// Reads on until the character ahead is at hand. The characters from the
// position on move to the front of the block first, so the block needs
// room only for the lookahead.
int scanner::peek_further(std::size_t ahead) {
    while (pos_ + ahead >= len_) {
        if (source_ == nullptr || source_ended_) return end_of_text;
        std::memmove(block_.get(), data_ + pos_, len_ - pos_);
        base_ += pos_;
        len_ -= pos_;
        pos_ = 0;
        const std::ptrdiff_t got = source_->read(block_.get() + len_, block_size - len_);
        if (got <= 0) {
            source_ended_ = true;
            read_failed_ = got < 0;
            return end_of_text;
        }
        len_ += static_cast<std::size_t>(got);
    }
    return static_cast<unsigned char>(data_[pos_ + ahead]);
}

// A token whose reading met a read failure is not given out: the failure
// ends the text there.
token scanner::next() {
    token t = scan();
    if (read_failed_) t = make(tok::read_failed);
    return t;
}

bool scanner::take_unclosed_comment(text_place& opened) {
    if (!unclosed_comment_) return false;
    unclosed_comment_ = false;
    opened = comment_opened_;
    return true;
}

token scanner::scan() {
    for (;;) {
        const int c = peek();
        if (c == ' ' || c == '\t') {
            ++pos_;
        } else if (c == '\n') {
            take_line_feed();
        } else if (c == '/' && peek(1) == '/') {
            skip_line_comment();
        } else if (c == '/' && peek(1) == '*') {
            skip_block_comment();
        } else {
            const text_place at = place();
            token t = token_here(c);
            t.place = at;
            return t;
        }
    }
}

// The token that begins with c, the character at the position.
token scanner::token_here(int c) {
    if (c == end_of_text) return make(tok::end);
    if (c == '\0') {
        token t = make(tok::end);
        t.text.assign(1, '\0');
        return t;
    }
    if (c == '*' && peek(1) == '/') {
        pos_ += 2;
        return make(tok::stray_close);
    }
    if (c == '\'') {
        const int quoted = peek(1);
        if (quoted >= ' ' && quoted <= '~' && peek(2) == '\'') {
            token t = make(tok::single_char, quoted);
            t.text.assign(data_ + pos_, 3);
            pos_ += 3;
            return t;
        }
    }
    if (is_word_char(c)) return word();
    token t;
    if (c == '#' && hash_keyword(t)) return t;
    t = make(single_character_kind(c), c);
    t.text.assign(1, static_cast<char>(c));
    ++pos_;
    // A '#' that begins no keyword is an ordinary character; the word after
    // it is shown with it, as the reader wrote it.
    if (c == '#')
        for (std::size_t i = 0; i < max_shown_after_hash && is_word_char(peek(i)); ++i)
            t.text += static_cast<char>(peek(i));
    return t;
}

// The longest keyword spelled after the '#' at the position, in any case;
// false when none is.
bool scanner::hash_keyword(token& t) {
    const prim_entry* best = nullptr;
    std::size_t best_size = 0;
    for (const prim_entry* k = keywords; k->code != prim_end; ++k) {
        const std::string_view spelling = k->text;
        if (spelling[0] != '#' || spelling.size() <= best_size) continue;
        std::size_t i = 1;
        while (i < spelling.size() && fold(peek(i)) == fold(spelling[i])) ++i;
        if (i == spelling.size()) {
            best = k;
            best_size = i;
        }
    }
    if (!best) return false;
    t = make(static_cast<tok>(best->code));
    t.text.assign(data_ + pos_, best_size);
    pos_ += best_size;
    return true;
}

// A run of word characters, taken whole: a keyword, a number, a value word or
// a name, in that order of precedence. A run longer than max_word is read
// no further than its first max_word + 1 characters.
token scanner::word() {
    token t;
    do {
        const std::size_t room = max_word + 1 - t.text.size();
        std::size_t end = pos_;
        while (end < len_ && end - pos_ < room && is_word_char(data_[end])) ++end;
        t.text.append(data_ + pos_, end - pos_);
        pos_ = end;
    } while (t.text.size() <= max_word && pos_ == len_ && is_word_char(peek()));
    if (t.text.size() > max_word) {
        t.kind = tok::long_word;
        return t;
    }
    const std::string_view w = t.text;

    for (const prim_entry* k = keywords; k->code != prim_end; ++k) {
        if (k->text[0] != '#' && equals_nocase(w, k->text)) {
            t.kind = static_cast<tok>(k->code);
            return t;
        }
    }
    if (const number n = number_word(w); n.is_number) {
        t.kind = tok::num;
        t.num = static_cast<std::int32_t>(n.value);
        t.num_wrapped = n.wrapped;
        return t;
    }
    for (const prim_entry* v = value_words; v->code != prim_end; ++v) {
        if (equals_nocase(w, v->text)) {
            t.kind = tok::num;
            t.num = v->code;
            return t;
        }
    }
    t.kind = w.size() <= 3 ? tok::ent : tok::name;
    return t;
}

// Skips a "//" comment up to, not including, its line feed.
void scanner::skip_line_comment() {
    while (peek() != end_of_text) {
        const char* const at = data_ + pos_;
        const void* eol = std::memchr(at, '\n', len_ - pos_);
        if (eol != nullptr) {
            pos_ += static_cast<std::size_t>(static_cast<const char*>(eol) - at);
            return;
        }
        pos_ = len_;
    }
}

// Skips a block comment whose "/*" is at the current position. Block comments
// nest; the end of the text inside one ends the text, and the place of the
// comment is kept for take_unclosed_comment.
void scanner::skip_block_comment() {
    const text_place opened = place();
    std::size_t depth = 0;
    for (int c = peek(); c != end_of_text; c = peek()) {
        const int c2 = peek(1);
        if (c == '/' && c2 == '*') {
            ++depth;
            pos_ += 2;
        } else if (c == '*' && c2 == '/') {
            pos_ += 2;
            if (--depth == 0) return;
        } else if (c == '\n') {
            take_line_feed();
        } else {
            ++pos_;
        }
    }
    unclosed_comment_ = true;
    comment_opened_ = opened;
}

}  // namespace rova
