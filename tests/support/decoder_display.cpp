/*
 * Sets the display harness to the general profile, compares tables of cases with it, and builds
 * expected texts for them: the hexadecimal tail and the head of a line.
 */
#include "support/decoder_display.hpp"

#include <gtest/gtest.h>

#include <cstdio>

#include "profiles/profiles.hpp"

namespace test_support {

general_display::general_display() : display_harness(rova::general_profile()) {}

void expect_all(display_harness& d, const std::vector<display_case>& cases) {
    for (const display_case& c : cases) EXPECT_EQ(d.show(c.msg), c.expected) << c.expected;
}

std::string hex_of(const std::vector<std::uint8_t>& data) {
    std::string s;
    // Room for exactly a space, two digits and the terminating null.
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
