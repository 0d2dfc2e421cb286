// The shared helpers: byte view, text buffer number formats, name tables and
// the formatting helpers of the decoders.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/byte_view.hpp"
#include "core/format.hpp"
#include "core/prim.hpp"
#include "core/text_buf.hpp"
#include "core/view_options.hpp"

using namespace rova;

// The truncation mark is sticky: a read inside the view leaves it alone, a read reaching even one
// byte past the end sets it, and it stays until reset_truncated, which returns the old mark while
// clearing it.
TEST(ByteView, ReadsPastTheEndGiveZeroAndMarkTruncation) {
    const std::uint8_t bytes[] = {0x12, 0x34, 0x56};
    byte_view v(bytes, 3);
    EXPECT_EQ(v.u8(2), 0x56);
    EXPECT_FALSE(v.truncated());
    EXPECT_EQ(v.le16(0), 0x3412);
    // Only the low byte 0x56 exists at offset 2. The missing high byte counts as zero, so the
    // value is still usable but the view is now marked.
    EXPECT_EQ(v.le16(2), 0x0056);
    EXPECT_TRUE(v.truncated());
    EXPECT_TRUE(v.reset_truncated());
    EXPECT_FALSE(v.truncated());
    EXPECT_EQ(byte_view().le32(0), 0u);
}

TEST(ByteView, PartCutShortMarksBothViews) {
    const std::uint8_t bytes[] = {0x12, 0x34, 0x56};
    const byte_view whole(bytes, 3);
    const byte_view inside = whole.sub(1, 2);
    EXPECT_EQ(inside.size(), 2u);
    EXPECT_FALSE(inside.truncated());
    EXPECT_FALSE(whole.truncated());

    // Two bytes remain after offset 1, so the request for five is cut to two. The mark reaches the
    // parent as well, even though it is const.
    const byte_view cut = whole.sub(1, 5);
    EXPECT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut.u8(0), 0x34);
    EXPECT_TRUE(cut.truncated());
    EXPECT_TRUE(whole.truncated());

    // A fresh view is needed here because whole already carries the mark from the cut above.
    const byte_view other(bytes, 3);
    const byte_view past = other.sub(7, 1);
    EXPECT_EQ(past.size(), 0u);
    EXPECT_EQ(past.u8(0), 0);
    EXPECT_TRUE(past.truncated());
    EXPECT_TRUE(other.truncated());
}

TEST(TextBuf, NumberFormatsEqualPrintf) {
    const long values[] = {0, 1, 9, 10, 99, 100, 999, 1000, 4095, 65535, 123456789, -1, -42, 2147483647L, -2147483647L};
    for (long v : values) {
        // The width is a minimum, never a limit: 4095 at width 2 still prints four digits.
        for (int width : {0, 1, 2, 3, 4, 8}) {
            char want[64];
            text_buf got(64);
            std::snprintf(want, sizeof want, "%*ld", width, v);
            got.dec_width(v, width);
            EXPECT_EQ(got.view(), want) << v << " width " << width;

            got.clear();
            // Where unsigned long has 64 bits, the mask keeps negative values within 32, so -1
            // becomes 4294967295.
            unsigned long u = static_cast<unsigned long>(v) & 0xffffffffUL;
            std::snprintf(want, sizeof want, "%0*lu", width, u);
            got.udec_zero(u, width);
            EXPECT_EQ(got.view(), want);

            got.clear();
            std::snprintf(want, sizeof want, "%*lx", width, u);
            got.hex(u, width, ' ');
            EXPECT_EQ(got.view(), want);

            got.clear();
            std::snprintf(want, sizeof want, "%0*lx", width, u);
            got.hex(u, width, '0');
            EXPECT_EQ(got.view(), want);
        }
    }
}

