// The dump container reader: records, their texts, the reader's messages and
// damaged files.
#include <gtest/gtest.h>

#include <string>

#include "support/dump_builder.hpp"
#include "support/expected.hpp"
#include "support/run_viewer.hpp"
#include "support/test_profile.hpp"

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
    EXPECT_EQ(read_records(d), "\tTrap code : -1\n"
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
    EXPECT_EQ(read_records(d), "\n!!! ERROR: Bad Tag value (7)\n"
                               "\tTrap code : 1\n"
                               "\n!!! WARNING: Tag already processed (TRAP)\n"
                               "!!! ERROR: bad dump tag (18500) at 25\n"
                               "\n!!! ERROR: Bad Tag value (65534)\n");
}

TEST(DumpReader, AuditBeforeItsHeaderIsSkippedAndCountsAsSeen) {
    dump_file d;
    d.audit({}, 64).raw(bytes(64, 0)).trap(1).header(1, 64, 2).audit({undecodable_element()});
    EXPECT_EQ(read_records(d), "!!! ERROR: No Msg audit Header field yet\tTrap code : 1\n"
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

TEST(DumpReader, DumpThatCannotBeOpened) {
    run_result r = run_viewer(test_profile(), {"no/such/dump"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, start + "!!! Error opening dump file\n");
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
        {"length cut", dump_file().raw({0x03, 0x00, 0x02}), "\n!!! ERROR: Record head cut short by the end of the file\n"},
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
    std::string expected_tail = "\n78  x\n\n\n\tTrap code : 2\n";
    EXPECT_EQ(out.substr(out.size() - expected_tail.size()), expected_tail);
    EXPECT_EQ(out.size(), 20000u * 7 + 2 + 15);
}
