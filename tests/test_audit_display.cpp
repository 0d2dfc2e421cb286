// The audit display: column header, element lines in every layout, the
// three data modes, allocation events, undecodable runs and wrap markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "profiles/profiles.hpp"
#include "support/display_harness.hpp"
#include "support/dump_builder.hpp"
#include "support/expected.hpp"
#include "support/run_viewer.hpp"
#include "support/test_profile.hpp"
#include "tools/audit_mix.hpp"
#include "viewer/viewer.hpp"

using namespace test_support;

namespace {

const std::string start = banner + "\n//(No Configuration file)\n";

// The worked example: counters 12, 3, 5, 0, 0, p_msg 0x1a0, time 1234, SM
// sends SM_CONFIG_RQ to NS.
element worked_example() { return message_element(1234, 'z', 'S', 'C', {}).counters(12, 3, 5).pointers(0x1a0); }

// Runs the viewer on a raw dump of the elements with extra options; returns
// the lines after the settings echo.
std::string audit_lines(const std::vector<element>& elements, std::vector<std::string> options = {"-I"},
                        const rova::build_profile& profile = test_profile(),
                        const element_encoder& enc = element_encoder()) {
    dump_file d;
    for (const element& e : elements) d.raw(enc.encode(e));
    options.push_back("-R");
    options.push_back(write_dump(d, "audit.raw"));
    run_result r = run_viewer(profile, options);
    const std::string marker = "#debug                   OFF //-!-\n\n";
    const auto at = r.out.find(marker);
    return at == std::string::npos ? r.out : r.out.substr(at + marker.size());
}

std::string line_after_header(const std::string& lines) {
    const auto at = lines.find(std::string(107, '=') + "\n");
    return at == std::string::npos ? lines : lines.substr(at + 108);
}

}  // namespace

TEST(AuditDisplay, WorkedExampleWithHeader) {
    EXPECT_EQ(audit_lines({worked_example()}),
              column_header + "12- 3- 5| 0- 0|000001a0-        |1234-S|SM -NS |SM_CONFIG_RQ   |   0: 0:   0|0:\n");
}

TEST(AuditDisplay, LayoutVariants) {
    struct variant {
        std::vector<std::string> options;
        std::string header;
        std::string line;
    };
    const std::string rule = std::string(107, '=') + "\n";
    const std::string rest = "SM -NS |SM_CONFIG_RQ   |   0: 0:   0|0:\n";
    const variant cases[] = {
        {{"-G-"},
         " M, B,TC,iM,iB, p_msg  ,p_buffer,tick,D,from,to,     code      , nai,sp, add,size:\n",
         "12, 3, 5, 0, 0,000001a0,        ,1234,S, ,SM ,NS ,SM_CONFIG_RQ   ,   0, 0,   0,m,0:\n"},
        {{"-T10"},
         " M- B-TC|iM-iB| p_msg  -p_buffer| s.ms -D|from-to|     code      | nai:sp: add|size:\n",
         "12- 3- 5| 0- 0|000001a0-        |12.340-S|" + rest},
        {{"-F"},
         " M - B - TC| iM- iB| p_msg  -p_buffer|tick-D|from-to|     code      | nai:sp: add|size:\n",
         " 12-  3-  5|  0-  0|000001a0-        |1234-S|" + rest},
        {{"-F", "-G-"},
         " M , B , TC, iM, iB, p_msg  ,p_buffer,tick,D,from,to,     code      , nai,sp, add,size:\n",
         " 12,  3,  5,  0,  0,000001a0,        ,1234,S, ,SM ,NS ,SM_CONFIG_RQ   ,   0, 0,   0,m,0:\n"},
        {{"-D"},
         "dM-dB-TC|iM-iB| p_msg  -p_buffer|tick-D|from-to|     code      | nai:sp: add|size:\n",
         "12- 3- 5| 0- 0|000001a0-        |1234-S|" + rest},
        {{"-D", "-F"},
         " dM, dB- TC| iM- iB| p_msg  -p_buffer|tick-D|from-to|     code      | nai:sp: add|size:\n",
         " 12-  3-  5|  0-  0|000001a0-        |1234-S|" + rest},
        {{"-D", "-G-"},
         "dM,dB,TC,iM,iB, p_msg  ,p_buffer,tick,D,from,to,     code      , nai,sp, add,size:\n",
         "12, 3, 5, 0, 0,000001a0,        ,1234,S, ,SM ,NS ,SM_CONFIG_RQ   ,   0, 0,   0,m,0:\n"},
        {{"-D", "-F", "-G-"},
         " dM, dB, TC, iM, iB, p_msg  ,p_buffer,tick,D,from,to,     code      , nai,sp, add,size:\n",
         " 12,  3,  5,  0,  0,000001a0,        ,1234,S, ,SM ,NS ,SM_CONFIG_RQ   ,   0, 0,   0,m,0:\n"},
        {{"-N"}, "tick-D|from-to|     code      | nai:sp: add|size:\n", "1234-S|" + rest},
    };
    for (const variant& v : cases) {
        std::vector<std::string> options = v.options;
        options.push_back("-I");
        EXPECT_EQ(audit_lines({worked_example()}, options), v.header + rule + v.line) << v.options[0];
    }
}

