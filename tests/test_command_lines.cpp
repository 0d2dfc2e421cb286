// The four programs' command lines as a user types them: the exit status
// and the lines on standard error for inputs that cannot be read, options
// the viewer ignores or reads otherwise than written, standard input, the
// hints on the kind of dump, --help and --version. Standard output stays
// what it is without the odd arguments.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "support/expected.hpp"
#include "support/programs.hpp"
#include "support/test_folder.hpp"

using namespace test_support;

namespace {

// Runs the programs through a shell and compares exit status, standard error and standard output
// with tables of command lines. The fixture first puts the example files into the test's folder,
// where the commands find them by relative name. check runs a row's command and, if the row names
// a second one, runs that too and requires the same standard output; this shows that an ignored or
// reread option acts like the form spelled out. Where the exporter's standard error is checked,
// the expected lines are searched for, so other lines may stand beside them.
struct command_case {
    std::string command;
    int status;
    std::string err;  // standard error, exactly
    // A command whose standard output this one's must equal; none when empty.
    std::string same_output_as;
};

// The reason is taken from strerror at run time, so the expected lines follow the wording of the C
// library the tests run with.
std::string no_such_file() { return std::strerror(ENOENT); }

// The expectations do not return early, so a failing row still reports its other differences and
// the caller's loop goes on to the next row.
void check(const command_case& c) {
    const child_end run = run_shell(c.command);
    EXPECT_TRUE(run.ended) << c.command;
    EXPECT_EQ(run.exit_status, c.status) << c.command;
    EXPECT_EQ(run.err, c.err) << c.command;
    // Without a reference command the row's standard output is not compared at all.
    if (c.same_output_as.empty()) return;
    const child_end reference = run_shell(c.same_output_as);
    EXPECT_EQ(reference.exit_status, 0) << c.same_output_as;
    // Two commands that both print nothing would compare equal, so the reference must succeed and
    // print something before the comparison below means anything.
    EXPECT_FALSE(reference.out.empty()) << c.same_output_as;
    EXPECT_EQ(run.out, reference.out) << c.command;
}

class CommandLines : public ::testing::Test {
protected:
    void SetUp() override {
        copy_examples();
        // A folder exists but cannot be read as a file, which gives EISDIR where a missing name
        // gives ENOENT.
        std::filesystem::create_directory(temp_path("a-folder"));
    }
};

}  // namespace

// In the rows with <&- the shell closes standard input before the program starts, so reading it
// fails with EBADF. The line then names the input as it was typed, "-".
TEST_F(CommandLines, InputsThatCannotBeReadEndWithStatus2) {
    const std::string is_dir = std::strerror(EISDIR);
    // clang-format off
    const command_case cases[] = {
        {"audscope nosuch.dump", 2, "audscope: nosuch.dump: " + no_such_file() + "\n", ""},
        {"audscope-v5 a-folder", 2, "audscope-v5: a-folder: " + is_dir + "\n", ""},
        {"audscope -R a-folder", 2, "audscope: a-folder: " + is_dir + "\n", ""},
        {"sigpeek nosuch.txt", 2, "sigpeek: nosuch.txt: " + no_such_file() + "\n", ""},
        {"sigpeek a-folder", 2, "sigpeek: a-folder: " + is_dir + "\n", ""},
        {"audscope - <&-", 2, "audscope: -: " + std::string(std::strerror(EBADF)) + "\n", ""},
        {"sigpeek - <&-", 2, "sigpeek: -: " + std::string(std::strerror(EBADF)) + "\n", ""},
    };
    // clang-format on
    for (const command_case& c : cases) check(c);
    // The exporter words its line differently from the viewer and sigpeek, and the test lets it
    // print more, so it is checked outside the table.
    const child_end exported = run_shell("audscope-export --format=jsonl nosuch.dump");
    EXPECT_EQ(exported.exit_status, 2);
    EXPECT_NE(exported.err.find("audscope-export: cannot open the dump 'nosuch.dump': " + no_such_file() + "\n"),
              std::string::npos)
        << exported.err;
    // The texts on standard output are those of before.
    EXPECT_EQ(run_shell("audscope nosuch.dump").out,
              banner + "\n//(No Configuration file)\n!!! Error opening dump file\n");
    // A failed open is told twice: in the listing on standard output, checked here, and as the
    // line on standard error, checked in the table.
    EXPECT_EQ(run_shell("sigpeek nosuch.txt").out,
              ">SIGPEEK v5.14a (04 dec 2001)\nDumping \"nosuch.txt\"\n\nError opening dump file.\n");
}

