// The configuration grammar: the expected-token lists of its syntax error
// reports, the effect and echo of every directive, the points where
// directives act, the parse-stack limit and a complete example file.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/case_name.hpp"
#include "support/config_fixture.hpp"
#include "support/example_config.hpp"

namespace test_support {
namespace {

const char* const directive_start = expected_at_directive_start;

// error_cases() makes one case from each of these by putting 1 after it, so a new ON/OFF directive
// is covered by adding its keyword here.
const char* const on_off_keywords[] = {"#debug",
                                       "#system_info",
                                       "#display_delta",
                                       "#display_alloc",
                                       "#fixed_length_display",
                                       "#graphic_characters",
                                       "#message_audit_data_only",
                                       "#binary_file"};
// The word ON after any of these must be refused as no number. Some number words are accepted in
// that place, such as NT2, which setting_cases expects to be read as 3.
const char* const number_keywords[] = {"#q931_detail_level", "#system_tick", "#msg_audit_element_size",
                                       "#alignment",         "#EQUIPMENT",   "#release",
                                       "#V5_INTERF"};
const char* const list_keywords[] = {"#prim_list", "#from_prim_list", "#to_prim_list", "#timer_prim_list"};

// One text that stops with a syntax error, with the two reports it causes: the token list in the
// output, and the line told aside with place, word and what may stand there.
struct error_case {
    std::string text;
    std::string expecting;
    std::string echo;  // what the text echoes before the error
    std::string told;  // the line told aside, after "test.cfg:"
};
// Shows the text in escaped form when a case fails, so line ends and a byte 0 inside it can be
// seen.
void PrintTo(const error_case& c, std::ostream* os) { *os << ::testing::PrintToString(c.text); }

class SyntaxError : public ConfigTest, public ::testing::WithParamInterface<error_case> {};

// The output lists the tokens accepted; the line aside names the place, the
// word found and what may stand there.
TEST_P(SyntaxError, ListsTheTokensAcceptedWhereTheTextStops) {
    EXPECT_EQ(parse(GetParam().text), parse_status::syntax_error);
    // The echo comes first because directives act while the text is read: what was complete before
    // the error has already been written and is not taken back.
    EXPECT_EQ(output(), GetParam().echo + parse_error(GetParam().expecting));
    EXPECT_EQ(told.text, "test.cfg:" + GetParam().told + "\n");
}

// Columns count from 1 and name the start of the refused word: in "#debug ON 5" the 5 is the
// eleventh character, so the place is 1:11. The echo field shows how far the actions ran. A list
// header is written once its entity name is read, and a row once its code is read, so "#prim_list
// DL { AB 1 ;" still echoes the header and AB.
std::vector<error_case> error_cases() {
    // Ends the line told aside wherever a word is refused. The cases where the text itself runs
    // out go without it, as nothing is left to be read.
    const std::string rest = "; the rest of the file is not read";
    // clang-format off
    std::vector<error_case> cases = {
        // Where a directive may start, also right after a complete one.
        {"5", directive_start, "", "1:1: '5' is no directive" + rest},
        {"alias", directive_start, "", "1:1: 'alias' is no directive" + rest},
        {"# debug ON", directive_start, "", "1:1: '#' is no directive" + rest},
        {"#debug ON 5", directive_start, "", "1:11: '5' is no directive" + rest},
        {"#entity XYZ 'x' 'y'", directive_start, "\n#entity XYZ 'x'\n", "1:17: 'y' is no directive" + rest},
        {"#entity_order DL XYZ 5", directive_start, "\n#entity_order DL XYZ", "1:22: '5' is no directive" + rest},
        {"#prim_list DL { AB 1 } }", directive_start, "\n#prim_list DL {\n\tAB\t\t0x01\n\t}\n",
         "1:24: '}' is no directive" + rest},
        // A slip in a keyword: the nearest keyword, whatever the case.
        {"#alignement 4", directive_start, "", "1:1: '#alignement' is no directive (did you mean '#alignment'?)" + rest},
        {"#intel\n  #motorola\n\t#Alignement 2", directive_start, "",
         "3:2: '#Alignement' is no directive (did you mean '#alignment'?)" + rest},
        {"alignment 4", directive_start, "", "1:1: 'alignment' is no directive (did you mean '#alignment'?)" + rest},
        {"#typedef int x;", directive_start, "", "1:1: '#typedef' is no directive (did you mean 'typedef'?)" + rest},
        {"#debug Onn", "`_ON' or `_OFF'", "", "1:8: 'Onn' is neither ON nor OFF (did you mean 'ON'?)" + rest},
        {"#debug OF", "`_ON' or `_OFF'", "", "1:8: 'OF' is neither ON nor OFF" + rest},  // as near to both
        {"typedef unsigned chr x;", "`_char' or `_short' or `_int' or `_long'", "",
         "1:18: 'chr' is not char, short, int or long (did you mean 'char'?)" + rest},
        // Characters that are no printable ones are shown by their code.
        {"#intel \r\n", directive_start, "", "1:8: '\\x0d' is no directive" + rest},
        {"#entity X\xfa 1", "`_NUM' or `_SINGLE_CHAR'", "", "1:10: '\\xfa' is no code (a number or a quoted character)" + rest},
        {std::string("#system_info\0ON", 15), "`_ON' or `_OFF'", "", "1:13: '\\x00' is neither ON nor OFF" + rest},
        // After the keyword of a directive naming an entity, a 4-character
        // name or a value word is no entity name.
        {"#entity ABCD 'x'", "`_ENT'", "", "1:9: 'ABCD' is no entity name (1 to 3 characters)" + rest},
        {"#entity AN 'x'", "`_ENT'", "", "1:9: 'AN' is no entity name (1 to 3 characters)" + rest},
        {"#entity_order 'x'", "`_ENT'", "", "1:15: 'x' is no entity name (1 to 3 characters)" + rest},
        {"#rova_fct ABCD DL", "`_ENT'", "", "1:11: 'ABCD' is no entity name (1 to 3 characters)" + rest},
        {"#entity XYZ ON", "`_NUM' or `_SINGLE_CHAR'", "", "1:13: 'ON' is no code (a number or a quoted character)" + rest},
        {"#entity XYZ 'x' alias", "`_ENT'", "", "1:22: the file ends where an entity name must stand"},
        {"#entity_order DL", "`_ENT'", "\n#entity_order DL", "1:17: the file ends where an entity name must stand"},
        {"#rova_fct DL ;", "`_ENT'", "", "1:14: ';' is no entity name (1 to 3 characters)" + rest},
        {"#prim_list DL ;", "`'{''", "\n#prim_list DL {", "1:15: ';' is no '{'" + rest},
        {"#prim_list DL { }", "`_ENT' or `_NAME'", "\n#prim_list DL {", "1:17: '}' is no name" + rest},
        {"#prim_list DL { AB 1 ;", "`_ENT' or `_NAME' or `'}''", "\n#prim_list DL {\n\tAB\t\t0x01",
         "1:22: ';' is no primitive name and no '}'" + rest},
        {"#prim_list DL { ABCD }", "`_NUM' or `_SINGLE_CHAR'", "\n#prim_list DL {",
         "1:22: '}' is no code (a number or a quoted character)" + rest},
        {"#field_size 4", "`_ENT' or `_NAME'", "", "1:13: '4' is no name" + rest},
        {"#field_size sapi x", "`_NUM'", "", "1:18: 'x' is no number" + rest},
        {"#field_size sapi\n", "`_NUM'", "", "2:1: the file ends where a number must stand"},
        {"typedef struct x y;", "`_char' or `_short' or `_int' or `_long' or `_unsigned' or `_ENT' or `_NAME'", "",
         "1:9: 'struct' is no type" + rest},
        {"typedef unsigned x y;", "`_char' or `_short' or `_int' or `_long'", "",
         "1:18: 'x' is not char, short, int or long" + rest},
        {"typedef int ;", "`_ENT' or `_NAME'", "", "1:13: ';' is no name" + rest},
        {"typedef int abc", "`';''", "", "1:16: the file ends where ';' must stand"},
    };
    // clang-format on
    const auto after = [](const char* keyword) {
        // The refused word follows the keyword and one space, and columns count from 1, hence the
        // length plus 2: "#debug" has 6 characters, so its argument stands at 1:8.
        return "1:" + std::to_string(std::string(keyword).size() + 2) + ": ";
    };
    for (const char* k : on_off_keywords)
        cases.push_back({std::string(k) + " 1", "`_ON' or `_OFF'", "", after(k) + "'1' is neither ON nor OFF" + rest});
    for (const char* k : number_keywords)
        cases.push_back({std::string(k) + " ON", "`_NUM'", "", after(k) + "'ON' is no number" + rest});
    // The echo stays empty here, since the list header is written only after a valid entity name.
    // A quoted character is shown with a single pair of quotes, just as a bare word is.
    for (const char* k : list_keywords)
        cases.push_back(
            {std::string(k) + " 'x' {", "`_ENT'", "", after(k) + "'x' is no entity name (1 to 3 characters)" + rest});
    return cases;
}
// The test names are made from the text of each case by case_text_name, so the texts are also what
// tells the cases apart in a test run.
INSTANTIATE_TEST_SUITE_P(Points, SyntaxError, ::testing::ValuesIn(error_cases()), case_text_name<error_case>);

using ConfigGrammar = ConfigTest;

TEST_F(ConfigGrammar, EmptyAndCommentOnlyTextsChangeNothing) {
    // A copy, not a reference, so the comparison after the parses is against the values from
    // before them.
    const view_options before = opt;
    EXPECT_EQ(parse(""), parse_status::ok);
    EXPECT_EQ(parse("// only\n/* comments */\n"), parse_status::ok);
    EXPECT_EQ(output(), "");
    EXPECT_EQ(opt.byte_order, before.byte_order);
    EXPECT_EQ(reg.entity_count(), test_entity_count());
    // 16 is the number of types present before any typedef is read; the other tests count from it,
    // and the first new type gets number 16.
    EXPECT_EQ(types.count(), 16);
}

// The keyword (and the option -A) is taken and nothing reads it.
TEST_F(ConfigGrammar, DisplayAllocIsTakenAndChangesNoSetting) {
    const view_options before = opt;
    EXPECT_EQ(parse("#display_alloc ON #display_alloc OFF #display_alloc ON"), parse_status::ok);
    EXPECT_EQ(output(), "");
    // Compares the whole set of options, so a setting changed by mistake shows up whichever it is.
    EXPECT_TRUE(opt == before);
}

// Makes a plain function out of a member pointer. Members of different types then share one
// function type and fit into one table, with the member fixed at compile time.
template <auto member>
long field(const view_options& o) {
    // The cast gives one type to compare in: a flag becomes 0 or 1 and a character its code, so
    // the column separator ',' reads as 44.
    return static_cast<long>(o.*member);
}

// One text and the single option it is checked by. A directive that touches two options has a case
// for each, as "#graphic_characters OFF" has for the flag and for the column separator. Where a
// text sets an option twice, the value expected is that of the later directive.
struct setting_case {
    const char* text;
    long (*field)(const view_options&);
    long value;
};
// The text is wrapped in a std::string because GoogleTest prints a plain character pointer with
// its address, which would change from run to run.
void PrintTo(const setting_case& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.text)); }

