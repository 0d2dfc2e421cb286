// The viewer with its configuration file: the exits of the loading, a file
// that stops at a syntax error, and the precedence of the settings.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/config_fixture.hpp"
#include "support/dump_builder.hpp"
#include "support/expected.hpp"
#include "support/programs.hpp"
#include "support/run_viewer.hpp"
#include "support/test_folder.hpp"
#include "support/test_profile.hpp"

using namespace test_support;

namespace {

// The path is echoed exactly as it was given to the viewer, so a folder or a bare file name must
// be passed here in the same spelling.
std::string loaded(const std::string& path) { return "//Loaded configuration file: \"" + path + "\"\n"; }

// A dump without a single record. With -R the viewer then prints its settings echo and no element
// lines, which keeps the expected texts below short.
std::string raw_dump() { return write_dump(dump_file(), "empty-config.raw"); }

}  // namespace

TEST(ViewerConfig, NamedFileThatCannotBeOpenedEndsWithStatusOne) {
    run_result r = run_viewer(test_profile(), {"-C", "no-such.cfg", "dump"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, banner + "\n: Error 1: Error opening Audscope configuration file.\n\n" + usage_lines);
    EXPECT_EQ(r.err, "audscope: no-such.cfg: No such file or directory\n");
}

TEST(ViewerConfig, CommentEndOutsideACommentEndsWithStatusTen) {
    // The stray comment end sits in the middle of the second line, so directives stand on both
    // sides of it. Only the #entity directive before it leaves an echo in the expected output.
    const std::string cfg = write_text_file("stray.cfg", "#entity XY 'x'\n#system_info OFF */ #debug ON\n");
    run_result r = run_viewer(test_profile(), {"-C" + cfg, "dump"});
    EXPECT_EQ(r.status, 10);
    // The number in the message is also the exit status, and the echo of the directive read before
    // the error stays in the output.
    EXPECT_EQ(r.out,
              banner + "\n" + loaded(cfg) + "\n#entity XY 'x'\n: Error 10: Extra closing comment\n" + usage_lines);
}

TEST(ViewerConfig, ReadFailureEndsWithStatusOne) {
    // A folder opens but cannot be read.
    run_result r = run_viewer(test_profile(), {"-C", test_folder(), "dump"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, banner + "\n" + loaded(test_folder()));
    EXPECT_EQ(r.err, "audscope: " + test_folder() + ": Is a directory\n");
    // So does a folder as the current folder's file.
    ASSERT_EQ(::mkdir("audscope.cfg", 0755), 0);
    r = run_viewer(test_profile(), {"dump"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, banner + "\n" + loaded("audscope.cfg"));
    EXPECT_EQ(r.err, "audscope: audscope.cfg: Is a directory\n");
    ::rmdir("audscope.cfg");
}

TEST(ViewerConfig, SyntaxErrorKeepsEarlierDirectivesAndTheRunGoesOn) {
    // The third line is the syntax error, because #debug takes ON or OFF and not 1. The directives
    // on both sides of it show what is kept and what is dropped.
    const std::string cfg =
        write_text_file("third.cfg", "#intel\n#system_info OFF\n#debug 1\n#graphic_characters OFF\n");
    run_result r = run_viewer(test_profile(), {"-C", cfg, "-R", raw_dump()});
    EXPECT_EQ(r.status, 0);
    std::string echo = settings_echo(true, 64, 2, "#intel //-I\n");
    // The 33 characters are the whole ON line without its newline: a 12-character name, 13 spaces,
    // ON, a space and //-N-. If settings_echo lacked that line, find would give npos and replace
    // would throw std::out_of_range.
    echo.replace(echo.find("#system_info             ON //-N-"), 33, "#system_info             OFF //-N");
    EXPECT_EQ(r.out, banner + "\n" + loaded(cfg) +
                         "\n\r Error \n\r >>> Parse error: expecting `_ON' or `_OFF' <<<\n\n" + "//Reading raw dump\n" +
                         echo);
}

TEST(ViewerConfig, CommandLineOverridesTheFileAndTheDumpOverridesBoth) {
    // Each value differs from what the command line or the dump header gives later, so the echo
    // tells which source won.
    const std::string cfg =
        write_text_file("order.cfg", "#intel\n#msg_audit_element_size 60\n#alignment 1\n#q931_detail_level 7\n");
    run_result r = run_viewer(test_profile(), {"-C", cfg, "-M", "-R", raw_dump()});
    // -M reverses the file's #intel, while 60 and 1 survive because a raw dump has no header
    // record to replace them.
    EXPECT_NE(r.out.find("#motorola //-M\n#msg_audit_element_size  60\n#alignment               1\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("#q931_detail_level       7 //-Q7\n"), std::string::npos);  // no clamp from the file
    r = run_viewer(test_profile(), {"-C", cfg, "-Q9", "-R", raw_dump()});
    // A level from the command line is clamped, so 9 is echoed as 2, whereas the file's 7 passed
    // unchanged above.
    EXPECT_NE(r.out.find("#q931_detail_level       2 //-Q2\n"), std::string::npos);

    dump_file d;
    // The header record carries only a count, an element size and an alignment. It therefore
    // replaces 60 by 48 and 1 by 4, but leaves the byte order to the file's #intel.
    d.header(0, 48, 4).audit({});
    r = run_viewer(test_profile(), {"-C", cfg, write_dump(d, "header48.dump")});
    EXPECT_NE(r.out.find("#intel //-I\n#msg_audit_element_size  48\n#alignment               4\n"), std::string::npos)
        << r.out;
}

TEST(ViewerConfig, DebugDirectiveSwitchesDebugForWhatFollows) {
    // The order of the two lines matters: debug must be on before #field_size is read for the
    // "Changing size" line to appear.
    const std::string on = write_text_file("debug-on.cfg", "#debug ON\n#field_size p_msg 2\n");
    run_result r = run_viewer(test_profile(), {"-C", on, "-R", raw_dump()});
    EXPECT_NE(r.out.find("\n#field_size p_msg 2\n//Changing size of \"struct msg_audit.p_msg\" to 2\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("!!! WARNING: primitive code \"c\" is duplicated"), std::string::npos);  // table check
    EXPECT_NE(r.out.find("#debug                   ON //-!\n"), std::string::npos);

    // The reverse case: -! starts with debug on, so the entity list is printed, then the file
    // turns it off before #field_size and before the table check.
    const std::string off = write_text_file("debug-off.cfg", "#debug OFF\n#field_size p_msg 2\n");
    r = run_viewer(test_profile(), {"-!", "-C", off, "-R", raw_dump()});
    EXPECT_NE(r.out.find("//End of list of entities\n"), std::string::npos);  // before the file was read
    EXPECT_EQ(r.out.find("Changing size"), std::string::npos);
    EXPECT_EQ(r.out.find("is duplicated in the"), std::string::npos);
    // For this setting the file has the last word, even though -! was given on the command line.
    EXPECT_NE(r.out.find("#debug                   OFF //-!-\n"), std::string::npos);
}

// The test runs in a folder of its own, which is the current folder.
TEST(ViewerConfig, DefaultFileIsReadFromTheCurrentFolder) {
    const std::string dump = raw_dump();
    write_text_file("audscope.cfg", "#system_tick 10\n");
    const std::string echo = settings_echo(true);
    const std::string tick = "#system_tick             0 //-T0\n";
    // The replacement works on a copy, because echo itself must keep its tick of 0 for the run
    // without a configuration file at the end.
    const std::string loaded_echo =
        banner + "\n" + loaded("audscope.cfg") + "//Reading raw dump\n" +
        std::string(echo).replace(echo.find(tick), tick.size(), "#system_tick             10 //-T10\n");
    run_result r = run_process(std::string(audscope_program) + " -R '" + dump + "'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, loaded_echo);
    // The same arguments through run_viewer must give the same text as the separate program.
    EXPECT_EQ(run_viewer(test_profile(), {"-R", dump}).out, loaded_echo);

    // Without the default file the viewer prints a note and goes on, whereas a missing file named
    // with -C ends the run.
    std::remove("audscope.cfg");
    r = run_process(std::string(audscope_program) + " -R '" + dump + "'");
    EXPECT_EQ(r.out, banner + "\n//(No Configuration file)\n//Reading raw dump\n" + echo);
}

TEST(ViewerConfig, ProgramExitStatusesOfTheConfiguration) {
    run_result r = run_process(std::string(audscope_program) + " -Cno-such.cfg dump 2>&1");
    EXPECT_EQ(r.status, 1);
    // The output so far stands before the line on the shared stream.
    EXPECT_EQ(r.out, banner + "\naudscope: no-such.cfg: No such file or directory\n" +
                         ": Error 1: Error opening Audscope configuration file.\n\n" + usage_lines);
    const std::string stray = write_text_file("stray-program.cfg", "*/");
    r = run_process(std::string(audscope_program) + " -C" + stray + " dump");
    EXPECT_EQ(r.status, 10);
    r = run_process(std::string(audscope_program) + " -C" + test_folder() + " dump 2>&1");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, banner + "\n" + loaded(test_folder()) + "audscope: " + test_folder() + ": Is a directory\n");
}

// Every program that reads a configuration names itself in the lines about
// it; the viewer's echo shows the value in force.
TEST(ViewerConfig, ProgramsTellTheFaultsOfTheConfigurationByName) {
    write_text_file("slip.cfg", "#intel\n#system_tick 65546\n#alignement 4\n#binary_file ON\n");
    const std::string tick = ": slip.cfg:2: 65546: not a tick of 0 to 65535 ms, tick 10 used\n";
    const std::string slip =
        ": slip.cfg:3:1: '#alignement' is no directive (did you mean '#alignment'?); the rest of the file is not "
        "read\n";
    // audscope-export shows the output's report too, among the lines.
    const std::string report =
        "Error >>> Parse error: expecting " + std::string(expected_at_directive_start) + " <<<\n";
    const struct {
        std::vector<std::string> argv;
        std::string err;
    } cases[] = {
        {{audscope_program, "-Cslip.cfg", "-R", "/dev/null"}, "audscope" + tick + "audscope" + slip},
        {{audscope_v5_program, "-Cslip.cfg", "-R", "/dev/null"}, "audscope-v5" + tick + "audscope-v5" + slip},
        {{audscope_export_program, "--format=jsonl", "-Cslip.cfg", "-R", "/dev/null"},
         "audscope-export" + tick + report + "audscope-export" + slip},
    };
    for (const auto& c : cases) {
        const child_end end = run_child(c.argv, child_output::captured);
        EXPECT_EQ(end.exit_status, 0) << c.argv[0];
        EXPECT_EQ(end.err, c.err);
    }
    // The viewer's output shows the tick in force.
    EXPECT_NE(
        run_viewer(test_profile(), {"-Cslip.cfg", "-R", raw_dump()}).out.find("#system_tick             10 //-T10\n"),
        std::string::npos);
}

// The checks of a configuration file: -! with an empty raw dump. A file that
// holds #debug OFF switches them off from there on; the README's recipe
// reads it without that directive.
TEST(ViewerConfig, ChecksOfAConfigurationFile) {
    copy_examples();
    const std::string checked = "#debug                   ON //-!\n";
    child_end end = run_shell("audscope -R -! -Ctarget.cfg /dev/null");
    EXPECT_EQ(end.exit_status, 0);
    EXPECT_NE(end.out.find(checked), std::string::npos) << "target.cfg switches the checks off";

    write_text_file("off.cfg", "#entity QQ 'q'\n#debug  Off\n#prim_list QQ { A_RQ 1 B_RQ 1 }\n");
    const std::string duplicated = "!!! WARNING: primitive code \"\x01\" is duplicated in the table for \"QQ\"";
    end = run_shell("audscope -R -! -Coff.cfg /dev/null");
    EXPECT_EQ(end.out.find(duplicated), std::string::npos);
    end = run_shell("sed 's/#debug[[:blank:]]*off//I' off.cfg | audscope -R -! -C/dev/stdin /dev/null");
    EXPECT_EQ(end.exit_status, 0);
    EXPECT_NE(end.out.find(duplicated), std::string::npos) << end.out;
    EXPECT_NE(end.out.find(checked), std::string::npos);
}

#include "profiles/profiles.hpp"
#include "support/example_config.hpp"

namespace {

// The sapi 0x102 needs both bytes of the widened field: they are stored as 01 02, and the expected
// lines show the low byte, 2. Reading one byte at the field's offset would show 1.
element message_to(std::uint32_t time, std::uint8_t from, std::uint8_t to, std::uint8_t code, bytes data) {
    element e = message_element(time, from, to, code, std::move(data)).counters(2, 1, 0).pointers(0x400, 0x800);
    e.sapi = 0x102;
    return e;
}

}  // namespace

// The example description applied by the general build to a dump laid out as
// it says: motorola, alignment 4, 48-byte elements, 2-byte sapi. The general
// build has an APP entity of its own (code 'A'): the directives that name APP
// find that one first (codes are scanned in ascending order), so the new APP
// 'o' has no tables and no decoder.
TEST(ViewerConfig, ExampleDescriptionEndToEnd) {
    // Both sizes must be set before enc is built, since its constructor lays out the fields from
    // them. The text that set_field_size may write goes to sink, which is not checked.
    rova::struct_layouts layouts;
    std::string sink;
    rova::writer w(&sink);
    layouts.set_field_size("data_size", 2, false, w);
    layouts.set_field_size("sapi", 2, false, w);
    const element_encoder enc(48, 4, true, layouts);

    // Protocol discriminator 08, a one-byte call reference of value 1, message type 05 (SETUP) and
    // the single-byte element a1. The same bytes are sent from 't' and from 'o', so only the
    // entity decides whether they are decoded.
    const bytes setup = {0x08, 0x01, 0x01, 0x05, 0xa1};
    dump_file d;
    // The elements are appended back to back without record headers, as the -R run below expects
    // them.
    d.raw(enc.encode(message_to(1, 'A', 'n', 'A', {})))             // APP sends: its from-table
        .raw(enc.encode(message_to(2, 'n', 'A', 'a', {})))          // APP receives: its to-table
        .raw(enc.encode(message_to(3, 'T', 'A', 1, {0x00, 0x07})))  // APP's timer
        .raw(enc.encode(message_to(4, 't', 'S', 'e', setup)))       // the alias of DL
        .raw(enc.encode(message_to(5, 'o', 'S', 'e', setup)));      // the new APP
    const std::string cfg = write_text_file("example.cfg", example_file);
    run_result r = run_viewer(rova::general_profile(), {"-C" + cfg, "-R", write_dump(d, "example.raw")});

    // The last directive has no newline after it, so "//Reading raw dump" follows on the same line
    // of the expected output.
    const std::string directives =
        "\n#field_size data_size 2\n"
        "\n#field_size sapi 2\n"
        "\n#entity APP 'o'\n"
        "\n#prim_list APP {\n\tAPP_START_RQ\t\t'a'\n\tAPP_STOP_RQ\t\t'b'\n\tERR\t\t0x1f\n\t}\n"
        "\n#from_prim_list APP {\n\tAPP_START_CO\t\t'A'\n\t}\n"
        "\n#to_prim_list APP {\n\tAPP_START_RQ\t\t'a'\n\t}\n"
        "\n#timer_prim_list APP {\n\tT_GUARD\t\t0x01\n\t}\n"
        "\n#rova_fct  APP  DL"
        "\n#entity XYZ 't' alias DL\n"
        "\n#entity_order DL XYZ APP";
    const std::string echo =
        "//Audscope options:\n"
        "#binary_file             ON //-R\n"
        "#system_info             ON //-N-\n"
        "#motorola //-M\n"
        "#msg_audit_element_size  48\n"
        "#alignment               4\n"
        "#display_delta           OFF //-D-\n"
        "#fixed_length_display    ON //-F\n"
        "#graphic_characters      OFF //-G-\n"
        "#message_audit_data_only OFF //-O-\n"
        "#q931_detail_level       1 //-Q1\n"
        "#system_tick             10 //-T10\n"
        "#debug                   OFF //-!-\n"
        "\n";
    const std::string header =
        " M , B , TC, iM, iB, p_msg  ,p_buffer, s.ms ,D,from,to,     code      , nai,sp, add,size:\n" +
        std::string(107, '=') + "\n";
    // Message, buffer and timer cell counts 2, 1 and 0 from message_to, two interrupt counts left
    // at zero, then the pointers 0x400 and 0x800 as eight hexadecimal digits.
    const std::string counters = "  2,  1,  0,  0,  0,00000400,00000800,";
    // With a tick of 10 ms, times 1 to 5 print as 00.010 to 00.050. The timer's bytes 00 07 read
    // as 7 in motorola order. Both 'A' and 'o' print as APP, but the last line shows the bare code
    // 'e' and undecoded bytes, because the tables and the decoder went to 'A'.
    EXPECT_EQ(r.out, banner + "\n" + loaded(cfg) + directives + "//Reading raw dump\n" + echo + header + counters +
                         "00.010,S, ,APP,nil,APP_START_CO   ,   0, 2,   0,B,0:\n" + counters +
                         "00.020,S, ,nil,APP,APP_START_RQ   ,   0, 2,   0,B,0:\n" + counters +
                         "00.030,S, ,TI ,APP,T_GUARD        ,   0, 2,   0,B,2:Seq nb = 7 00 07\n" + counters +
                         "00.040,S, ,XYZ,NS ,DL_DA_IN       ,   0, 2,   0,B,5:"
                         "PD=8 CR=1(0x1,Orig) SETUP(05):SendComp(a1):. 08 01 01 05 a1\n" +
                         counters + "00.050,S, ,APP,NS ,'e'            ,   0, 2,   0,B,5: 08 01 01 05 a1\n");
}
