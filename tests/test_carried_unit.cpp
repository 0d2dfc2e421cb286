// Which protocol unit an element's message data carries, as the decoders'
// dispatch decides it: set where a decoder hands the bytes to the frame,
// Q.931, X.25 or V5 decoders, and only there; and the unit's name as the
// decoder read it, as the report shows it.
#include <gtest/gtest.h>

#include <vector>

#include "export/trail_export.hpp"
#include "support/display_harness.hpp"

using namespace test_support;
using rova::carried_unit;

namespace {

// One element and the unit expected from it. The first three characters of msg are the sender, the
// receiver and the primitive, followed by the message bytes.
struct unit_case {
    const char* what;
    shown_message msg;
    carried_unit unit;
    // Left out where the element carries no unit, or where the unit ends before its label can be
    // read. The kind is still expected in the second case, as it does not depend on a complete
    // header.
    const char* label = "";
};

// One harness describes the cases in turn, so a unit left over from one element would show up in a
// following case that expects none.
void expect_units(display_harness d, const std::vector<unit_case>& cases) {
    for (const unit_case& c : cases) {
        const rova::element_display shown = d.describe(c.msg);
        EXPECT_EQ(shown.unit.kind, c.unit) << c.what;
        // The unit starts at the first byte of the data, also for a PPP frame whose protocol field
        // comes after ff 03.
        EXPECT_EQ(shown.unit.span().offset, 0) << c.what;
        char text[128];
        EXPECT_EQ(rova::unit_label_text(shown.unit, text), c.label) << c.what;
    }
}

}  // namespace

// The route decides and not the bytes: data beginning with 08 01 is Q.931 from NS with primitive
// E, but nothing with primitive A or on a link without signalling. Cut data keeps its kind and
// loses only the part of the label that cannot be read.
TEST(CarriedUnit, GeneralBuild) {
    // LAPD control bytes 06 0a give 06 >> 1 = 3 and 0a >> 1 = 5, shown as "I 3/5". LAPB packs both
    // numbers into one byte: a6 is 101 0 011 0 in bits, again 3 sent and 5 received. In Q.931 the
    // top bit of call reference byte 81 is the flag, which leaves 1. The byte 9e moves only the
    // next element to codeset 6, so the cause with 9f is skipped and 90 without its top bit gives
    // cause 16.
    expect_units(
        general_display(),
        {
            {"Q.931 from NS to DL",
             {'S', 'l', 'E', {0x08, 0x01, 0x01, 0x05}},
             carried_unit::q931_message,
             "SETUP cr 1"},
            {"Q.931 from DL to LCR",
             {'l', '+', 'f', {0x08, 0x01, 0x81, 0x07}},
             carried_unit::q931_message,
             "CONN cr 1"},
            {"Q.931 with its first cause of codeset 0 (after one of codeset 6)",
             {'l', 'S', 'f', {0x08, 0x01, 0x81, 0x45, 0x9e, 0x08, 0x02, 0x80, 0x9f, 0x08, 0x02, 0x80, 0x90}},
             carried_unit::q931_message,
             "DISC cr 1 cause 16 Normal clearing"},
            {"Q.931 type that no table names, after the escape byte",
             {'l', 'S', 'f', {0x08, 0x01, 0x81, 0x00, 0x33}},
             carried_unit::q931_message,
             "?(33) cr 1"},
            {"Q.931 cut inside its call reference", {'l', 'S', 'f', {0x08, 0x02, 0x81}}, carried_unit::q931_message},
            {"Q.931 cause cut short",
             {'l', 'S', 'f', {0x08, 0x01, 0x81, 0x5a, 0x08, 0x02, 0x80}},
             carried_unit::q931_message,
             "REL-COMP cr 1"},
            {"the modem's data link carries neither", {'H', 'v', 'e', {0x08, 0x00}}, carried_unit::none},
            {"X.25 packet to X25", {'l', 'x', 'e', {0x10, 0x05, 0x4a}}, carried_unit::x25_packet, "data"},
            {"X.25 flow control", {'l', 'x', 'e', {0x10, 0x05, 0x41}}, carried_unit::x25_packet, "rr"},
            {"X.25 packet header too short", {'l', 'x', 'E', {0x10}}, carried_unit::x25_packet},
            {"LAPD frame from PHD", {'D', 'l', 'c', {0x02, 0x81, 0x7f}}, carried_unit::lapd_frame, "SABME"},
            {"LAPD I frame", {'D', 'l', 'c', {0x02, 0x81, 0x06, 0x0a, 0x08}}, carried_unit::lapd_frame, "I 3/5"},
            {"LAPD RR", {'D', 'l', 'c', {0x02, 0x81, 0x01, 0x0b}}, carried_unit::lapd_frame, "RR 5"},
            {"LAPD I frame without its N(R)", {'D', 'l', 'c', {0x02, 0x81, 0x06}}, carried_unit::lapd_frame},
            {"LAPB frame from PH", {'p', 'l', 'c', {0x01, 0x3f}}, carried_unit::lapb_frame, "SABM"},
            {"LAPB I frame", {'p', 'l', 'c', {0x01, 0xa6}}, carried_unit::lapb_frame, "I 3/5"},
            {"PPP frame after ff 03", {'D', 'l', 'C', {0xff, 0x03, 0xc0, 0x21}}, carried_unit::ppp_frame, "LCP"},
            {"PPP protocol field alone", {'D', 'l', 'C', {0xc0, 0x21, 0x01}}, carried_unit::ppp_frame, "LCP"},
            {"frames of MPP's data access point",
             {'!', 'p', 'C', {0x02, 0x81, 0x01, 0x0b}, 'd'},
             carried_unit::lapd_frame,
             "RR 5"},
            {"an empty frame", {'D', 'l', 'c', {}}, carried_unit::none},
            {"other data-link primitives", {'S', 'l', 'A', {0x08, 0x01}}, carried_unit::none},
            {"data link without signalling or packets", {'l', 'm', 'E', {0x08, 0x01}}, carried_unit::none},
            {"management", {'z', 'm', 'c', {0x02}}, carried_unit::none},
            {"clear request to PHD", {'l', 'D', 'E', {1, 2, 3, 4}}, carried_unit::none},
        });
}

