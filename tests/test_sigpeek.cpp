// sigpeek: the line reader's rules, the command line and the whole output.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/digits.hpp"
#include "core/writer.hpp"
#include "sigpeek/sigpeek.hpp"
#include "support/programs.hpp"
#include "support/run_viewer.hpp"
#include "support/test_folder.hpp"

using namespace rova;

namespace {

using line = std::vector<std::uint8_t>;

// Every line the reader gives, empty ones included, up to the end of the
// input (an empty read that meets the end is no line).
std::vector<line> read_lines(hex_line_reader& reader) {
    std::vector<line> lines;
    std::uint8_t bytes[hex_line_reader::max_bytes];
    while (!reader.at_end()) {
        std::size_t n = reader.read_line(bytes);
        if (n == 0 && reader.at_end()) break;
        lines.emplace_back(bytes, bytes + n);
    }
    return lines;
}

std::vector<line> read_lines(std::string_view text) {
    hex_line_reader reader(text);
    return read_lines(reader);
}

const std::string banner = ">SIGPEEK v5.14a (04 dec 2001)\n";
const std::string usage =
    ": Help\n"
    ">SIGPEEK: Usage: SIGPEEK [options] filename\n"
    ">SIGPEEK: Options:\n"
    ">SIGPEEK: -Qn  : Detail level for Q.931 decoding (0-2, default is 2)\n";

class Sigpeek : public ::testing::Test {
protected:
    static std::string file(const std::string& name, const std::string& content) {
        return test_support::write_text_file(name, content);
    }

    // Runs sigpeek in-process with the arguments and returns its output;
    // the run must end with the status given.
    static std::string run(const std::vector<std::string>& args, int status = 0) {
        const test_support::exact_arguments argv("sigpeek", args);
        std::string text;
        std::FILE* notices = std::tmpfile();
        {
            writer out(&text);
            EXPECT_EQ(run_sigpeek(argv.argc(), argv.argv(), out, notices), status);
        }
        std::fclose(notices);
        return text;
    }

    std::string run_on(const std::string& content, std::vector<std::string> options = {}) {
        std::string path = file("in.txt", content);
        options.push_back(path);
        return run(options);
    }

    static std::string head(const std::string& path) { return banner + "Dumping \"" + path + "\"\n\n"; }

    static std::string path(const std::string& name) { return test_support::temp_path(name); }
};

}  // namespace

TEST(HexLineReader, ByteRules) {
    struct {
        const char* text;
        std::vector<line> lines;
    } cases[] = {
        {"08 01 01 05\n", {{0x08, 0x01, 0x01, 0x05}}},
        // A single digit followed by another character is a byte; one right
        // before the line end is dropped.
        {"8 1 1 5\n", {{0x08, 0x01, 0x01}}},
        {"0x08\n", {{0x00, 0x08}}},
        {"AbCdEf09\n", {{0xab, 0xcd, 0xef, 0x09}}},
        {"hello world\n", {{0x0e}}},
        {"\n\nzz\n", {{}, {}, {}}},
        {"", {}},
        {"12", {{0x12}}},
        {"12\n3", {{0x12}}},
        // CR LF is the line end; a lone CR is an ordinary character.
        {"01\r\n02\r\n", {{0x01}, {0x02}}},
        {"1\r\n", {{}}},
        {"1\r2\n", {{0x01}}},
        {"12\r", {{0x12}}},
    };
    for (const auto& c : cases) EXPECT_EQ(read_lines(c.text), c.lines) << c.text;

    // Binary bytes separate and complete like any other character.
    const std::string_view binary(
        "a\0b\xff"
        "c\x80"
        "d\n",
        8);
    EXPECT_EQ(read_lines(binary), (std::vector<line>{{0x0a, 0x0b, 0x0c}}));
}

TEST(HexLineReader, StopsAfter270BytesAndDropsTheNextCharacter) {
    std::string full;
    for (int i = 0; i < 270; ++i) full += "11";
    const line bytes270(270, 0x11);

    // The character after the 270th byte is dropped; the rest is a new line.
    EXPECT_EQ(read_lines(full + "2345\n"), (std::vector<line>{bytes270, {0x34}}));
    EXPECT_EQ(read_lines(full + " 22\n"), (std::vector<line>{bytes270, {0x22}}));
    // Exactly 270 bytes: the line end is the character after them.
    EXPECT_EQ(read_lines(full + "\n"), (std::vector<line>{bytes270}));
    EXPECT_EQ(read_lines(full + "\r\n33\n"), (std::vector<line>{bytes270, {0x33}}));

    // A very long line is cut into pieces of 270 bytes (two digits each and
    // one dropped character between them).
    std::string longer;
    for (int i = 0; i < 100000; ++i) longer += "ab";
    auto lines = read_lines(longer);
    ASSERT_EQ(lines.size(), 100000u * 2 / 541 + 1);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) ASSERT_EQ(lines[i].size(), 270u);
}

