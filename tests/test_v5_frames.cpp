// The V5 frame decoders through the data display of the V5 build: V5
// data-link frames with their addresses, LAPD frames, B-channel settings and
// interrupt-handler reports.
#include <gtest/gtest.h>

#include "profiles/profiles.hpp"
#include "support/display_harness.hpp"

using namespace test_support;

// A V5 frame starts with a two-byte EF address, then a two-byte data link address, then the
// control field. An address is the upper six bits of its first byte times 128 plus the upper seven
// bits of its second, so fc e1 gives 63 * 128 + 112 = 8176 and fc eb gives 8181.
TEST(V5Frames, DataLinkFramesToAndFromDl5) {
    // In the control field 0a 07, N(S) is 0ah >> 1 = 5, N(R) is 07h >> 1 = 3 and the low bit of 07
    // is the poll bit. U-frames such as 03 end after one byte. The unknown type 0d still shows its
    // N(R) and poll bit.
    v5_display().expect({
        {{'c', 'h', 'c', {0xfc, 0xe1, 0xfc, 0xe1, 0x03}},
         "PH -DL5|PH_DA_IN       |   0:   0:   0|5:PSTN.UI p0  fc e1 fc e1 03",
         "EF address equal to the data link address"},
        {{'c', 'h', 'c', {0x00, 0x03, 0xfc, 0xe1, 0x03}},
         "PH -DL5|PH_DA_IN       |   0:   0:   0|5:[EF=1]PSTN.UI p0  00 03 fc e1 03",
         "EF address of its own"},
        {{'c', 'h', 'c', {0xfc, 0xe1, 0xfc, 0xeb, 0x73}},
         "PH -DL5|PH_DA_IN       |   0:   0:   0|5:[EF=8176]?(8181).UA p1  fc e1 fc eb 73",
         "unknown data link address"},
        {{'c', 'h', 'c', {0xfc, 0xe3, 0xfc, 0xe3, 0x0a, 0x07, 0x48}},
         "PH -DL5|PH_DA_IN       |   0:   0:   0|7:CTRL.I[5,3]p1  fc e3 fc e3 0a 07 48",
         "information frame"},
        {{'h', 'c', 'C', {0xfc, 0xe5, 0xfc, 0xe5, 0x01, 0x0b}},
         "DL5-PH |PH_DA_RQ       |   0:   0:   0|6:BCC.RR[5] p1  fc e5 fc e5 01 0b",
         "supervisory frame from DL5"},
        {{'h', 'c', 'C', {0xfc, 0xe7, 0xfc, 0xe7, 0x09, 0x00}},
         "DL5-PH |PH_DA_RQ       |   0:   0:   0|6:PROT.REJ[0] p0  fc e7 fc e7 09 00",
         "protection and link protocols"},
        {{'h', 'c', 'C', {0xfc, 0xe9, 0xfc, 0xe9, 0x0d, 0x01}},
         "DL5-PH |PH_DA_RQ       |   0:   0:   0|6:LINK.?[0] p1  fc e9 fc e9 0d 01",
         "link protocol, frame type unknown"},
        {{'h', 'c', 'A', {0xfc, 0xe1}},
         "DL5-PH |PH_ACT_RQ      |   0:   0:   0|2: fc e1",
         "other primitives with DL5 show no text"},
        {{'h', 'c', 'E', {0x78, 0x56, 0x34, 0x12}},
         "DL5-PH |PH_CLEAR_RQ    |   0:   0:   0|4: 78 56 34 12",
         "clear request with DL5 shows no text"},
    });
}

// The pair of entities, not the code alone, decides how the data are read: PH_DA_IN holds a LAPD
// frame towards DL but a V5 frame towards DL5.
TEST(V5Frames, OtherFramesAndSettingsOfThePhysicalLayer) {
    // The TEI is the upper seven bits of the second address byte, 81h >> 1 = 64. In ff 03 c0 21
    // the first two bytes are the PPP address and control, and c021 is the protocol number of LCP.
    v5_display().expect({
        {{'c', 'l', 'c', {0x02, 0x81, 0x01, 0x0b}},
         "PH -DL |PH_DA_IN       |   0:   0:   0|4:RR[5] p1 tei=64. 02 81 01 0b",
         "PH to DL: a LAPD frame"},
        {{'D', 'l', 'C', {0x00, 0x81, 0x0a, 0x07}},
         "PHD-DL |PH_DA_RQ       |   0:   0:   0|4:I[5,3]p1 tei=64  00 81 0a 07",
         "PHD: a LAPD information frame"},
        {{'D', 'l', 'C', {0xff, 0x03, 0xc0, 0x21}},
         "PHD-DL |PH_DA_RQ       |   0:   0:   0|4:UI p0.PPP:pid=LCP. ff 03 c0 21",
         "PHD: a PPP frame"},
        {{'l', 'D', 'E', {0x78, 0x56, 0x34, 0x12}},
         "DL -PHD|PH_CLEAR_RQ    |   0:   0:   0|4:(12345678) 78 56 34 12",
         "PHD: clear request"},
        {{'b', 'D', 'S', {0x42, 0x02}}, "DLB-PHD|'S'            |   0:   0:   0|2:B2,Voice 42 02", "PHD: B channel"},
        {{'c', 'b', 'S', {0x5a, 0x01}},
         "PH -DLB|'S'            |   0:   0:   0|2:B1,Loop OFF 5a 01",
         "PH, not with DL5: B channel"},
        {{'D', 'l', 'a', {0x01}}, "PHD-DL |PH_ACT_IN      |   0:   0:   0|1: 01", "PHD: other codes"},
    });
    // Byte order is an option of the display, so this case sets it on a harness of its own. With
    // the high byte first, 12 34 56 78 gives the same value as 78 56 34 12 does above.
    display_harness motorola(rova::v5_profile());
    motorola.opt.byte_order = rova::order_motorola;
    motorola.expect({{{'l', 'D', 'E', {0x12, 0x34, 0x56, 0x78}},
                      "DL -PHD|PH_CLEAR_RQ    |   0:   0:   0|4:(12345678) 12 34 56 78",
                      "clear request in motorola order"}});
}