class SettingDirective : public ConfigTest, public ::testing::WithParamInterface<setting_case> {};

TEST_P(SettingDirective, StoresItsValue) {
    EXPECT_EQ(parse(GetParam().text), parse_status::ok);
    // Numbers too large for their option are expected with the low bits that fit: 258 is 0x102 and
    // leaves 2 in eight bits, 0x1ff leaves 255, and 70000 leaves 70000 - 65536 = 4464 in sixteen.
    EXPECT_EQ(GetParam().field(opt), GetParam().value);
    // Settings are taken silently. Directives such as #entity and #field_size do write an echo.
    EXPECT_EQ(output(), "");
}

// clang-format off
const setting_case setting_cases[] = {
    {"#debug ON", field<&view_options::debug>, 1},
    {"#DEBUG on #Debug Off", field<&view_options::debug>, 0},
    {"#system_info OFF", field<&view_options::system_info>, 0},
    {"#display_delta ON", field<&view_options::display_delta>, 1},
    {"#fixed_length_display ON", field<&view_options::fixed_length_display>, 1},
    // The directive leaves the time modulus alone (only -F changes it).
    {"#fixed_length_display ON", field<&view_options::time_modulus>, 999999999},
    {"#graphic_characters OFF", field<&view_options::graphic_characters>, 0},
    {"#graphic_characters OFF", field<&view_options::column_separator>, ','},
    {"#graphic_characters OFF #graphic_characters ON", field<&view_options::column_separator>, '|'},
    {"#message_audit_data_only ON", field<&view_options::message_audit_data_only>, 1},
    {"#binary_file ON", field<&view_options::binary_file>, 1},
    // Numbers keep the low bits of their field; no clamping.
    {"#q931_detail_level 7", field<&view_options::q931_detail_level>, 7},
    {"#q931_detail_level 258", field<&view_options::q931_detail_level>, 2},
    {"#system_tick 70000", field<&view_options::system_tick>, 70000 - 65536},
    {"#system_tick NT2", field<&view_options::system_tick>, 3},
    {"#msg_audit_element_size 0x30", field<&view_options::msg_audit_element_size>, 48},
    {"#alignment 0b100", field<&view_options::alignment>, 4},
    {"#EQUIPMENT NT2", field<&view_options::EQUIPMENT>, 3},
    {"#release 0x1ff", field<&view_options::release>, 255},
    {"#V5_INTERF V5_1_2", field<&view_options::V5_INTERF>, 3},
    {"#intel #motorola", field<&view_options::byte_order>, order_motorola},
    {"#motorola #little_endian", field<&view_options::byte_order>, order_intel},
    {"#big_endian", field<&view_options::byte_order>, order_motorola},
    {"#intel", field<&view_options::byte_order>, order_intel},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Settings, SettingDirective, ::testing::ValuesIn(setting_cases), case_text_name<setting_case>);