TEST(AuditDisplay, CountersDeltasCongestionAndPointers) {
    element e = worked_example();
    e.it_message_nb = 15;
    e.it_buffer_nb = 1;
    e.congestion_flag = 1;
    e.p_buffer = 0x1b8;
    EXPECT_EQ(line_after_header(audit_lines({e}, {"-I", "-D"})),
              "-3- 2- 5|15- 1|000001a0-000001b8|1234-S*CONG*SM -NS |SM_CONFIG_RQ   |   0: 0:   0#0:\n");
    EXPECT_EQ(line_after_header(audit_lines({e}, {"-I", "-G-"})),
              "12, 3, 5,15, 1,000001a0,000001b8,1234,S,C,SM ,NS ,SM_CONFIG_RQ   ,   0, 0,   0,B,0:\n");
}

TEST(AuditDisplay, WideTimerCellsAndSapiDependOnTheBuild) {
    element e = worked_example();
    e.timer_cell_alloc = 0x12345;
    e.sapi = 0xab;
    rova::struct_layouts layouts;
    std::string sink;
    rova::writer w(&sink);
    layouts.set_field_size("timer_cell_alloc", 4, false, w);
    const element_encoder enc(64, 2, false, layouts);
    EXPECT_EQ(line_after_header(audit_lines({e}, {"-I", "/timer_cell_alloc:4"}, test_profile(), enc)),
              "12- 3-74565| 0- 0|000001a0-        |1234-S|SM -NS |SM_CONFIG_RQ   |   0:ab:   0|0:\n");
    EXPECT_EQ(audit_lines({e}, {"-I", "/timer_cell_alloc:4"}, test_profile_v5(), enc),
              " M- B-TC|iM-iB| p_msg  -p_buffer|tick-D|from-to|     code      | nai:sapi: add|size:\n" +
                  std::string(107, '=') +
                  "\n12- 3-9029| 0- 0|000001a0-        |1234-S|SM -NS |SM_CONFIG_RQ   |   0:  ab:   0|0:\n");
}

TEST(AuditDisplay, EventsAndTrap) {
    element alloc = worked_example();
    alloc.direction = 'A';
    element trap = worked_example();
    trap.direction = 'T';
    trap.message = {0x05, 0x00, 'o', 'v', 'e', 'r', 0x00, 'x'};
    trap.data_at = 3;  // message header mode copies from three bytes after the data field
    element bad = worked_example();
    bad.direction = 't';
    EXPECT_EQ(line_after_header(audit_lines({alloc, trap, bad})),
              "12- 3- 5| 0- 0|000001a0-        |1234-A|alloc_msg\n"
              "12- 3- 5| 0- 0|000001a0-        |1234-T|Trap(5,\"over\")\n"
              "12- 3- 5| 0- 0|000001a0-        |1234-t|Bad message\n");
}

