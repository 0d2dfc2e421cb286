// Command line, settings and run flow of the dump viewer.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/dump_builder.hpp"
#include "support/expected.hpp"
#include "support/programs.hpp"
#include "support/run_viewer.hpp"
#include "support/test_folder.hpp"
#include "support/test_profile.hpp"

using namespace test_support;

namespace {

// What every run prints before the dump: the registry's line for the
// duplicated code of the test table and the missing configuration file.
const std::string start = banner + "\n//(No Configuration file)\n";

// Nothing is added to the dump, so a run over it yields the start-up text and settings without
// element rows. Each call writes the same file name again.
std::string empty_raw_dump() { return write_dump(dump_file(), "empty.raw"); }

// The settings echo of a run over an empty raw dump with extra options.
std::string echo_with(std::vector<std::string> options) {
    // The raw flag and the file name go after the options under test. An option that takes its
    // value from the next argument must therefore bring it along, as {"-Q", "1"} does, or it would
    // take "-R".
    options.push_back("-R");
    options.push_back(empty_raw_dump());
    run_result r = run_viewer(test_profile(), options);
    const std::string marker = "//Reading raw dump\n";
    auto at = r.out.find(marker);
    // If the marker is missing, the whole output is returned, so the failing comparison shows what
    // the run printed instead.
    return at == std::string::npos ? r.out : r.out.substr(at + marker.size());
}

}  // namespace

// A first argument that merely begins with '?' is enough, whatever follows it. The expected text
// has no configuration line, so the run ends before that step and "-Cnothere" has no effect.
TEST(ViewerCli, QuestionMarkFirstPrintsHelpAndEndsWithZero) {
    for (std::vector<std::string> args : {std::vector<std::string>{"?"}, {"?x", "dump.bin"}, {"?", "-Cnothere"}}) {
        run_result r = run_viewer(test_profile(), args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, banner + ": Help\n" + usage_lines);
    }
}

