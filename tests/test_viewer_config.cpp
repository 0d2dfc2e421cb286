// The viewer with its configuration file: the exits of the loading, a file
// that stops at a syntax error, and the precedence of the settings.
#include <gtest/gtest.h>

#include <string>

#include "support/dump_builder.hpp"
#include "support/expected.hpp"
#include "support/run_viewer.hpp"
#include "support/test_profile.hpp"

using namespace test_support;

namespace {

std::string loaded(const std::string& path) { return "//Loaded configuration file: \"" + path + "\"\n"; }

std::string raw_dump() { return write_dump(dump_file(), "empty-config.raw"); }

}  // namespace

TEST(ViewerConfig, NamedFileThatCannotBeOpenedEndsWithStatusOne) {
    run_result r = run_viewer(test_profile(), {"-C", "no-such.cfg", "dump"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, banner + "\n: Error 1: Error opening Audscope configuration file.\n\n" + usage_lines);
}

TEST(ViewerConfig, CommentEndOutsideACommentEndsWithStatusTen) {
    const std::string cfg = write_text_file("stray.cfg", "#entity XY 'x'\n#system_info OFF */ #debug ON\n");
    run_result r = run_viewer(test_profile(), {"-C" + cfg, "dump"});
    EXPECT_EQ(r.status, 10);
    EXPECT_EQ(r.out, banner + "\n" + loaded(cfg) + "\n#entity XY 'x'\n: Error 10: Extra closing comment\n" + usage_lines);
}

TEST(ViewerConfig, ReadFailureEndsWithStatusOne) {
    run_result r = run_viewer(test_profile(), {"-C", ::testing::TempDir(), "dump"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, banner + "\n" + loaded(::testing::TempDir()));
}

TEST(ViewerConfig, SyntaxErrorKeepsEarlierDirectivesAndTheRunGoesOn) {
    const std::string cfg =
        write_text_file("third.cfg", "#intel\n#system_info OFF\n#debug 1\n#graphic_characters OFF\n");
    run_result r = run_viewer(test_profile(), {"-C", cfg, "-R", raw_dump()});
    EXPECT_EQ(r.status, 0);
    std::string echo = settings_echo(true, 64, 2, "#intel //-I\n");
    echo.replace(echo.find("#system_info             ON //-N-"), 33, "#system_info             OFF //-N");
    EXPECT_EQ(r.out, banner + "\n" + loaded(cfg) + "\n\r Error \n\r >>> Parse error: expecting `_ON' or `_OFF' <<<\n\n" +
                         "//Reading raw dump\n" + echo);
}

TEST(ViewerConfig, CommandLineOverridesTheFileAndTheDumpOverridesBoth) {
    const std::string cfg = write_text_file("order.cfg", "#intel\n#msg_audit_element_size 60\n#alignment 1\n#q931_detail_level 7\n");
    run_result r = run_viewer(test_profile(), {"-C", cfg, "-M", "-R", raw_dump()});
    EXPECT_NE(r.out.find("#motorola //-M\n#msg_audit_element_size  60\n#alignment               1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("#q931_detail_level       7 //-Q7\n"), std::string::npos);  // no clamp from the file
    r = run_viewer(test_profile(), {"-C", cfg, "-Q9", "-R", raw_dump()});
    EXPECT_NE(r.out.find("#q931_detail_level       2 //-Q2\n"), std::string::npos);

    dump_file d;
    d.header(0, 48, 4).audit({});
    r = run_viewer(test_profile(), {"-C", cfg, write_dump(d, "header48.dump")});
    EXPECT_NE(r.out.find("#intel //-I\n#msg_audit_element_size  48\n#alignment               4\n"), std::string::npos) << r.out;
}

TEST(ViewerConfig, DebugDirectiveSwitchesDebugForWhatFollows) {
    const std::string on = write_text_file("debug-on.cfg", "#debug ON\n#field_size p_msg 2\n");
    run_result r = run_viewer(test_profile(), {"-C", on, "-R", raw_dump()});
    EXPECT_NE(r.out.find("\n#field_size p_msg 2\n//Changing size of \"struct msg_audit.p_msg\" to 2\n"), std::string::npos);
    EXPECT_NE(r.out.find("!!! WARNING: primitive code \"c\" is duplicated"), std::string::npos);  // table check
    EXPECT_NE(r.out.find("#debug                   ON //-!\n"), std::string::npos);

    const std::string off = write_text_file("debug-off.cfg", "#debug OFF\n#field_size p_msg 2\n");
    r = run_viewer(test_profile(), {"-!", "-C", off, "-R", raw_dump()});
    EXPECT_NE(r.out.find("//End of list of entities\n"), std::string::npos);  // before the file was read
    EXPECT_EQ(r.out.find("Changing size"), std::string::npos);
    EXPECT_EQ(r.out.find("is duplicated in the"), std::string::npos);
    EXPECT_NE(r.out.find("#debug                   OFF //-!-\n"), std::string::npos);
}

#ifdef AUDSCOPE_EXE
TEST(ViewerConfig, DefaultFileIsReadFromTheCurrentFolder) {
    const std::string folder = temp_path("default-cfg");
    run_process("mkdir -p '" + folder + "'");
    write_text_file("default-cfg/audscope.cfg", "#system_tick 10\n");
    run_result r = run_process("cd '" + folder + "' && " + std::string(AUDSCOPE_EXE) + " -R '" + raw_dump() + "'");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\n//Loaded configuration file: \"audscope.cfg\"\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("#system_tick             10 //-T10\n"), std::string::npos);

    run_process("rm -f '" + folder + "/audscope.cfg'");
    r = run_process("cd '" + folder + "' && " + std::string(AUDSCOPE_EXE) + " -R '" + raw_dump() + "'");
    EXPECT_NE(r.out.find("\n//(No Configuration file)\n//Reading raw dump\n"), std::string::npos) << r.out;
}

TEST(ViewerConfig, ProgramExitStatusesOfTheConfiguration) {
    run_result r = run_process(std::string(AUDSCOPE_EXE) + " -Cno-such.cfg dump");
    EXPECT_EQ(r.status, 1);
    const std::string stray = write_text_file("stray-program.cfg", "*/");
    r = run_process(std::string(AUDSCOPE_EXE) + " -C" + stray + " dump");
    EXPECT_EQ(r.status, 10);
    r = run_process(std::string(AUDSCOPE_EXE) + " -C" + ::testing::TempDir() + " dump 2>&1");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("read() in flex scanner failed\n"), std::string::npos);
}
#endif