// Without -I or -M the first element decides the byte order: the line says
// which, and the element lines are read in it (the intel-encoded timer cell
// count 5 reads as 1280 in motorola order).
TEST(AuditDisplay, ByteOrderDetection) {
    struct detection {
        std::uint32_t message_alloc, buffer_alloc;
        const char* line;
        const char* counters;
    };
    // clang-format off
    const detection cases[] = {
        {5, 2, "#intel //-I [autodetected]\n", " 5- 2- 5|"},                  // bytes 05 00 and 02 00
        {0x0500, 0x0200, "#motorola //-M [autodetected]\n", " 5- 2-1280|"},  // bytes 00 05 and 00 02
        {0, 0, "#motorola //-M [autodetected]\n", " 0- 0-1280|"},
        {0x0505, 0x0200, "#motorola //-M [autodetected]\n", "1285- 2-1280|"},  // only one plausible counter
    };
    // clang-format on
    for (const detection& c : cases) {
        element e = worked_example();
        e.message_alloc = c.message_alloc;
        e.buffer_alloc = c.buffer_alloc;
        const std::string lines = audit_lines({e}, {});
        const std::string expected_start = c.line + column_header + c.counters;
        EXPECT_EQ(lines.substr(0, expected_start.size()), expected_start) << c.message_alloc << "/" << c.buffer_alloc;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 4) << lines;  // one element line
    }
}

// With -M no order is detected: the column header comes first.
TEST(AuditDisplay, MotorolaDumpsReadTheirFieldsBigEndian) {
    element e = worked_example();
    EXPECT_EQ(audit_lines({e}, {"-M"}, test_profile(), element_encoder(64, 2, true)),
              column_header + "12- 3- 5| 0- 0|000001a0-        |1234-S|SM -NS |SM_CONFIG_RQ   |   0: 0:   0|0:\n");
}

TEST(AuditDisplay, UndecodableRunsAndWrapMarkers) {
    element empty;
    element message = worked_example();
    element marker;
    marker.system_time = 0x3F3F3F3F;
    const std::string dashes = std::string(75, '-') + "\n";
    EXPECT_EQ(line_after_header(audit_lines({empty, empty, empty, message, empty})),
              "[UNDECODABLE AUDIT DATA - 3 lines]\n"
              "12- 3- 5| 0- 0|000001a0-        |1234-S|SM -NS |SM_CONFIG_RQ   |   0: 0:   0|0:\n"
              "[UNDECODABLE AUDIT DATA - 1 line]\n");
    EXPECT_EQ(line_after_header(audit_lines({empty, marker, empty})),
              "[UNDECODABLE AUDIT DATA" + dashes + " - 3 lines]\n");

    element wrapped = worked_example();
    wrapped.system_time = 0x3F3F3F3F;
    const std::string rest = "-S|SM -NS |SM_CONFIG_RQ   |   0: 0:   0|0:\n";
    EXPECT_EQ(line_after_header(audit_lines({wrapped})), dashes + "12- 3- 5| 0- 0|000001a0-        |9999" + rest);
    EXPECT_EQ(line_after_header(audit_lines({wrapped}, {"-I", "-N", "-F"})), dashes + "0000" + rest);
    EXPECT_EQ(line_after_header(audit_lines({wrapped}, {"-I", "-N", "-T10"})), dashes + "99.990" + rest);
}

TEST(AuditDisplay, TimeColumn) {
    element e = worked_example();
    e.system_time = 10000;
    const std::string rest = "-S|SM -NS |SM_CONFIG_RQ   |   0: 0:   0|0:\n";
    EXPECT_EQ(line_after_header(audit_lines({e}, {"-I", "-N"})), "10000" + rest);
    EXPECT_EQ(line_after_header(audit_lines({e}, {"-I", "-N", "-F"})), "0001" + rest);
    EXPECT_EQ(line_after_header(audit_lines({e}, {"-I", "-N", "-F-"})), "0001" + rest);
    e.system_time = 7;
    EXPECT_EQ(line_after_header(audit_lines({e}, {"-I", "-N"})), "0007" + rest);
    e.system_time = 0xffffffff;  // the product wraps in 32 bits
    EXPECT_EQ(line_after_header(audit_lines({e}, {"-I", "-N", "-T3"})), "4294967.293" + rest);
}

