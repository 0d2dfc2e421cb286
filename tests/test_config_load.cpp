// Loading the configuration file: the default name and -C, the loaded line,
// the type registry reset before parsing, text-mode line ends and the ways a
// load can fail.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "config/scanner.hpp"
#include "config/sources.hpp"
#include "support/child_process.hpp"
#include "support/config_fixture.hpp"
#include "support/example_config.hpp"
#include "support/programs.hpp"
#include "support/test_folder.hpp"
#include "support/expected.hpp"
#include "support/test_stream.hpp"

namespace test_support {
namespace {

class ConfigLoad : public ConfigTest {
protected:
    static std::string write(const std::string& name, const std::string& content) {
        return write_text_file(name, content);
    }
    void name_file(const std::string& path) {
        opt.config_file_name = path;
        opt.config_file_given = true;
    }
    std::string loaded_line(const std::string& name) { return "//Loaded configuration file: \"" + name + "\"\n"; }
};

TEST_F(ConfigLoad, NamedFileReadsCarriageReturnLineFeedAsLineFeed) {
    name_file(write("target.cfg", "#intel\r\n#entity APP 'o'\r\n#alignment 4\r\n"));
    EXPECT_EQ(load_config(env), load_status::loaded);
    EXPECT_EQ(output(), loaded_line(opt.config_file_name) + "\n#entity APP 'o'\n");
    EXPECT_EQ(opt.byte_order, order_intel);
    EXPECT_EQ(opt.alignment, 4);
}

TEST_F(ConfigLoad, CarriageReturnNotBeforeALineFeedIsACharacter) {
    name_file(write("target.cfg", "#intel\r#motorola\r\r\n"));
    EXPECT_EQ(load_config(env), load_status::loaded);
    EXPECT_NE(output().find("Parse error: expecting `$' or `_debug'"), std::string::npos);
    EXPECT_EQ(opt.byte_order, order_intel);
}

TEST_F(ConfigLoad, TypeRegistryIsResetBeforeTheFileIsParsed) {
    ASSERT_EQ(parse("typedef int junk_t;"), parse_status::ok);
    opt.debug = true;
    name_file(write("types.cfg", "typedef ent_id_t my_t;"));
    EXPECT_EQ(load_config(env), load_status::loaded);
    const std::string& echo = output();
    ASSERT_EQ(echo.rfind(loaded_line(opt.config_file_name) + "rova_type_create(char)=0\n", 0), 0u);
    const std::string tail =
        "rova_type_create(timer_nb_t)=15\nrova_type_associate (timer_nb_t(15) -> short(1))\n"
        "rova_type_create(my_t)=16\nrova_type_associate (my_t(16) -> char(0))\n";
    ASSERT_GE(echo.size(), tail.size());
    EXPECT_EQ(echo.substr(echo.size() - tail.size()), tail);
    EXPECT_EQ(std::count(echo.begin(), echo.end(), '\n'), 1 + 2 * 16 + 2);
    EXPECT_EQ(types.lookup("junk_t"), nullptr);
}

TEST_F(ConfigLoad, SyntaxErrorKeepsTheDirectivesBeforeIt) {
    name_file(write("target.cfg", "#intel\n#entity APP 'o'\n#alignment ON\n#motorola\n"));
    EXPECT_EQ(load_config(env), load_status::loaded);
    EXPECT_EQ(output(), loaded_line(opt.config_file_name) + "\n#entity APP 'o'\n" + parse_error("`_NUM'"));
    EXPECT_EQ(opt.byte_order, order_intel);
    EXPECT_EQ(opt.alignment, 2);
}

TEST_F(ConfigLoad, StrayCommentEndIsReportedToTheCaller) {
    name_file(write("target.cfg", "#intel */ #motorola"));
    EXPECT_EQ(load_config(env), load_status::extra_close);
    EXPECT_EQ(opt.byte_order, order_intel);
}

TEST_F(ConfigLoad, NamedFileThatCannotBeOpened) {
    name_file(temp_path("missing.cfg"));
    EXPECT_EQ(load_config(env), load_status::cannot_open);
    EXPECT_EQ(output(), "");
    EXPECT_EQ(told.text, temp_path("missing.cfg") + ": No such file or directory\n");
}

// A file that cannot be opened or read is told with the system's reason; an
// "audscope.cfg" that is not there is not, and one that cannot be opened
// is taken as none, as it always was.
TEST(ConfigLoadFailure, IsToldWithTheReason) {
    ASSERT_EQ(::mkdir("folder.cfg", 0755), 0);
    ASSERT_EQ(::symlink("loop.cfg", "loop.cfg"), 0);
    const struct {
        const char* named;         // by -C; nullptr for the default file
        const char* default_file;  // what "audscope.cfg" links to; nullptr for none
        load_status status;
        std::string told;
    } cases[] = {
        {"folder.cfg", nullptr, load_status::read_failed, "folder.cfg: Is a directory\n"},
        {"loop.cfg", nullptr, load_status::cannot_open, "loop.cfg: Too many levels of symbolic links\n"},
        {nullptr, "folder.cfg", load_status::read_failed, "audscope.cfg: Is a directory\n"},
        {nullptr, "loop.cfg", load_status::no_default_file, "audscope.cfg: Too many levels of symbolic links\n"},
        {nullptr, nullptr, load_status::no_default_file, ""},
    };
    for (const auto& c : cases) {
        config_state state;
        if (c.named != nullptr) {
            state.opt.config_file_name = c.named;
            state.opt.config_file_given = true;
        }
        std::remove("audscope.cfg");
        if (c.default_file != nullptr) {
            ASSERT_EQ(::symlink(c.default_file, "audscope.cfg"), 0);
        }
        EXPECT_EQ(load_config(state.env), c.status) << c.told;
        EXPECT_EQ(state.told.text, c.told);
    }
    std::remove("audscope.cfg");
}

// The test runs in a folder of its own, which is the current folder.
TEST_F(ConfigLoad, DefaultFileInTheCurrentDirectory) {
    EXPECT_EQ(load_config(env), load_status::no_default_file);
    EXPECT_EQ(output(), "//(No Configuration file)\n");

    write("audscope.cfg", "#motorola");
    out_text.clear();
    EXPECT_EQ(load_config(env), load_status::loaded);
    EXPECT_EQ(output(), loaded_line("audscope.cfg"));
    EXPECT_EQ(opt.byte_order, order_motorola);
}

// Without a listener, a note told aside is a line on the error stream.
TEST_F(ConfigLoad, ReadFailureIsReportedOnTheErrorStream) {
    // A directory opens but cannot be read.
    name_file(test_folder());
    std::FILE* err = std::tmpfile();
    ASSERT_NE(err, nullptr);
    out.set_listener(nullptr);
    env.err = err;
    env.program = "audscope";
    EXPECT_EQ(load_config(env), load_status::read_failed);
    EXPECT_EQ(output(), loaded_line(opt.config_file_name));
    std::rewind(err);
    char buf[512] = {};
    const std::size_t got = std::fread(buf, 1, sizeof buf - 1, err);
    EXPECT_EQ(std::string(buf, got), "audscope: " + test_folder() + ": Is a directory\n");
    std::fclose(err);
}

// Text mode over a stream: a carriage return before a line feed is dropped
// wherever the blocks end, and every other one is kept, also at the end.
TEST(TextModeSource, DropsCarriageReturnsBeforeLineFeedsAcrossBlocks) {
    const struct {
        std::string raw;
        std::string text;
    } cases[] = {
        {"a\r\nb\r\n", "a\nb\n"},     {"\r\r\n\r", "\r\n\r"}, {"a\rb\r", "a\rb\r"},
        {"\r\n\r\n\r\r", "\n\n\r\r"}, {"\r", "\r"},           {"", ""},
    };
    for (const auto& c : cases) {
        for (std::size_t block : {1u, 2u, 3u, 100u}) {
            test_stream raw(c.raw, block);
            text_mode_source text(raw);
            std::string got;
            char buf[2];
            std::ptrdiff_t n;
            while ((n = text.read(buf, sizeof buf)) > 0) got.append(buf, static_cast<std::size_t>(n));
            EXPECT_EQ(n, 0);
            EXPECT_EQ(got, c.text) << testing::PrintToString(c.raw) << " in blocks of " << block;
        }
    }
}

// A stream is parsed as far as its text goes, and no further: a byte 0, a
// stray comment end, a syntax error or the parse-stack limit ends even a
// stream without end.
TEST_F(ConfigLoad, EndlessStreamIsParsedUpToWhereItsTextEnds) {
    const struct {
        std::string text;
        std::string repeated;
        parse_status status;
    } cases[] = {
        {"#motorola\n", std::string(1, '\0'), parse_status::ok},
        {"#motorola\n", "*/", parse_status::extra_close},
        {"#motorola\n#alignment", " ON", parse_status::syntax_error},
        {"#motorola\n", "a", parse_status::syntax_error},  // a word without end
        {"#motorola\n", "#intel #motorola\n", parse_status::stack_overflow},
    };
    for (const auto& c : cases) {
        for (std::size_t block : {1u, 4096u}) {
            opt.byte_order = order_auto;
            test_stream stream(c.text, block, test_stream::then::repeat, c.repeated);
            EXPECT_EQ(parse_config(stream, env), c.status) << testing::PrintToString(c.repeated);
            EXPECT_NE(opt.byte_order, order_auto);
        }
    }
}

TEST_F(ConfigLoad, ReadFailureStopsTheParseWhereItHappens) {
    test_stream stream("#intel\n#entity APP 'o'\n#alignment 4\n#moto", 5, test_stream::then::fail);
    EXPECT_EQ(parse_config(stream, env), parse_status::read_failed);
    EXPECT_EQ(output(), "\n#entity APP 'o'\n");
    EXPECT_EQ(opt.byte_order, order_intel);
    EXPECT_EQ(opt.alignment, 4);
}

TEST_F(ConfigLoad, CarriageReturnLineFeedSplitByBlocksReadsAsLineFeed) {
    test_stream raw(std::string("#intel\r\n#entity APP 'o'\r\n#alignment 4\r\n") + example_file, 1);
    text_mode_source text(raw);
    EXPECT_EQ(parse_config(text, env), parse_status::ok);
    const std::string streamed = output();

    config_state whole;
    ASSERT_EQ(whole.parse(std::string("#intel\n#entity APP 'o'\n#alignment 4\n") + example_file), parse_status::ok);
    EXPECT_EQ(streamed, whole.output());
}

// The viewer reads a configuration that never ends only as far as its text
// goes: /dev/zero (its first byte ends the text) and a FIFO whose writer
// keeps it open.
TEST_F(ConfigLoad, ProgramEndsOnAConfigurationStreamThatGoesOn) {
    // The general build's registry prints a line end of its own first.
    const std::string start = banner + "\n";
    child_end end = run_child({audscope_program, "-C", "/dev/zero"}, child_output::captured);
    ASSERT_TRUE(end.ended) << "-C /dev/zero";
    EXPECT_EQ(end.exit_status, 0);
    EXPECT_EQ(end.out, start + loaded_line("/dev/zero") + ": Help\n" + usage_lines);

    const std::string fifo = temp_path("config.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string text;
        int status;
        std::string after_loaded_line;
    } cases[] = {
        {std::string("#entity APP 'o'\n\0#motorola\n", 27), 0, "\n#entity APP 'o'\n: Help\n" + usage_lines},
        {"#entity APP 'o'\n#alignment ON\n", 0,
         "\n#entity APP 'o'\n" + parse_error("`_NUM'") + ": Help\n" + usage_lines},
        {"#intel\n*/ #motorola\n", 10, ": Error 10: Extra closing comment\n" + usage_lines},
        // A word that goes on without end ends the text at once.
        {"#entity APP 'o'\n" + std::string(2 * max_word, 'w'), 0,
         "\n#entity APP 'o'\n" + parse_error(expected_at_directive_start) + ": Help\n" + usage_lines},
    };
    for (const auto& c : cases) {
        // Opened for reading and writing, the FIFO has a writer from here on
        // that never closes it while the viewer runs.
        const int writer = ::open(fifo.c_str(), O_RDWR);
        ASSERT_GE(writer, 0);
        ASSERT_EQ(::write(writer, c.text.data(), c.text.size()), static_cast<ssize_t>(c.text.size()));
        end = run_child({audscope_program, "-C", fifo}, child_output::captured);
        ::close(writer);
        ASSERT_TRUE(end.ended) << c.text;
        EXPECT_EQ(end.exit_status, c.status) << c.text;
        EXPECT_EQ(end.out, start + loaded_line(fifo) + c.after_loaded_line) << c.text;
    }
}

}  // namespace
}  // namespace test_support
