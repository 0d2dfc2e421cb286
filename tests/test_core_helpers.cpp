// The shared helpers: byte view, text buffer number formats, name tables and
// the formatting helpers of the decoders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/byte_view.hpp"
#include "core/format.hpp"
#include "core/prim.hpp"
#include "core/text_buf.hpp"
#include "core/view_options.hpp"
#include "core/writer.hpp"

using namespace rova;

TEST(ByteView, ReadsPastTheEndGiveZeroAndMarkTruncation) {
    const std::uint8_t bytes[] = {0x12, 0x34, 0x56};
    byte_view v(bytes, 3);
    EXPECT_EQ(v.u8(2), 0x56);
    EXPECT_FALSE(v.truncated());
    EXPECT_EQ(v.le16(0), 0x3412);
    EXPECT_EQ(v.le16(2), 0x0056);
    EXPECT_TRUE(v.truncated());
    EXPECT_TRUE(v.reset_truncated());
    EXPECT_FALSE(v.truncated());
    EXPECT_EQ(byte_view().le32(0), 0u);

    // Whole within the view, and cut at its end by one byte or more.
    const std::uint8_t five[] = {0x12, 0x34, 0x56, 0x78, 0x9a};
    const struct {
        std::size_t at;
        std::uint32_t value;
        bool cut;
    } words[] = {{0, 0x78563412, false}, {1, 0x9a785634, false}, {2, 0x009a7856, true}, {4, 0x9a, true}, {9, 0, true}};
    for (const auto& w : words) {
        const byte_view f(five, 5);
        EXPECT_EQ(f.le32(w.at), w.value) << w.at;
        EXPECT_EQ(f.truncated(), w.cut) << w.at;
    }
    const byte_view two(five, 2);
    EXPECT_EQ(two.le16(0), 0x3412);
    EXPECT_FALSE(two.truncated());
    EXPECT_EQ(two.le16(1), 0x0034);
    EXPECT_TRUE(two.truncated());
}

// A size beyond what a view holds is cut there and marks the view (nothing
// is read here).
TEST(ByteView, SizeBeyondItsRangeIsCutAndMarked) {
    const std::uint8_t byte = 7;
    const byte_view huge(&byte, std::size_t{1} << 33);
    EXPECT_EQ(huge.size(), byte_view::max_size);
    EXPECT_TRUE(huge.truncated());
    const byte_view largest(&byte, byte_view::max_size);
    EXPECT_EQ(largest.size(), byte_view::max_size);
    EXPECT_FALSE(largest.truncated());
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

// Each number writer beside the printf format it stands for (with the width
// as '*'), in the text buffer and in a cursor. The unsigned formats read the
// value as unsigned long.
struct number_format {
    const char* format;
    bool is_signed;
    void (*write)(text_buf& out, long v, int width);
    void (*write_at)(text_cursor& out, long v, int width);
};
const number_format number_formats[] = {
    {"%*ld", true, [](text_buf& out, long v, int width) { out.dec_width(v, width); },
     [](text_cursor& out, long v, int width) { out.dec_width(v, width); }},
    {"%0*lu", false, [](text_buf& out, long v, int width) { out.udec_zero(static_cast<unsigned long>(v), width); },
     [](text_cursor& out, long v, int width) { out.udec_zero(static_cast<unsigned long>(v), width); }},
    {"%*lx", false, [](text_buf& out, long v, int width) { out.hex(static_cast<unsigned long>(v), width, ' '); },
     [](text_cursor& out, long v, int width) { out.hex(static_cast<unsigned long>(v), width, ' '); }},
    {"%0*lx", false, [](text_buf& out, long v, int width) { out.hex(static_cast<unsigned long>(v), width, '0'); },
     [](text_cursor& out, long v, int width) { out.hex(static_cast<unsigned long>(v), width, '0'); }},
};

// The format comes from the table above, whose rows the writers' types match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string printed(const number_format& f, long v, int width) {
    char want[64];
    if (f.is_signed) std::snprintf(want, sizeof want, f.format, width, v);
    else std::snprintf(want, sizeof want, f.format, width, static_cast<unsigned long>(v));
    return want;
}
#pragma GCC diagnostic pop

std::string written(const number_format& f, long v, int width) {
    text_buf got(64);
    f.write(got, v, width);
    return std::string(got.view());
}