TEST(AuditDisplay, DataModesAndPresentCount) {
    bytes message;
    for (std::uint8_t i = 0; i < 24; ++i) message.push_back(static_cast<std::uint8_t>(0x10 + i));
    element e = message_element(0, 'S', 'z', 'c', message);

    // Data-only mode: 24 - 2 = 22 bytes are there of a message of 40.
    e.data_size = 40;
    std::string line = line_after_header(audit_lines({e}, {"-I", "-N", "-O"}));
    EXPECT_EQ(line,
              "0000-S|NS -SM |SM_CONFIG_CO   |   0: 0:   0|40: 10 11 12 13 14 15 16 17 18 19 1a 1b 1c 1d 1e 1f "
              "20 21 22 23 24 25...\n");

    // Buffer mode: the data lie in the buffer view.
    e.data_size = 10;
    e.p_buffer = 0x40;
    line = line_after_header(audit_lines({e}, {"-I", "-N"}));
    EXPECT_EQ(line, "0000-S|NS -SM |SM_CONFIG_CO   |   0: 0:   0#10: 10 11 12 13 14 15 16 17 18 19\n");

    // Message header mode: data holds the target's data_offset (32: the first
    // data byte), data2 its size; the bytes follow three bytes after the field.
    e.p_buffer = 0;
    e.header_fields = true;
    e.data = 32;
    e.data2 = 10;
    e.message.erase(e.message.begin(), e.message.begin() + 3);
    e.data_at = 3;
    line = line_after_header(audit_lines({e}, {"-I", "-N"}));
    EXPECT_EQ(line, "0000-S|NS -SM |SM_CONFIG_CO   |   0: 0:   0|10: 13 14 15 16 17 18 19 1a 1b 1c\n");

    // A target data_offset before its first data field: none of the message is there.
    e.data = 30;
    line = line_after_header(audit_lines({e}, {"-I", "-N"}));
    EXPECT_EQ(line, "0000-S|NS -SM |SM_CONFIG_CO   |   0: 0:   0|10:...\n");
}

TEST(AuditDisplay, CountedAuditAndPartialElements) {
    element e = worked_example();
    element_encoder enc;
    dump_file d;
    d.header(0, 64, 2).audit({enc.encode(e)});
    run_result r = run_viewer(test_profile(), {"-I", write_dump(d, "count0.dump")});
    // No element is shown; the element's bytes are read as the next records.
    const std::string shown =
        start + "//Reading Audscope records\n\n" + settings_echo(false, 64, 2, "#intel //-I\n") + column_header + "\n";
    EXPECT_EQ(r.out.substr(0, shown.size()), shown);
    EXPECT_EQ(r.out.substr(shown.size(), 33), "\n!!! ERROR: Bad Tag value (1234)\n");

    // A partial element at the end of a raw dump is ignored.
    bytes element_bytes = enc.encode(e);
    dump_file raw;
    raw.raw(element_bytes).raw(bytes(element_bytes.begin(), element_bytes.begin() + 30));
    r = run_viewer(test_profile(), {"-I", "-R", write_dump(raw, "partial.raw")});
    EXPECT_EQ(line_after_header(r.out),
              "12- 3- 5| 0- 0|000001a0-        |1234-S|SM -NS |SM_CONFIG_RQ   |   0: 0:   0|0:\n");
}

TEST(AuditDisplay, OddLayoutsStayWithinTheElement) {
    element e = worked_example();
    e.p_buffer = 0x40;
    e.data_size = 30;
    e.message = bytes(30, 0x77);
    // Wider fields leave a smaller data area: the 30-byte message shows as
    // far as the 64-byte element holds it.
    const struct {
        std::vector<std::string> options;
        std::size_t data_held;
    } layouts_of[] = {
        {{"-I", "/p_msg:9"}, 18},
        {{"-I", "/direction:4", "/data2:8"}, 20},
        {{"-I", "/data_size:2"}, 24},
    };
    for (const auto& [options, data_held] : layouts_of) {
        rova::struct_layouts layouts;
        std::string sink;
        rova::writer w(&sink);
        for (const std::string& o : options)
            if (o[0] == '/') layouts.set_field_size(o.substr(1, o.find(':') - 1), o.back() - '0', false, w);
        const std::string lines = audit_lines({e}, options, test_profile(), element_encoder(64, 2, false, layouts));
        EXPECT_EQ(lines, column_header +
                             "12- 3- 5| 0- 0|000001a0-00000040|1234-S|SM -NS |SM_CONFIG_RQ   |   0: 0:   0#30:" +
                             hex_of(bytes(data_held, 0x77)) + "...\n")
            << options[1];
    }
    // An element too short for its data field is refused.
    dump_file d;
    d.header(1, 20, 2).audit({bytes(20, 1)});
    run_result r = run_viewer(test_profile(), {write_dump(d, "short.dump")});
    EXPECT_NE(r.out.find("!!! ERROR: msg_audit element size 20 does not reach its data field (offset 40)\n"),
              std::string::npos);
    // Alignment 0: all fields at offset 0, the data area is the whole element.
    dump_file zero;
    zero.header(1, 64, 0).audit({bytes(64, 'S')});
    r = run_viewer(test_profile(), {"-I", write_dump(zero, "align0.dump")});
    std::string tail;
    for (int i = 0; i < 64; ++i) tail += " 53";
    EXPECT_NE(r.out.find("NS -NS |'S'            |  53:53:  53#21331:" + tail + "...\n"), std::string::npos) << r.out;
}

