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

// Feeds configuration texts to the parser and checks the status returned, the echo collected in
// output() and the state left in the options, entity registry, types and field layouts. The
// keyword arrays and error_cases() supply one parameterized test and setting_cases another; the
// other tests use the ConfigTest fixture directly. Directives act while the text is being read, so
// what was echoed and stored before a syntax error, a stray comment end or the stack limit stays,
// and the expected values include it.
const char* const directive_start =
    "`$' or `_debug' or `_system_info' or `_motorola' or `_intel' or `_big_endian' or `_little_endian' or "
    "`_msg_audit_element_size' or `_alignment' or `_display_delta' or `_display_alloc' or `_fixed_length_display' "
    "or `_graphic_characters' or `_message_audit_data_only' or `_q931_detail_level' or `_system_tick' or "
    "`_binary_file' or `_release' or `_V5_INTERF' or `_EQUIPMENT' or `_entity' or `_entity_order' or `_prim_list' "
    "or `_from_prim_list' or `_to_prim_list' or `_timer_prim_list' or `_rova_fct' or `_field_size' or `_typedef'";

// Each of these keywords is tried with the number 1 after it, which must be refused with the same
// two-token list.
const char* const on_off_keywords[] = {"#debug",
                                       "#system_info",
                                       "#display_delta",
                                       "#display_alloc",
                                       "#fixed_length_display",
                                       "#graphic_characters",
                                       "#message_audit_data_only",
                                       "#binary_file"};
// These take a number, and error_cases() gives each the word ON instead. Value words such as NT2
// do count as numbers, as the setting cases show, so not every word would do here.
const char* const number_keywords[] = {"#q931_detail_level", "#system_tick", "#msg_audit_element_size",
                                       "#alignment",         "#EQUIPMENT",   "#release",
                                       "#V5_INTERF"};
const char* const list_keywords[] = {"#prim_list", "#from_prim_list", "#to_prim_list", "#timer_prim_list"};