TEST_F(Sigpeek, CrLfAcrossABlockBoundaryOfTheFile) {
    // The CR is the last byte of the reader's first 64 KiB block.
    std::string content(65534, ' ');
    content += "1\r\n22\n";
    ASSERT_EQ(content[65535], '\r');
    input_stream input(file("crlf.txt", content));
    ASSERT_TRUE(input.is_open());
    hex_line_reader reader(input);
    EXPECT_EQ(read_lines(reader), (std::vector<line>{{}, {0x22}}));
}

// The reader's rules (see hex_line_reader::read_line) applied a character
// at a time, as read_lines gives their lines.
std::vector<line> lines_by_the_rules(std::string_view text) {
    std::vector<line> lines;
    line bytes;
    int first = -1;
    const auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        if (text[i] == '\n' || crlf || bytes.size() == hex_line_reader::max_bytes) {
            if (crlf) ++i;
            lines.push_back(bytes);
            bytes.clear();
            first = -1;
        } else if (const int d = digit(text[i]); d >= 0 && first < 0) {
            first = d;
        } else if (first >= 0) {
            bytes.push_back(static_cast<std::uint8_t>(d >= 0 ? first * 16 + d : first));
            first = -1;
        }
    }
    if (!bytes.empty()) lines.push_back(bytes);
    return lines;
}

TEST_F(Sigpeek, LinesFollowTheRulesWhereverTheBlocksOfTheFileEnd) {
    // Random texts several blocks long: over the characters that matter, and
    // lines written as usual ("08 01 05") with now and then another character.
    const char alphabet[] = {'0', '7', 'a', 'F', 'x', ' ', '\r', '\n', '\r', '\n'};
    const char odd[] = {'x', '\t', '\r', '7', '\n'};
    std::uint32_t x = 1;
    const auto next = [&x] { return (x = x * 1103515245u + 12345u) >> 16; };
    std::string random, usual;
    for (int i = 0; i < 300000; ++i) {
        random += alphabet[next() % sizeof alphabet];
        if (next() % 997 == 0) random.append(600, '1');  // now and then a line of more than 270 bytes
    }
    for (int i = 0; i < 100000; ++i) {
        usual += hex_digits[next() % 16];
        usual += hex_digits[next() % 16];
        const unsigned end = next() % 300;
        usual += end < 20 ? '\n' : end < 22 ? odd[next() % sizeof odd] : ' ';
    }
    for (const std::string& content : {random, usual}) {
        input_stream input(file("random.txt", content));
        ASSERT_TRUE(input.is_open());
        hex_line_reader reader(input);
        const std::vector<line> from_file = read_lines(reader);
        EXPECT_EQ(from_file, lines_by_the_rules(content));
        EXPECT_EQ(read_lines(content), from_file);
        EXPECT_GT(from_file.size(), 3000u);
    }
}

TEST_F(Sigpeek, DecodesEachLineAtEachLevel) {
    const std::string in = "08 01 01 05 04 03 80 90 a3\n";
    const std::string bytes = "\t\t 08 01 01 05 04 03 80 90 a3\n";
    std::string p = path("in.txt");
    EXPECT_EQ(run_on(in, {"-Q1"}), head(p) + "PD=8 CR=1(0x1,Orig) SETUP(05):Bc(04):80 90 a3.\n" + bytes);
    EXPECT_EQ(
        run_on(in),
        head(p) +
            "\n\tQ.931:  PD=8 CR=1(0x1,Orig) SETUP(05):\n\t\t\tBc(04):\tSpeech/64k/A-law\t80 90 a3\n\tHex dump:\n" +
            bytes);
    EXPECT_EQ(run_on(in, {"-Q0"}), head(p) + "\n" + bytes);
}

TEST_F(Sigpeek, WholeFile) {
    // Blank lines and lines without digits print nothing; a last line
    // without a newline is decoded; a lone trailing digit is dropped.
    const std::string in =
        "\r\n"
        "; nothing, xyz\n"
        "8 1 1 5\r\n"
        "08 02 81 23 00 45 08 02 80 90\n"
        "\n"
        "43 01 01 0f";
    EXPECT_EQ(run_on(in, {"-q1"}), head(path("in.txt")) +
                                       "PD=8 CR=1(0x1,Orig) ...\n\t\t 08 01 01\n"
                                       "PD=8 CR=291(0x123,Dest) DISC(45):Cause(08):80 90.\n"
                                       "\t\t 08 02 81 23 00 45 08 02 80 90\n"
                                       "PD=67 CR=1(0x1,Orig) SERVICE(0f):\n\t\t 43 01 01 0f\n");
    EXPECT_EQ(run_on(""), head(path("in.txt")));
    EXPECT_EQ(run_on("\n\n\n"), head(path("in.txt")));
}

TEST_F(Sigpeek, BinaryBytesInTheFile) {
    std::string in(
        "08\0"
        "01 01\xff"
        "05\x80 a1\x01\n",
        17);
    EXPECT_EQ(run_on(in, {"-Q1"}),
              head(path("in.txt")) + "PD=8 CR=1(0x1,Orig) SETUP(05):SendComp(a1):.\n\t\t 08 01 01 05 a1\n");
}