// The code is a 16-bit value in bytes 2 and 3, low byte first, and the state follows it. In the
// second case 00 01 is 256, where a reader of byte 2 alone would print 0.
TEST(V5Frames, InterruptHandlerReports) {
    v5_display().expect({
        {{'q', 0x03, 'f', {0x00, 0x00, 0x05, 0x00, 0x07, 0x00}},
         "IT -L1 |PH_IT_STATUS_IN|   0:   0:   0|6:code 5  state F7 00 00 05 00 07 00",
         "status to L1"},
        {{'r', 'G', 'f', {0x00, 0x00, 0x00, 0x01, 0x02, 0x00}},
         "DIT-GST|PH_IT_STATUS_IN|   0:   0:   0|6:code 256  state F2 00 00 00 01 02 00",
         "status from DIT to GST"},
        {{'q', 'P', 'f', {0x00, 0x00, 0x05, 0x00, 0x07, 0x00}},
         "IT -MPH|PH_IT_STATUS_IN|   0:   0:   0|6: 00 00 05 00 07 00",
         "status to MPH: no text"},
        {{'q', 'c', 'f', {0x00, 0x00, 0x05, 0x00, 0x07, 0x00}},
         "IT -PH |PH_IT_STATUS_IN|   0:   0:   0|6: 00 00 05 00 07 00",
         "status to PH: no text"},
        {{'q', 0x03, 'g', {0x01, 0x00}}, "IT -L1 |PH_IT_EVENT_IN |   0:   0:   0|2:? 01 00", "event: never named"},
        {{'q', 0x03, 'a', {0x01}}, "IT -L1 |PH_IT_ST_WD_IN |   0:   0:   0|1: 01", "other codes"},
    });
}

// The mark takes the place of the first missing field and text decoded before it stays, as
// [EF=1]PSTN. does. An S-frame that ends after 01 lacks its second control byte, while 03 in the
// same place would be a complete UI frame.
TEST(V5Frames, FieldsBeyondTheCapturedDataShowTheShortDataMark) {
    v5_display().expect({
        {{'c', 'h', 'c', {0xfc, 0xe1, 0xfc}},
         "PH -DL5|PH_DA_IN       |   0:   0:   0|3:... fc e1 fc",
         "V5 frame without its addresses"},
        {{'c', 'h', 'c', {0x00, 0x03, 0xfc, 0xe1}},
         "PH -DL5|PH_DA_IN       |   0:   0:   0|4:[EF=1]PSTN.... 00 03 fc e1",
         "V5 frame without its control field"},
        {{'c', 'h', 'c', {0xfc, 0xe1, 0xfc, 0xe1, 0x01}},
         "PH -DL5|PH_DA_IN       |   0:   0:   0|5:PSTN.... fc e1 fc e1 01",
         "V5 S-frame without N(R)"},
        {{'c', 'l', 'c', {}}, "PH -DL |PH_DA_IN       |   0:   0:   0|0:...", "empty frame to DL"},
        {{'l', 'D', 'E', {0x78, 0x56, 0x34}},
         "DL -PHD|PH_CLEAR_RQ    |   0:   0:   0|3:... 78 56 34",
         "clear request cut"},
        {{'b', 'D', 'S', {0x42}}, "DLB-PHD|'S'            |   0:   0:   0|1:... 42", "B channel cut"},
        {{'q', 0x03, 'f', {0x00, 0x00, 0x05, 0x00, 0x07}},
         "IT -L1 |PH_IT_STATUS_IN|   0:   0:   0|5:... 00 00 05 00 07",
         "status cut"},
        {{'q', 0x03, 'g', {0x01}}, "IT -L1 |PH_IT_EVENT_IN |   0:   0:   0|1:... 01", "event cut"},
    });
}