// Through a cursor, in the room its numbers need after a text and no more
// (the sanitizers see a write beyond it).
std::string written_at(const number_format& f, long v, int width) {
    text_buf got(2 + number_room(width) + 1);
    got.put("ab");
    text_cursor at(got, got.room_for(number_room(width)));
    f.write_at(at, v, width);
    got.commit(at.size() - got.size());
    return std::string(got.view().substr(2));
}

// At each width the programs use (0: no padding): 0, the largest value the
// width holds, the smallest that needs one digit more, their negatives,
// and the extremes of the type.
TEST(TextBuf, NumberFormatsEqualPrintfAtTheEdgesOfTheirWidth) {
    for (const number_format& f : number_formats) {
        const bool hex = f.format[std::strlen(f.format) - 1] == 'x';
        for (int width : {0, 1, 2, 3, 4, 8, 30}) {
            unsigned long full = 0;  // the largest value of width digits
            for (int i = 0; i < std::min(width, 15); ++i) full = full * (hex ? 16 : 10) + (hex ? 15 : 9);
            const long values[] = {0,
                                   1,
                                   static_cast<long>(full),
                                   static_cast<long>(full + 1),
                                   -static_cast<long>(full / (hex ? 16 : 10)),
                                   -static_cast<long>(full + 1) / (hex ? 16 : 10),
                                   -1,
                                   std::numeric_limits<long>::max(),
                                   std::numeric_limits<long>::min()};
            for (long v : values) {
                EXPECT_EQ(written(f, v, width), printed(f, v, width)) << f.format << " " << width << " " << v;
                EXPECT_EQ(written_at(f, v, width), printed(f, v, width)) << f.format << " " << width << " " << v;
            }
        }
    }
}

// Over a sweep of values: every value up to 70000, then powers of two and
// their neighbours, then pseudo-random ones, each at a width from 0 to 9.
TEST(TextBuf, NumberFormatsEqualPrintfOverManyValues) {
    std::vector<unsigned long> values;
    for (unsigned long v = 0; v <= 70000; ++v) values.push_back(v);
    for (int bit = 16; bit < 64; ++bit)
        for (unsigned long d : {0UL, 1UL, 9UL}) values.push_back((1UL << bit) - d);
    std::uint32_t x = 12345;
    for (int i = 0; i < 20000; ++i) values.push_back(x = x * 1103515245u + 12345u);
    for (const number_format& f : number_formats) {
        for (unsigned long u : values) {
            const long v = f.is_signed ? static_cast<std::int32_t>(u) : static_cast<long>(u);
            const int width = static_cast<int>(u % 10);
            ASSERT_EQ(written(f, v, width), printed(f, v, width)) << f.format << " " << width << " " << v;
            ASSERT_EQ(written_at(f, v, width), printed(f, v, width)) << f.format << " " << width << " " << v;
        }
    }
}

// A number without room for all of it: what fits, as snprintf cuts it, and
// the buffer marked as overflowed.
TEST(TextBuf, NumberWithoutRoomGetsWhatFits) {
    for (const number_format& f : number_formats) {
        for (int width : {0, 6, 12}) {
            for (long v : {-4660L, 4660L, 123456789L}) {
                text_buf got(8);
                got.put("abc");
                f.write(got, v, width);
                char want[8];
                std::snprintf(want, sizeof want, "abc%s", printed(f, v, width).c_str());
                EXPECT_EQ(got.view(), want) << f.format << " " << width << " " << v;
                EXPECT_EQ(got.overflowed(), printed(f, v, width).size() > 4);
            }
        }
        text_buf full(4);
        full.put("abc");
        f.write(full, 7, 2);
        EXPECT_EQ(full.view(), "abc");
    }
}