TEST_F(CommandLines, IgnoredAndReinterpretedOptionsAreToldOnStandardError) {
    const command_case cases[] = {
        {"audscope -Z demo.dump", 0, "audscope: -Z: unknown option, ignored\n", "audscope demo.dump"},
        {"audscope -Q9 demo.dump", 0, "audscope: -Q9: not a detail level (0 to 2), level 2 used\n",
         "audscope demo.dump"},
        {"audscope -Q 7x -Q1 demo.dump", 0, "audscope: -Q 7x: not a detail level (0 to 2), level 2 used\n",
         "audscope -Q1 demo.dump"},
        {"audscope -Tabc demo.dump", 0, "audscope: -Tabc: not a tick of 0 to 65535 ms, tick 0 used\n",
         "audscope demo.dump"},
        {"audscope -T70000 demo.dump", 0, "audscope: -T70000: not a tick of 0 to 65535 ms, tick 4464 used\n",
         "audscope -T4464 demo.dump"},
        {"audscope /bogus:2 demo.dump", 0, "audscope: /bogus:2: no such field, ignored\n", "audscope demo.dump"},
        {"audscope nosuch.dump demo.dump", 0, "audscope: nosuch.dump: ignored, only the last dump is read\n",
         "audscope demo.dump"},
        {"audscope-v5 -mxyz -dx -N-- /sapi:2x -A --frobnicate demo-v5.dump", 0,
         "audscope-v5: -mxyz: read as -M\n"
         "audscope-v5: -dx: read as -D\n"
         "audscope-v5: -N--: read as -N-\n"
         "audscope-v5: /sapi:2x: read as size 2\n"
         "audscope-v5: -A: has no effect, ignored\n"
         "audscope-v5: --frobnicate: unknown option, ignored\n"
         // -M reads the intel dump in the wrong byte order.
         "audscope-v5: demo-v5.dump: 25 of 29 counters and sizes read as multiples of 256, as swapped bytes do: "
         "try -I\n",
         "audscope-v5 -M -D -N- /sapi:2 demo-v5.dump"},
        {"audscope demo.dump -Q", 0, "audscope: -Q: no value, ignored\n", "audscope demo.dump"},
        {"audscope -C", 0, "audscope: -C: no file name, ignored\n", "audscope"},
        // Every form the viewer reads as written says nothing of itself (the
        // -m that reads the intel dump as motorola is told of the dump).
        {"audscope -d -D- -f -g- -G -i -m -n -N- -o -O- -R- -!- -q0 -Q 1 -T10 -t 0 /p_msg:4 -C/dev/null demo.dump", 0,
         "audscope: demo.dump: 30 of 30 counters and sizes read as multiples of 256, as swapped bytes do: try -I\n",
         ""},
        {"audscope -D -F -G- -I -N -O -R -R- -! -!- -Q2 -T65535 -C /dev/null demo.dump", 0, "", ""},
        {"sigpeek -X -Q7 -q calls.txt calls.txt", 0,
         "sigpeek: -X: unknown option, ignored\n"
         "sigpeek: -Q7: not a detail level (0 to 2), level 2 used\n"
         "sigpeek: -q: not a detail level (0 to 2), level 2 used\n"
         "sigpeek: calls.txt: ignored, only the last file is read\n",
         "sigpeek calls.txt"},
    };
    for (const command_case& c : cases) check(c);

    // audscope-export reads the viewer's options with the same lines.
    const child_end exported = run_shell("audscope-export --format=jsonl -Z -Q9 demo.dump");
    EXPECT_EQ(exported.exit_status, 0);
    EXPECT_NE(exported.err.find("audscope-export: -Z: unknown option, ignored\n"
                                "audscope-export: -Q9: not a detail level (0 to 2), level 2 used\n"),
              std::string::npos)
        << exported.err;
}

