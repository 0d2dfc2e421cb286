#include "support/decoder_display.hpp"

#include <gtest/gtest.h>

#include <cstdio>

#include "core/audit_elem.hpp"
#include "core/data_display.hpp"
#include "core/text_buf.hpp"
#include "profiles/profiles.hpp"

namespace test_support {

general_display::general_display() {
    opt.byte_order = rova::order_intel;
    std::string sink;
    rova::writer w(&sink);
    reg.build(rova::general_profile().entities, false, w);
}

void general_display::alias(const char* name, std::uint8_t code, std::string_view target) {
    std::string echo;
    rova::writer w(&echo);
    reg.entity_define(name, code, &target, w);
}

std::string general_display::show(const message& m) {
    data_ = m.data;
    rova::audit_elem elem;
    elem.from = m.from;
    elem.to = m.to;
    elem.code = m.code;
    elem.sapi = m.sapi;
    elem.data_offset = rova::audit_elem_head;
    elem.data_size = static_cast<std::uint8_t>(m.size < 0 ? m.data.size() : static_cast<std::size_t>(m.size));
    elem.data = data_;

    rova::decode_ctx ctx;
    ctx.opt = &opt;
    ctx.reg = &reg;
    ctx.cur_message_alloc = message_alloc;
    ctx.cur_buffer_alloc = buffer_alloc;
    const auto present = static_cast<std::uint16_t>(m.present < 0 ? m.data.size() : static_cast<std::size_t>(m.present));

    rova::text_buf line(8192);
    rova::show_msg_data(elem, line, 0, line.capacity(), present, ctx, rova::general_profile());
    return std::string(line.view());
}

void expect_all(general_display& d, const std::vector<display_case>& cases) {
    for (const display_case& c : cases) EXPECT_EQ(d.show(c.msg), c.expected) << c.expected;
}

std::string hex_of(const std::vector<std::uint8_t>& data) {
    std::string s;
    char buf[4];
    for (std::uint8_t b : data) {
        std::snprintf(buf, sizeof buf, " %02x", b);
        s += buf;
    }
    return s;
}

std::string head(const char* from, const char* to, const char* prim, int size, unsigned sapi) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%-3s-%-3s|%-15s|   0:%2x:   0|%d:", from, to, prim, sapi, size);
    return buf;
}

}  // namespace test_support
