// The field helpers of the decoders: a field's text becomes the short-data
// mark when one of its reads ran past the captured bytes, and only then.
#include <gtest/gtest.h>

#include <cstdint>

#include "decoders/fields.hpp"

using namespace rova;

namespace {

// Writes "v=<byte at i>" as one field; gives what done() said.
bool value_field(text_buf& out, const byte_view& data, std::size_t i) {
    field_text f(out, data);
    out.put("v=");
    out.dec(data.u8(i));
    return f.done();
}

}  // namespace

TEST(FieldText, TextStaysWhenEveryReadIsWithinTheData) {
    const std::uint8_t bytes[] = {7, 8};
    const byte_view data(bytes, 2);
    text_buf out(64);
    out.put("head ");
    EXPECT_TRUE(value_field(out, data, 1));
    EXPECT_EQ(out.view(), "head v=8");
}

TEST(FieldText, TextOfAFieldCutShortBecomesTheMark) {
    const std::uint8_t bytes[] = {7, 8};
    const byte_view data(bytes, 2);
    text_buf out(64);
    out.put("head ");
    EXPECT_TRUE(value_field(out, data, 0));
    out.put(' ');
    EXPECT_FALSE(value_field(out, data, 2));
    EXPECT_EQ(out.view(), "head v=7 ...");  // the earlier field keeps its text
    EXPECT_TRUE(data.truncated());
}

TEST(FieldText, AnEarlierShortReadNeitherSpoilsALaterFieldNorIsForgotten) {
    const std::uint8_t bytes[] = {7, 8};
    const byte_view data(bytes, 2);
    data.u8(5);
    text_buf out(64);
    EXPECT_TRUE(value_field(out, data, 1));
    EXPECT_EQ(out.view(), "v=8");
    EXPECT_TRUE(data.truncated());

    const read_check check(data);
    EXPECT_TRUE(check.ok());
    data.u8(2);
    EXPECT_FALSE(check.ok());
}

TEST(TextField, TextsEndAtTheirTerminatorOrWithTheData) {
    const std::uint8_t bytes[] = {0, 'a', 'b', 0, 'c', 0x07, 'd'};
    const struct {
        std::size_t at;
        const char* text;
        bool marks_data;
    } cases[] = {
        {0, "", false},        // an empty text
        {1, "ab", false},      // up to its terminator
        {4, "c.d...", false},  // runs to the end of the data: what is there, then the mark
        {7, "", true},         // starts beyond the data: the caller's field shows the mark
    };
    for (const auto& c : cases) {
        const byte_view data(bytes, sizeof bytes);
        text_buf out(64);
        put_text_field(out, data, c.at);
        EXPECT_EQ(out.view(), c.text) << c.at;
        EXPECT_EQ(data.truncated(), c.marks_data) << c.at;
    }
}
