#include "support/display_harness.hpp"

#include <gtest/gtest.h>

#include "core/data_display.hpp"
#include "core/writer.hpp"

namespace test_support {

display_harness::display_harness(const rova::build_profile& profile) : profile_(profile) {
    opt.byte_order = rova::order_intel;
    std::string ignored;
    rova::writer out(&ignored);
    reg.build(profile.entities, false, out);
    out.flush();
}

std::string display_harness::show(const shown_message& m) {
    // Exactly the captured bytes, so that a read beyond them shows under the
    // address sanitizer.
    std::vector<std::uint8_t> area = m.data;
    const auto size = static_cast<std::uint16_t>(m.size < 0 ? area.size() : static_cast<std::size_t>(m.size));

    rova::audit_elem elem;
    elem.from = m.from;
    elem.to = m.to;
    elem.code = m.code;
    elem.nai = m.nai;
    elem.sapi = m.sapi;
    elem.add = m.add;
    elem.data = area;
    rova::buffer_view view;
    if (m.in_buffer) {
        view.data = area;
        view.data_size = size;
        elem.buffer = &view;
    } else {
        elem.data_offset = rova::audit_elem_head;
        elem.data_size = static_cast<std::uint8_t>(size);
    }

    rova::decode_ctx ctx;
    ctx.opt = &opt;
    ctx.reg = &reg;
    ctx.nai_size = nai_size;
    ctx.cur_message_alloc = message_alloc;
    ctx.cur_buffer_alloc = buffer_alloc;
    const auto present = static_cast<std::uint16_t>(m.present < 0 ? area.size() : static_cast<std::size_t>(m.present));
    rova::text_buf line(8192);
    rova::show_msg_data(elem, line, 0, 1000 + 3 * area.size(), present, ctx, profile_);
    data_after = area;
    return std::string(line.view());
}

void display_harness::alias(const char* name, std::uint8_t code, std::string_view target) {
    std::string echo;
    rova::writer w(&echo);
    reg.entity_define(name, code, &target, w);
}

void display_harness::expect(const std::vector<shown_case>& cases) {
    for (const shown_case& c : cases) {
        shown_message m;
        m.from = c.from;
        m.to = c.to;
        m.code = c.code;
        m.data = c.data;
        EXPECT_EQ(show(m), c.expected) << c.what;
    }
}

}  // namespace test_support
