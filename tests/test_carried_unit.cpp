// Which protocol unit an element's message data carries, as the decoders'
// dispatch decides it: set where a decoder hands the bytes to the frame,
// Q.931, X.25 or V5 decoders, and only there.
#include <gtest/gtest.h>

#include <vector>

#include "support/display_harness.hpp"

using namespace test_support;
using rova::carried_unit;

namespace {

struct unit_case {
    const char* what;
    shown_message msg;
    carried_unit unit;
};

void expect_units(display_harness d, const std::vector<unit_case>& cases) {
    for (const unit_case& c : cases) {
        const rova::element_display shown = d.describe(c.msg);
        EXPECT_EQ(shown.result.unit, c.unit) << c.what;
        EXPECT_EQ(shown.result.unit_offset, 0) << c.what;
    }
}

}  // namespace

TEST(CarriedUnit, GeneralBuild) {
    expect_units(general_display(), {
        {"Q.931 from NS to DL", {'S', 'l', 'E', {0x08, 0x01, 0x01, 0x05}}, carried_unit::q931_message},
        {"Q.931 from DL to LCR", {'l', '+', 'f', {0x08, 0x01, 0x81, 0x07}}, carried_unit::q931_message},
        {"the modem's data link carries neither", {'H', 'v', 'e', {0x08, 0x00}}, carried_unit::none},
        {"X.25 packet to X25", {'l', 'x', 'e', {0x10, 0x05, 0x4a}}, carried_unit::x25_packet},
        {"X.25 packet header too short", {'l', 'x', 'E', {0x10}}, carried_unit::x25_packet},
        {"LAPD frame from PHD", {'D', 'l', 'c', {0x02, 0x81, 0x7f}}, carried_unit::lapd_frame},
        {"LAPB frame from PH", {'p', 'l', 'c', {0x01, 0x3f}}, carried_unit::lapb_frame},
        {"PPP frame after ff 03", {'D', 'l', 'C', {0xff, 0x03, 0xc0, 0x21}}, carried_unit::ppp_frame},
        {"PPP protocol field alone", {'D', 'l', 'C', {0xc0, 0x21, 0x01}}, carried_unit::ppp_frame},
        {"frames of MPP's data access point", {'!', 'p', 'C', {0x02, 0x81, 0x01, 0x0b}, 'd'}, carried_unit::lapd_frame},
        {"an empty frame", {'D', 'l', 'c', {}}, carried_unit::none},
        {"other data-link primitives", {'S', 'l', 'A', {0x08, 0x01}}, carried_unit::none},
        {"data link without signalling or packets", {'l', 'm', 'E', {0x08, 0x01}}, carried_unit::none},
        {"management", {'z', 'm', 'c', {0x02}}, carried_unit::none},
        {"clear request to PHD", {'l', 'D', 'E', {1, 2, 3, 4}}, carried_unit::none},
    });
}

TEST(CarriedUnit, V5Build) {
    expect_units(v5_display(), {
        {"V5 frame to DL5", {'c', 'h', 'c', {0xfc, 0xe1, 0xfc, 0xe1, 0x03}}, carried_unit::v5_frame},
        {"V5 frame cut short", {'h', 'c', 'C', {0xfc}}, carried_unit::v5_frame},
        {"LAPD frame from PHD", {'D', 'l', 'C', {0x00, 0x81, 0x0a, 0x07}}, carried_unit::lapd_frame},
        {"LAPD frame from PH to DL", {'c', 'l', 'c', {0x02, 0x81, 0x01, 0x0b}}, carried_unit::lapd_frame},
        {"layer-3 message to CCS", {'h', 'C', 'e', {0x48, 0x00, 0x01, 0x00, 0x50}}, carried_unit::v5_message},
        {"layer-3 message of ML5", {'w', 'C', 'E', {0x48, 0x00, 0x01, 0x00}}, carried_unit::v5_message},
        {"error report of ML5", {'w', 'C', 'q', {0x00, 0x72, 'h', 'E', 'x'}}, carried_unit::none},
        {"no Q.931 in this build", {'S', 'l', 'E', {0x08, 0x01, 0x01, 0x05}}, carried_unit::none},
        {"control function of V5", {'U', '5', '+', {0x01}}, carried_unit::none},
    });
}