// The first bytes of the general test's Q.931 SETUP return here with the same sender, receiver and
// primitive and must give no unit, because the dispatch differs between the two builds.
TEST(CarriedUnit, V5Build) {
    // A V5 frame has four address bytes before its control field, so fc e1 fc e1 06 0a reads as "I
    // 3/5", while the LAPD frame 00 81 0a 07 has two and gives "I 5/3". A layer-3 message has its
    // type in the fourth byte: 48 00 01 00 is ESTABLISH, and with three bytes the kind is known
    // but no name.
    expect_units(
        v5_display(),
        {
            {"V5 frame to DL5", {'c', 'h', 'c', {0xfc, 0xe1, 0xfc, 0xe1, 0x03}}, carried_unit::v5_frame, "UI"},
            {"V5 I frame", {'c', 'h', 'c', {0xfc, 0xe1, 0xfc, 0xe1, 0x06, 0x0a}}, carried_unit::v5_frame, "I 3/5"},
            {"V5 frame cut short", {'h', 'c', 'C', {0xfc}}, carried_unit::v5_frame},
            {"LAPD frame from PHD", {'D', 'l', 'C', {0x00, 0x81, 0x0a, 0x07}}, carried_unit::lapd_frame, "I 5/3"},
            {"LAPD frame from PH to DL", {'c', 'l', 'c', {0x02, 0x81, 0x01, 0x0b}}, carried_unit::lapd_frame, "RR 5"},
            {"layer-3 message to CCS",
             {'h', 'C', 'e', {0x48, 0x00, 0x01, 0x00, 0x50}},
             carried_unit::v5_message,
             "ESTABLISH"},
            {"layer-3 message of ML5",
             {'w', 'C', 'E', {0x48, 0x00, 0x01, 0x00}},
             carried_unit::v5_message,
             "ESTABLISH"},
            {"layer-3 message cut before its type", {'w', 'C', 'E', {0x48, 0x00, 0x01}}, carried_unit::v5_message},
            {"error report of ML5", {'w', 'C', 'q', {0x00, 0x72, 'h', 'E', 'x'}}, carried_unit::none},
            {"no Q.931 in this build", {'S', 'l', 'E', {0x08, 0x01, 0x01, 0x05}}, carried_unit::none},
            {"control function of V5", {'U', '5', '+', {0x01}}, carried_unit::none},
        });
}
