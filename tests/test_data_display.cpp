// The data display of one message: names, primitive name, columns, decoder
// text and hexadecimal tail; its steps one by one.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "core/data_display.hpp"
#include "support/display_harness.hpp"
#include "support/test_profile.hpp"
#include "trail_text/element_line.hpp"

using namespace rova;
using test_support::display_harness;
using test_support::shown_message;

namespace {

// A message of the given declared size in a buffer view that holds the 24
// bytes 0, 1, 2, ..., of which `present` are really there.
shown_message buffered(std::uint8_t from, std::uint8_t to, std::uint8_t code, int size, int present) {
    shown_message m;
    m.from = from;
    m.to = to;
    m.code = code;
    m.data.resize(24);
    std::iota(m.data.begin(), m.data.end(), std::uint8_t{0});
    m.size = size;
    m.present = present;
    m.in_buffer = true;
    return m;
}

display_harness test_display() { return display_harness(test_support::test_profile()); }
display_harness test_display_v5() { return display_harness(test_support::test_profile_v5()); }

}  // namespace

TEST(DataDisplay, WorkedExampleLayoutAndHexTail) {
    display_harness d = test_display();
    shown_message m = buffered('l', 'S', 'e', 12, 12);
    m.add = 1;
    EXPECT_EQ(d.show(m), "DL -NS |DL_DA_IN       |   0: 0:   1#12:<dec> 02 03 04 05 06 07 08 09 0a 0b");
    EXPECT_EQ(d.ctx.audit_data_len, 12);
}

TEST(DataDisplay, CommaLayoutAndElementData) {
    display_harness d = test_display();
    d.opt.set_graphic(false);
    shown_message m;
    m.from = 'z';
    m.to = 'S';
    m.code = 'C';
    m.nai = 0x1ab;
    m.sapi = 0x3f;
    m.add = 0xffff;
    m.data = {0xaa, 0xbb, 0xcc};
    EXPECT_EQ(d.show(m), "SM ,NS ,SM_CONFIG_RQ   , 1ab,3f,ffff,m,3: aa bb cc");
}

TEST(DataDisplay, PrimitiveNamesAndFallbacks) {
    struct name_case {
        std::uint8_t code;
        const char* field;
    };
    // clang-format off
    const name_case cases[] = {
        {'y', "EXACTLY_15_CHRS|"},  // fills the field
        {'x', "A_TEXT_OF_16_CH|"},  // cut to fifteen characters
        {0x41, "'A'            |"},
        {0x05, "(0x05)         |"},
        {0xc8, "(0xc8)         |"},
    };
    // clang-format on
    display_harness d = test_display();
    for (const name_case& c : cases)
        EXPECT_EQ(d.show(buffered('l', 'S', c.code, 0, 0)), std::string("DL -NS |") + c.field + "   0: 0:   0#0:<dec>")
            << int(c.code);
}

TEST(DataDisplay, NoDecoderAndEmptyMessageEndsWithTheSize) {
    EXPECT_EQ(test_display().show(buffered('S', 'z', 'c', 0, 0)), "NS -SM |SM_CONFIG_CO   |   0: 0:   0#0:");
}

TEST(DataDisplay, PartialMessageEndsWithDots) {
    EXPECT_EQ(test_display().show(buffered('l', 'S', 'e', 20, 6)),
              "DL -NS |DL_DA_IN       |   0: 0:   0#20:<dec> 02 03 04 05...");
}

TEST(DataDisplay, DecoderAccountingForMoreThanTheDataLeavesNoTail) {
    EXPECT_EQ(test_display().show(buffered('l', 'S', 'e', 1, 1)), "DL -NS |DL_DA_IN       |   0: 0:   0#1:<dec>");
}

TEST(DataDisplay, RoomBoundsTheTail) {
    display_harness d = test_display();
    // 40 characters before the tail; room 52 leaves (52 - 1 - 40) / 3 = 3 bytes.
    // A tail cut by the room leaves no room for the dots (they need used + 4 < room).
    EXPECT_EQ(d.show(buffered('S', 'z', 'c', 12, 12), 52), "NS -SM |SM_CONFIG_CO   |   0: 0:   0#12: 00 01 02");
    EXPECT_EQ(d.show(buffered('S', 'z', 'c', 20, 12), 52), "NS -SM |SM_CONFIG_CO   |   0: 0:   0#20: 00 01 02");
    EXPECT_EQ(d.show(buffered('S', 'z', 'c', 20, 12), 56), "NS -SM |SM_CONFIG_CO   |   0: 0:   0#20: 00 01 02 03 04");
    EXPECT_EQ(d.show(buffered('S', 'z', 'c', 20, 2), 56), "NS -SM |SM_CONFIG_CO   |   0: 0:   0#20: 00 01...");
}

TEST(DataDisplay, TimerMessagesShowTheSequenceNumberAndAllBytes) {
    display_harness d = test_display();
    shown_message m = buffered('T', 'l', '0', 3, 3);
    m.data[0] = 0x05;
    d.opt.byte_order = order_intel;
    EXPECT_EQ(d.show(m), "TI -DL |TI_200         |   0: 0:   0#3:Seq nb = 261 05 01 02");
    d.opt.byte_order = order_motorola;
    EXPECT_EQ(d.show(m), "TI -DL |TI_200         |   0: 0:   0#3:Seq nb = 1281 05 01 02");
}

