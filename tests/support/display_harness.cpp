/*
 * Turns a test's message description into an audit element and a decoding context, then feeds both
 * to the data display. Showing and describing take the same path: copy the bytes, build the
 * element over the copy, derive the context from the element and the present count, render into a
 * text buffer. Settings, registry and allocation counts are read on each call, so a test changes
 * them before the call it wants affected.
 */
#include "support/display_harness.hpp"

#include <gtest/gtest.h>

#include <cstdio>

#include "core/writer.hpp"
#include "profiles/profiles.hpp"
#include "trail_text/element_line.hpp"

namespace test_support {

// The profile is kept by reference and must outlive the harness. What building the registry prints
// is discarded.
display_harness::display_harness(const rova::build_profile& profile) : profile_(profile) {
    opt.byte_order = rova::order_intel;
    std::string ignored;
    rova::writer out(&ignored);
    reg.build(profile.entities, false, out);
    out.flush();
}

rova::audit_elem display_harness::element(const shown_message& m, std::vector<std::uint8_t>& area) {
    // A declared size may differ from the bytes held, to show truncated messages. In the element's
    // own area only its low 8 bits are kept (300 becomes 44); the buffer view takes 16.
    const auto size = static_cast<std::uint16_t>(m.size < 0 ? area.size() : static_cast<std::size_t>(m.size));
    rova::audit_elem elem;
    elem.from = m.from;
    elem.to = m.to;
    elem.code = m.code;
    elem.nai = m.nai;
    elem.sapi = m.sapi;
    elem.add = m.add;
    elem.data = area;
    if (m.in_buffer) {
        // The element points to this member, so the view outlives the return; the next buffered
        // message overwrites it.
        view_ = rova::buffer_view();
        view_.data = area;
        view_.data_size = size;
        elem.buffer = &view_;
    } else {
        elem.data_offset = rova::audit_elem_head;
        elem.data_size = static_cast<std::uint8_t>(size);
    }
    return elem;
}

std::uint16_t display_harness::present(const shown_message& m) const {
    return static_cast<std::uint16_t>(m.present < 0 ? m.data.size() : static_cast<std::size_t>(m.present));
}

rova::decode_ctx display_harness::ctx_for(const rova::audit_elem& elem, std::uint16_t present) const {
    const rova::decode_run run{&opt, &reg, nai_size};
    return rova::decode_ctx::for_element(run, rova::message_of(elem, present), message_alloc, buffer_alloc);
}

std::string display_harness::show(const shown_message& m, std::size_t room) {
    // Exactly the captured bytes, so that a read beyond them shows under the
    // address sanitizer.
    std::vector<std::uint8_t> area = m.data;
    const rova::audit_elem elem = element(m, area);
    ctx = ctx_for(elem, present(m));
    rova::text_buf line(8192);
    rova::line_spans spans;
    rova::element_display d;
    // Each tail byte takes three characters, so 10 bytes get a room of 1030.
    rova::show_msg_data(d, elem, line, 0, room != 0 ? room : 1000 + 3 * area.size(), ctx, profile_, spans);
    return std::string(line.view());
}

rova::element_display display_harness::describe(const shown_message& m) {
    std::vector<std::uint8_t> area = m.data;
    const rova::audit_elem elem = element(m, area);
    ctx = ctx_for(elem, present(m));
    rova::text_buf text(8192);
    rova::element_display d;
    rova::describe_element(d, elem, text, ctx, profile_);
    text_ = std::string(text.view());
    return d;
}

void display_harness::alias(const char* name, std::uint8_t code, std::string_view target) {
    std::string echo;
    rova::writer w(&echo);
    reg.entity_define(name, code, &target, w);
}

void display_harness::expect(const std::vector<display_case>& cases) {
    // A mismatch does not stop the loop, so one run reports every failing case.
    for (const display_case& c : cases) EXPECT_EQ(show(c.msg), c.expected) << (c.what ? c.what : c.expected.c_str());
}

display_harness general_display() { return display_harness(rova::general_profile()); }
display_harness v5_display() { return display_harness(rova::v5_profile()); }

std::string hex_of(const std::vector<std::uint8_t>& data) {
    std::string s;
    // A space, two digits and the terminating null.
    char buf[4];
    for (std::uint8_t b : data) {
        std::snprintf(buf, sizeof buf, " %02x", b);
        s += buf;
    }
    return s;
}

std::string head(const char* from, const char* to, const char* prim, int size, unsigned sapi) {
    char buf[96];
    // The sapi prints in hexadecimal, the size in decimal: 0xab and 10 end the head with "0:ab:
    // 0|10:".
    std::snprintf(buf, sizeof buf, "%-3s-%-3s|%-15s|   0:%2x:   0|%d:", from, to, prim, sapi, size);
    return buf;
}

}  // namespace test_support
