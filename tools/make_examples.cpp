// Writes the example files of the examples folder:
//   make_examples <folder>
// demo.dump     an Audscope record file of a general-build stack with a
//               realistic mix of messages (the default layout, intel order);
// demo-v5.dump  the same for a V5 stack, read with audscope-v5;
// target.dump   a raw audit buffer of the target that target.cfg describes
//               (big-endian, alignment 4, 72-byte elements, 16-bit nai and sapi);
// calls.txt     Q.931 messages of a call, one per line, for sigpeek.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/layout.hpp"
#include "core/writer.hpp"
#include "tools/dump_builder.hpp"

using namespace dumpgen;

namespace {

// A message whose data lie in a message buffer.
element message(std::uint32_t time, std::uint8_t from, std::uint8_t to, std::uint8_t code, bytes data) {
    return message_element(time, from, to, code, std::move(data))
        .counters(12, 3, 5)
        .pointers(0x1a0 + time % 0x100 * 0x20, 0x2000 + time % 0x100 * 0x40);
}

// An event between NS and DL.
element event(std::uint32_t time, std::uint8_t direction) {
    return event_element(time, direction, 'S', 'l').counters(13, 3, 5).pointers(0x1c0);
}

dump_file demo_dump() {
    element_encoder enc;
    std::vector<element> list;
    list.push_back(message(100, 'z', 'm', 'C', {0x01, 0x00}));        // SM_CONFIG_RQ
    list.push_back(message(102, 'm', 'z', 'c', {0x02, 0x00, 0x00}));  // SM_CONFIG_CO
    list.push_back(message(110, 'l', 'D', 'C', {0x00, 0x01, 0x7f}));  // PH_DA_RQ: SABME
    list.push_back(message(111, 'D', 'l', 'c', {0x00, 0x01, 0x73}));  // PH_DA_IN: UA
    list.push_back(message(120, 'S', 'l', 'E',
                           {0x08, 0x01, 0x01, 0x05, 0x04, 0x03, 0x80, 0x90, 0xa3, 0x18, 0x01, 0x89, 0x70, 0x04, 0x81,
                            0x31, 0x32, 0x33}));  // DL_DA_RQ: SETUP
    list.push_back(event(121, 'A'));
    list.push_back(message(135, 'T', 'l', '0', {0x05, 0x00}));                                // TI_200
    list.push_back(message(140, 'l', 'S', 'e', {0x08, 0x01, 0x81, 0x02, 0x18, 0x01, 0x89}));  // DL_DA_IN: CALL-PROC
    list.push_back(message(150, 'S', 'u', 'a', {'V', 0x00}));                                 // NS_CONN_IN
    list.push_back(event(151, 'F'));
    element empty;  // elements never written by the target
    list.push_back(empty);
    list.push_back(empty);
    list.push_back(empty);
    element trap = event(160, 'T');
    trap.message = {0x05, 0x00, 'o', 'v', 'e', 'r', 0x00};
    trap.data_at = 3;
    list.push_back(trap);

    std::vector<bytes> elements;
    for (const element& e : list) elements.push_back(enc.encode(e));
    dump_file d;
    d.header(static_cast<std::uint16_t>(elements.size()), 64, 2);
    d.audit(elements);
    d.trap(5);
    d.exec(0x0514, "04 dec 2001");
    d.trace({'b', 'o', 'o', 't', 0x0a});
    d.end();
    return d;
}

dump_file v5_dump() {
    element_encoder enc;
    std::vector<element> list;
    list.push_back(message(200, 'z', 'U', 0x12, {0x01, 0x00, 0x04}));        // API_PORT_MFY_RQ
    list.push_back(message(201, 'z', '5', 0x00, {0x0b, 0x01, 0xee, 0x05}));  // SMP_MESSAGE: MDU_AI
    list.push_back(
        message(210, 'c', 'h', 'c',
                {0xfc, 0xe1, 0xfc, 0xe1, 0x03, 0x48, 0x00, 0x01, 0x00, 0x80}));   // PSTN data link frame: UI, ESTABLISH
    list.push_back(message(211, 'h', 'C', 'e', {0x48, 0x00, 0x01, 0x00, 0x80}));  // ESTABLISH, line information
    list.push_back(message(220, 'm', 'l', 'm', {0x00, 'e', 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x40, 0x00}));
    list.push_back(message(230, 'y', '5', 'n', {0x12, 0x00, 0x03, 0x01, 0x02}));  // RM_AN_FAULT_IN
    list.push_back(message(231, '5', 'U', 0x1d, {0x7a, 0x72, 0x33}));             // API_REPORT_IN
    list.push_back(message(240, 'T', '5', '5', {0x02, 0x00}));                    // TSO5_dly_rset_sn
    list.push_back(message(241, 'S', 'U', 0xa3, {0x11}));                         // MPH_FE_IN
    list.push_back(event(242, 'F'));

    std::vector<bytes> elements;
    for (const element& e : list) elements.push_back(enc.encode(e));
    dump_file d;
    d.header(static_cast<std::uint16_t>(elements.size()), 64, 2);
    d.audit(elements);
    d.end();
    return d;
}

// The target of target.cfg: big-endian, alignment 4, 72-byte elements and
// 16-bit nai and sapi; its application entity VAP has the code 'o' and its
// second signalling instance NS2 the code '#'.
dump_file target_dump() {
    rova::struct_layouts layouts;
    std::string ignored;
    rova::writer w(&ignored);
    layouts.set_field_size("nai", 2, false, w);
    layouts.set_field_size("sapi", 2, false, w);
    element_encoder enc(72, 4, true, layouts);
    std::vector<element> list;
    list.push_back(message(300, 'o', '#', 'A', {0x00, 0x00, 'V'}));  // VAP_CALL_RQ
    list.push_back(message(301, '#', 'l', 'E',
                           {0x08, 0x01, 0x05, 0x05, 0x04, 0x03, 0x80, 0x90, 0xa3, 0x18, 0x01, 0x89, 0x70, 0x04, 0x81,
                            0x35, 0x36, 0x37}));                            // SETUP
    list.push_back(message(320, 'l', '#', 'e', {0x08, 0x01, 0x85, 0x07}));  // CONN
    bytes call_in(17, 0x00);
    call_in[0] = 'V';
    call_in[16] = 1;
    list.push_back(message(321, '#', 'o', 'a', call_in));        // VAP_CALL_IN
    list.push_back(message(350, 'T', 'o', 0x02, {0x00, 0x03}));  // VAP_T_ANSWER
    list.push_back(message(400, '#', 'o', 'c', {'h', 0x10}));    // VAP_CLEAR_IN
    for (element& e : list) {
        e.nai = 0x0101;
        e.sapi = 0x0001;
    }
    dump_file d;
    for (const element& e : list) d.raw(enc.encode(e));
    return d;
}

// The messages of a call as a trace tool would write them, one per line.
const char* const calls_text =
    "08 01 01 05 04 03 80 90 a3 18 01 89 6c 06 00 80 31 32 33 34 70 04 81 35 36 37 a1\n"
    "08 01 81 02 18 01 89\n"
    "08 01 81 01 1e 02 82 88\n"
    "08 01 81 07\n"
    "08 01 01 0f\n"
    "08 01 01 45 08 02 80 90\n"
    "08 01 81 4d\n"
    "08 01 01 5A 08 02 80 90\n"
    "08 01 01 7D 08 02 80 E1 14 01 0A\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_examples <folder>\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    bool ok = demo_dump().write_to(folder + "demo.dump") && v5_dump().write_to(folder + "demo-v5.dump") &&
              target_dump().write_to(folder + "target.dump");
    std::ofstream calls(folder + "calls.txt", std::ios::binary | std::ios::trunc);
    calls << calls_text;
    ok = ok && static_cast<bool>(calls);
    if (!ok) {
        std::fprintf(stderr, "make_examples: cannot write the examples into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
