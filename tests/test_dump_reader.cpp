// The dump container reader: records, their texts, the reader's messages and
// damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/types.h>

#include "support/dump_builder.hpp"
#include "support/expected.hpp"
#include "support/programs.hpp"
#include "support/run_viewer.hpp"
#include "support/test_folder.hpp"
#include "support/test_profile.hpp"
#include "tools/audit_mix.hpp"
#include "viewer/viewer.hpp"

using namespace test_support;

namespace {

const std::string start = banner + "\n//(No Configuration file)\n";
const std::string records = "//Reading Audscope records\n";

// The output of the viewer on a record file, after the reading line.
std::string read_records(const dump_file& d, const std::string& name = "records.dump") {
    run_result r = run_viewer(test_profile(), {write_dump(d, name)});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.substr(0, start.size() + records.size()), start + records);
    return r.out.substr(std::min(r.out.size(), start.size() + records.size()));
}

bytes undecodable_element() { return bytes(64, 0); }

}  // namespace

TEST(DumpReader, EmptyFileAndEndRecord) {
    EXPECT_EQ(read_records(dump_file()), "");
    EXPECT_EQ(read_records(dump_file().end().trap(1).header(1, 64, 2)), "");
}

TEST(DumpReader, SmallRecordsPrintTheirTexts) {
    dump_file d;
    d.trap(-1).exec(static_cast<std::int16_t>(0x8001), "04 dec 2001").trace({0x41, 0x0a});
    EXPECT_EQ(read_records(d),
              "\tTrap code : -1\n"
              "\tSoftware Version : ffff8001\n"
              "\tSoftware Date    : \"04 dec 2001\"\n"
              "\n41  A\n a  \xfa\n\n");
}

TEST(DumpReader, SoftwareDateStopsAfterTwentyNineCharacters) {
    dump_file d;
    d.exec(0x514, std::string(40, 'x'));
    EXPECT_EQ(read_records(d), "\tSoftware Version : 514\n\tSoftware Date    : \"" + std::string(29, 'x') + "\"\n");
}

TEST(DumpReader, EmptyTraceShowsItsClosingLineEnds) { EXPECT_EQ(read_records(dump_file().trace({})), "\n\n"); }

TEST(DumpReader, AuditIsFollowedByTheRecordsAfterItsLastElement) {
    dump_file d;
    d.header(2, 64, 2).audit({undecodable_element(), undecodable_element()}).trace({'A'}).end();
    EXPECT_EQ(read_records(d), "\n" + settings_echo() + "#motorola //-M [autodetected]\n" + column_header +
                                   "[UNDECODABLE AUDIT DATA - 2 lines]\n\n"
                                   "\n41  A\n\n");
}

TEST(DumpReader, UncountedAuditRunsToTheEndOfTheFile) {
    dump_file d;
    d.header(0xFFFF, 64, 2).audit({undecodable_element(), undecodable_element()}).trace({'A'}).end();
    EXPECT_EQ(read_records(d), "\n" + settings_echo() + "#motorola //-M [autodetected]\n" + column_header +
                                   "[UNDECODABLE AUDIT DATA - 2 lines]\n\n");
}