// An element that ends at its data field has an empty data area: every data
// mode shows the size and the truncation mark, and nothing is copied.
TEST(AuditDisplay, ElementEndingAtItsDataField) {
    const element_encoder enc(40, 2);
    auto shown = [&](const element& e, const std::string& option) {
        dump_file d;
        d.header(1, 40, 2).audit({enc.encode(e)});
        return line_after_header(run_viewer(test_profile(), {"-I", "-N", option, write_dump(d, "end40.dump")}).out);
    };
    element e = worked_example();
    e.data_size = 5;
    e.p_buffer = 0x40;
    EXPECT_EQ(shown(e, "-O-"), "1234-S|SM -NS |SM_CONFIG_RQ   |   0: 0:   0#5:...\n\n");
    e.p_buffer = 0;
    EXPECT_EQ(shown(e, "-O"), "1234-S|SM -NS |SM_CONFIG_RQ   |   0: 0:   0|5:...\n\n");
    // The data and data2 fields lie beyond the element too: they read as 0.
    e.header_fields = true;
    e.data = 32;
    e.data2 = 5;
    EXPECT_EQ(shown(e, "-O-"), "1234-S|SM -NS |SM_CONFIG_RQ   |   0: 0:   0|0:\n\n");
}

TEST(AuditDisplay, UnassignedCodeZeroDoesNotCutTheLine) {
    element e = worked_example();
    e.from = 0;
    EXPECT_EQ(line_after_header(audit_lines({e})),
              std::string("12- 3- 5| 0- 0|000001a0-        |1234-S|'\0'-NS |'C'            |   0: 0:   0|0:\n", 80));
}

TEST(AuditDisplay, LongRunOfEmptyElementsIsCountedWhole) {
    EXPECT_EQ(line_after_header(audit_lines(std::vector<element>(65537, element()))),
              "[UNDECODABLE AUDIT DATA - 65537 lines]\n");
}

// Allocations counted for the test below.
namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n != 0 ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

// Displaying more elements allocates nothing more: the buffers are made once
// per trail, and no element (wrap markers, events, messages of every
// decoder of the mix, undecodable runs) allocates on its own.
TEST(AuditDisplay, ElementsAllocateNothing) {
    auto allocations_for = [](int count) {
        dumpgen::audit_mix mix;
        const element_encoder enc;
        bytes dump;
        for (int i = 0; i < count; ++i) {
            const bytes e = enc.encode(mix.next());
            dump.insert(dump.end(), e.begin(), e.end());
        }
        std::FILE* sink = std::fopen("/dev/null", "w");
        std::FILE* in = fmemopen(dump.data(), dump.size(), "rb");
        const long before = allocations.load();
        {
            rova::writer out(sink, nullptr);
            rova::run_state st(rova::general_profile(), out);
            st.opt.set_defaults();
            st.reg.build(st.profile.entities, false, out);
            st.opt.byte_order = rova::order_auto;
            st.opt.binary_file = true;
            EXPECT_EQ(rova::read_dump_stream(st, in), 0);
        }
        const long made = allocations.load() - before;
        std::fclose(in);
        std::fclose(sink);
        return made;
    };
    const long few = allocations_for(100);
    EXPECT_GT(few, 0);  // the counting works
    EXPECT_EQ(allocations_for(5000), few);
}