TEST_F(CommandLines, DashIsStandardInputInEveryProgram) {
    const command_case cases[] = {
        {"audscope - < demo.dump", 0, "", "audscope demo.dump"},
        {"cat demo-v5.dump | audscope-v5 -", 0, "", "audscope-v5 demo-v5.dump"},
        {"cat target.dump | audscope -Ctarget.cfg -", 0, "", "audscope -Ctarget.cfg target.dump"},
        {"sigpeek -Q1 - < calls.txt | sed 's/^Dumping \"-\"/Dumping \"calls.txt\"/'", 0, "", "sigpeek -Q1 calls.txt"},
        {"audscope-export --format=jsonl -C/dev/null - < demo.dump | sed "
         "'s/\"\\(name\\|dump\\)\":\"-\"/\"\\1\":\"demo.dump\"/g'",
         0, "", "audscope-export --format=jsonl -C/dev/null demo.dump 2>/dev/null"},
    };
    for (const command_case& c : cases) {
        const child_end run = run_shell(c.command);
        EXPECT_EQ(run.exit_status, 0) << c.command;
        const child_end reference = run_shell(c.same_output_as);
        EXPECT_FALSE(reference.out.empty()) << c.same_output_as;
        EXPECT_EQ(run.out, reference.out) << c.command;
    }
}

// A hint is only advice, so the status stays 0. What decides is how the dump is read and how much
// of it there is: with target.cfg the same file gives no hint although -R is absent, and its first
// 40 bytes alone give none either.
TEST_F(CommandLines, HintsWhenTheKindOfDumpIsLikelyWrong) {
    // clang-format off
    const command_case cases[] = {
        // A raw dump read as a record file: its first two bytes make an END
        // record, and nothing is shown.
        {"audscope target.dump", 0, "audscope: target.dump: shows nothing as a record file: try -R\n", ""},
        {"audscope-v5 - < target.dump", 0, "audscope-v5: -: shows nothing as a record file: try -R\n", ""},
        {"audscope -R demo.dump", 0, "audscope: demo.dump: this looks like a record file: try without -R\n", ""},
        // Read as the right kind, or too short to tell: no hint.
        {"audscope -Ctarget.cfg target.dump", 0, "", ""},
        {"audscope demo.dump", 0, "", ""},
        {"head -c 40 target.dump | audscope -", 0, "", ""},
        {"audscope -R /dev/null", 0, "", ""},
    };
    // clang-format on
    for (const command_case& c : cases) check(c);
    const child_end exported = run_shell("audscope-export --format=jsonl target.dump");
    EXPECT_NE(exported.err.find("audscope-export: target.dump: shows nothing as a record file: try -R\n"),
              std::string::npos)
        << exported.err;
}