TEST(DataDisplay, DecoderRenamesOnlyWhenTheDecoderRunsFirst) {
    shown_message m = buffered('l', 'S', 'e', 2, 2);
    m.data[0] = 0xee;  // test_fct then names from its own table
    EXPECT_EQ(test_display().show(m), "DL -NS |RENAMED_DA_IN  |   0: 0:   0#2:<dec>");
    m.sapi = 0x1234;
    EXPECT_EQ(test_display_v5().show(m), "DL -NS |DL_DA_IN       |   0:1234:   0#2:<dec>");
}

TEST(DataDisplay, SecondNamingStepRunsTheOtherEntitysDecoder) {
    EXPECT_EQ(test_display_v5().show(buffered('S', 'l', 0x1d, 2, 2)),
              "NS -DL |NS_OTHER_IN    |   0:   0:   0#2: 00 01");
    EXPECT_EQ(test_display().show(buffered('S', 'l', 0x1d, 2, 2)), "NS -DL |(0x1d)         |   0: 0:   0#2:<dec>");
}

TEST(DataDisplay, UnknownEntitiesShowTheirQuotedCodes) {
    EXPECT_EQ(test_display().show(buffered('?', '!', 'e', 0, 0)), "'?'-'!'|'e'            |   0: 0:   0#0:");
}

// The first step alone: names, codes, primitive and the decoder's text and
// result, without any column.
TEST(DataDisplaySteps, DescribeElementGivesNamesPrimitiveAndDecoderResult) {
    display_harness d = test_display();
    d.alias("DLX", 'x', "DL");
    shown_message m = buffered('x', 'S', 'e', 12, 12);
    m.data[0] = 0xee;
    const element_display shown = d.describe(m);
    EXPECT_EQ(shown.pair.from_name(), "DLX");
    EXPECT_EQ(shown.pair.to_name(), "NS");
    EXPECT_EQ(shown.pair.from_code, 'x');
    EXPECT_EQ(shown.pair.from_base, 'l');  // the decoder saw DL's code
    EXPECT_EQ(shown.code, 'e');
    EXPECT_EQ(shown.prim_name(), "RENAMED_DA_IN");
    EXPECT_EQ(shown.size, 12);
    EXPECT_EQ(shown.result.consumed, 2);
    EXPECT_EQ(d.text(), "<dec>");

    const element_display unnamed = d.describe(buffered('?', 'S', 0x05, 0, 0));
    EXPECT_EQ(unnamed.pair.from_name(), "'?'");
    EXPECT_EQ(unnamed.prim_name(), "(0x05)");
    EXPECT_EQ(d.text(), "");
}

// The hexadecimal tail: the bytes the decoder did not account for as far as
// the room allows, then the dots of a message the element does not hold whole
// when four more characters fit (used + 4 < room).
TEST(DataDisplaySteps, HexTailRoomAndDotsBoundary) {
    const std::vector<std::uint8_t> bytes = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15};
    const byte_view data(bytes.data(), bytes.size());
    struct tail_case {
        std::size_t room;
        std::uint16_t size, present, consumed;
        const char* expected;  // after the 10 characters "0123456789"
    };
    // clang-format off
    const tail_case cases[] = {
        {100, 6, 6, 0, " 10 11 12 13 14 15"},
        {100, 6, 6, 4, " 14 15"},
        {100, 6, 6, 7, ""},         // the decoder accounted for more than there is
        {100, 8, 3, 1, " 11 12..."},  // held in part
        // 10 used: (room - 1 - 10) / 3 bytes; with 3 bytes 19 used, and the
        // dots need 19 + 4 < room.
        {20, 8, 6, 0, " 10 11 12"},
        {23, 8, 6, 0, " 10 11 12 13"},
        {24, 8, 3, 0, " 10 11 12..."},
        {23, 8, 3, 0, " 10 11 12"},
        // No byte left to show: the dots alone, when 10 + 4 < room.
        {15, 8, 3, 3, "..."},
        {14, 8, 3, 3, ""},
    };
    // clang-format on
    for (const tail_case& c : cases) {
        text_buf line(256);
        line.put("0123456789");
        decode_result r;
        r.consumed = c.consumed;
        put_hex_tail(line, 0, c.room, data, c.size, c.present, r);
        EXPECT_EQ(line.view().substr(10), c.expected) << "room " << c.room << ", consumed " << c.consumed;
    }
}

// The one byte that a decoder changes shows with its new value where the
// tail shows it; the captured bytes stay as they are.
TEST(DataDisplaySteps, HexTailShowsTheChangedByte) {
    const std::vector<std::uint8_t> bytes = {0x10, 0x11, 0x12, 0x13};
    const byte_view data(bytes.data(), bytes.size());
    decode_result r;
    r.changed = {true, 2, 0xab};
    const struct {
        std::uint16_t consumed;
        const char* expected;
    } cases[] = {{0, " 10 11 ab 13"}, {2, " ab 13"}, {3, " 13"}};
    for (const auto& c : cases) {
        r.consumed = c.consumed;
        text_buf line(256);
        put_hex_tail(line, 0, 100, data, 4, 4, r);
        EXPECT_EQ(line.view(), c.expected) << c.consumed;
    }
    EXPECT_EQ(bytes[2], 0x12);
}