// The byte writer beside "%02x" (in the text buffer, then in a cursor), for
// every byte and without room for both digits.
TEST(TextBuf, ByteInHexEqualsPrintf) {
    for (unsigned v = 0; v < 256; ++v) {
        text_buf got(8);
        got.hex_byte(static_cast<std::uint8_t>(v));
        text_cursor at(got, got.room_for(2));
        at.hex_byte(static_cast<std::uint8_t>(v));
        got.commit(at.size() - got.size());
        char want[8];
        std::snprintf(want, sizeof want, "%02x%02x", v, v);
        ASSERT_EQ(got.view(), want) << v;
    }
    text_buf short_of_room(5);
    short_of_room.put("abc");
    short_of_room.hex_byte(0xab);
    EXPECT_EQ(short_of_room.view(), "abca");
    EXPECT_TRUE(short_of_room.overflowed());
}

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
    // Overwriting stays within the text.
    t.overwrite(1, "BC");
    t.overwrite(5, "ZXW");
    t.overwrite(7, "Q");
    EXPECT_EQ(t.view(), "aBCxyZX");
    EXPECT_STREQ(t.c_str(), "aBCxyZX");
}

// The room that a writer hands out directly: what the buffer held goes out
// first when the room does not follow it, the characters committed follow
// it in order, and a room larger than the buffer is refused.
TEST(Writer, RoomForGoesAfterWhatWasPutAndFlushesWhenFull) {
    std::string sink;
    writer w(&sink);
    const std::string first(1000, 'a');
    w.put(first);
    char* p = w.room_for(100);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(sink, first);  // the buffer (of a string writer: 1024) had no room left
    std::memcpy(p, "bcdef", 5);
    w.commit(3);
    p = w.room_for(4);
    ASSERT_NE(p, nullptr);
    std::memcpy(p, "gh", 2);
    w.commit(2);
    EXPECT_EQ(w.room_for(std::size_t{1} << 20), nullptr);
    w.put('i');
    w.flush();
    EXPECT_EQ(sink, first + "bcdghi");
}

TEST(PrimTable, FirstMatchWinsAndMissesGiveTheSharedDefault) {
    static constexpr prim_entry table[] = {{'A', "FIRST"}, {'A', "SHADOWED"}, {0x8e, "HIGH"}, {prim_end, nullptr}};
    EXPECT_STREQ(prim_name('A', table), "FIRST");
    EXPECT_STREQ(prim_name(0x8e, table), "HIGH");
    EXPECT_EQ(prim_name('B', table), prim_default_text);
    EXPECT_EQ(prim_name('A', nullptr), prim_default_text);
    EXPECT_EQ(prim_name(prim_end, table), prim_default_text);
    EXPECT_EQ(prim_count(table), 3);
    // The text with its length, also for a row made while the program runs
    // (a configuration's table).
    EXPECT_EQ(prim_text(0x8e, table), "HIGH");
    EXPECT_EQ(prim_text('B', table).data(), prim_default_text);
    EXPECT_EQ(prim_text('B', table), "?");
    const std::string read = "READ_FROM_A_FILE";
    const prim_entry made[] = {{'r', read.c_str()}, {prim_end, nullptr}};
    EXPECT_EQ(prim_text('r', made), read);

    // The fallback with its length, and terminated.
    char buf[8];
    EXPECT_EQ(prim_fallback_name(0x41, buf), "'A'");
    EXPECT_EQ(prim_fallback_name(0x05, buf), "(0x05)");
    EXPECT_EQ(prim_fallback_name(0xc8, buf), "(0xc8)");
    EXPECT_EQ(prim_fallback_name(0x7f, buf), "(0x7f)");
    EXPECT_STREQ(prim_fallback(0x7e, buf), "'~'");
}

// The direct index gives what prim_name gives, for every 16-bit code: first
// match wins, codes above 255 and the closing code included.
TEST(PrimTable, DirectIndexAgreesWithTheSearch) {
    static constexpr prim_entry table[] = {{'A', "FIRST"}, {0x100, "WIDE"},  {'A', "SHADOWED"},  {0, "ZERO"},
                                           {0xff, "TOP"},  {0x100, "WIDE2"}, {prim_end, nullptr}};
    static constexpr prim_entry empty[] = {{prim_end, nullptr}};
    static constexpr prim_index index(table), empty_index(empty), missing;
    for (std::uint32_t code = 0; code <= 0xffff; ++code) {
        const auto c = static_cast<std::uint16_t>(code);
        ASSERT_EQ(index(c).data(), prim_name(c, table)) << code;
        ASSERT_EQ(index(c), prim_text(c, table)) << code;
        ASSERT_EQ(empty_index(c).data(), prim_default_text);
        ASSERT_EQ(missing(c).data(), prim_default_text);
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