// A number its setting cannot hold keeps the low bits the setting holds, as
// it always has, and is told with the value used.
struct cut_case {
    const char* text;
    // Takes the whole state rather than the options alone, because the number may end up in an
    // option, in the registry, in a primitive table or in a field layout.
    long (*in_force)(const config_state&);
    long value;
    std::string told;  // after "test.cfg:", empty for none
};
void PrintTo(const cut_case& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.text)); }

// The counterpart of field() for cut_case, reaching the option through the state.
template <auto member>
long setting(const config_state& s) {
    return static_cast<long>(s.opt.*member);
}
// Looks for the entity by name, because the code it ended up with is the thing under test: 300 is
// 0x12c and leaves 0x2c, which is 44. If several codes carried the name, the lowest would be
// returned.
long code_of_xyz(const config_state& s) {
    // The counter is an int because a std::uint8_t could not reach 256, and the loop would not
    // end.
    for (int code = 0; code < 256; ++code)
        if (s.reg.assigned(static_cast<std::uint8_t>(code)) &&
            std::string(s.entity(static_cast<std::uint8_t>(code)).name) == "XYZ")
            return code;
    // No case expects -1, so an entity that was not defined fails the comparison.
    return -1;
}
// Reads the first row without looking for an end mark, so the table of DL must exist and have a
// row. The case using it writes 0x141, which is 321, and 321 - 256 = 65 is the code of 'A'.
long dl_row_code(const config_state& s) { return s.entity('l').tables.to_prims[0].code; }
// Both 260 and 256 are expected to end in size 4, by different ways: 260 leaves 4, which is
// stored, while 256 leaves 0, which is refused, so the size from before stays. The line told aside
// tells the two apart.
long p_msg_size(const config_state& s) { return s.layouts.msg_audit.fields[ma_p_msg].size; }

class NumberCut : public ConfigTest, public ::testing::WithParamInterface<cut_case> {};

TEST_P(NumberCut, KeepsTheLowBitsAndIsTold) {
    // A number that is cut does not end the parse; the directive acts with the value that is left.
    EXPECT_EQ(parse(GetParam().text), parse_status::ok);
    EXPECT_EQ(GetParam().in_force(*this), GetParam().value);
    // An empty expectation means that nothing may be told at all. Otherwise the one line must be
    // the whole of it, so a second note fails the case too.
    EXPECT_EQ(told.text, GetParam().told.empty() ? "" : "test.cfg:" + GetParam().told + "\n");
}