// What the reader's count leaves unread or reads otherwise is told on
// standard error, and the display stays as it was: a trail that ends before
// the count its header declares, and a count of 0xFFFF that took the
// records after the buffer for elements (they begin where an element did).
TEST(DumpReader, ACutTrailAndRecordsReadAsElementsAreToldOnStandardError) {
    const element_encoder enc;
    // Its counters tell the byte order the viewer detects.
    const bytes shown = enc.encode(message_element(7, 'D', 'N', 'a', {0x08, 0x01, 0x81, 0x05}).counters(3, 1, 2));
    const auto elements = [&](int n) { return std::vector<bytes>(static_cast<std::size_t>(n), shown); };
    const auto after = [](dump_file& d) -> dump_file& {
        return d.trap(7).exec(0x514, "04 dec 2001").trace({'A'}).end();
    };
    const auto cut = [](const dump_file& d, std::size_t size) {
        return dump_file().raw(bytes(d.data().begin(), d.data().begin() + static_cast<std::ptrdiff_t>(size)));
    };
    dump_file declared_4000;
    after(declared_4000.header(4000, 64, 2).audit(elements(4000)));
    dump_file declared_3;
    after(declared_3.header(3, 64, 2).audit(elements(3)));
    dump_file to_the_end;
    after(to_the_end.header(0xFFFF, 64, 2).audit(elements(2)));
    const std::size_t after_trail = to_the_end.data().size() - (10 + 4 + 2 * 64);
    dump_file long_trace;  // records longer than an element
    long_trace.header(0xFFFF, 64, 2).audit(elements(2)).trace(bytes(100, 'x')).end();
    dump_file tail_of_zeros;  // a buffer that ends in empty bytes, no records
    tail_of_zeros.header(0xFFFF, 64, 2).audit(elements(2)).raw(bytes(70, 0));
    dump_file raw;
    raw.raw(shown).raw(shown).trap(7).end();

    struct told {
        const char* what;
        dump_file file;
        std::vector<std::string> options;
        std::string err;  // after "audscope: <dump>: "
    };
    const std::string cut_short = "the dump is cut short";
    const told cases[] = {
        {"4000 declared, cut at 150000 bytes",
         cut(declared_4000, 150000),
         {},
         "the audit buffer ends after 2343 of the 4000 elements its header declares: " + cut_short},
        {"cut inside the third of 3",
         cut(declared_3, 10 + 4 + 2 * 64 + 20),
         {},
         "the audit buffer ends after 2 of the 3 elements its header declares: " + cut_short},
        {"cut after the audit's head",
         cut(declared_3, 10 + 4),
         {},
         "the audit buffer ends after 0 of the 3 elements its header declares: " + cut_short},
        {"3 declared, 3 there", declared_3, {}, ""},
        {"0xFFFF, records within an element",
         to_the_end,
         {},
         "the audit header reads the buffer to the end; the last " + std::to_string(after_trail) +
             " bytes look like records"},
        {"0xFFFF, records longer than an element",
         long_trace,
         {},
         "the audit header reads the buffer to the end; the last 108 bytes look like records"},
        {"0xFFFF, elements only", dump_file().header(0xFFFF, 64, 2).audit(elements(2)), {}, ""},
        {"0xFFFF, empty bytes at the end", tail_of_zeros, {}, ""},
        {"raw dump", raw, {"-R"}, ""},
    };
    for (const told& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = c.options;
        args.push_back(write_dump(c.file, "told.dump"));
        const run_result r = run_viewer(test_profile(), args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, c.err.empty() ? "" : "audscope: " + args.back() + ": " + c.err + "\n");
        EXPECT_EQ(r.out.find("cut short"), std::string::npos);
        EXPECT_EQ(r.out.find("look like records"), std::string::npos);
    }
}

TEST(DumpReader, AuditHeaderSetsElementSizeAndAlignment) {
    dump_file d;
    d.header(0, 32, 4).audit({}).trap(3);
    // The default layout does not fit in 32 bytes: no element is shown.
    EXPECT_EQ(read_records(d), "\n" + settings_echo(false, 32, 4) +
                                   "!!! ERROR: msg_audit element size 32 does not reach its data field (offset 42)\n"
                                   "\n\tTrap code : 3\n");
}

TEST(DumpReader, UnknownRepeatedAndUnsupportedTags) {
    dump_file d;
    d.record(7, {1, 2, 3}).trap(1).trap(2).record(18500, {9, 9}).record(0xfffe, {});
    EXPECT_EQ(read_records(d),
              "\n!!! ERROR: Bad Tag value (7)\n"
              "\tTrap code : 1\n"
              "\n!!! WARNING: Tag already processed (TRAP)\n"
              "!!! ERROR: bad dump tag (18500) at 25\n"
              "\n!!! ERROR: Bad Tag value (65534)\n");
}

TEST(DumpReader, AuditBeforeItsHeaderIsSkippedAndCountsAsSeen) {
    dump_file d;
    d.audit({}, 64).raw(bytes(64, 0)).trap(1).header(1, 64, 2).audit({undecodable_element()});
    EXPECT_EQ(read_records(d),
              "!!! ERROR: No Msg audit Header field yet\tTrap code : 1\n"
              "\n"
              "\n!!! WARNING: Tag already processed (MSG_AUDIT)\n");
}

TEST(DumpReader, RawDump) {
    run_result r = run_viewer(test_profile(), {"-R", write_dump(dump_file(), "empty.raw")});
    EXPECT_EQ(r.out, start + "//Reading raw dump\n" + settings_echo(true));

    r = run_viewer(test_profile(), {"-R", write_dump(dump_file().raw(undecodable_element()), "one.raw")});
    EXPECT_EQ(r.out, start + "//Reading raw dump\n" + settings_echo(true) + "#motorola //-M [autodetected]\n" +
                         column_header + "[UNDECODABLE AUDIT DATA - 1 line]\n");
}

