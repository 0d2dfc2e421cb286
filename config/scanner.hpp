// The tokens of the configuration language and the scanner that cuts a
// configuration text into them.
#pragma once

#include <cstdint>
#include <string_view>

namespace rova {

// Token kinds, in the order of their token numbers: a syntax error report
// lists the tokens it expects in this order.
enum class tok : std::uint8_t {
    end,  // end of the input, named "$"
    kw_debug,
    kw_system_info,
    kw_motorola,
    kw_intel,
    kw_big_endian,
    kw_little_endian,
    kw_msg_audit_element_size,
    kw_alignment,
    kw_display_delta,
    kw_display_alloc,
    kw_fixed_length_display,
    kw_graphic_characters,
    kw_message_audit_data_only,
    kw_q931_detail_level,
    kw_system_tick,
    kw_binary_file,
    kw_release,
    kw_v5_interf,
    kw_equipment,
    kw_entity,
    kw_entity_order,
    kw_prim_list,
    kw_from_prim_list,
    kw_to_prim_list,
    kw_timer_prim_list,
    kw_alias,
    kw_rova_fct,
    kw_field_size,
    kw_typedef,
    kw_struct,
    kw_char,
    kw_short,
    kw_int,
    kw_long,
    kw_unsigned,
    kw_on,
    kw_off,
    num,
    ent,
    single_char,
    name,
    eol,
    lbrace,
    rbrace,
    semicolon,
    other,        // any character that starts no token
    stray_close,  // "*/" outside a block comment: the text cannot be read on
};

constexpr std::uint16_t tc(tok t) { return static_cast<std::uint16_t>(t); }

// The name of a token kind in syntax error reports ("$", "_debug", "'{'").
const char* token_name(tok t);

struct token {
    tok kind = tok::end;
    // num: the number, wrapped to 32 bits; single_char: the character's code;
    // other and the punctuation tokens: the character's code.
    std::int32_t num = 0;
    // The characters as written (a view into the scanned text); the grammar
    // uses it for ent, name and the keyword names.
    std::string_view text;
};

// Cuts a configuration text into tokens on demand, front to back. Keywords
// and value words are recognised in any case; of several forms that match
// the longest piece of text, the first listed in the language wins. Blanks,
// line feeds and comments are skipped. A byte 0 outside a comment ends the
// text like its real end; once there, next() keeps returning tok::end.
class scanner {
public:
    explicit scanner(std::string_view text) : text_(text) {}

    token next();

private:
    token word();
    void skip_block_comment();

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace rova