// clang-format off
const cut_case cut_cases[] = {
    {"#system_tick 65546", setting<&view_options::system_tick>, 10, "1: 65546: not a tick of 0 to 65535 ms, tick 10 used"},
    {"#system_tick 65535", setting<&view_options::system_tick>, 65535, ""},
    {"#alignment 4294967298", setting<&view_options::alignment>, 2,
     "1: 4294967298: not an alignment of 0 to 65535 bytes, alignment 2 used"},
    {"\n\n#msg_audit_element_size 65600", setting<&view_options::msg_audit_element_size>, 64,
     "3: 65600: not an element size of 0 to 65535 bytes, size 64 used"},
    {"#q931_detail_level 258", setting<&view_options::q931_detail_level>, 2,
     "1: 258: not a detail level (0 to 2), level 2 used"},
    {"#q931_detail_level 255", setting<&view_options::q931_detail_level>, 255, ""},  // stored as written
    {"#EQUIPMENT 0x12c", setting<&view_options::EQUIPMENT>, 44, "1: 0x12c: not an equipment type of 0 to 255, type 44 used"},
    {"#release 256", setting<&view_options::release>, 0, "1: 256: not a release of 0 to 255, release 0 used"},
    {"#V5_INTERF 99999999999", setting<&view_options::V5_INTERF>, 255,
     "1: 99999999999: not a V5 interface type of 0 to 255, type 255 used"},
    {"#entity XYZ 300", code_of_xyz, 44, "1: 300: not a code of 0 to 255, code 44 used"},
    {"#entity XYZ 0b111111111 alias DL", code_of_xyz, 255, "1: 0b111111111: not a code of 0 to 255, code 255 used"},
    {"#prim_list DL {\n A_RQ 0x141 }", dl_row_code, 'A', "2: 0x141: not a code of 0 to 255, code 65 used"},
    {"#field_size p_msg 260", p_msg_size, 4, "1: 260: read as size 4"},
    {"#field_size p_msg 256", p_msg_size, 4, "1: 256: read as size 0"},  // and size 0 is refused
    {"#field_size p_msg 255", p_msg_size, 255, ""},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Settings, NumberCut, ::testing::ValuesIn(cut_cases), case_text_name<cut_case>);

// The echo shows the size a field gets, not the number as written.
TEST_F(ConfigGrammar, FieldSizeEchoShowsTheSizeInForce) {
    // 260 - 256 leaves 4 and 256 leaves 0. The echo is written before the size is refused, so
    // "sapi 0" appears and the warnings follow, one for each of the two structures that have a
    // field of that name.
    EXPECT_EQ(parse("#field_size p_msg 260 #field_size sapi 256"), parse_status::ok);
    EXPECT_EQ(output(),
              "\n#field_size p_msg 4\n"
              "\n#field_size sapi 0\n"
              "\n!!! WARNING: size 0 refused for \"struct msg_audit.sapi\"\n"
              "\n!!! WARNING: size 0 refused for \"struct message.sapi\"\n");
}

// Faults of a text that parses: told aside at their place, and the text
// read on.
TEST_F(ConfigGrammar, FaultsTheOutputDoesNotShowAreToldAtTheirPlace) {
    const struct {
        const char* text;
        std::string told;
    } cases[] = {
        {"#field_size p_mgs 2\n#field_size P_MSG 2 #field_size zzzz 2",
         "test.cfg:1:13: p_mgs: no such field (did you mean 'p_msg'?), ignored\n"
         "test.cfg:2:13: P_MSG: no such field (did you mean 'p_msg'?), ignored\n"
         "test.cfg:2:33: zzzz: no such field, ignored\n"},
        {"#to_prim_list\tNOP { A_RQ 1 }\n#timer_prim_list L0 { T1 1 }",  // the default entity is told in the output
         "test.cfg:1:15: NOP: no such entity, the list is ignored\n"},
        {"#intel\n/* a\n /* b */ c\n", "test.cfg:2:1: '/*' is never closed; the rest of the file is a comment\n"},
        {"#alignment /* 4 */ /* 8",
         "test.cfg:1:20: '/*' is never closed; the rest of the file is a comment\n"
         "test.cfg:1:24: the file ends where a number must stand\n"},
    };
    for (const auto& c : cases) {
        // Each case gets a state of its own, as the lines told would otherwise pile up from one
        // case to the next. The status is left unchecked because the last text ends in a syntax
        // error and the others do not.
        config_state state;
        state.parse(c.text);
        EXPECT_EQ(state.told.text, c.told) << c.text;
    }
}

TEST_F(ConfigGrammar, FieldSizeEchoesAndResizesEveryFieldOfThatName) {
    EXPECT_EQ(parse("#field_size data_size 4 #field_size p_msg 2 #field_size nosuch 3"), parse_status::ok);
    // A name that fits no field is echoed like the others; that it had no effect is told aside
    // only.
    EXPECT_EQ(output(), "\n#field_size data_size 4\n\n#field_size p_msg 2\n\n#field_size nosuch 3\n");
    EXPECT_EQ(told.text, "test.cfg:1:57: nosuch: no such field, ignored\n");
    // The name data_size occurs in both structures, and one directive must resize it in each of
    // them.
    EXPECT_EQ(layouts.msg_audit.fields[ma_data_size].size, 4);
    EXPECT_EQ(layouts.message.fields[mf_data_size].size, 4);
    EXPECT_EQ(layouts.msg_audit.fields[ma_p_msg].size, 2);
}

