// The tokens of the configuration language and the scanner that cuts a
// configuration text into them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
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
    read_failed,  // the stream could not be read: the text cannot be read on
    long_word,    // a word longer than max_word: the text is not read on
};

// The longest word (a run of letters, digits and underscores) the scanner
// takes. No word of the language needs more; a longer one stops the text
// there, so that a word without end is not held in memory.
inline constexpr std::size_t max_word = 4096;

// The spelling of a keyword as the language writes it ("#alignment",
// "typedef", "ON"); empty for a token kind that is no keyword.
std::string_view keyword_spelling(tok t);

constexpr std::uint16_t tc(tok t) { return static_cast<std::uint16_t>(t); }

// The name of a token kind in syntax error reports ("$", "_debug", "'{'").
const char* token_name(tok t);

// Where a token begins: its line and its column (in bytes), both from 1.
struct text_place {
    std::uint64_t line = 1;
    std::uint64_t column = 1;
};

struct token {
    tok kind = tok::end;
    // num: the number, wrapped to 32 bits; single_char: the character's code;
    // other and the punctuation tokens: the character's code.
    std::int32_t num = 0;
    // num: the number as written does not fit in 32 bits.
    bool num_wrapped = false;
    // The characters of the token as written: a word, a keyword, a quoted
    // character with its quotes, a punctuation character. An other token
    // holds its character, and a '#' that begins no keyword the word
    // characters after it too (up to max_shown_after_hash), which stay
    // unread; a long_word token the first max_word + 1 characters of its
    // word. Empty at the end of the text, and a byte 0 where the byte ends
    // it. The token owns its text: it stays valid however far the scanner
    // reads on, for as long as the grammar holds the token.
    std::string text;
    text_place place;
};

// How many word characters after a '#' that begins no keyword its token
// shows.
inline constexpr std::size_t max_shown_after_hash = 64;

// The configuration stream, read in blocks as the scanner needs them.
class block_source {
public:
    virtual ~block_source() = default;
    // Reads at most room bytes into to. Returns how many were read (at least
    // one while the stream goes on), 0 at its end, -1 when reading failed.
    virtual std::ptrdiff_t read(char* to, std::size_t room) = 0;
};

// Cuts a configuration text into tokens on demand, front to back. Keywords
// and value words are recognised in any case; of several forms that match
// the longest piece of text, the first listed in the language wins. Blanks,
// line feeds and comments are skipped. A byte 0 outside a comment ends the
// text like its real end; once there, next() keeps returning tok::end.
//
// From a block_source the scanner reads only as far as the token it returns
// needs, into one block of fixed size: a text ends where the language says
// it ends, even on a stream that goes on without end, and memory does not
// grow with the length of the text, of its comments or of its words (a word
// is held as its token's text, up to max_word characters).
class scanner {
public:
    // The whole text in memory.
    explicit scanner(std::string_view text);
    // A stream; a read failure ends the text with tok::read_failed.
    explicit scanner(block_source& source);

    token next();

    // Once the text has ended inside a block comment: where the outermost
    // "/*" of that comment stands, once; nothing after that, or otherwise.
    bool take_unclosed_comment(text_place& opened);

private:
    static constexpr int end_of_text = -1;

    // The character ahead characters past the position, as an unsigned char
    // value; end_of_text past the end of the text.
    int peek(std::size_t ahead = 0) {
        return pos_ + ahead < len_ ? static_cast<unsigned char>(data_[pos_ + ahead]) : peek_further(ahead);
    }
    int peek_further(std::size_t ahead);
    // Where the character at the position stands.
    text_place place() const { return {line_, base_ + pos_ - line_begin_ + 1}; }
    // Takes the line feed at the position.
    void take_line_feed() {
        ++pos_;
        ++line_;
        line_begin_ = base_ + pos_;
    }
    token scan();
    token token_here(int c);
    token word();
    bool hash_keyword(token& t);
    void skip_line_comment();
    void skip_block_comment();

    block_source* source_ = nullptr;
    std::unique_ptr<char[]> block_;
    const char* data_ = nullptr;  // the characters at hand: [pos_, len_)
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    bool source_ended_ = false;
    bool read_failed_ = false;
    // The characters read before data_[0], and where the current line began
    // in that count, so that a place survives the moves of the block.
    std::uint64_t base_ = 0;
    std::uint64_t line_begin_ = 0;
    std::uint64_t line_ = 1;
    bool unclosed_comment_ = false;
    text_place comment_opened_;
};

}  // namespace rova
