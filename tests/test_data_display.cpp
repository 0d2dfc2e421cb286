// The data display of one message: names, primitive name, columns, decoder
// text and hexadecimal tail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data_display.hpp"
#include "support/test_profile.hpp"

using namespace rova;

namespace {

struct display {
    explicit display(const build_profile& p = test_support::test_profile()) : profile(p) {
        std::string sink;
        writer w(&sink);
        reg.build(profile.entities, false, w);
        ctx.opt = &opt;
        ctx.reg = &reg;
        elem.data = elem_area;
        bview.data = view_area;
    }

    // A message of n bytes 0, 1, 2, ... in the element's buffer view.
    void buffered(std::uint8_t from, std::uint8_t to, std::uint8_t code, std::uint16_t size) {
        elem.from = from;
        elem.to = to;
        elem.code = code;
        elem.buffer = &bview;
        bview.data_size = size;
        for (std::size_t i = 0; i < view_area.size(); ++i) view_area[i] = static_cast<std::uint8_t>(i);
    }

    std::string show(std::uint16_t present, std::size_t room = 1072) {
        text_buf line(4096);
        line.put("prefix|");
        show_msg_data(elem, line, line.size(), room, present, ctx, profile);
        return std::string(line.view().substr(7));
    }

    const build_profile& profile;
    registry reg;
    view_options opt;
    std::vector<std::uint8_t> elem_area = std::vector<std::uint8_t>(24);
    std::vector<std::uint8_t> view_area = std::vector<std::uint8_t>(24);
    audit_elem elem;
    buffer_view bview;
    decode_ctx ctx;
};

}  // namespace

TEST(DataDisplay, WorkedExampleLayoutAndHexTail) {
    display d;
    d.buffered('l', 'S', 'e', 12);
    d.elem.add = 1;
    EXPECT_EQ(d.show(12), "DL -NS |DL_DA_IN       |   0: 0:   1#12:<dec> 02 03 04 05 06 07 08 09 0a 0b");
    EXPECT_EQ(d.ctx.audit_data_len, 12);
}

TEST(DataDisplay, CommaLayoutAndElementData) {
    display d;
    d.opt.set_graphic(false);
    d.elem.from = 'z';
    d.elem.to = 'S';
    d.elem.code = 'C';
    d.elem.nai = 0x1ab;
    d.elem.sapi = 0x3f;
    d.elem.add = 0xffff;
    d.elem.data_offset = audit_elem_head + 1;
    d.elem.data_size = 3;
    d.elem_area = {9, 0xaa, 0xbb, 0xcc};
    d.elem.data = d.elem_area;
    EXPECT_EQ(d.show(3), "SM ,NS ,SM_CONFIG_RQ   , 1ab,3f,ffff,m,3: aa bb cc");
}

TEST(DataDisplay, PrimitiveNamesAndFallbacks) {
    struct name_case {
        std::uint8_t code;
        const char* field;
    };
    const name_case cases[] = {
        {'y', "EXACTLY_15_CHRS|"},  // fills the field
        {'x', "A_TEXT_OF_16_CH|"},  // cut to fifteen characters
        {0x41, "'A'            |"},
        {0x05, "(0x05)         |"},
        {0xc8, "(0xc8)         |"},
    };
    for (const name_case& c : cases) {
        display d;
        d.buffered('l', 'S', c.code, 0);
        EXPECT_EQ(d.show(0), std::string("DL -NS |") + c.field + "   0: 0:   0#0:<dec>") << int(c.code);
    }
}

TEST(DataDisplay, NoDecoderAndEmptyMessageEndsWithTheSize) {
    display d;
    d.buffered('S', 'z', 'c', 0);
    EXPECT_EQ(d.show(0), "NS -SM |SM_CONFIG_CO   |   0: 0:   0#0:");
}

TEST(DataDisplay, PartialMessageEndsWithDots) {
    display d;
    d.buffered('l', 'S', 'e', 20);
    EXPECT_EQ(d.show(6), "DL -NS |DL_DA_IN       |   0: 0:   0#20:<dec> 02 03 04 05...");
}

TEST(DataDisplay, DecoderAccountingForMoreThanTheDataLeavesNoTail) {
    display d;
    d.buffered('l', 'S', 'e', 1);
    EXPECT_EQ(d.show(1), "DL -NS |DL_DA_IN       |   0: 0:   0#1:<dec>");
}

TEST(DataDisplay, RoomBoundsTheTail) {
    display d;
    d.buffered('S', 'z', 'c', 12);
    // 40 characters before the tail; room 52 leaves (52 - 1 - 40) / 3 = 3 bytes.
    // A tail cut by the room leaves no room for the dots (they need used + 4 < room).
    EXPECT_EQ(d.show(12, 52), "NS -SM |SM_CONFIG_CO   |   0: 0:   0#12: 00 01 02");
    d.buffered('S', 'z', 'c', 20);
    EXPECT_EQ(d.show(12, 52), "NS -SM |SM_CONFIG_CO   |   0: 0:   0#20: 00 01 02");
    EXPECT_EQ(d.show(12, 56), "NS -SM |SM_CONFIG_CO   |   0: 0:   0#20: 00 01 02 03 04");
    EXPECT_EQ(d.show(2, 56), "NS -SM |SM_CONFIG_CO   |   0: 0:   0#20: 00 01...");
}

TEST(DataDisplay, TimerMessagesShowTheSequenceNumberAndAllBytes) {
    display d;
    d.buffered('T', 'l', '0', 3);
    d.view_area[0] = 0x05;
    d.opt.byte_order = order_intel;
    EXPECT_EQ(d.show(3), "TI -DL |TI_200         |   0: 0:   0#3:Seq nb = 261 05 01 02");
    d.opt.byte_order = order_motorola;
    EXPECT_EQ(d.show(3), "TI -DL |TI_200         |   0: 0:   0#3:Seq nb = 1281 05 01 02");
}

TEST(DataDisplay, DecoderRenamesOnlyWhenTheDecoderRunsFirst) {
    display general;
    general.buffered('l', 'S', 'e', 2);
    general.view_area[0] = 0xee;  // test_fct then names from its own table
    EXPECT_EQ(general.show(2), "DL -NS |RENAMED_DA_IN  |   0: 0:   0#2:<dec>");

    display v5(test_support::test_profile_v5());
    v5.buffered('l', 'S', 'e', 2);
    v5.view_area[0] = 0xee;
    v5.elem.sapi = 0x1234;
    EXPECT_EQ(v5.show(2), "DL -NS |DL_DA_IN       |   0:1234:   0#2:<dec>");
}

TEST(DataDisplay, SecondNamingStepRunsTheOtherEntitysDecoder) {
    display v5(test_support::test_profile_v5());
    v5.buffered('S', 'l', 0x1d, 2);
    EXPECT_EQ(v5.show(2), "NS -DL |NS_OTHER_IN    |   0:   0:   0#2: 00 01");

    display general;
    general.buffered('S', 'l', 0x1d, 2);
    EXPECT_EQ(general.show(2), "NS -DL |(0x1d)         |   0: 0:   0#2:<dec>");
}

TEST(DataDisplay, UnknownEntitiesShowTheirQuotedCodes) {
    display d;
    d.buffered('?', '!', 'e', 0);
    EXPECT_EQ(d.show(0), "'?'-'!'|'e'            |   0: 0:   0#0:");
}