// The same text as ever, and the failure shows in the exit status and on
// standard error.
TEST(DumpReader, DumpThatCannotBeOpened) {
    run_result r = run_viewer(test_profile(), {"no/such/dump"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, start + "!!! Error opening dump file\n");
    EXPECT_EQ(r.err, std::string("audscope: no/such/dump: ") + std::strerror(ENOENT) + "\n");
}

// Damaged files: the reader stops with a message where it gives up and never
// acts on bytes the file does not hold.
TEST(DumpReader, DamagedFiles) {
    struct damaged {
        const char* what;
        dump_file file;
        std::string expected;
    };
    const std::string cut = "\n!!! ERROR: Record cut short by the end of the file\n";
    const damaged cases[] = {
        {"stray byte", dump_file().trap(4).raw({0x03}), "\tTrap code : 4\n"},
        {"length cut", dump_file().raw({0x03, 0x00, 0x02}),
         "\n!!! ERROR: Record head cut short by the end of the file\n"},
        {"skip past end", dump_file().record_with_length(9, 100, {1, 2}), "\n!!! ERROR: Bad Tag value (9)\n" + cut},
        {"trap cut", dump_file().record_with_length(3, 2, {0x05}), cut},
        {"trace cut", dump_file().record_with_length(5, 5, {0x41, 0x42}), "\n41  A\n42  B\n\n" + cut},
        {"header too short", dump_file().record(1, {2, 0}).audit({}, 0).trap(6),
         "\n!!! ERROR: MSG_AUDIT_HEADER record too short (2 bytes)\n!!! ERROR: No Msg audit Header field yet"
         "\tTrap code : 6\n"},
        {"trap too short", dump_file().record(3, {0x05}).trap(7),
         "\n!!! ERROR: TRAP record too short (1 bytes)\n\tTrap code : 7\n"},
    };
    for (const damaged& c : cases) EXPECT_EQ(read_records(c.file), c.expected) << c.what;
}

TEST(DumpReader, LargeRecordUsesItsFirstBytesAndSkipsTheRest) {
    bytes payload(20004, 0);
    payload[0] = 0x07;
    dump_file d;
    d.record(3, payload).exec(0x100, "today");
    EXPECT_EQ(read_records(d), "\tTrap code : 7\n\tSoftware Version : 100\n\tSoftware Date    : \"today\"\n");
}

TEST(DumpReader, LargeTraceShowsEachByteOnItsOwn) {
    bytes payload(20000, 'x');
    payload[1] = 0x01;
    dump_file d;
    d.trace(payload).trap(2);
    std::string out = read_records(d);
    EXPECT_EQ(out.substr(0, 21), "\n78  x\n\n 1  \xfa\n\n78  x\n");
    // Each byte is a trace dump of its own, ending with its line end; the
    // reader's line end follows the last one.
    std::string expected_tail = "\n78  x\n\n\tTrap code : 2\n";
    EXPECT_EQ(out.substr(out.size() - expected_tail.size()), expected_tail);
    EXPECT_EQ(out.size(), 20000u * 7 + 1 + 15);

    // Cut short: the bytes there are, the reader's line end, the message.
    dump_file cut;
    cut.record_with_length(5, 30000, bytes(3, 'x'));
    EXPECT_EQ(read_records(cut), "\n78  x\n\n78  x\n\n78  x\n\n\n!!! ERROR: Record cut short by the end of the file\n");
}

namespace {

// The viewer's reading and display of an open stream, as run_viewer does it
// after the command line.
run_result read_stream(std::FILE* f, bool raw) {
    run_result r{0, {}, {}};
    rova::writer out(&r.out);
    rova::run_state st(test_profile(), out);
    st.opt.set_defaults();
    std::string listing;
    rova::writer quiet(&listing);
    st.reg.build(test_profile().entities, false, quiet);
    st.opt.byte_order = rova::order_auto;
    st.opt.binary_file = raw;
    r.status = rova::read_dump_stream(st, f);
    out.flush();
    return r;
}

// A stream that delivers the bytes of a dump and then fails with EIO.
struct failing_stream {
    bytes data;
    std::size_t at = 0;

    static ssize_t read(void* cookie, char* buf, std::size_t n) {
        auto* s = static_cast<failing_stream*>(cookie);
        if (s->at == s->data.size()) {
            errno = EIO;
            return -1;
        }
        n = std::min(n, s->data.size() - s->at);
        std::memcpy(buf, s->data.data() + s->at, n);
        s->at += n;
        return static_cast<ssize_t>(n);
    }
};

}  // namespace

TEST(DumpReader, DumpThatCannotBeRead) {
    const std::string folder = temp_path("a-folder");
    std::filesystem::create_directories(folder);
    const std::string error = std::string("\n!!! ERROR: Error reading dump file: ") + std::strerror(EISDIR) + "\n";
    run_result r = run_viewer(test_profile(), {folder});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, start + records + error);
    r = run_viewer(test_profile(), {"-R", folder});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, start + "//Reading raw dump\n" + settings_echo(true) + error);
}

