// Writes the example dumps of the examples folder:
//   make_examples <folder>
// demo.dump: an Audscope record file of a general-build stack with a
// realistic mix of messages (the default target layout, intel order).
#include <cstdio>
#include <string>
#include <vector>

#include "tools/dump_builder.hpp"

using namespace dumpgen;

namespace {

element message(std::uint32_t time, std::uint8_t from, std::uint8_t to, std::uint8_t code, bytes data) {
    element e;
    e.system_time = time;
    e.direction = 'S';
    e.from = from;
    e.to = to;
    e.code = code;
    e.message_alloc = 12;
    e.buffer_alloc = 3;
    e.timer_cell_alloc = 5;
    e.p_msg = 0x1a0 + time % 0x100 * 0x20;
    e.p_buffer = 0x2000 + time % 0x100 * 0x40;  // the data lie in a message buffer
    e.data_size = static_cast<std::uint32_t>(data.size());
    e.message = std::move(data);
    return e;
}

element event(std::uint32_t time, std::uint8_t direction) {
    element e;
    e.system_time = time;
    e.direction = direction;
    e.from = 'S';
    e.to = 'l';
    e.message_alloc = 13;
    e.buffer_alloc = 3;
    e.timer_cell_alloc = 5;
    e.p_msg = 0x1c0;
    return e;
}

dump_file demo_dump() {
    element_encoder enc;
    std::vector<element> list;
    list.push_back(message(100, 'z', 'm', 'C', {0x01, 0x00}));                                   // SM_CONFIG_RQ
    list.push_back(message(102, 'm', 'z', 'c', {0x02, 0x00, 0x00}));                             // SM_CONFIG_CO
    list.push_back(message(110, 'l', 'D', 'C', {0x00, 0x01, 0x7f}));                            // PH_DA_RQ: SABME
    list.push_back(message(111, 'D', 'l', 'c', {0x00, 0x01, 0x73}));                            // PH_DA_IN: UA
    list.push_back(message(120, 'S', 'l', 'E', {0x08, 0x01, 0x01, 0x05, 0x04, 0x03, 0x80, 0x90, 0xa3, 0x18, 0x01,
                                                0x89, 0x70, 0x04, 0x81, 0x31, 0x32, 0x33}));      // DL_DA_RQ: SETUP
    list.push_back(event(121, 'A'));
    list.push_back(message(135, 'T', 'l', '0', {0x05, 0x00}));                                   // TI_200
    list.push_back(message(140, 'l', 'S', 'e', {0x08, 0x01, 0x81, 0x02, 0x18, 0x01, 0x89}));     // DL_DA_IN: CALL-PROC
    list.push_back(message(150, 'S', 'u', 'a', {'V', 0x00}));                                    // NS_CONN_IN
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_examples <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    if (!demo_dump().write_to(folder + "/demo.dump")) {
        std::fprintf(stderr, "make_examples: cannot write %s/demo.dump\n", folder.c_str());
        return 1;
    }
    return 0;
}
