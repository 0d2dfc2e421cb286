// Fuzz target: the data display of one element (entity names, primitive
// name, columns, the first entity's decoder and the hexadecimal tail) on an
// arbitrary element head and data, in both builds.
//
// Input: a flags byte, the element head, then the data area.
//   flags: bit 0 the V5 build, bit 1 comma layout, bit 2 the data lie in a
//   buffer view, bit 3 motorola order, bit 4 two-byte nai, bits 5-6 the
//   Q.931 detail level.
//   head: from, to, code, nai (2), sapi (2), add (2), data_offset, data_size,
//   buffer data_size (2), present (2), message and buffer counters (2 each).
// The fuzzer picks the entity pair from the head; the corpus replay runs
// every input for every pair of entity codes of both builds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/byte_view.hpp"
#include "core/data_display.hpp"
#include "core/registry.hpp"
#include "profiles/profiles.hpp"
#include "trail_text/element_line.hpp"

namespace {

constexpr std::size_t head_size = 20;
constexpr std::size_t max_area = 1024;

struct build {
    const rova::build_profile& profile;
    rova::registry reg;

    explicit build(const rova::build_profile& p) : profile(p) {
        std::string sink;
        rova::writer out(&sink);
        reg.build(p.entities, false, out);
    }
};

build& general() {
    static build b(rova::general_profile());
    return b;
}
build& v5() {
    static build b(rova::v5_profile());
    return b;
}

// Where the message starts in an element's data area of size n: its
// data_offset counts from the start of the element's 34-byte head; one that
// points into the head locates no byte.
std::size_t message_start(std::uint8_t data_offset, std::size_t n) {
    if (data_offset < rova::audit_elem_head) return n;
    return std::min<std::size_t>(n, data_offset - rova::audit_elem_head);
}

struct element_input {
    std::uint8_t flags;
    rova::byte_view head;
    std::span<const std::uint8_t> area;
};

void display(build& b, const element_input& in, std::uint8_t from, std::uint8_t to) {
    const rova::byte_view& h = in.head;
    rova::view_options opt;
    opt.set_defaults();
    opt.set_graphic((in.flags & 2) == 0);
    opt.byte_order = in.flags & 8 ? rova::order_motorola : rova::order_intel;
    opt.q931_detail_level = static_cast<std::uint8_t>(in.flags >> 5 & 3);

    // The data area ends right after the captured message bytes, so that a
    // read past them is a read past the allocation.
    const std::size_t start = in.flags & 4 ? 0 : message_start(in.head.u8(9), in.area.size());
    const std::size_t present = std::min<std::size_t>(in.head.le16(13), in.area.size() - start);
    std::vector<std::uint8_t> area(in.area.data(), in.area.data() + start + present);
    rova::audit_elem elem;
    rova::buffer_view view;
    elem.from = from;
    elem.to = to;
    elem.code = h.u8(2);
    elem.nai = h.le16(3);
    elem.sapi = b.profile.wide_sapi ? h.le16(5) : h.u8(5);
    elem.add = h.le16(7);
    if (in.flags & 4) {
        view.data_size = h.le16(11);
        view.data = area;
        elem.buffer = &view;
    } else {
        elem.data_offset = h.u8(9);
        elem.data_size = h.u8(10);
        elem.data = area;
    }

    const rova::decode_run run{&opt, &b.reg, static_cast<std::uint8_t>(in.flags & 16 ? 2 : 1)};
    const rova::element_message message = rova::message_of(elem, static_cast<std::uint16_t>(present));
    rova::decode_ctx ctx = rova::decode_ctx::for_element(run, message, h.le16(15), h.le16(17));

    // The room and capacity of the viewer's line for the input's data area.
    const std::size_t room = 1000 + 3 * in.area.size();
    rova::text_buf line(256 + room + 48 * in.area.size());
    rova::line_spans spans;
    rova::element_display shown;
    rova::show_msg_data(shown, elem, line, 0, room, ctx, b.profile, spans);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const rova::byte_view input(data, size);
    const std::span<const std::uint8_t> all(data, size);
    element_input in{data[0], input.sub(1, head_size), all.subspan(std::min(size, 1 + head_size))};
    in.area = in.area.first(std::min(in.area.size(), max_area));
    build& b = in.flags & 1 ? v5() : general();
    display(b, in, in.head.u8(0), in.head.u8(1));
#ifdef ROVA_FUZZ_REPLAY
    for (build* each : {&general(), &v5()}) {
        for (int i = 0; i < each->reg.entity_count(); ++i)
            for (int j = 0; j < each->reg.entity_count(); ++j)
                display(*each, in, each->reg.entry(i).code, each->reg.entry(j).code);
    }
#endif
    return 0;
}