// A read error inside the audit: the elements read before it are shown, the
// error ends the reading, and nothing is reported as cut short.
TEST(DumpReader, ReadErrorAfterSomeElements) {
    const element_encoder enc;
    const element shown = message_element(1234, 'z', 'S', 'C', {}).counters(12, 3, 0);
    dump_file d;
    d.header(3, 64, 2).audit({enc.encode(shown), enc.encode(shown), enc.encode(shown)}).trap(1);
    failing_stream source{bytes(d.data().begin(), d.data().begin() + 10 + 4 + 64 + 30)};
    std::FILE* f = fopencookie(&source, "rb", {failing_stream::read, nullptr, nullptr, nullptr});
    ASSERT_NE(f, nullptr);
    const run_result r = read_stream(f, false);
    std::fclose(f);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, records + "\n" + settings_echo() + "#intel //-I [autodetected]\n" + column_header +
                         "12- 3- 0| 0- 0|00000000-        |1234-S|SM -NS |SM_CONFIG_RQ   |   0: 0:   0|0:\n" + "\n" +
                         "\n!!! ERROR: Error reading dump file: " + std::strerror(EIO) + "\n");
}

// The same bytes give the same output from a regular file, a pipe and a
// FIFO: the examples of both builds and a generated mix, as a record file and
// as a raw dump, and the records that a skip by position lost on a pipe.
TEST(DumpReader, SameOutputFromFilePipeAndFifo) {
    const std::string audscope = audscope_program, audscope_v5 = audscope_v5_program;
    dump_file mix_records, mix_raw;
    {
        dumpgen::audit_mix mix;
        const element_encoder enc;
        std::vector<bytes> elements;
        for (int i = 0; i < 3000; ++i) elements.push_back(enc.encode(mix.next()));
        mix_records.exec(0x514, "04 dec 2001").header(0xFFFF, 64, 2).audit(elements);
        for (const bytes& e : elements) mix_raw.raw(e);
    }
    const std::string mix_dump = write_dump(mix_records, "mix.dump"), mix_raw_dump = write_dump(mix_raw, "mix.raw");
    const std::string quoted = write_dump(dump_file().raw({7, 0, 2, 0, 'a', 'b', 3, 0, 2, 0, 5, 0}), "quoted.dump");

    struct run_case {
        std::string program, options, dump;
    };
    // clang-format off
    const run_case cases[] = {
        {audscope, "", example_path("demo.dump")},
        {audscope_v5, "", example_path("demo-v5.dump")},
        {audscope, "-C" + example_path("target.cfg"), example_path("target.dump")},
        {audscope, "", mix_dump},
        {audscope_v5, "-O", mix_dump},
        {audscope, "-R", mix_raw_dump},
        {audscope_v5, "-R -G-", mix_raw_dump},
        {audscope, "", quoted},
    };
    // clang-format on
    const std::string fifo = temp_path("dump.fifo");
    for (const run_case& c : cases) {
        const std::string run = c.program + " " + c.options + " ";
        const run_result file = run_process(run + "'" + c.dump + "'");
        const run_result pipe = run_process("cat '" + c.dump + "' | " + run + "/dev/stdin");
        // The writer gives up after a while when the viewer never opens the
        // FIFO, and does not hold this test's pipe meanwhile.
        const run_result named =
            run_process("rm -f '" + fifo + "' && mkfifo '" + fifo + "' && (timeout 60 sh -c \"cat '" + c.dump +
                        "' > '" + fifo + "'\" > /dev/null 2>&1 &) && " + run + "'" + fifo + "'");
        EXPECT_EQ(file.status, 0) << c.dump;
        EXPECT_NE(file.out.find("//Reading"), std::string::npos) << c.dump;
        EXPECT_EQ(pipe.status, 0) << c.dump;
        EXPECT_EQ(named.status, 0) << c.dump;
        EXPECT_TRUE(pipe.out == file.out) << c.program << " " << c.options << " " << c.dump << " through a pipe";
        EXPECT_TRUE(named.out == file.out) << c.program << " " << c.options << " " << c.dump << " through a FIFO";
    }
    EXPECT_NE(run_process("cat '" + quoted + "' | " + audscope + " /dev/stdin").out.find("\tTrap code : 5\n"),
              std::string::npos);
}