TEST_F(ConfigGrammar, FieldSizeTracesInDebugModeAndKeepsTheLowBits) {
    // #debug acts as soon as it is read, so the directive after it in the same text is already
    // traced. 65538 is 65536 + 2 and leaves size 2.
    EXPECT_EQ(parse("#debug ON #field_size add 65538"), parse_status::ok);
    EXPECT_EQ(output(),
              "\n#field_size add 2\n"
              "//Changing size of \"struct msg_audit.add\" to 2\n"
              "//Changing size of \"struct message.add\" to 2\n");
    EXPECT_EQ(layouts.msg_audit.fields[ma_add].size, 2);
    EXPECT_EQ(layouts.message.fields[mf_add].size, 2);
}

TEST_F(ConfigGrammar, TypedefRegistersTheNameWithTheBaseOfItsType) {
    // Five typedefs make four new types, numbered 16 to 19. ent_id_t exists already as number 8,
    // so it is given a new base without a create line, which is why the count ends at 20. A new
    // type takes the base its source has at that moment: s2_t gets char(0) through src_t, not
    // src_t's own number 16. Unsigned types share the base of the signed ones.
    EXPECT_EQ(parse("#debug ON typedef ent_id_t src_t; typedef unsigned short cnt_t; typedef src_t s2_t;"
                    "typedef long ent_id_t; typedef unsigned long x;"),
              parse_status::ok);
    EXPECT_EQ(output(),
              "rova_type_create(src_t)=16\nrova_type_associate (src_t(16) -> char(0))\n"
              "rova_type_create(cnt_t)=17\nrova_type_associate (cnt_t(17) -> short(1))\n"
              "rova_type_create(s2_t)=18\nrova_type_associate (s2_t(18) -> char(0))\n"
              "rova_type_associate (ent_id_t(8) -> long(3))\n"
              "rova_type_create(x)=19\nrova_type_associate (x(19) -> long(3))\n");
    EXPECT_EQ(types.count(), 20);
    EXPECT_EQ(types.lookup("ent_id_t")->base, 3);
}

TEST_F(ConfigGrammar, TypedefOfAnUnknownTypeIsReportedAndSkipped) {
    // Type names are case-sensitive: only uchar exists.
    EXPECT_EQ(parse("typedef UCHAR my_t; #intel"), parse_status::ok);
    // The message takes the place of the create and associate steps, and the parse goes on, as
    // #intel after it still acts.
    EXPECT_EQ(output(), "\n!!! ERROR: unknown type \"UCHAR\", typedef of \"my_t\" ignored\n");
    EXPECT_EQ(types.lookup("my_t"), nullptr);
    EXPECT_EQ(types.count(), 16);
    EXPECT_EQ(opt.byte_order, order_intel);
}

TEST_F(ConfigGrammar, EntityDefinesRenamesAndAliases) {
    // The order within the text matters: ALI finds DL by name while 'l' still bears that name, and
    // the rename to DL2 comes after it.
    EXPECT_EQ(parse("#entity APP 'o' #entity XYZ 300 #entity ALI 'Q' alias DL #entity DL2 'l'"), parse_status::ok);
    // The echo shows the code in force, not the number as written: 300 leaves 44, the code of ','.
    EXPECT_EQ(output(), "\n#entity APP 'o'\n\n#entity XYZ ','\n\n#entity ALI 'Q' alias DL\n\n#entity DL2 'l'\n");
    // Two, not four: 'o' and 44 are new codes, while 'Q' and 'l' belong to entities that exist and
    // are redefined in place.
    EXPECT_EQ(reg.entity_count(), test_entity_count() + 2);

    // An entity added without alias starts out empty: it is its own base, has order 0, and has
    // neither a decoder nor a main table until later directives supply them.
    const entity_desc& app = entity('o');
    EXPECT_STREQ(app.name, "APP");
    EXPECT_EQ(app.base_code, 'o');
    EXPECT_EQ(app.order, 0);
    EXPECT_EQ(app.tables.fct, nullptr);
    EXPECT_EQ(app.tables.to_prims, nullptr);
    EXPECT_STREQ(entity(44).name, "XYZ");

    // A rename keeps the entity's tables and decoder.
    EXPECT_STREQ(entity('l').name, "DL2");
    EXPECT_EQ(entity('l').tables.to_prims, dl_prims);
    EXPECT_EQ(entity('l').tables.fct, &test_fct);

    // An alias takes over the target's tables, decoder, base code and order
    // (MPB had NS's table, no decoder and an order of its own).
    const entity_desc& ali = entity('Q');
    EXPECT_STREQ(ali.name, "ALI");
    EXPECT_EQ(ali.tables.to_prims, dl_prims);
    EXPECT_EQ(ali.tables.fct, &test_fct);
    EXPECT_EQ(ali.base_code, 'l');
    EXPECT_EQ(ali.order, entity('l').order);
}

TEST_F(ConfigGrammar, AliasDecodesUnderTheTargetsCodeAndShowsItsOwnName) {
    // 'Q' is an entity of its own before this, so the alias has to replace what it had.
    ASSERT_EQ(parse("#entity XYZ 'Q' alias DL"), parse_status::ok);
    std::uint8_t from = 'Q';
    std::uint8_t to = 'S';
    entity_pair pair = reg.resolve_pair(from, to);
    EXPECT_EQ(pair.from_name(), "XYZ");
    // The two halves of an alias: the name shown stays XYZ, while the base code is that of DL.
    // Code 'e' is therefore looked up in DL's table and decoded by DL's function.
    EXPECT_EQ(pair.from_base, 'l');
    EXPECT_EQ(registry::name_code(pair, 'e', false).fct, &test_fct);
    EXPECT_STREQ(registry::name_code(pair, 'e', false).text, "DL_DA_IN");
}

