// Inputs compressed with gzip, xz, zstd and bzip2 (by the tools that make
// them in the field) are read by their content: every program shows exactly
// what it shows for the plain input, from a file or from a pipe. A damaged
// stream ends the run with status 2 and the decompressor's reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input_stream.hpp"
#include "support/programs.hpp"
#include "support/test_folder.hpp"

using namespace test_support;

namespace {

struct compressor {
    const char* name;     // as error texts name the format
    const char* command;  // compresses standard input to standard output
    const char* suffix;
};

// clang-format off
const compressor compressors[] = {
    {"gzip", "gzip -c", ".gz"},
    {"xz", "xz -c", ".xz"},
    {"zstd", "zstd -q -c", ".zst"},
    {"bzip2", "bzip2 -c", ".bz2"},
};
// clang-format on

// Writes the compressed form of a file of the test's folder beside it.
std::string compress(const compressor& c, const std::string& name) {
    const std::string packed = name + c.suffix;
    const child_end run = run_shell(std::string(c.command) + " < " + name + " > " + packed);
    EXPECT_EQ(run.exit_status, 0) << c.command << " " << run.err;
    return packed;
}

// The standard output of a command that must succeed.
std::string output_of(const std::string& command) {
    const child_end run = run_shell(command);
    EXPECT_EQ(run.exit_status, 0) << command << "\n" << run.err;
    EXPECT_EQ(run.err, "") << command;
    return run.out;
}

void replace_all(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string expected(const char* name) { return file_text(example_path(std::string("expected/") + name)); }

// The line that follows the reason when a stream fails in the first block
// of its input.
std::string as_is_line(const std::string& program, const std::string& file, const std::string& format) {
    return program + ": " + file + ": it begins like a compressed stream (" + format +
           "): if it is not compressed, read it as it is with --no-decompress\n";
}

}  // namespace

TEST(CompressedInput, ExamplesShowTheirPlainOutputFromFileAndPipe) {
    copy_examples();
    const std::string demo_pcapng = output_of("audscope-export demo.dump -C/dev/null 2>/dev/null | cat");
    const std::string demo_jsonl = output_of("audscope-export --format=jsonl -C/dev/null demo.dump 2>/dev/null");
    for (const compressor& c : compressors) {
        SCOPED_TRACE(c.name);
        const std::string demo = compress(c, "demo.dump");
        const std::string demo_v5 = compress(c, "demo-v5.dump");
        const std::string target = compress(c, "target.dump");
        const std::string calls = compress(c, "calls.txt");

        EXPECT_EQ(output_of("audscope " + demo), expected("demo.out"));
        EXPECT_EQ(output_of("cat " + demo + " | audscope -"), expected("demo.out"));
        EXPECT_EQ(output_of("audscope-v5 " + demo_v5), expected("demo-v5.out"));
        EXPECT_EQ(output_of("audscope-v5 - < " + demo_v5), expected("demo-v5.out"));
        EXPECT_EQ(output_of("audscope -Ctarget.cfg " + target), expected("target.out"));
        EXPECT_EQ(output_of("cat " + target + " | audscope -R -Ctarget.cfg -"), expected("target.out"));

        std::string peeked = output_of("sigpeek " + calls);
        replace_all(peeked, calls, "calls.txt");
        EXPECT_EQ(peeked, expected("calls.out"));
        peeked = output_of("cat " + calls + " | sigpeek -");
        replace_all(peeked, "\"-\"", "\"calls.txt\"");
        EXPECT_EQ(peeked, expected("calls.out"));

        EXPECT_EQ(output_of("cat " + demo + " | audscope-export -C/dev/null - 2>/dev/null | cat"), demo_pcapng);
        std::string jsonl = output_of("audscope-export --format=jsonl -C/dev/null " + demo + " 2>/dev/null");
        replace_all(jsonl, demo, "demo.dump");
        EXPECT_EQ(jsonl, demo_jsonl);
    }
}

// Streams one after the other (gzip -c a b, cat a.xz b.xz) read as the
// plain inputs one after the other.
TEST(CompressedInput, ConcatenatedStreamsAreReadWhole) {
    copy_examples();
    const std::string twice = output_of("cat calls.txt calls.txt | sigpeek -");
    for (const compressor& c : compressors) {
        const std::string calls = compress(c, "calls.txt");
        EXPECT_EQ(output_of("cat " + calls + " " + calls + " | sigpeek -"), twice) << c.name;
    }
}

// The raw example is read to its end, so a damage anywhere is met. What was
// decoded before it is shown; the reason ends the output. The example is
// smaller than a block of input, so the advice to read it as it is follows
// the reason.
TEST(CompressedInput, DamagedStreamsEndWithStatus2AndTheReason) {
    copy_examples();
    struct damage {
        const char* what;
        const char* shell;   // makes bad from the compressed file $1
        const char* reason;  // the reason, or only its start when it ends with ':'
    };
    const damage damages[] = {
        {"cut in half", "head -c $(( $(wc -c < $1) / 2 )) $1 > bad", "unexpected end of the compressed data"},
        {"a byte changed near the end",
         "cp $1 bad && printf '\\125' | dd of=bad bs=1 seek=$(( $(wc -c < $1) - 3 )) "
         "conv=notrunc 2>/dev/null",
         ""},
        {"bytes after the stream", "cat $1 > bad && printf 'trailing text' >> bad", ""},
    };
    for (const compressor& c : compressors) {
        const std::string target = compress(c, "target.dump");
        for (const damage& d : damages) {
            SCOPED_TRACE(std::string(c.name) + ", " + d.what);
            ASSERT_EQ(run_shell("set -- " + target + "; " + d.shell).exit_status, 0);
            const child_end run = run_shell("audscope -Ctarget.cfg bad");
            EXPECT_EQ(run.exit_status, 2);
            const std::string error_line = "\n!!! ERROR: Error reading dump file: ";
            const std::string line = error_line + c.name + ": " + d.reason;
            const std::size_t at = run.out.rfind(line);
            ASSERT_NE(at, std::string::npos) << run.out;
            // The reason is the last line.
            EXPECT_EQ(run.out.find('\n', at + line.size()), run.out.size() - 1) << run.out;
            const std::size_t reason_at = at + error_line.size();
            const std::string reason = run.out.substr(reason_at, run.out.size() - 1 - reason_at);
            const auto advice = [&](const char* program) { return as_is_line(program, "bad", c.name); };
            EXPECT_EQ(run.err, "audscope: bad: " + reason + "\n" + advice("audscope"));

            const child_end peek = run_shell("sigpeek bad");
            EXPECT_EQ(peek.exit_status, 2);
            EXPECT_EQ(peek.err, "sigpeek: bad: " + reason + "\n" + advice("sigpeek"));
            const child_end exported = run_shell("audscope-export --format=jsonl -Ctarget.cfg bad > /dev/null");
            EXPECT_EQ(exported.exit_status, 2);
            EXPECT_TRUE(exported.err.ends_with("Error reading dump file: " + reason + "\n" + advice("audscope-export")))
                << exported.err;
        }
    }
    // zlib's own reason for a changed CRC-32.
    compress(compressors[0], "target.dump");
    run_shell("cp target.dump.gz bad && printf '\\125' | dd of=bad bs=1 seek=$(( $(wc -c < bad) - 6 )) conv=notrunc");
    EXPECT_EQ(run_shell("audscope -Ctarget.cfg bad").err,
              "audscope: bad: gzip: incorrect data check\n" + as_is_line("audscope", "bad", "gzip"));
}

// A stream damaged past the first block of its input is no input that only
// begins like a compressed stream: no advice.
TEST(CompressedInput, DamageBeyondTheFirstBlockGetsNoAdvice) {
    // Random bytes make a stream longer than a block.
    ASSERT_EQ(run_shell("head -c 200000 /dev/urandom | gzip -c | head -c 150000 > bad").exit_status, 0);
    const child_end run = run_shell("sigpeek bad > /dev/null");
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_EQ(run.err, "sigpeek: bad: gzip: unexpected end of the compressed data\n");
}

// A raw dump (or a text file) whose first bytes happen to be a compressed
// format's: refused with the advice, and read with --no-decompress exactly
// as the same bytes are read out of a compressed file.
TEST(CompressedInput, AnInputThatOnlyBeginsLikeAStreamIsReadAsItIsWhenAsked) {
    struct beginning {
        const char* format;
        const char* bytes;  // printf's escapes
    };
    // clang-format off
    const beginning beginnings[] = {
        {"gzip", "\\037\\213\\010\\000"},
        {"xz", "\\3757zXZ\\000"},
        {"zstd", "\\050\\265\\057\\375"},
        {"bzip2", "BZh9"},
    };
    // clang-format on
    struct program {
        const char* name;
        const char* options;
    };
    const program programs[] = {
        {"audscope", "-R"}, {"audscope-v5", "-R"}, {"sigpeek", ""}, {"audscope-export", "--format=jsonl -R"}};
    for (const beginning& b : beginnings) {
        SCOPED_TRACE(b.format);
        // Six elements of the default size, or lines of hexadecimal bytes.
        ASSERT_EQ(run_shell(std::string("{ printf '") + b.bytes +
                            "'; printf '08 01 01 05 04 03 80 90 a3\\n%.0s' $(seq 40); } > raw; gzip -c raw > raw.gz")
                      .exit_status,
                  0);
        for (const program& p : programs) {
            SCOPED_TRACE(p.name);
            const std::string run = std::string(p.name) + " " + p.options;
            const child_end refused = run_shell(run + " - < raw");
            EXPECT_EQ(refused.exit_status, 2);
            EXPECT_TRUE(refused.err.ends_with(as_is_line(p.name, "-", b.format))) << refused.err;

            const child_end as_is = run_shell(run + " --no-decompress - < raw");
            EXPECT_EQ(as_is.exit_status, 0) << as_is.err;
            EXPECT_EQ(as_is.err, "");
            EXPECT_EQ(as_is.out, output_of(run + " - < raw.gz"));
        }
    }
}

// A record file ends at its END record, but its compressed stream is read
// to its end: a stream cut in its last byte (its checksums come last), or
// with bytes after it, is met too.
TEST(CompressedInput, RecordFilesAreCheckedToTheEndOfTheirStream) {
    copy_examples();
    for (const compressor& c : compressors) {
        SCOPED_TRACE(c.name);
        const std::string demo = compress(c, "demo.dump");
        for (const char* damage : {"head -c -1 $1 > bad", "cat $1 > bad && printf 'trailing text' >> bad"}) {
            ASSERT_EQ(run_shell(std::string("set -- ") + demo + "; " + damage).exit_status, 0);
            const child_end run = run_shell("audscope bad");
            EXPECT_EQ(run.exit_status, 2) << damage;
            const std::string error_line = "\n!!! ERROR: Error reading dump file: " + std::string(c.name) + ": ";
            ASSERT_TRUE(run.out.starts_with(expected("demo.out"))) << run.out;
            EXPECT_TRUE(run.out.substr(expected("demo.out").size()).starts_with(error_line)) << run.out;
        }
    }
}

// What the decompressors may take: the largest presets are read, a stream
// that asks for a larger xz dictionary is refused; zstd streams that begin
// with a skippable frame, as parallel compressors write them, are read.
TEST(CompressedInput, MemoryIsBoundedAndZstdSkippableFramesAreRead) {
    copy_examples();
    EXPECT_EQ(output_of("xz -9e -c demo.dump | audscope -"), expected("demo.out"));
    EXPECT_EQ(output_of("zstd -q -19 --long=27 -c demo.dump | audscope -"), expected("demo.out"));
    EXPECT_EQ(output_of("pzstd -q -c demo.dump | audscope -"), expected("demo.out"));

    ASSERT_EQ(run_shell("xz --lzma2=dict=1GiB -c calls.txt > big-dictionary.xz").exit_status, 0);
    const child_end refused = run_shell("sigpeek big-dictionary.xz");
    EXPECT_EQ(refused.exit_status, 2);
    EXPECT_EQ(refused.err, "sigpeek: big-dictionary.xz: xz: memory usage limit reached\n" +
                               as_is_line("sigpeek", "big-dictionary.xz", "xz"));
}

// A plain input, also one shorter than the beginnings of the compressed
// formats or one that starts like them without being one, is read as it is,
// in small pieces or in pieces larger than the blocks it is read in.
TEST(CompressedInput, PlainInputsAreReadAsTheyAre) {
    std::string blocks;
    for (std::size_t i = 0; i < 150000; ++i) blocks += static_cast<char>(i * 7 % 251);
    const std::string texts[] = {"",
                                 "x",
                                 "\x1f\x8b",
                                 "\x1f\x8b\x07 not gzip",
                                 "BZh",
                                 "BZhx1234",
                                 "\xfd"
                                 "7zXZ",
                                 "(\xb5/",
                                 blocks};
    for (const std::string& text : texts) {
        for (std::size_t piece_size : {7, 70001}) {
            rova::input_stream in(write_text_file("plain", text));
            std::string read;
            std::vector<std::uint8_t> piece(piece_size);
            for (std::size_t n; (n = in.read(piece.data(), piece.size())) > 0;)
                read.append(reinterpret_cast<char*>(piece.data()), n);
            EXPECT_EQ(read, text);
            EXPECT_FALSE(in.failed()) << in.error();
            EXPECT_EQ(in.compression(), nullptr);
        }
    }
}
