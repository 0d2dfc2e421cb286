// The configuration scanner: longest match with the first form winning,
// keywords and value words in any case, numbers, quoted characters, names,
// comments and the characters that end or stop the text.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "config/scanner.hpp"
#include "support/case_name.hpp"
#include "support/test_stream.hpp"

namespace {

using rova::scanner;
using rova::tok;
using rova::token;

// The tokens of a scanner, up to the end or a stray comment end, one word
// each: the token's name, then ":value" for numbers, characters and names.
std::string tokens_of(scanner& s) {
    std::string out;
    for (;;) {
        const token t = s.next();
        if (!out.empty()) out += ' ';
        char buf[32];
        switch (t.kind) {
        case tok::end: return out + "$";
        case tok::stray_close: return out + "*/!";
        case tok::read_failed: return out + "read failed";
        case tok::long_word: return out + "long word";
        case tok::num:
        case tok::single_char:
            std::snprintf(buf, sizeof buf, ":%d", static_cast<int>(t.num));
            out += rova::token_name(t.kind);
            out += buf;
            break;
        case tok::ent:
        case tok::name:
            out += rova::token_name(t.kind);
            out += ':';
            out += t.text;
            break;
        case tok::other:
            if (t.num > ' ' && t.num < 127) std::snprintf(buf, sizeof buf, "other:%c", static_cast<char>(t.num));
            else std::snprintf(buf, sizeof buf, "other:0x%02x", static_cast<unsigned>(t.num));
            out += buf;
            break;
        default: out += rova::token_name(t.kind); break;
        }
    }
}

std::string tokens_of(std::string_view text) {
    scanner s(text);
    return tokens_of(s);
}

struct scan_case {
    std::string text;
    std::string tokens;
};
void PrintTo(const scan_case& c, std::ostream* os) { *os << ::testing::PrintToString(c.text); }

class Scanner : public ::testing::TestWithParam<scan_case> {};

TEST_P(Scanner, CutsTheTextIntoTokens) { EXPECT_EQ(tokens_of(GetParam().text), GetParam().tokens) << GetParam().text; }

// Read from a stream, the text gives the same tokens whatever blocks it
// comes in: tokens, comments and line ends cut anywhere by a block end.
TEST_P(Scanner, GivesTheSameTokensFromAStreamInBlocksOfAnySize) {
    for (std::size_t block : {1u, 2u, 3u, 5u, 64u}) {
        test_support::test_stream stream(GetParam().text, block);
        scanner s(stream);
        EXPECT_EQ(tokens_of(s), GetParam().tokens) << GetParam().text << " in blocks of " << block;
    }
}

const scan_case keyword_cases[] = {
    {"#DEBUG on", "_debug _ON $"},
    {"#debug ON", "_debug _ON $"},
    {"#Entity #ENTITY #entity_ORDER", "_entity _entity _entity_order $"},
    // A '#' keyword needs no word boundary after it, and the longest wins.
    {"#entityX #entity_ord", "_entity _ENT:X _entity _NAME:_ord $"},
    {"#entity_orderABC", "_entity_order _ENT:ABC $"},
    {"#v5_interf #equipment #Q931_Detail_Level", "_V5_INTERF _EQUIPMENT _q931_detail_level $"},
    {"#prim_list #from_prim_list #to_prim_list #timer_prim_list #rova_fct #field_size",
     "_prim_list _from_prim_list _to_prim_list _timer_prim_list _rova_fct _field_size $"},
    // A '#' that begins no keyword is an ordinary character.
    {"#typedef # debug #foo", "other:# _typedef other:# _NAME:debug other:# _ENT:foo $"},
    // Words are keywords only when whole.
    {"ONE ON on oFf OFFs", "_ENT:ONE _ON _ON _OFF _NAME:OFFs $"},
    {"alias ALIAS aliases", "alias alias _NAME:aliases $"},
    {"typedef struct unsigned char short int long CHAR Long INTS",
     "_typedef _struct _unsigned _char _short _int _long _char _long _NAME:INTS $"},
};
INSTANTIATE_TEST_SUITE_P(Keywords, Scanner, ::testing::ValuesIn(keyword_cases),
                         test_support::case_text_name<scan_case>);

const scan_case number_cases[] = {
    {"0x1F 0X1f 31 0b101 0B11 0123", "_NUM:31 _NUM:31 _NUM:31 _NUM:5 _NUM:3 _NUM:123 $"},
    // A longer name wins over a number; a name that is just as long loses.
    {"0x1g 12ab 0x 1a 0b2 0B2 0x12 1234",
     "_NAME:0x1g _NAME:12ab _ENT:0x _ENT:1a _ENT:0b2 _ENT:0B2 _NUM:18 _NUM:1234 $"},
    // 32-bit arithmetic that wraps; no sign.
    {"4294967295 4294967296 0x100000001 0b100000000000000000000000000000011 -5",
     "_NUM:-1 _NUM:0 _NUM:1 _NUM:3 other:- _NUM:5 $"},
    {"TE NT1 NT2 LT AN LE V5_GW IDT RDT V5_1 V5_2 V5_1_2",
     "_NUM:1 _NUM:2 _NUM:3 _NUM:6 _NUM:5 _NUM:6 _NUM:8 _NUM:6 _NUM:5 _NUM:1 _NUM:2 _NUM:3 $"},
    {"te v5_gw nt2 v5_1_3 V5_ TEX", "_NUM:1 _NUM:8 _NUM:3 _NAME:v5_1_3 _ENT:V5_ _ENT:TEX $"},
};
INSTANTIATE_TEST_SUITE_P(Numbers, Scanner, ::testing::ValuesIn(number_cases), test_support::case_text_name<scan_case>);

const std::string long_name(60, 'n');
// clang-format off
const scan_case name_and_char_cases[] = {
    {"a ab abc abcd A_1 _", "_ENT:a _ENT:ab _ENT:abc _NAME:abcd _ENT:A_1 _ENT:_ $"},
    {long_name, "_NAME:" + long_name + " $"},
    // Three quotes give the quote; a quote not closing one character is a
    // character of its own.
    {"''' 'x' '\\' ' ' '~'", "_SINGLE_CHAR:39 _SINGLE_CHAR:120 _SINGLE_CHAR:92 _SINGLE_CHAR:32 _SINGLE_CHAR:126 $"},
    {"'ab'", "other:' _ENT:ab other:' $"},
    {"'\x7f' x '\t'", "other:' other:0x7f other:' _ENT:x other:' other:' $"},
    {"{ } ; - @", "'{' '}' ';' other:- other:@ $"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(NamesAndCharacters, Scanner, ::testing::ValuesIn(name_and_char_cases),
                         test_support::case_text_name<scan_case>);

// clang-format off
const scan_case blank_and_comment_cases[] = {
    {" \t\n#intel\n\n", "_intel $"},
    // Only blanks, tabs and line feeds separate tokens.
    {"#intel\r\n\f\xff", "_intel other:0x0d other:0x0c other:0xff $"},
    {"/* a /* b */ c */ #debug ON", "_debug _ON $"},
    {"// */ /* ignored\n#intel // #motorola", "_intel $"},
    {"/*/ #intel */ #motorola", "_motorola $"},
    {"/* a\n */ */ #intel", "*/!"},
    {"#intel */ #motorola", "_intel */!"},
    {"**/", "other:* */!"},
    {"#intel /* /* never closed */", "_intel $"},
    // A byte 0 ends the text outside a comment and is skipped inside one.
    {std::string("#intel\0#motorola", 16), "_intel $"},
    {std::string("/* \0 */ // \0\n#intel", 20), "_intel $"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(BlanksAndComments, Scanner, ::testing::ValuesIn(blank_and_comment_cases),
                         test_support::case_text_name<scan_case>);

TEST(ScannerState, StaysAtTheEndOnceThere) {
    const std::string text("a\0b", 3);
    scanner s(text);
    EXPECT_EQ(s.next().kind, tok::ent);
    EXPECT_EQ(s.next().kind, tok::end);
    EXPECT_EQ(s.next().kind, tok::end);
}

// The stream ends where the text does: a byte 0 or a stray comment end,
// however much follows; a read failure ends it too, also in the middle of a
// token.
TEST(ScannerState, EndlessStreamEndsWhereItsTextEnds) {
    using test_support::test_stream;
    test_stream zeros("#intel", 1, test_stream::then::repeat, std::string(1, '\0'));
    scanner s(zeros);
    EXPECT_EQ(tokens_of(s), "_intel $");

    test_stream closes("#debug ON ", 7, test_stream::then::repeat, "*/");
    scanner c(closes);
    EXPECT_EQ(tokens_of(c), "_debug _ON */!");

    test_stream failing("#intel #motoro", 4, test_stream::then::fail);
    scanner f(failing);
    EXPECT_EQ(f.next().kind, tok::kw_intel);
    EXPECT_EQ(f.next().kind, tok::read_failed);
    EXPECT_EQ(f.next().kind, tok::read_failed);

    test_stream failing_word("#intel name", 64, test_stream::then::fail);
    scanner w(failing_word);
    EXPECT_EQ(w.next().kind, tok::kw_intel);
    EXPECT_EQ(w.next().kind, tok::read_failed);
}

// A token owns its text: it stays whole while the scanner reads on over
// block ends that reuse the scanner's buffer.
TEST(ScannerState, TokensKeepTheirTextWhileTheScannerReadsOn) {
    const std::string long_word(rova::max_word, 'w');
    test_support::test_stream stream("Ab1 " + long_word + " Abcd_9 x", 3);
    scanner s(stream);
    const token first = s.next();
    const token second = s.next();
    const token third = s.next();
    EXPECT_EQ(s.next().text, "x");
    EXPECT_EQ(first.text, "Ab1");
    EXPECT_EQ(second.text, long_word);
    EXPECT_EQ(second.kind, tok::name);
    EXPECT_EQ(third.text, "Abcd_9");
}

// A word longer than the longest is read no further than one character
// past it, and stops the text; one at the longest is a name or a number.
TEST(ScannerState, WordLongerThanTheLongestStopsTheText) {
    const std::string longest(rova::max_word, 'w');
    const std::string digits(rova::max_word, '7');
    const struct {
        std::string text;
        std::string tokens;
    } cases[] = {
        {longest + " #intel", "_NAME:" + longest + " _intel $"},
        {longest + "w #intel", "long word"},
        {digits + "7", "long word"},
    };
    for (const auto& c : cases) {
        for (std::size_t block : {1u, 4096u}) {
            test_support::test_stream stream(c.text, block);
            scanner s(stream);
            EXPECT_EQ(tokens_of(s), c.tokens) << c.text.size() << " characters in blocks of " << block;
        }
    }
    // A word without end from a stream: the token holds the characters read.
    test_support::test_stream endless("#intel ", 100, test_support::test_stream::then::repeat, "a");
    scanner s(endless);
    EXPECT_EQ(s.next().kind, tok::kw_intel);
    const token t = s.next();
    EXPECT_EQ(t.kind, tok::long_word);
    EXPECT_EQ(t.text, std::string(rova::max_word + 1, 'a'));

    const token wrapped = scanner("4294967296").next();
    EXPECT_EQ(wrapped.num, 0);
    EXPECT_TRUE(wrapped.num_wrapped);
    EXPECT_FALSE(scanner("4294967295").next().num_wrapped);
}

// Each token knows its line and column, whatever blocks the text comes in;
// the end of a text inside a block comment keeps where the comment opened.
TEST(ScannerState, TokensKnowWhereTheyBegin) {
    const std::string text = "#intel\n\t  DL /* a\n b\n */ x\n// c\n'y' #entityX\n\n   /* d /* e */\n";
    const char* const places = "1:1 2:4 4:5 6:1 6:5 6:12 9:1";
    for (std::size_t block : {1u, 2u, 64u}) {
        test_support::test_stream stream(text, block);
        scanner s(stream);
        std::string got;
        for (token t = s.next();; t = s.next()) {
            if (!got.empty()) got += ' ';
            got += std::to_string(t.place.line) + ":" + std::to_string(t.place.column);
            if (t.kind == tok::end) break;
        }
        EXPECT_EQ(got, places) << "blocks of " << block;
        rova::text_place opened;
        ASSERT_TRUE(s.take_unclosed_comment(opened));
        EXPECT_EQ(std::to_string(opened.line) + ":" + std::to_string(opened.column), "8:4");
        EXPECT_FALSE(s.take_unclosed_comment(opened));  // told once
    }
    rova::text_place opened;
    scanner closed("/* a /* b */ */");
    EXPECT_EQ(closed.next().kind, tok::end);
    EXPECT_FALSE(closed.take_unclosed_comment(opened));
}

TEST(ScannerState, KeepsTheTextOfNamesAndWords) {
    scanner s("struct UNSIGNED Ab1 Abcd_9");
    EXPECT_EQ(s.next().text, "struct");
    EXPECT_EQ(s.next().text, "UNSIGNED");
    EXPECT_EQ(s.next().text, "Ab1");
    EXPECT_EQ(s.next().text, "Abcd_9");
}

}  // namespace
