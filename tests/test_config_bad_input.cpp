// Configuration texts written badly by hand: binary garbage, NUL bytes, huge
// lines and names, deep comment nesting, texts cut anywhere, and directives
// that exceed the capacities of the tables they fill.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>

#include "config/scanner.hpp"
#include "support/config_fixture.hpp"

namespace test_support {
namespace {

using BadConfig = ConfigTest;

// The output of a parse that stopped at a syntax error ends with exactly one
// report; other stops print none (the overflow report aside).
void expect_one_report_at_most(parse_status status, const std::string& out) {
    // Both parts of the report's opening are searched for, so an echo or a warning printed earlier
    // in the output does not count as the report.
    const std::size_t first = out.find("\n\r Error \n\r >>> ");
    if (status == parse_status::syntax_error || status == parse_status::stack_overflow) {
        // A fatal assertion leaves just this helper, and the caller goes on. It also guards the
        // line with substr: output without a report may be shorter than six characters, and size()
        // - 6 would then wrap around.
        ASSERT_NE(first, std::string::npos);
        EXPECT_EQ(out.find("\n\r Error ", first + 1), std::string::npos);
        EXPECT_EQ(out.substr(out.size() - 6), " <<<\n\n");
    } else {
        EXPECT_EQ(first, std::string::npos);
    }
}

TEST(BadConfigText, RandomTextsEndInOneReportOrNone) {
    // Pieces of the language mixed with random bytes, so that the parse gets
    // somewhere before it stops.
    const char* const pieces[] = {"#entity",     "#entity_order",
                                  "#prim_list",  "#to_prim_list",
                                  "#rova_fct",   "#debug",
                                  "#field_size", "#alignment",
                                  "typedef",     "unsigned",
                                  "char",        "struct",
                                  "alias",       "DL",
                                  "NS",          "XYZ",
                                  "ABCD",        "ON",
                                  "OFF",         "'a'",
                                  "0x1f",        "NT2",
                                  "{",           "}",
                                  ";",           "/*",
                                  "*/",          "//",
                                  "\n",          "\r\n",
                                  "'",           "#"};
    // The seed is fixed and the generator is used without a distribution, so each run and each
    // standard library builds the same 2000 texts, and a failing round can be repeated.
    std::mt19937 rng(12345);
    // Indexed by the value of the status, so the values must stay within 0 to 10. A status added
    // beyond that needs a longer array.
    int stops[11] = {};
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        // A text has 0 to 39 pieces, so the empty text can occur too.
        for (std::uint32_t n = rng() % 40; n > 0; --n) {
            // About one piece in ten is a random byte. It may be a NUL, which ends the text early
            // for the parser.
            if (rng() % 10 == 0) text += static_cast<char>(rng() % 256);
            else text += pieces[rng() % std::size(pieces)];
            // About one blank in eight is left out, so neighbours run together: "typedef" and
            // "char" become the single word "typedefchar".
            if (rng() % 8 != 0) text += ' ';
        }
        // A new state for each round keeps the entities and types of one text from changing how
        // the next one ends.
        config_state state;
        const parse_status status = state.parse(text);
        expect_one_report_at_most(status, state.output());
        ++stops[static_cast<int>(status)];
    }
    // The mixture reaches every way a parse of a short text can end.
    EXPECT_GT(stops[static_cast<int>(parse_status::ok)], 0);
    EXPECT_GT(stops[static_cast<int>(parse_status::syntax_error)], 0);
    EXPECT_GT(stops[static_cast<int>(parse_status::extra_close)], 0);
}

TEST_F(BadConfig, NulByteEndsTheText) {
    // The length is given because a string built from the bare literal would stop at the NUL: 9
    // characters of "#debug ON", the NUL and 6 of "#intel" make 16.
    EXPECT_EQ(parse(std::string("#debug ON\0#intel", 16)), parse_status::ok);
    EXPECT_TRUE(opt.debug);
    // Still the automatic order, which shows that the #intel behind the NUL was not read.
    EXPECT_EQ(opt.byte_order, order_auto);
    // Where a directive still needs a token, the NUL is an unexpected end.
    EXPECT_EQ(parse(std::string("#system_info\0ON", 15)), parse_status::syntax_error);
    EXPECT_EQ(output(), parse_error("`_ON' or `_OFF'"));
}

TEST_F(BadConfig, MegabyteLines) {
    const std::string blanks(1 << 20, ' ');
    // The later of two byte orders wins, so order_motorola proves that the parse got past the
    // first megabyte of blanks. The alignment proves the same for the comment, which ends at its
    // newline.
    EXPECT_EQ(parse("#intel" + blanks + "#motorola\n//" + blanks + "\n#alignment 8"), parse_status::ok);
    EXPECT_EQ(opt.byte_order, order_motorola);
    EXPECT_EQ(opt.alignment, 8);

    EXPECT_EQ(parse(std::string(1 << 20, '@')), parse_status::syntax_error);
}

TEST_F(BadConfig, NamesOfTheLongestWord) {
    const std::string name(max_word, 'n');
    // Exactly max_word characters are still accepted, both as a field name and as a type name. One
    // character more is the syntax error tested further down.
    EXPECT_EQ(parse("#field_size " + name + " 4 typedef int " + name + ";"), parse_status::ok);
    EXPECT_EQ(output(), "\n#field_size " + name + " 4\n");
    EXPECT_EQ(types.lookup(name)->base, 2);
    // Entity names have at most three characters.
    EXPECT_EQ(parse("#entity " + name + " 'x'"), parse_status::syntax_error);
    EXPECT_FALSE(reg.assigned('x'));
}

// A word longer than any of the language stops the text as a syntax error
// does: the output's report, and the line aside.
TEST(BadConfigText, WordLongerThanTheLongestIsASyntaxError) {
    const std::string rest = "; the rest of the file is not read\n";
    const std::string shown = "('" + std::string(40, 'n') + "...')";
    // The position told is that of the word's first character: "#field_size " takes 12 columns, so
    // the word begins at column 13, and "#system_tick " takes 13, so it begins at 14. The word
    // itself is shown by its first 40 characters.
    const struct {
        std::string text;
        std::string expecting;
        std::string told;
    } cases[] = {
        {"#intel\n#field_size " + std::string(max_word + 1, 'n') + " 4", "`_ENT' or `_NAME'",
         "test.cfg:2:13: a word of more than 4096 characters " + shown + rest},
        {std::string(max_word + 1, 'n'), expected_at_directive_start,
         "test.cfg:1:1: a word of more than 4096 characters " + shown + rest},
        {"#system_tick " + std::string(1 << 20, '9'), "`_NUM'",
         "test.cfg:1:14: a word of more than 4096 characters ('" + std::string(40, '9') + "...')" + rest},
    };
    for (const auto& c : cases) {
        config_state state;
        EXPECT_EQ(state.parse(c.text), parse_status::syntax_error);
        EXPECT_EQ(state.output(), parse_error(c.expecting));
        EXPECT_EQ(state.told.text, c.told);
    }
    // A number of the longest word is a number; one that does not fit is told.
    config_state state;
    // The length limit and the range check are separate: 4096 nines pass as a word, and the value
    // is then told as out of range without stopping the parse.
    EXPECT_EQ(state.parse("#system_tick " + std::string(max_word, '9')), parse_status::ok);
    EXPECT_NE(state.told.text.find(": not a tick of 0 to 65535 ms, tick "), std::string::npos);
}

TEST_F(BadConfig, DeepCommentNesting) {
    const int depth = 200000;
    std::string open;
    std::string close;
    // The comma makes both appends the loop's body, so openings and closings stay equal in number.
    for (int i = 0; i < depth; ++i) open += "/*", close += "*/";
    EXPECT_EQ(parse(open + close + " #intel"), parse_status::ok);
    EXPECT_EQ(opt.byte_order, order_intel);
    // One closing short: the rest of the text is comment.
    EXPECT_EQ(parse(open + close.substr(2) + " #motorola"), parse_status::ok);
    // This value comes from the first parse, as options are kept from one parse to the next. Had
    // #motorola been read, it would have replaced it.
    EXPECT_EQ(opt.byte_order, order_intel);
    EXPECT_EQ(parse(open + close + "*/ #motorola"), parse_status::extra_close);
}

TEST(BadConfigText, TextCutAnywhere) {
    const std::string text =
        "#motorola #alignment 4 #field_size sapi 2 typedef unsigned char my_t; #entity APP 'o' alias DL\n"
        "#prim_list APP { APP_START_RQ 'a' ERR 0x1f } #rova_fct APP DL #entity_order DL APP /* end */ #intel";
    // The bound is included, so the cuts run from the empty text to the whole one. Many fall
    // inside a word or between a directive and its operands.
    for (std::size_t n = 0; n <= text.size(); ++n) {
        config_state state;
        const parse_status status = state.parse(text.substr(0, n));
        EXPECT_TRUE(status == parse_status::ok || status == parse_status::syntax_error) << n;
        expect_one_report_at_most(status, state.output());
        if (n == text.size()) {
            EXPECT_EQ(status, parse_status::ok);
            // The text begins with #motorola and ends with #intel, so this order shows that the
            // whole text was read to its last directive.
            EXPECT_EQ(state.opt.byte_order, order_intel);
        }
    }
}

TEST_F(BadConfig, MoreThanFiftyNewEntitiesAreRefused) {
    std::string text;
    // The bound is included, which makes 51 entities, E0 to E50, with the codes 128 to 178. The
    // last is the one too many, and its code 178 is the '\xb2' of the echo.
    for (int i = 0; i <= max_added_entities; ++i)
        text += "#entity E" + std::to_string(i) + " " + std::to_string(128 + i) + "\n";
    // The refusal does not stop the parse: the status is ok and the directive after the refused
    // one still takes effect.
    EXPECT_EQ(parse(text + "#entity SMX 'z'"), parse_status::ok);
    const std::string& echo = output();
    EXPECT_NE(echo.find("\n#entity E50 '\xb2'\n"
                        "\n!!! ERROR: no room for entity \"E50\" (at most 50 entities can be added)\n"),
              std::string::npos);
    EXPECT_EQ(reg.entity_count(), test_entity_count() + max_added_entities);
    EXPECT_STREQ(entity(128 + 49).name, "E49");
    EXPECT_FALSE(reg.assigned(128 + 50));
    // Renaming needs no room.
    EXPECT_STREQ(entity('z').name, "SMX");
}

TEST_F(BadConfig, MoreThanOneHundredTypesAreRefused) {
    std::string text;
    // The names t16 to t100 are 85 types, of which just t100 is refused. The other 84 fill the
    // registry to 100, so it must hold 16 types before the parse. A change in that number moves
    // the start of this loop.
    for (int i = 16; i <= type_registry::capacity; ++i) text += "typedef int t" + std::to_string(i) + ";\n";
    EXPECT_EQ(parse(text + "typedef long t16;"), parse_status::ok);
    EXPECT_EQ(output(), "\n!!! ERROR: too many types, \"t100\" not registered (max. 100)\n");
    EXPECT_EQ(types.count(), type_registry::capacity);
    EXPECT_EQ(types.lookup("t100"), nullptr);
    // A known name is still re-based.
    EXPECT_EQ(types.lookup("t16")->base, 3);
}

TEST_F(BadConfig, FieldSizeZeroIsRefused) {
    // 256 is echoed and refused as 0, its low eight bits. The name sapi occurs in two structures,
    // so one directive gives two warnings.
    EXPECT_EQ(parse("#field_size sapi 0 #field_size data 256"), parse_status::ok);
    EXPECT_EQ(output(),
              "\n#field_size sapi 0\n"
              "\n!!! WARNING: size 0 refused for \"struct msg_audit.sapi\"\n"
              "\n!!! WARNING: size 0 refused for \"struct message.sapi\"\n"
              "\n#field_size data 0\n"
              "\n!!! WARNING: size 0 refused for \"struct msg_audit.data\"\n");
    // A refused size leaves the field at the size it had.
    EXPECT_EQ(layouts.msg_audit.fields[ma_sapi].size, 1);
    EXPECT_EQ(layouts.message.fields[mf_sapi].size, 1);
    EXPECT_EQ(layouts.msg_audit.fields[ma_data].size, 1);
}

TEST_F(BadConfig, DefaultEntityCannotBeChangedButCanBeRead) {
    const char* const refused = "\n!!! WARNING:  Entity \"L0\" is the default entity and cannot be changed";
    // The first operand of #rova_fct is the entity changed and the second the one read, so "L0 DL"
    // is refused and "DL L0" is carried out. The refused #prim_list is still read up to its brace,
    // without an echo of its entries.
    EXPECT_EQ(parse("#prim_list L0 { A_RQ 1 } #rova_fct L0 DL #rova_fct DL L0 #entity XYZ 'x' alias L0"),
              parse_status::ok);
    EXPECT_EQ(output(), std::string("\n#prim_list L0 {") + refused + "\n\t}\n" + "\n#rova_fct  L0  DL" + refused +
                            "\n#rova_fct  DL  L0" + "\n#entity XYZ 'x' alias L0\n");
    const entity_desc& l0 = reg.entry(0);
    EXPECT_EQ(l0.tables.to_prims, nullptr);
    EXPECT_EQ(l0.tables.fct, nullptr);
    EXPECT_EQ(entity('l').tables.fct, nullptr);  // L0's (absent) decoder
    EXPECT_STREQ(entity('x').name, "XYZ");
    // The alias takes over L0's tables, so a primitive list wrongly stored for L0 would show up
    // here as well.
    EXPECT_EQ(entity('x').tables.to_prims, nullptr);
}

}  // namespace
}  // namespace test_support
