// The warnings and errors of a configuration are told as typed notes where
// they arise: a listener on the writer hears each one with its level, its
// kind and the message on one line, as audscope-export shows and records it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/scanner.hpp"
#include "core/notes.hpp"
#include "support/config_fixture.hpp"

namespace test_support {
namespace {

// Flattens each note into one string of level, kind, an optional " aside" and the text, such as
// "error syntax_error_at aside: test.cfg:1:22: ...", so that a whole run compares as one vector,
// with order and count included. A level other than warning is written as "error".
struct heard_notes final : note_listener {
    void heard(const told_note& n) override {
        // Kind and text are copied into a new string, so the record does not depend on the note
        // once the call has returned.
        notes.push_back(std::string(n.level == note_level::warning ? "warning " : "error ") + std::string(n.kind) +
                        (n.aside ? " aside" : "") + ": " + std::string(n.text));
    }
    std::vector<std::string> notes;
};

// The lines made by line(i) for i from first to last.
template <class Line>
std::string lines(int first, int last, Line line) {
    std::string text;
    // Both ends are included: first 0 and last 50 make 51 lines, one more than the 50 entities
    // that can be added. A last below first gives an empty text.
    for (int i = first; i <= last; ++i) text += line(i) + "\n";
    return text;
}

TEST(ConfigNotes, EachWarningAndErrorIsHeardWithItsKind) {
    // In the full tables case the 51 entities get the codes 128 to 178 and just E50 is refused.
    // The typedefs t16 to t99 fill the 84 places left beside the 16 types present from the start,
    // so t100 finds the table of 100 full. The tick 70000 is told as 4464, which is 70000 - 65536.
    const struct {
        const char* text;
        std::string config;
        std::vector<std::string> notes;
    } cases[] = {
        {"field size 0",
         "#field_size sapi 0",
         {"warning field_size_zero: !!! WARNING: size 0 refused for \"struct msg_audit.sapi\"",
          "warning field_size_zero: !!! WARNING: size 0 refused for \"struct message.sapi\""}},
        {"entities that cannot be used",
         "#prim_list L0 { A_RQ 1 } #rova_fct FOO DL #rova_fct DL BAR",
         {"warning default_entity: !!! WARNING:  Entity \"L0\" is the default entity and cannot be changed",
          "warning unknown_entity: !!! WARNING:  Entity \"FOO\" does not exist",
          "warning unknown_entity: !!! WARNING:  Entity \"BAR\" does not exist"}},
        {"unknown type",
         "typedef foo bar;",
         {"error unknown_type: !!! ERROR: unknown type \"foo\", typedef of \"bar\" ignored"}},
        {"full tables",
         lines(0, 50, [](int i) { return "#entity E" + std::to_string(i) + " " + std::to_string(128 + i); }) +
             lines(16, 100, [](int i) { return "typedef int t" + std::to_string(i) + ";"; }),
         {"error too_many_entities: !!! ERROR: no room for entity \"E50\" (at most 50 entities can be added)",
          "error too_many_types: !!! ERROR: too many types, \"t100\" not registered (max. 100)"}},
        {"syntax error",
         "#debug ON #alignment x",
         {"error syntax_error: Error >>> Parse error: expecting `_NUM' <<<",
          "error syntax_error_at aside: test.cfg:1:22: 'x' is no number; the rest of the file is not read"}},
        {"long word",
         "#debug ON\n" + std::string(max_word + 1, 'x'),
         {"error syntax_error: Error >>> Parse error: expecting " + std::string(expected_at_directive_start) + " <<<",
          "error word_too_long aside: test.cfg:2:1: a word of more than 4096 characters ('" + std::string(40, 'x') +
              "...'); the rest of the file is not read"}},
        {"faults told aside",
         "#system_tick 70000 #field_size nosuch 1 #prim_list NOP { A 1 } /*",
         {"warning number_cut aside: test.cfg:1: 70000: not a tick of 0 to 65535 ms, tick 4464 used",
          "warning unknown_field aside: test.cfg:1:32: nosuch: no such field, ignored",
          "warning unknown_entity aside: test.cfg:1:52: NOP: no such entity, the list is ignored",
          "warning unclosed_comment aside: test.cfg:1:64: '/*' is never closed; the rest of the file is a comment"}},
        {"parse stack",
         lines(1, 12000, [](int i) { return "#system_tick " + std::to_string(i); }),
         {"error parser_stack_overflow: Error >>> parser stack overflow <<<"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        config_state state;
        heard_notes heard;
        // The listener has to be in place before the parse, because notes are told while the text
        // is read. The status is not compared, as the cases end in different ones.
        state.out.set_listener(&heard);
        state.parse(c.config);
        EXPECT_EQ(heard.notes, c.notes);
    }
}

TEST(ConfigNotes, PrimitiveTableChecksAreHeard) {
    config_state state;
    state.parse("#entity QQ 'q' #prim_list QQ { A_VERY_LONG_NAME_RQ 1 B_RQ 1 }");
    // Listening begins after the parse, so the record holds what check_prims tells and nothing
    // from reading the text.
    heard_notes heard;
    state.out.set_listener(&heard);
    state.reg.check_prims(state.out);
    // Notes about the tables of other entities are dropped, so the test does not depend on them.
    // The first name has 19 characters against a limit of 15, and both rows carry code 1, which
    // gives one note of each kind. The message holds the code as the raw byte between the quotes,
    // not as a digit.
    std::erase_if(heard.notes, [](const std::string& n) { return n.find("\"QQ\"") == std::string::npos; });
    EXPECT_EQ(
        heard.notes,
        (std::vector<std::string>{
            "warning long_primitive_name: !!! WARNING: primitive text \"A_VERY_LONG_NAME_RQ\" is too long (max. 15 "
            "chars) in the table for \"QQ\" entity",
            "warning duplicate_primitive_code: !!! WARNING: primitive code \"\x01\" is duplicated in the table for "
            "\"QQ\" entity"}));
}

}  // namespace
}  // namespace test_support