// One text that must fail, with the token list its error report must show. The list is compared as
// text, so the order of its tokens matters as well as their names.
struct error_case {
    std::string text;
    std::string expecting;
    std::string echo;  // what the text echoes before the error
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// error_case. Failures then show the text with its control characters escaped.
void PrintTo(const error_case& c, std::ostream* os) { *os << ::testing::PrintToString(c.text); }

class SyntaxError : public ConfigTest, public ::testing::WithParamInterface<error_case> {};

TEST_P(SyntaxError, ListsTheTokensAcceptedWhereTheTextStops) {
    EXPECT_EQ(parse(GetParam().text), parse_status::syntax_error);
    // The whole output is compared: first the echo of what was already complete, then one report,
    // and nothing after it.
    EXPECT_EQ(output(), GetParam().echo + parse_error(GetParam().expecting));
}

// The fixed cases stop at different points of the grammar, and the loops at the end add one case
// for each keyword of the three arrays. A keyword added to an array is therefore covered without a
// new row.
std::vector<error_case> error_cases() {
    // clang-format off
    std::vector<error_case> cases = {
        // Where a directive may start, also right after a complete one.
        {"5", directive_start, ""},
        {"alias", directive_start, ""},
        {"# debug ON", directive_start, ""},
        {"#debug ON 5", directive_start, ""},
        {"#entity XYZ 'x' 'y'", directive_start, "\n#entity XYZ 'x'\n"},
        {"#entity_order DL XYZ 5", directive_start, "\n#entity_order DL XYZ"},
        {"#prim_list DL { AB 1 } }", directive_start, "\n#prim_list DL {\n\tAB\t\t0x01\n\t}\n"},
        // After the keyword of a directive naming an entity, a 4-character
        // name or a value word is no entity name.
        {"#entity ABCD 'x'", "`_ENT'", ""},
        {"#entity AN 'x'", "`_ENT'", ""},
        {"#entity_order 'x'", "`_ENT'", ""},
        {"#rova_fct ABCD DL", "`_ENT'", ""},
        {"#entity XYZ ON", "`_NUM' or `_SINGLE_CHAR'", ""},
        {"#entity XYZ 'x' alias", "`_ENT'", ""},
        {"#entity_order DL", "`_ENT'", "\n#entity_order DL"},
        {"#rova_fct DL ;", "`_ENT'", ""},
        {"#prim_list DL ;", "`'{''", "\n#prim_list DL {"},
        {"#prim_list DL { }", "`_ENT' or `_NAME'", "\n#prim_list DL {"},
        {"#prim_list DL { AB 1 ;", "`_ENT' or `_NAME' or `'}''", "\n#prim_list DL {\n\tAB\t\t0x01"},
        {"#prim_list DL { ABCD }", "`_NUM' or `_SINGLE_CHAR'", "\n#prim_list DL {"},
        {"#field_size 4", "`_ENT' or `_NAME'", ""},
        {"#field_size sapi x", "`_NUM'", ""},
        {"typedef struct x y;", "`_char' or `_short' or `_int' or `_long' or `_unsigned' or `_ENT' or `_NAME'", ""},
        {"typedef unsigned x y;", "`_char' or `_short' or `_int' or `_long'", ""},
        {"typedef int ;", "`_ENT' or `_NAME'", ""},
        {"typedef int abc", "`';''", ""},
    };
    // clang-format on
    for (const char* k : on_off_keywords) cases.push_back({std::string(k) + " 1", "`_ON' or `_OFF'", ""});
    for (const char* k : number_keywords) cases.push_back({std::string(k) + " ON", "`_NUM'", ""});
    // A character stands where the entity name belongs. The header of a list is echoed only once
    // the name is read, so the expected echo is empty.
    for (const char* k : list_keywords) cases.push_back({std::string(k) + " 'x' {", "`_ENT'", ""});
    return cases;
}
INSTANTIATE_TEST_SUITE_P(Points, SyntaxError, ::testing::ValuesIn(error_cases()), case_text_name<error_case>);

using ConfigGrammar = ConfigTest;

TEST_F(ConfigGrammar, EmptyAndCommentOnlyTextsChangeNothing) {
    // A copy taken before parsing, because the fixture's options are the ones the parser writes
    // to.
    const view_options before = opt;
    EXPECT_EQ(parse(""), parse_status::ok);
    EXPECT_EQ(parse("// only\n/* comments */\n"), parse_status::ok);
    EXPECT_EQ(output(), "");
    EXPECT_EQ(opt.byte_order, before.byte_order);
    EXPECT_EQ(reg.entity_count(), test_entity_count());
    // 16 is the number of types registered before a typedef is read. They are numbered from 0, so
    // the first new type in the tests below gets number 16.
    EXPECT_EQ(types.count(), 16);
}

// The keyword (and the option -A) is taken and nothing reads it.
TEST_F(ConfigGrammar, DisplayAllocIsTakenAndChangesNoSetting) {
    const view_options before = opt;
    EXPECT_EQ(parse("#display_alloc ON #display_alloc OFF #display_alloc ON"), parse_status::ok);
    EXPECT_EQ(output(), "");
    // Comparing the whole struct shows a change to any setting, not only to one that seems related
    // to the keyword.
    EXPECT_TRUE(opt == before);
}

// Turns a member pointer into a plain function of one signature, so that a single table can hold
// settings of different types. The cast brings flags, characters, numbers and byte orders to long
// for the comparison.
template <auto member>
long field(const view_options& o) {
    return static_cast<long>(o.*member);
}

struct setting_case {
    const char* text;
    long (*field)(const view_options&);
    long value;
};
// The conversion to std::string makes GoogleTest print only the quoted text; for a plain character
// pointer it would print the address too.
void PrintTo(const setting_case& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.text)); }

class SettingDirective : public ConfigTest, public ::testing::WithParamInterface<setting_case> {};