// The "1" is taken as the value of -Q and not as a file name, so no dump is named. Help then still
// ends with status 0, but comes after the configuration line.
TEST(ViewerCli, NoDumpFileNamePrintsHelpAfterTheConfiguration) {
    run_result r = run_viewer(test_profile(), {"-D", "-Q", "1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, start + ": Help\n" + usage_lines);
}

// Only the first argument can ask for help. Here "?" is opened as a dump, which fails with status
// 2.
TEST(ViewerCli, LaterQuestionMarkIsAFileName) {
    run_result r = run_viewer(test_profile(), {"-D", "?"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, start + "!!! Error opening dump file\n");
}

// Compares the entire echo, unlike the option cases below, which look for one line each.
TEST(ViewerCli, DefaultsEchoExactly) { EXPECT_EQ(echo_with({}), settings_echo(true)); }

// Letters work in either case, text after a flag letter is ignored and the last of repeated flags
// wins. -N is the reverse of the others: plain it switches system_info off, and with a dash on.
// The tick is kept in 16 bits, so -5 becomes 65536 - 5 = 65531 and 70000 becomes 70000 - 65536 =
// 4464. Number reading skips a leading space and plus sign and stops at the first other character,
// so " +25x" gives 25.
TEST(ViewerCli, OptionsReachTheSettings) {
    struct option_case {
        std::vector<std::string> options;
        // Holds the newline too, so that an expected "//-N" cannot match a line ending in "//-N-".
        std::string line;
    };
    // clang-format off
    const option_case cases[] = {
        {{"-N"}, "#system_info             OFF //-N\n"},
        {{"-N-", "-N"}, "#system_info             OFF //-N\n"},
        {{"-n-"}, "#system_info             ON //-N-\n"},
        {{"-I"}, "#intel //-I\n"},
        {{"-mxyz"}, "#motorola //-M\n"},
        {{"-d"}, "#display_delta           ON //-D\n"},
        {{"-D", "-D-"}, "#display_delta           OFF //-D-\n"},
        {{"-F"}, "#fixed_length_display    ON //-F\n"},
        {{"-F-"}, "#fixed_length_display    OFF //-F-\n"},
        {{"-G-"}, "#graphic_characters      OFF //-G-\n"},
        {{"-G-", "-g"}, "#graphic_characters      ON //-G\n"},
        {{"-o"}, "#message_audit_data_only ON //-O\n"},
        {{"-Q7"}, "#q931_detail_level       2 //-Q2\n"},
        {{"-Qx"}, "#q931_detail_level       2 //-Q2\n"},
        {{"-q0"}, "#q931_detail_level       0 //-Q0\n"},
        {{"-Q", "1"}, "#q931_detail_level       1 //-Q1\n"},
        {{"-T10"}, "#system_tick             10 //-T10\n"},
        {{"-t", " +25x"}, "#system_tick             25 //-T25\n"},
        {{"-T-5"}, "#system_tick             65531 //-T65531\n"},
        {{"-T70000"}, "#system_tick             4464 //-T4464\n"},
        {{"-Tabc"}, "#system_tick             0 //-T0\n"},
        {{"-!"}, "#debug                   ON //-!\n"},
        {{"-!", "-!-"}, "#debug                   OFF //-!-\n"},
        {{"-A", "-a-", "-x", "-", "-Z9"}, "#debug                   OFF //-!-\n"},
    };
    // clang-format on
    for (const option_case& c : cases) {
        std::string echo = echo_with(c.options);
        EXPECT_NE(echo.find(c.line), std::string::npos) << c.options[0] << "\n" << echo;
    }
}

// The earlier -T7 and -Q1 must survive: a missing value leaves the setting alone instead of making
// it 0. The option stands after the dump name, so options are still read there.
TEST(ViewerCli, OptionsWithoutAValueAtTheEndAreIgnored) {
    for (const char* option : {"-T", "-Q", "-C"}) {
        run_result r = run_viewer(test_profile(), {"-T7", "-Q1", "-R", empty_raw_dump(), option});
        EXPECT_NE(r.out.find("#q931_detail_level       1 //-Q1\n#system_tick             7 //-T7\n"), std::string::npos)
            << option << "\n"
            << r.out;
    }
}

// Arguments of one or no character are read no further than their end (the
// test runs under AddressSanitizer): "", "/" and "-" name the dump.
TEST(ViewerCli, ShortArgumentsAreReadNoFurtherThanTheirEnd) {
    // An empty argument counts as a file name, so the run fails on opening it and does not print
    // help.
    run_result r = run_viewer(test_profile(), {""});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, start + "!!! Error opening dump file\n");
    r = run_viewer(test_profile(), {"-R", "/", "-", "/:", ""});
    EXPECT_EQ(r.out, start + "!!! Error opening dump file\n");
    // Neither argument names a dump: -x is unknown and -C has no value, so this ends in help.
    r = run_viewer(test_profile(), {"-x", "-C"});
    EXPECT_EQ(r.out, start + ": Help\n" + usage_lines);
}

// The reading line tells which mode was chosen. With an empty file in this mode, the output stops
// there, without a settings echo.
TEST(ViewerCli, RawFlagCanBeSwitchedOffAgain) {
    run_result r = run_viewer(test_profile(), {"-R", "-R-", empty_raw_dump()});
    EXPECT_EQ(r.out, start + "//Reading Audscope records\n");
}

// Both orders are tried, so neither the first name nor the first one that can be opened is what
// counts.
TEST(ViewerCli, LastFileNameWins) {
    run_result r = run_viewer(test_profile(), {"-R", "no-such-dump", empty_raw_dump()});
    EXPECT_NE(r.out.find("//Reading raw dump\n"), std::string::npos);
    r = run_viewer(test_profile(), {"-R", empty_raw_dump(), "no-such-dump"});
    EXPECT_EQ(r.out, start + "!!! Error opening dump file\n");
    EXPECT_EQ(r.status, 2);
}

// "code" is in both structures and gives two trace lines, while "p_msg" gives one. The size "4x"
// is read as 4. The warning has to follow the p_msg line directly, so the unknown field and the
// "/code" without a size leave no trace.
TEST(ViewerCli, FieldSizeArgumentsChangeBothStructuresWithDebugTrace) {
    run_result r =
        run_viewer(test_profile(), {"-!", "/code:2", "/p_msg:4x", "/nosuch:3", "/code", "-R", empty_raw_dump()});
    EXPECT_NE(r.out.find("//Changing size of \"struct msg_audit.code\" to 2\n"
                         "//Changing size of \"struct message.code\" to 2\n"
                         "//Changing size of \"struct msg_audit.p_msg\" to 4\n\n!!! WARNING"),
              std::string::npos)
        << r.out;
    // Without debug nothing is traced.
    r = run_viewer(test_profile(), {"/code:2", "-R", empty_raw_dump()});
    EXPECT_EQ(r.out.find("Changing"), std::string::npos);
}

// The refusal is reported once for each structure that has the field, and without -! being given.
TEST(ViewerCli, FieldSizeZeroIsRefused) {
    run_result r = run_viewer(test_profile(), {"/data_size:0", "-R", empty_raw_dump()});
    EXPECT_NE(r.out.find("\n!!! WARNING: size 0 refused for \"struct msg_audit.data_size\"\n"
                         "\n!!! WARNING: size 0 refused for \"struct message.data_size\"\n"),
              std::string::npos)
        << r.out;
}

// The duplicate code 'D' is reported inside the list, just before the second entity that uses it,
// and that entity is still listed. A code that cannot be printed appears in hex, as 0x02. The
// table checks come later, between the configuration line and the reading line.
TEST(ViewerCli, DebugListsTheRegistryAndChecksTheTables) {
    run_result r = run_viewer(test_profile(), {"-!", "-R", empty_raw_dump()});
    const std::string listing =
        "\n//List of entities:\n//\tcode\tname"
        "\n\tz\tSM\n\tD\tPHD"
        "\n!!! WARNING:  Entity code 'D' is duplicated (\"MT1\" and \"PHD\");\n\tD\tMT1"
        "\n\tl\tDL\n\tS\tNS\n\t0x02\tLOW\n\tT\tTI\n\tn\tnil\n\tQ\tMPB"
        "\n\n//End of list of entities\n";
    const std::string checks =
        "\n!!! WARNING: primitive code \"c\" is duplicated in the table for \"PHD\" entity\n"
        "\n!!! WARNING: primitive text \"A_TEXT_OF_16_CHR\" is too long (max. 15 chars) in the table for \"DL\" "
        "entity\n";
    EXPECT_EQ(r.out.substr(0, banner.size() + listing.size()), banner + listing);
    EXPECT_NE(r.out.find("//(No Configuration file)\n" + checks + "//Reading raw dump\n"), std::string::npos) << r.out;
}

// Starts the built program through a shell, unlike the in-process runs above. The quotes keep the
// shell from expanding ? to a file name of one character.
TEST(ViewerProgram, ExitStatusAndOutputOfTheProgram) {
    run_result r = run_process(std::string(audscope_program) + " '?'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, banner + ": Help\n" + usage_lines);
}

// --numbers puts the number of each element (and of the first element of a
// run of empty ones) before its line, in a column of its own: the number
// that audscope-export gives the same element. Without that column the
// output is the viewer's own.
TEST(ViewerProgram, NumbersAreThoseOfTheExport) {
    // Has to come first, since the commands below name the demo dumps without a folder.
    copy_examples();
    // The digits are optional so that the blank column of a line without a number matches too.
    const std::regex number_column(R"(^( *\d*)\t)");
    // Group 1 is the number, group 3 the event text and group 5 the primitive. The last part is
    // optional, so an element without a primitive still matches.
    const std::regex element(R"re("type":"element","n":(\d+).*"event":(null|"([^"]*)")(.*"primitive":"([^"]*)")?)re");
    const std::regex empty_run(R"re("type":"empty_run","n":(\d+))re");
    for (const auto& [view, exporting] : {std::pair{"audscope demo.dump", "audscope-export demo.dump"},
                                          std::pair{"audscope-v5 demo-v5.dump", "audscope-export --v5 demo-v5.dump"}}) {
        std::map<long, std::string> numbered;  // the line of each number
        std::string stripped;
        std::istringstream text(run_shell(view + std::string(" --numbers")).out);
        for (std::string line; std::getline(text, line);) {
            std::smatch m;
            // The column is six places and a tab, hence the 7 characters cut below. The length
            // test keeps a line that merely begins with a tab from being cut.
            if (std::regex_search(line, m, number_column) && m[1].length() == 6) {
                // A column such as "    12" ends in a digit and is recorded under 12; an all-blank
                // one ends in a space and is only removed.
                if (m[1].str().back() != ' ') numbered[std::stol(m[1])] = line.substr(7);
                line.erase(0, 7);
            }
            // getline drops the newline, so it is put back for the exact comparison with the plain
            // output.
            stripped += line + "\n";
        }
        EXPECT_EQ(stripped, run_shell(view).out) << view;

        // The primitive or event of each element, and the runs, in the export.
        std::map<long, std::string> exported;
        std::istringstream json(run_shell(exporting + std::string(" --format=jsonl")).out);
        for (std::string line; std::getline(json, line);) {
            std::smatch m;
            // A primitive's name is cut to the width of its column.
            if (std::regex_search(line, m, element))
                exported[std::stol(m[1])] = m[2] != "null" ? m[3].str() : m[5].str().substr(0, 15);
            else if (std::regex_search(line, m, empty_run)) exported[std::stol(m[1])] = "[UNDECODABLE AUDIT DATA";
        }
        // Without this, two empty maps would agree and the test would pass having compared
        // nothing.
        ASSERT_FALSE(exported.empty()) << exporting;
        // Must stay ahead of the loop: numbered[n] inserts an empty line for a number that is
        // absent, which would change the size. Equal sizes also show that the viewer numbers
        // nothing beyond what the export has.
        EXPECT_EQ(numbered.size(), exported.size()) << view;
        for (const auto& [n, name] : exported)
            EXPECT_NE(numbered[n].find(name), std::string::npos) << view << " #" << n << ": " << name;
    }
}