TEST_F(Sigpeek, LongestLineDecodesWhole) {
    // 270 bytes of causes with the longest text: the largest level-2 output
    // per byte fits the decoding buffer.
    std::string in = "08 01 01 05";
    int n = 4;
    for (; n + 4 <= 270; n += 4) in += " 08 02 80 d3";
    for (; n < 270; ++n) in += " a1";
    std::string text = run_on(in + "\n");
    EXPECT_NE(text.find("\n\tHex dump:\n\t\t 08 01 01 05 08 02 80 d3"), std::string::npos);
    EXPECT_TRUE(text.ends_with(" a1 a1\n"));
    std::size_t causes = 0;
    for (std::size_t pos = 0; (pos = text.find("cause 53h=83=A suspended call exists", pos)) != std::string::npos;
         ++pos)
        ++causes;
    EXPECT_EQ(causes, 66u);
}

TEST_F(Sigpeek, OutputLargerThanOneBatchIsWholeAndInOrder) {
    // Long and short lines, many times: about a megabyte of output, written
    // in several pieces, equal to the lines decoded one by one.
    std::string longest = "08 01 01 05";
    for (int n = 4; n + 4 <= 270; n += 4) longest += " 08 02 80 d3";
    const std::string lines[] = {longest + "\n", "08 01 01 05 04 03 80 90 a3\n", "8 1\n"};
    std::string in, want;
    for (const std::string& l : lines) want += run_on(l).substr(head(path("in.txt")).size());
    const std::string one_round = want;
    for (int i = 1; i < 150; ++i) want += one_round;
    for (int i = 0; i < 150; ++i)
        for (const std::string& l : lines) in += l;
    const std::string out = run_on(in);
    ASSERT_GT(out.size(), 1000000u);
    EXPECT_TRUE(out == head(path("in.txt")) + want);
}

TEST_F(Sigpeek, DetailLevelOption) {
    const std::string p = file("one.txt", "08 01 01 a1\n");
    const std::string level0 = "\n\t\t 08 01 01 a1\n";
    const std::string level1 = "PD=8 CR=1(0x1,Orig) ?(a1):\n\t\t 08 01 01 a1\n";
    const std::string level2 = "\n\tQ.931:  PD=8 CR=1(0x1,Orig) ?(a1):\n\tHex dump:\n\t\t 08 01 01 a1\n";
    struct {
        std::vector<std::string> options;
        const std::string& body;
    } cases[] = {
        {{"-Q0"}, level0}, {{"-Q1"}, level1},        {{"-q1"}, level1}, {{"-Q2"}, level2},
        {{"-Q"}, level2},  {{"-Q9"}, level2},        {{"-Qx"}, level2}, {{"-X"}, level2},
        {{}, level2},      {{"-Q0", "-Q1"}, level1}, {{"-"}, level2},   {{"", "-", "-q"}, level2},
    };
    for (const auto& c : cases) {
        auto args = c.options;
        args.push_back(p);
        EXPECT_EQ(run(args), head(p) + c.body) << (c.options.empty() ? "" : c.options[0]);
    }
    // Options after the file name count too.
    EXPECT_EQ(run({p, "-Q1"}), head(p) + level1);
}

TEST_F(Sigpeek, HelpUsageAndFiles) {
    EXPECT_EQ(run({}), banner + usage);
    EXPECT_EQ(run({"-Q1"}), banner + usage);
    EXPECT_EQ(run({"?"}), banner + usage);
    EXPECT_EQ(run({"?x", file("a.txt", "08 01 01 05\n")}), banner + usage);

    // A '?' later on is a file name; the last file name wins.
    const std::string missing = path("missing.txt");
    EXPECT_EQ(run({"-Q1", "?"}, 2), head("?") + "Error opening dump file.\n");
    EXPECT_EQ(run({missing}, 2), head(missing) + "Error opening dump file.\n");
    const std::string good = file("b.txt", "08 01 01 05\n");
    EXPECT_EQ(run({"-Q1", missing, good}), head(good) + "PD=8 CR=1(0x1,Orig) SETUP(05):\n\t\t 08 01 01 05\n");
    EXPECT_EQ(run({"-Q1", good, missing}, 2), head(missing) + "Error opening dump file.\n");
    // An empty argument is a file name like any other.
    EXPECT_EQ(run({""}, 2), head("") + "Error opening dump file.\n");
}

TEST_F(Sigpeek, ProgramWritesTheSameToStandardOutput) {
    const std::string in = file("prog.txt", "08 01 01 05 04 03 80 90 a3 18 01 89\n8 1 1 5\n");
    const std::string out = path("out.txt");
    const std::string command = std::string(test_support::sigpeek_program) + " -Q2 '" + in + "' > '" + out + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(test_support::file_text(out), run({"-Q2", in}));
}