TEST_P(SettingDirective, StoresItsValue) {
    EXPECT_EQ(parse(GetParam().text), parse_status::ok);
    // Read after the whole text is parsed, so the last directive for a setting decides. The value
    // is what the field could hold: 258 becomes 258 - 256 = 2 in q931_detail_level, and 70000
    // becomes 4464 in system_tick.
    EXPECT_EQ(GetParam().field(opt), GetParam().value);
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

TEST_F(ConfigGrammar, FieldSizeEchoesAndResizesEveryFieldOfThatName) {
    // Fields are matched by name in both layouts, so data_size changes in msg_audit and in
    // message. The name nosuch matches no field, yet it is echoed like the others and gives
    // neither a warning nor an error.
    EXPECT_EQ(parse("#field_size data_size 4 #field_size p_msg 2 #field_size nosuch 3"), parse_status::ok);
    EXPECT_EQ(output(), "\n#field_size data_size 4\n\n#field_size p_msg 2\n\n#field_size nosuch 3\n");
    EXPECT_EQ(layouts.msg_audit.fields[ma_data_size].size, 4);
    EXPECT_EQ(layouts.message.fields[mf_data_size].size, 4);
    EXPECT_EQ(layouts.msg_audit.fields[ma_p_msg].size, 2);
}

TEST_F(ConfigGrammar, FieldSizeTracesInDebugModeAndKeepsTheLowBits) {
    // 65538 is 65536 + 2. The echo shows the number as written, while the trace and the fields
    // show the 2 that is left of it. The debug directive has to come first, because the trace
    // depends on the setting at the moment the size is changed.
    EXPECT_EQ(parse("#debug ON #field_size add 65538"), parse_status::ok);
    EXPECT_EQ(output(),
              "\n#field_size add 65538\n"
              "//Changing size of \"struct msg_audit.add\" to 2\n"
              "//Changing size of \"struct message.add\" to 2\n");
    EXPECT_EQ(layouts.msg_audit.fields[ma_add].size, 2);
    EXPECT_EQ(layouts.message.fields[mf_add].size, 2);
}

TEST_F(ConfigGrammar, TypedefRegistersTheNameWithTheBaseOfItsType) {
    // A new type is tied to the base of its source, not to the source itself: s2_t is made from
    // src_t (16) but gets char (0). The word unsigned leaves no mark on the base, so unsigned
    // short gives short (1).
    EXPECT_EQ(parse("#debug ON typedef ent_id_t src_t; typedef unsigned short cnt_t; typedef src_t s2_t;"
                    "typedef long ent_id_t; typedef unsigned long x;"),
              parse_status::ok);
    EXPECT_EQ(output(),
              "rova_type_create(src_t)=16\nrova_type_associate (src_t(16) -> char(0))\n"
              "rova_type_create(cnt_t)=17\nrova_type_associate (cnt_t(17) -> short(1))\n"
              "rova_type_create(s2_t)=18\nrova_type_associate (s2_t(18) -> char(0))\n"
              "rova_type_associate (ent_id_t(8) -> long(3))\n"
              "rova_type_create(x)=19\nrova_type_associate (x(19) -> long(3))\n");
    // Four names are new: src_t, cnt_t, s2_t and x. The typedef of ent_id_t reuses its entry,
    // number 8, and changes only the base, which is why its echo has no create line.
    EXPECT_EQ(types.count(), 20);
    EXPECT_EQ(types.lookup("ent_id_t")->base, 3);
}

TEST_F(ConfigGrammar, TypedefOfAnUnknownTypeIsReportedAndSkipped) {
    // Type names are case-sensitive: only uchar exists.
    EXPECT_EQ(parse("typedef UCHAR my_t; #intel"), parse_status::ok);
    EXPECT_EQ(output(), "\n!!! ERROR: unknown type \"UCHAR\", typedef of \"my_t\" ignored\n");
    EXPECT_EQ(types.lookup("my_t"), nullptr);
    EXPECT_EQ(types.count(), 16);
    EXPECT_EQ(opt.byte_order, order_intel);
}

TEST_F(ConfigGrammar, EntityDefinesRenamesAndAliases) {
    // The number 300 does not fit a code of one byte, so XYZ gets 300 - 256 = 44, the comma. The
    // alias is looked up by name when its directive acts, so it must come before the directive
    // that renames DL to DL2.
    EXPECT_EQ(parse("#entity APP 'o' #entity XYZ 300 #entity ALI 'Q' alias DL #entity DL2 'l'"), parse_status::ok);
    EXPECT_EQ(output(), "\n#entity APP 'o'\n\n#entity XYZ ','\n\n#entity ALI 'Q' alias DL\n\n#entity DL2 'l'\n");
    // Only 'o' and 44 are new codes. 'Q' and 'l' were already assigned, so ALI and DL2 take over
    // existing entries.
    EXPECT_EQ(reg.entity_count(), test_entity_count() + 2);

    // An entity defined without an alias stands for itself: its base code is its own code, its
    // order is 0, and it has no tables or decoder until later directives supply them.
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
    ASSERT_EQ(parse("#entity XYZ 'Q' alias DL"), parse_status::ok);
    std::uint8_t from = 'Q';
    std::uint8_t to = 'S';
    entity_pair pair = reg.resolve_pair(from, to);
    EXPECT_EQ(pair.from_name(), "XYZ");
    // The pair keeps the two roles apart: the name shown is the alias's own, while the base code
    // is that of DL. Primitive names and the decoder are therefore those of DL.
    EXPECT_EQ(pair.from_base, 'l');
    EXPECT_EQ(registry::name_code(pair, 'e', false).fct, &test_fct);
    EXPECT_STREQ(registry::name_code(pair, 'e', false).text, "DL_DA_IN");
}

TEST_F(ConfigGrammar, AliasOfAMissingEntityLeavesANewEntityStandingForItself) {
    EXPECT_EQ(parse("#entity NEW 'w' alias NOP #entity DLX 'l' alias NOP"), parse_status::ok);
    // A missing alias target gives no warning. The echo still repeats the alias part as it was
    // written, so the echo alone does not tell whether the alias took effect.
    EXPECT_EQ(output(), "\n#entity NEW 'w' alias NOP\n\n#entity DLX 'l' alias NOP\n");
    EXPECT_EQ(entity('w').base_code, 'w');
    EXPECT_EQ(entity('w').tables.fct, nullptr);
    EXPECT_EQ(entity('w').tables.to_prims, nullptr);
    // An existing entity is only renamed.
    EXPECT_STREQ(entity('l').name, "DLX");
    EXPECT_EQ(entity('l').tables.to_prims, dl_prims);
    EXPECT_EQ(entity('l').tables.fct, &test_fct);
}

TEST_F(ConfigGrammar, EntityOrderOnlyEchoes) {
    // The orders are taken before the parse and compared with those after it, so the test does not
    // depend on the values the test registry gives them.
    const std::uint16_t sm_order = entity('z').order;
    const std::uint16_t ns_order = entity('S').order;
    EXPECT_EQ(parse("#entity_order NS DL SM NOP"), parse_status::ok);
    // Unlike the echo of #entity, this one ends without a line end, and the missing entity NOP is
    // echoed like the others.
    EXPECT_EQ(output(), "\n#entity_order NS DL SM NOP");
    EXPECT_EQ(entity('z').order, sm_order);
    EXPECT_EQ(entity('S').order, ns_order);
}

TEST_F(ConfigGrammar, PrimListReplacesTheMainTableAndDropsTheOthersAndTheDecoder) {
    EXPECT_EQ(parse("#prim_list DL {\n  HIGH_RQ 0x8e\n  DEL_RQ 0x7f\n  LOW_RQ 0x1f\n  CHAR_RQ 'k'\n}"),
              parse_status::ok);
    // The code 0x7f is echoed as a raw byte between quotes, as a character is, while 0x1f and 0x8e
    // are written as two hexadecimal digits.
    EXPECT_EQ(output(),
              "\n#prim_list DL {\n\tHIGH_RQ\t\t0x8e\n\tDEL_RQ\t\t'\x7f'\n\tLOW_RQ\t\t0x1f\n\tCHAR_RQ\t\t'k'\n\t}\n");
    const entity_desc& dl = entity('l');
    EXPECT_EQ(prim_count(dl.tables.to_prims), 4);
    EXPECT_STREQ(prim_name(0x8e, dl.tables.to_prims), "HIGH_RQ");
    EXPECT_STREQ(prim_name('k', dl.tables.to_prims), "CHAR_RQ");
    // #prim_list starts the entity afresh: the decoder DL had is gone, and so are its timer and
    // from tables. A file that wants a decoder as well has to name it with #rova_fct after the
    // list.
    EXPECT_EQ(dl.tables.fct, nullptr);
    EXPECT_EQ(dl.tables.timer_prims, nullptr);
    EXPECT_EQ(dl.tables.from_prims, nullptr);
}

TEST_F(ConfigGrammar, EachListDirectiveReplacesOnlyItsOwnTable) {
    // Each list goes to a different entity, so the checks below can tell the replaced table from
    // those left alone. In contrast to #prim_list, these directives keep the decoder.
    EXPECT_EQ(parse("#to_prim_list MPB { MPB_RQ 'm' } #from_prim_list DL { DL_OUT 'o' } #timer_prim_list SM { TSM 2 }"),
              parse_status::ok);
    // NS shared the replaced table with MPB and keeps it.
    EXPECT_STREQ(prim_name('m', entity('Q').tables.to_prims), "MPB_RQ");
    EXPECT_EQ(entity('S').tables.to_prims, ns_to_prims);
    const entity_desc& dl = entity('l');
    EXPECT_STREQ(prim_name('o', dl.tables.from_prims), "DL_OUT");
    EXPECT_EQ(dl.tables.to_prims, dl_prims);
    EXPECT_STREQ(prim_name('0', dl.tables.timer_prims), "TI_200");
    EXPECT_EQ(dl.tables.fct, &test_fct);
    EXPECT_STREQ(prim_name(2, entity('z').tables.timer_prims), "TSM");
    EXPECT_EQ(entity('z').tables.to_prims, sm_to_prims);
}

TEST_F(ConfigGrammar, ListOfAMissingEntityEchoesOnlyItsFrame) {
    // The rows are still parsed, so the status is ok, but they are neither stored nor echoed, and
    // no warning is given.
    EXPECT_EQ(parse("#prim_list NOP { A_RQ 1 B_RQ 2 }"), parse_status::ok);
    EXPECT_EQ(output(), "\n#prim_list NOP {\n\t}\n");
}

TEST_F(ConfigGrammar, ListKeepsFiftyRowsAndEchoesTheRest) {
    std::string text = "#to_prim_list NS {";
    std::string echo = "\n#to_prim_list NS {";
    // Two rows more than a table holds. The codes run from 40 to 91, all printable, so each row is
    // echoed as a quoted character and the expected text needs no hexadecimal form.
    for (int i = 0; i < 52; ++i) {
        text += " R" + std::to_string(i) + " " + std::to_string(i + 40);
        echo += "\n\tR" + std::to_string(i) + "\t\t'" + static_cast<char>(i + 40) + "'";
    }
    text += " }";
    echo += "\n\t}\n";
    EXPECT_EQ(parse(text), parse_status::ok);
    EXPECT_EQ(output(), echo);
    const prim_table table = entity('S').tables.to_prims;
    EXPECT_EQ(prim_count(table), 50);
    // Row i has code i + 40, so code 89 belongs to R49, the last of the 50 rows kept. Code 90 was
    // R50, which was echoed but not stored, so looking it up gives the default text.
    EXPECT_STREQ(prim_name(89, table), "R49");
    EXPECT_EQ(prim_name(90, table), prim_default_text);
}

TEST_F(ConfigGrammar, RovaFctSharesTheSecondEntitysDecoder) {
    // The first pair is valid, the second lacks the source of the decoder and the third lacks the
    // entity to change. Either gap gives the same warning, naming the missing entity, and the
    // parse goes on.
    EXPECT_EQ(parse("#rova_fct MPB DL #rova_fct NS NOP #rova_fct NOP DL"), parse_status::ok);
    EXPECT_EQ(output(),
              "\n#rova_fct  MPB  DL"
              "\n#rova_fct  NS  NOP\n!!! WARNING:  Entity \"NOP\" does not exist"
              "\n#rova_fct  NOP  DL\n!!! WARNING:  Entity \"NOP\" does not exist");
    EXPECT_EQ(entity('Q').tables.fct, &test_fct);
    // Only the decoder is taken from DL; MPB keeps its own primitive table.
    EXPECT_EQ(entity('Q').tables.to_prims, ns_to_prims);
    EXPECT_EQ(entity('S').tables.fct, nullptr);
}

TEST_F(ConfigGrammar, StrayCommentEndStopsAfterTheLastCompleteDirective) {
    EXPECT_EQ(parse("#debug ON */ #intel"), parse_status::extra_close);
    // The directive before the comment end has already acted, while #intel after it is never
    // reached, so the byte order stays automatic.
    EXPECT_TRUE(opt.debug);
    EXPECT_EQ(opt.byte_order, order_auto);
}

TEST_F(ConfigGrammar, StrayCommentEndAfterAnEntityCodeLeavesTheEntityUndefined) {
    // Only the token after the code completes an #entity directive.
    EXPECT_EQ(parse("#entity XYZ 'x' */"), parse_status::extra_close);
    EXPECT_EQ(output(), "");
    EXPECT_FALSE(reg.assigned('x'));
}

TEST_F(ConfigGrammar, ListHeaderIsEchoedBeforeTheBraceIsRead) {
    EXPECT_EQ(parse("#prim_list DL */"), parse_status::extra_close);
    // The echo already contains the opening brace although the text has none: reading the entity
    // name is enough to print the whole header.
    EXPECT_EQ(output(), "\n#prim_list DL {");
}

TEST_F(ConfigGrammar, ListKeywordIsEchoedInItsOwnSpelling) {
    EXPECT_EQ(parse("#TIMER_PRIM_LIST DL { T1 1 }"), parse_status::ok);
    // Keywords are read without regard to case, and the echo uses the lower-case spelling whatever
    // the file had.
    EXPECT_EQ(output(), "\n#timer_prim_list DL {\n\tT1\t\t0x01\n\t}\n");
    EXPECT_STREQ(prim_name(1, entity('l').tables.timer_prims), "T1");
}

// A directive of two tokens, n times.
std::string repeated(const char* keyword, int n, bool numbered) {
    std::string text;
    // Numbered directives each store a different value, so the setting left at the end tells which
    // directive was the last to act.
    for (int i = 1; i <= n; ++i) text += std::string(keyword) + " " + (numbered ? std::to_string(i) : "ON") + "\n";
    return text;
}

TEST_F(ConfigGrammar, StackLimitStopsTheFourthLastOfTwelveThousandDirectives) {
    // Directive 11997 is the first that does not fit, the fourth from the end of 12000. The stop
    // is an error status, not a rollback, so debug stays on from the directives before it.
    EXPECT_EQ(parse(repeated("#debug", 12000, false)), parse_status::stack_overflow);
    EXPECT_EQ(output(), "\n\r Error \n\r >>> parser stack overflow <<<\n\n");
    EXPECT_TRUE(opt.debug);
}

TEST_F(ConfigGrammar, StackLimitCountsEveryDirectiveRead) {
    // Each finished directive keeps an entry until the text ends. The last of 11996 two-token
    // directives needs 11995 + 2 = 11997 entries, which fit; one directive more would need 11998.
    // The numbers stay below 65536, so system_tick holds them in full.
    EXPECT_EQ(parse(repeated("#system_tick", 11996, true)), parse_status::ok);
    EXPECT_EQ(opt.system_tick, 11996);
    EXPECT_EQ(parse(repeated("#system_tick", 12000, true)), parse_status::stack_overflow);
    EXPECT_EQ(opt.system_tick, 11996);
}

TEST_F(ConfigGrammar, StackLimitCanFallInsideAListAfterItsHeader) {
    // 11995 directives of one token leave room for the list keyword and its
    // entity name; the action after the name takes the last entry.
    std::string text;
    for (int i = 0; i < 11995; ++i) text += "#intel ";
    EXPECT_EQ(parse(text + "#prim_list DL { A_RQ 1 }"), parse_status::stack_overflow);
    EXPECT_EQ(output(), "\n#prim_list DL {\n\r Error \n\r >>> parser stack overflow <<<\n\n");
    // The header was echoed, but the list never reached its end, so DL still has its old table.
    EXPECT_EQ(entity('l').tables.to_prims, dl_prims);
}

TEST_F(ConfigGrammar, ExampleFileAppliesEveryDirective) {
    ASSERT_EQ(parse(example_file), parse_status::ok);
    // Settings and typedefs print nothing while debug is off, so only the directives that echo
    // appear, in file order. #rova_fct and #entity_order end without a line end; the blank line
    // missing after #rova_fct comes from that.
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
    // One #field_size directive changes both structs, so each name is checked in msg_audit and in
    // message.
    EXPECT_EQ(layouts.message.fields[mf_data_size].size, 2);
    EXPECT_EQ(layouts.msg_audit.fields[ma_sapi].size, 2);
    EXPECT_EQ(layouts.message.fields[mf_sapi].size, 2);

    // The 16 types present from the start and the three typedefs of the file.
    EXPECT_EQ(types.count(), 19);
    EXPECT_EQ(types.lookup("my_id_t")->base, 0);
    EXPECT_EQ(types.lookup("src_t")->base, 0);
    EXPECT_EQ(types.lookup("tick_t")->base, 3);
}

TEST_F(ConfigGrammar, ExampleFileNamesAndDecodesTheNewEntities) {
    ASSERT_EQ(parse(example_file), parse_status::ok);
    // APP, added without alias, has order 0 and so comes before DL.
    std::uint8_t from = 'l';
    std::uint8_t to = 'o';
    entity_pair to_app = reg.resolve_pair(from, to);
    EXPECT_EQ(to_app.to_name(), "APP");
    // APP is the receiver here, so the code is looked up in its to table.
    EXPECT_STREQ(registry::name_code(to_app, 'a', false).text, "APP_START_RQ");
    // The later #to_prim_list replaced the table of #prim_list.
    EXPECT_EQ(registry::name_code(to_app, 'b', false).text, prim_default_text);
    // #prim_list leaves an entity without a decoder. APP has one here because #rova_fct comes
    // after its lists in the file; in the opposite order the list would drop it again.
    EXPECT_EQ(registry::name_code(to_app, 'a', false).fct, &test_fct);

    // With APP as the sender, the code 'A' is named by its from table, which holds only
    // APP_START_CO.
    from = 'o';
    to = 'l';
    entity_pair from_app = reg.resolve_pair(from, to);
    EXPECT_STREQ(registry::name_code(from_app, 'A', false).text, "APP_START_CO");

    // With 'T' as the sender, the name comes from the receiver's timer table, so code 1 is T_GUARD
    // and not a row of APP's other tables.
    from = 'T';
    to = 'o';
    entity_pair timer = reg.resolve_pair(from, to);
    EXPECT_STREQ(registry::name_code(timer, 1, false).text, "T_GUARD");

    // XYZ is an alias of DL, so the pair shows XYZ but has the base code 'l', and both the decoder
    // and the primitive name are found as for DL itself.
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
