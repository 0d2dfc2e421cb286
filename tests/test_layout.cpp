// Offsets of the target structures from their field sizes and the alignment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/layout.hpp"

using namespace rova;

namespace {

// Checks the byte offsets that layout computes for two structures, msg_audit and message. The
// helper here flattens the fields' offsets into a vector in field order, so one comparison covers
// a whole structure. The first test runs default sizes through four alignments; the second changes
// sizes by field name, then checks offsets, stored sizes and trace text.
template <int N>
std::vector<int> offsets(const struct_layout<N>& s) {
    std::vector<int> out;
    for (int i = 0; i < N; ++i) out.push_back(s.fields[static_cast<std::size_t>(i)].offset);
    return out;
}

}  // namespace

TEST(Layout, DefaultSizesAtEachAlignment) {
    struct expected {
        std::int16_t alignment;
        std::vector<int> msg_audit;
        std::vector<int> message;
    };
    // Alignments 1 and 2 share this list because each field wider than one byte already falls on
    // an even offset.
    const std::vector<int> audit_small = {0,  4,  5,  6,  7,  8,  9,  10, 11, 12, 14, 16,
                                          18, 20, 22, 24, 26, 28, 30, 34, 38, 40, 41};
    // In message, the four-byte field after offset 4 shows the rounding: it starts at 5, 6 or 8
    // for alignment 1, 2 or 4.
    const expected cases[] = {
        {1, audit_small, {0, 1, 2, 3, 4, 5, 9, 13, 17, 21, 23, 25, 26, 27, 28, 29, 30}},
        {2, audit_small, {0, 1, 2, 3, 4, 6, 10, 14, 18, 22, 24, 26, 27, 28, 29, 30, 32}},
        {4,
         {0, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 36, 40, 42, 43},
         {0, 1, 2, 3, 4, 8, 12, 16, 20, 24, 26, 28, 29, 30, 31, 32, 36}},
        // Alignment 0 puts every field at offset 0.
        {0, std::vector<int>(ma_field_count, 0), std::vector<int>(mf_field_count, 0)},
    };
    for (const expected& c : cases) {
        // A fresh object per case keeps the default sizes.
        struct_layouts l;
        l.layout(c.alignment);
        EXPECT_EQ(offsets(l.msg_audit), c.msg_audit) << c.alignment;
        EXPECT_EQ(offsets(l.message), c.message) << c.alignment;
    }
}

TEST(Layout, ChangedSizesMoveTheFieldsAfterThem) {
    struct_layouts l;
    std::string trace;
    writer out(&trace);
    l.set_field_size("p_msg", 2, true, out);
    l.layout(2);
    // With p_msg two bytes shorter, p_buffer moves from 34 to 32, and the later fields also move
    // back by 2.
    EXPECT_EQ(l.msg_audit.fields[ma_p_buffer].offset, 32);
    EXPECT_EQ(l.msg_audit.fields[ma_data_size].offset, 36);
    EXPECT_EQ(l.msg_audit.fields[ma_data].offset, 38);
    EXPECT_EQ(l.msg_audit.fields[ma_data2].offset, 39);
    out.flush();
    EXPECT_EQ(trace, "//Changing size of \"struct msg_audit.p_msg\" to 2\n");

    // A name both structures have changes both; the trace shows the size as
    // a signed 16-bit number while the field keeps its low 8 bits.
    trace.clear();
    l.set_field_size("data_size", 0x1ff, true, out);
    out.flush();
    EXPECT_EQ(trace,
              "//Changing size of \"struct msg_audit.data_size\" to 511\n"
              "//Changing size of \"struct message.data_size\" to 511\n");
    // 0x1ff is 511, and its low 8 bits are 255.
    EXPECT_EQ(l.msg_audit.fields[ma_data_size].size, 0xff);
    EXPECT_EQ(l.message.fields[mf_data_size].size, 0xff);
    // Names are compared exactly.
    l.set_field_size("P_MSG", 4, false, out);
    EXPECT_EQ(l.msg_audit.fields[ma_p_msg].size, 2);
}