// --version works at any position and ends the matter: after a dump name and before -Z, only the
// version line is printed and the unknown option draws no message.
TEST_F(CommandLines, HelpAndVersion) {
    const std::string version = " v5.14a (04 dec 2001)\n";
    for (const char* program : {"audscope", "audscope-v5", "sigpeek"}) {
        for (const std::string& args : {std::string(" --version"), std::string(" demo.dump --version -Z")}) {
            const child_end run = run_shell(program + args);
            EXPECT_EQ(run.exit_status, 0) << program << args;
            EXPECT_EQ(run.out, program + version) << program << args;
            EXPECT_EQ(run.err, "") << program << args;
        }
    }
    for (const char* program : {"audscope", "audscope-v5"}) {
        const child_end run = run_shell(std::string(program) + " -Q1 --help demo.dump");
        EXPECT_EQ(run.exit_status, 0) << program;
        // The 7 is the length of ": Help\n". Only this beginning is compared, since more help
        // text, such as the line on --numbers, may follow the usage lines.
        EXPECT_EQ(run.out.substr(0, banner.size() + 7 + usage_lines.size()), banner + ": Help\n" + usage_lines);
        EXPECT_NE(run.out.find("--numbers"), std::string::npos) << run.out;
    }
    const child_end run = run_shell("sigpeek --help calls.txt");
    EXPECT_EQ(run.exit_status, 0);
    // A reverse search from position 0 can match only at the very start, so the result 0 means
    // that the output begins with this text.
    EXPECT_EQ(run.out.rfind(">SIGPEEK v5.14a (04 dec 2001)\n: Help\n>SIGPEEK: Usage: SIGPEEK [options] filename\n", 0),
              0u)
        << run.out;
    EXPECT_NE(run.out.find("--version"), std::string::npos) << run.out;
    // A first argument '?' still prints the usage text alone.
    EXPECT_EQ(run_shell("audscope '?' --version").out, banner + ": Help\n" + usage_lines);
}

// A program whose standard output is the file it reads would read its own
// output back (appended: without end, until the disk is full). It writes
// nothing, says so and ends with status 1; the file stays as it was. A
// terminal, /dev/null, a pipe, another file or a closed standard output
// are no such file.
TEST_F(CommandLines, AnOutputThatIsItsOwnInputIsRefused) {
    const std::string dump_itself = ": standard output is the dump itself: nothing written\n";
    const std::string config_itself = ": standard output is the configuration file: nothing written\n";
    struct own_case {
        std::string command;
        int status;
        std::string err;
        const char* kept;  // a file that must stay as it was
    };
    // clang-format off
    const own_case cases[] = {
        {"audscope demo.dump >> demo.dump", 1, "audscope" + dump_itself, "demo.dump"},
        {"audscope -R -Ctarget.cfg target.dump >> target.dump", 1, "audscope" + dump_itself, "target.dump"},
        {"audscope-v5 - < demo-v5.dump >> demo-v5.dump", 1, "audscope-v5" + dump_itself, "demo-v5.dump"},
        {"ln demo.dump hard.dump && audscope hard.dump >> demo.dump", 1, "audscope" + dump_itself, "demo.dump"},
        {"audscope -Ctarget.cfg target.dump >> target.cfg", 1, "audscope" + config_itself, "target.cfg"},
        {"sigpeek calls.txt >> calls.txt", 1, "sigpeek: standard output is the input file itself: nothing written\n",
         "calls.txt"},
        {"sigpeek - < calls.txt 1<> calls.txt", 1,
         "sigpeek: standard output is the input file itself: nothing written\n", "calls.txt"},
        {"audscope demo.dump > /dev/null", 0, "", "demo.dump"},
        {"audscope demo.dump | cat > copy.out && cmp -s copy.out " + example_path("expected/demo.out"), 0, "",
         "demo.dump"},
        {"sigpeek calls.txt >> other.out", 0, "", "calls.txt"},
        {"audscope-export --format=jsonl demo.dump >&-", 3,
         "audscope-export: cannot write the output: " + std::string(std::strerror(EBADF)) + "\n", "demo.dump"},
    };
    // clang-format on
    for (const own_case& c : cases) {
        const std::string before = file_text(c.kept);
        ASSERT_FALSE(before.empty()) << c.kept;
        // A file-size limit ends a program that reads its output back.
        check({"ulimit -f 2048; " + c.command, c.status, c.err, ""});
        EXPECT_EQ(file_text(c.kept), before) << c.command;
        ::unlink("hard.dump");
    }
    // A terminal (script gives the program one).
    const child_end on_terminal = run_shell("script -qec 'audscope demo.dump; echo status $?' /dev/null");
    EXPECT_NE(on_terminal.out.find("[UNDECODABLE AUDIT DATA"), std::string::npos) << on_terminal.out;
    EXPECT_NE(on_terminal.out.find("status 0"), std::string::npos) << on_terminal.out;
}