TEST_F(ConfigGrammar, AliasOfAMissingEntityLeavesANewEntityStandingForItself) {
    EXPECT_EQ(parse("#entity NEW 'w' alias NOP #entity DLX 'l' alias NOP"), parse_status::ok);
    // The missing target is echoed as written, and no warning appears in the output.
    EXPECT_EQ(output(), "\n#entity NEW 'w' alias NOP\n\n#entity DLX 'l' alias NOP\n");
    // With no target to copy from, the base code falls back to the entity's own code, as it does
    // without an alias.
    EXPECT_EQ(entity('w').base_code, 'w');
    EXPECT_EQ(entity('w').tables.fct, nullptr);
    EXPECT_EQ(entity('w').tables.to_prims, nullptr);
    // An existing entity is only renamed.
    EXPECT_STREQ(entity('l').name, "DLX");
    EXPECT_EQ(entity('l').tables.to_prims, dl_prims);
    EXPECT_EQ(entity('l').tables.fct, &test_fct);
}

TEST_F(ConfigGrammar, EntityOrderOnlyEchoes) {
    // The orders are copied out before the parse so that a change made by the directive would be
    // noticed.
    const std::uint16_t sm_order = entity('z').order;
    const std::uint16_t ns_order = entity('S').order;
    EXPECT_EQ(parse("#entity_order NS DL SM NOP"), parse_status::ok);
    // This echo has no line end after it, unlike that of #entity, and the missing entity NOP is
    // listed like the rest without a warning.
    EXPECT_EQ(output(), "\n#entity_order NS DL SM NOP");
    EXPECT_EQ(entity('z').order, sm_order);
    EXPECT_EQ(entity('S').order, ns_order);
}

TEST_F(ConfigGrammar, PrimListReplacesTheMainTableAndDropsTheOthersAndTheDecoder) {
    // The codes lie on both sides of what is echoed as a quoted character: 0x1f and 0x8e come out
    // in hex, while 0x7f and 'k' are written as the character itself, so the output holds a raw
    // DEL byte.
    EXPECT_EQ(parse("#prim_list DL {\n  HIGH_RQ 0x8e\n  DEL_RQ 0x7f\n  LOW_RQ 0x1f\n  CHAR_RQ 'k'\n}"),
              parse_status::ok);
    EXPECT_EQ(output(),
              "\n#prim_list DL {\n\tHIGH_RQ\t\t0x8e\n\tDEL_RQ\t\t'\x7f'\n\tLOW_RQ\t\t0x1f\n\tCHAR_RQ\t\t'k'\n\t}\n");
    const entity_desc& dl = entity('l');
    EXPECT_EQ(prim_count(dl.tables.to_prims), 4);
    EXPECT_STREQ(prim_name(0x8e, dl.tables.to_prims), "HIGH_RQ");
    EXPECT_STREQ(prim_name('k', dl.tables.to_prims), "CHAR_RQ");
    // #prim_list starts the entity afresh. A decoder or a special list for it must therefore come
    // after #prim_list in the file, or it is lost; the three list directives for single tables do
    // not have this effect.
    EXPECT_EQ(dl.tables.fct, nullptr);
    EXPECT_EQ(dl.tables.timer_prims, nullptr);
    EXPECT_EQ(dl.tables.from_prims, nullptr);
}

TEST_F(ConfigGrammar, EachListDirectiveReplacesOnlyItsOwnTable) {
    EXPECT_EQ(parse("#to_prim_list MPB { MPB_RQ 'm' } #from_prim_list DL { DL_OUT 'o' } #timer_prim_list SM { TSM 2 }"),
              parse_status::ok);
    // NS shared the replaced table with MPB and keeps it.
    EXPECT_STREQ(prim_name('m', entity('Q').tables.to_prims), "MPB_RQ");
    EXPECT_EQ(entity('S').tables.to_prims, ns_to_prims);
    const entity_desc& dl = entity('l');
    EXPECT_STREQ(prim_name('o', dl.tables.from_prims), "DL_OUT");
    // The decoder and the tables that were not named are checked by pointer: they must be the very
    // ones the entity had before, not copies.
    EXPECT_EQ(dl.tables.to_prims, dl_prims);
    EXPECT_STREQ(prim_name('0', dl.tables.timer_prims), "TI_200");
    EXPECT_EQ(dl.tables.fct, &test_fct);
    EXPECT_STREQ(prim_name(2, entity('z').tables.timer_prims), "TSM");
    EXPECT_EQ(entity('z').tables.to_prims, sm_to_prims);
}

TEST_F(ConfigGrammar, ListOfAMissingEntityEchoesOnlyItsFrame) {
    EXPECT_EQ(parse("#prim_list NOP { A_RQ 1 B_RQ 2 }"), parse_status::ok);
    // The rows are parsed but neither echoed nor stored, as there is no entity to hold them; the
    // heading and the closing brace are still written.
    EXPECT_EQ(output(), "\n#prim_list NOP {\n\t}\n");
    EXPECT_EQ(told.text, "test.cfg:1:12: NOP: no such entity, the list is ignored\n");
}