// The hand formats against printf over a sweep of values: every value up to
// 70000, then powers of two and their neighbours, then pseudo-random ones.
TEST(TextBuf, NumberFormatsEqualPrintfOverManyValues) {
    std::vector<unsigned long> values;
    for (unsigned long v = 0; v <= 70000; ++v) values.push_back(v);
    // For bit 16 this adds 65536, 65535 and 65527, and so on up to bit 31.
    for (int bit = 16; bit < 32; ++bit)
        for (unsigned long d : {0UL, 1UL, 9UL}) values.push_back((1UL << bit) - d);
    std::uint32_t x = 12345;
    // The 32-bit product wraps, and the fixed start gives the same sequence on each run, so a
    // failure can be repeated.
    for (int i = 0; i < 20000; ++i) values.push_back(x = x * 1103515245u + 12345u);
    char want[64];
    text_buf got(64);
    for (unsigned long u : values) {
        // Values from 2147483648 upwards turn negative here, which brings minus signs into the
        // sweep.
        const long v = static_cast<std::int32_t>(u);
        // The last decimal digit picks the width, so 12345 is printed at width 5 and neighbouring
        // values run through widths 0 to 9.
        const int width = static_cast<int>(u % 10);
        got.clear();
        got.dec_width(v, width);
        std::snprintf(want, sizeof want, "%*ld", width, v);
        ASSERT_EQ(got.view(), want);
        got.clear();
        got.udec_zero(u, width);
        std::snprintf(want, sizeof want, "%0*lu", width, u);
        ASSERT_EQ(got.view(), want);
        got.clear();
        got.hex(u, width, ' ');
        std::snprintf(want, sizeof want, "%*lx", width, u);
        ASSERT_EQ(got.view(), want);
        got.clear();
        got.hex(u, width, '0');
        std::snprintf(want, sizeof want, "%0*lx", width, u);
        ASSERT_EQ(got.view(), want);
    }
}

// A capacity of 8 holds seven characters of text. Once full, further output is dropped; after
// truncate(3) four places are free, so "xyzxyz" adds only "xyzx".
TEST(TextBuf, NeverWritesPastItsCapacity) {
    text_buf t(8);
    t.put("abcdefghijkl");
    EXPECT_EQ(t.view(), "abcdefg");
    EXPECT_TRUE(t.overflowed());
    t.printf("%d", 12345);
    EXPECT_EQ(t.size(), 7u);
    t.truncate(3);
    t.printf("%s", "xyzxyz");
    EXPECT_EQ(t.view(), "abcxyzx");
}

// Misses are compared by address, not by content, because callers can recognise a miss by the
// shared default pointer. The closing entry is not a match for its own code, and a null table
// counts as a miss.
TEST(PrimTable, FirstMatchWinsAndMissesGiveTheSharedDefault) {
    static constexpr prim_entry table[] = {{'A', "FIRST"}, {'A', "SHADOWED"}, {0x8e, "HIGH"}, {prim_end, nullptr}};
    EXPECT_STREQ(prim_name('A', table), "FIRST");
    EXPECT_STREQ(prim_name(0x8e, table), "HIGH");
    EXPECT_EQ(prim_name('B', table), prim_default_text);
    EXPECT_EQ(prim_name('A', nullptr), prim_default_text);
    EXPECT_EQ(prim_name(prim_end, table), prim_default_text);
    EXPECT_EQ(prim_count(table), 3);

    char buf[8];
    EXPECT_STREQ(prim_fallback(0x41, buf), "'A'");
    EXPECT_STREQ(prim_fallback(0x05, buf), "(0x05)");
    EXPECT_STREQ(prim_fallback(0xc8, buf), "(0xc8)");
    EXPECT_STREQ(prim_fallback(0x7f, buf), "(0x7f)");
}