TEST_F(ConfigGrammar, ListKeepsFiftyRowsAndEchoesTheRest) {
    std::string text = "#to_prim_list NS {";
    std::string echo = "\n#to_prim_list NS {";
    // The codes run from 40 to 91, all of them printable, so each row is echoed as a quoted
    // character. Rows 50 and 51 are the two beyond the limit.
    for (int i = 0; i < 52; ++i) {
        text += " R" + std::to_string(i) + " " + std::to_string(i + 40);
        echo += "\n\tR" + std::to_string(i) + "\t\t'" + static_cast<char>(i + 40) + "'";
    }
    text += " }";
    echo += "\n\t}\n";
    EXPECT_EQ(parse(text), parse_status::ok);
    EXPECT_EQ(output(), echo);
    const prim_table table = entity('S').tables.to_prims;
    // Rows R0 to R49 are kept, with codes 40 to 89. Code 90 belonged to R50, which was echoed but
    // not stored, so looking it up gives the default text.
    EXPECT_EQ(prim_count(table), 50);
    EXPECT_STREQ(prim_name(89, table), "R49");
    EXPECT_EQ(prim_name(90, table), prim_default_text);
}

TEST_F(ConfigGrammar, RovaFctSharesTheSecondEntitysDecoder) {
    // The first entity receives the decoder of the second. Each of the three directives is echoed,
    // and if either name is missing the warning follows the echo and nothing is shared.
    EXPECT_EQ(parse("#rova_fct MPB DL #rova_fct NS NOP #rova_fct NOP DL"), parse_status::ok);
    EXPECT_EQ(output(),
              "\n#rova_fct  MPB  DL"
              "\n#rova_fct  NS  NOP\n!!! WARNING:  Entity \"NOP\" does not exist"
              "\n#rova_fct  NOP  DL\n!!! WARNING:  Entity \"NOP\" does not exist");
    EXPECT_EQ(entity('Q').tables.fct, &test_fct);
    // Only the decoder is shared; MPB keeps its own primitive table.
    EXPECT_EQ(entity('Q').tables.to_prims, ns_to_prims);
    EXPECT_EQ(entity('S').tables.fct, nullptr);
}

TEST_F(ConfigGrammar, StrayCommentEndStopsAfterTheLastCompleteDirective) {
    EXPECT_EQ(parse("#debug ON */ #intel"), parse_status::extra_close);
    // What was complete before the stray mark has acted and stays in force, while #intel behind it
    // is not reached.
    EXPECT_TRUE(opt.debug);
    EXPECT_EQ(opt.byte_order, order_auto);
}

TEST_F(ConfigGrammar, StrayCommentEndAfterAnEntityCodeLeavesTheEntityUndefined) {
    // Only the token after the code completes an #entity directive.
    EXPECT_EQ(parse("#entity XYZ 'x' */"), parse_status::extra_close);
    // No echo, since an alias may still follow the code and the directive is held back until the
    // next token shows that none does.
    EXPECT_EQ(output(), "");
    EXPECT_FALSE(reg.assigned('x'));
}

TEST_F(ConfigGrammar, ListHeaderIsEchoedBeforeTheBraceIsRead) {
    EXPECT_EQ(parse("#prim_list DL */"), parse_status::extra_close);
    // The brace in this output comes from the echo of the header, not from the text, which has
    // none.
    EXPECT_EQ(output(), "\n#prim_list DL {");
}

TEST_F(ConfigGrammar, ListKeywordIsEchoedInItsOwnSpelling) {
    // Keywords are matched without regard to case, and the echo writes the list keyword in lower
    // case however the file spells it.
    EXPECT_EQ(parse("#TIMER_PRIM_LIST DL { T1 1 }"), parse_status::ok);
    EXPECT_EQ(output(), "\n#timer_prim_list DL {\n\tT1\t\t0x01\n\t}\n");
    EXPECT_STREQ(prim_name(1, entity('l').tables.timer_prims), "T1");
}

// A directive of two tokens, n times.
std::string repeated(const char* keyword, int n, bool numbered) {
    std::string text;
    // With numbered set, each directive carries its own position, so the value left in the option
    // tells how many were carried out. Without it the argument is ON each time.
    for (int i = 1; i <= n; ++i) text += std::string(keyword) + " " + (numbered ? std::to_string(i) : "ON") + "\n";
    return text;
}

TEST_F(ConfigGrammar, StackLimitStopsTheFourthLastOfTwelveThousandDirectives) {
    EXPECT_EQ(parse(repeated("#debug", 12000, false)), parse_status::stack_overflow);
    // The overflow is reported once and nothing else is written, so reading stops there rather
    // than going on to the remaining directives.
    EXPECT_EQ(output(), "\n\r Error \n\r >>> parser stack overflow <<<\n\n");
    EXPECT_TRUE(opt.debug);
}

TEST_F(ConfigGrammar, StackLimitCountsEveryDirectiveRead) {
    // 11996 directives of this form are the most that fit in one text.
    EXPECT_EQ(parse(repeated("#system_tick", 11996, true)), parse_status::ok);
    EXPECT_EQ(opt.system_tick, 11996);
    // The state is the same, but each parse starts with an empty stack. The ticks count up from 1
    // again, so ending at 11996 shows that directive 11997 was the first not to act.
    EXPECT_EQ(parse(repeated("#system_tick", 12000, true)), parse_status::stack_overflow);
    EXPECT_EQ(opt.system_tick, 11996);
}

TEST_F(ConfigGrammar, StackLimitCanFallInsideAListAfterItsHeader) {
    // 11995 directives of one token leave room for the list keyword and its
    // entity name; the action after the name takes the last entry.
    std::string text;
    for (int i = 0; i < 11995; ++i) text += "#intel ";
    EXPECT_EQ(parse(text + "#prim_list DL { A_RQ 1 }"), parse_status::stack_overflow);
    // The header was already echoed when the limit was reached, so the error follows the open
    // brace directly. No row was read, and DL keeps the table it had.
    EXPECT_EQ(output(), "\n#prim_list DL {\n\r Error \n\r >>> parser stack overflow <<<\n\n");
    EXPECT_EQ(entity('l').tables.to_prims, dl_prims);
}

TEST_F(ConfigGrammar, ExampleFileAppliesEveryDirective) {
    ASSERT_EQ(parse(example_file), parse_status::ok);
    // The echoes stand in the order of the directives. Settings write nothing, and typedefs are
    // silent as long as debug mode is off, so their effect is checked through the options and the
    // type registry below.
    EXPECT_EQ(output(),
              "\n#field_size data_size 2\n"
              "\n#field_size sapi 2\n"
              "\n#entity APP 'o'\n"
              "\n#prim_list APP {\n\tAPP_START_RQ\t\t'a'\n\tAPP_STOP_RQ\t\t'b'\n\tERR\t\t0x1f\n\t}\n"
              "\n#from_prim_list APP {\n\tAPP_START_CO\t\t'A'\n\t}\n"
              "\n#to_prim_list APP {\n\tAPP_START_RQ\t\t'a'\n\t}\n"
              "\n#timer_prim_list APP {\n\tT_GUARD\t\t0x01\n\t}\n"
              "\n#rova_fct  APP  DL"
              "\n#entity XYZ 't' alias DL\n"
              "\n#entity_order DL XYZ APP");

    EXPECT_EQ(opt.byte_order, order_motorola);
    EXPECT_EQ(opt.alignment, 4);
    EXPECT_EQ(opt.msg_audit_element_size, 48);
    EXPECT_FALSE(opt.graphic_characters);
    EXPECT_EQ(opt.column_separator, ',');
    EXPECT_TRUE(opt.system_info);
    EXPECT_FALSE(opt.display_delta);
    EXPECT_TRUE(opt.fixed_length_display);
    EXPECT_FALSE(opt.message_audit_data_only);
    EXPECT_FALSE(opt.binary_file);
    EXPECT_EQ(opt.q931_detail_level, 1);
    EXPECT_EQ(opt.system_tick, 10);
    EXPECT_EQ(opt.EQUIPMENT, 3);
    EXPECT_EQ(opt.V5_INTERF, 3);
    EXPECT_EQ(opt.release, 3);
    EXPECT_FALSE(opt.debug);

    EXPECT_EQ(layouts.msg_audit.fields[ma_data_size].size, 2);
    EXPECT_EQ(layouts.message.fields[mf_data_size].size, 2);
    EXPECT_EQ(layouts.msg_audit.fields[ma_sapi].size, 2);
    EXPECT_EQ(layouts.message.fields[mf_sapi].size, 2);

    // Three typedefs on top of the 16 types present from the start; each must have been resolved
    // to a basic type, 0 for char and 3 for long.
    EXPECT_EQ(types.count(), 19);
    EXPECT_EQ(types.lookup("my_id_t")->base, 0);
    EXPECT_EQ(types.lookup("src_t")->base, 0);
    EXPECT_EQ(types.lookup("tick_t")->base, 3);
}

TEST_F(ConfigGrammar, ExampleFileNamesAndDecodesTheNewEntities) {
    ASSERT_EQ(parse(example_file), parse_status::ok);
    // APP, added without alias, has order 0 and so comes before DL.
    std::uint8_t from = 'l';
    // A code sent to APP is looked up in its table from #to_prim_list.
    std::uint8_t to = 'o';
    entity_pair to_app = reg.resolve_pair(from, to);
    EXPECT_EQ(to_app.to_name(), "APP");
    EXPECT_STREQ(registry::name_code(to_app, 'a', false).text, "APP_START_RQ");
    // The later #to_prim_list replaced the table of #prim_list.
    EXPECT_EQ(registry::name_code(to_app, 'b', false).text, prim_default_text);
    // The decoder comes from #rova_fct, which makes APP share that of DL.
    EXPECT_EQ(registry::name_code(to_app, 'a', false).fct, &test_fct);

    // With the direction turned round APP is the sender, so the table from #from_prim_list names
    // the code.
    from = 'o';
    to = 'l';
    entity_pair from_app = reg.resolve_pair(from, to);
    EXPECT_STREQ(registry::name_code(from_app, 'A', false).text, "APP_START_CO");

    // A message from 'T' is a timer running out, so the code is looked up in the timer table of
    // the entity it is sent to.
    from = 'T';
    to = 'o';
    entity_pair timer = reg.resolve_pair(from, to);
    EXPECT_STREQ(registry::name_code(timer, 1, false).text, "T_GUARD");

    // XYZ is an alias of DL: it appears under its own name, but its codes are named from DL's
    // table and decoded by DL's function.
    from = 't';
    to = 'S';
    entity_pair xyz = reg.resolve_pair(from, to);
    EXPECT_EQ(xyz.from_name(), "XYZ");
    EXPECT_EQ(xyz.from_base, 'l');
    EXPECT_EQ(registry::name_code(xyz, 'E', false).fct, &test_fct);
    EXPECT_STREQ(registry::name_code(xyz, 'E', false).text, "DL_DA_RQ");
}

}  // namespace
}  // namespace test_support