// The direct index gives what prim_name gives, for every 16-bit code: first
// match wins, codes above 255 and the closing code included.
TEST(PrimTable, DirectIndexAgreesWithTheSearch) {
    // 0x100 and 0 share their low byte, so an index that looked at that byte alone would mix up
    // "WIDE" and "ZERO".
    static constexpr prim_entry table[] = {{'A', "FIRST"}, {0x100, "WIDE"},  {'A', "SHADOWED"},  {0, "ZERO"},
                                           {0xff, "TOP"},  {0x100, "WIDE2"}, {prim_end, nullptr}};
    static constexpr prim_entry empty[] = {{prim_end, nullptr}};
    static constexpr prim_index index(table), empty_index(empty), missing;
    // The counter is wider than 16 bits because a 16-bit one would wrap from 0xffff to 0 and never
    // end the loop.
    for (std::uint32_t code = 0; code <= 0xffff; ++code) {
        const auto c = static_cast<std::uint16_t>(code);
        ASSERT_EQ(index(c), prim_name(c, table)) << code;
        ASSERT_EQ(empty_index(c), prim_default_text);
        ASSERT_EQ(missing(c), prim_default_text);
    }
}

TEST(DumpConversions, FollowTheByteOrder) {
    EXPECT_EQ(dump_u16(order_intel, 0x1234), 0x1234);
    EXPECT_EQ(dump_u16(order_motorola, 0x1234), 0x3412);
    EXPECT_EQ(dump_u32(order_intel, 0x12345678u), 0x12345678u);
    EXPECT_EQ(dump_u32(order_motorola, 0x12345678u), 0x78563412u);
}

TEST(FormatHelpers, CopiesAndHexBytes) {
    text_buf out(64);
    // The result is one more than the characters appended, and the limit includes that one: limit
    // 5 copies "0123" and returns 5. A null text appends nothing and returns 0.
    EXPECT_EQ(copy_text(out, "abc", 16), 4);
    EXPECT_EQ(copy_text(out, "0123456789", 5), 5);
    EXPECT_EQ(copy_text(out, nullptr, 5), 0);
    EXPECT_EQ(out.view(), "abc0123");

    out.clear();
    const std::uint8_t text[] = {'a', 't', '&', 'f', 0x0d, 'x'};
    // Copying stops at the first unprintable byte, 0x0d, so the 'x' behind it is not reached: four
    // characters, result 5.
    EXPECT_EQ(copy_printable(out, byte_view(text, 6), 20), 5);
    EXPECT_EQ(out.view(), "at&f");
    out.clear();
    EXPECT_EQ(copy_printable(out, byte_view(text, 2), 20), 3);  // ends with the data
    EXPECT_EQ(out.view(), "at");

    out.clear();
    const std::uint8_t bytes[] = {0x12, 0xab};
    // The closing character takes the place of the space after the last byte; '\0' means none is
    // written.
    hex_bytes(out, byte_view(bytes, 2), 2, ')');
    EXPECT_EQ(out.view(), "12 ab)");
    out.clear();
    hex_bytes(out, byte_view(bytes, 2), 2, '\0');
    EXPECT_EQ(out.view(), "12 ab");

    // Longer runs, and more bytes asked than the view holds (they read as 0).
    std::vector<std::uint8_t> many(100);
    // The factor 37 is odd, so the 100 bytes all differ modulo 256 and a misplaced one shows.
    for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<std::uint8_t>(i * 37);
    for (std::size_t n : {31u, 32u, 33u, 64u, 100u, 103u}) {
        text_buf long_out(512);
        hex_bytes(long_out, byte_view(many.data(), many.size()), n, '.');
        std::string want;
        for (std::size_t i = 0; i < n; ++i) {
            char b[4];
            std::snprintf(b, sizeof b, "%02x", i < many.size() ? many[i] : 0);
            want += b;
            want += i + 1 < n ? ' ' : '.';
        }
        EXPECT_EQ(long_out.view(), want) << n;
    }
    out.clear();
    // With a count of zero even the closing character is left out.
    hex_bytes(out, byte_view(bytes, 2), 0, ')');
    EXPECT_EQ(out.view(), "");
}
