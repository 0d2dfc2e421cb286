// The exporters' file formats: JSON string escaping (for JSON Lines and
// for the report page) and the pcapng blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/writer.hpp"
#include "export/html/html_export.hpp"
#include "export/json.hpp"
#include "export/pcapng/pcapng.hpp"

using namespace rova;

namespace {

// These tests feed fixed input to the JSON escaper, the JSON line builder and the pcapng writer
// and compare the bytes that come out. For pcapng a whole file is written into a string and then
// read back: block_types checks the chain of blocks, le32 reads single fields, and q931_tags
// builds the packet's tag bytes a second time so that the test knows where the message starts.
struct escape_case {
    const char* name;
    std::string in;
    std::string out;
};

class JsonEscape : public ::testing::TestWithParam<escape_case> {};

TEST_P(JsonEscape, GivesValidJsonText) {
    std::string out;
    json::escape(out, GetParam().in);
    EXPECT_EQ(out, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonEscape,
    ::testing::Values(escape_case{"Plain", "DL_DA_IN", "DL_DA_IN"},
                      escape_case{"QuoteBackslash", "a\"b\\c", "a\\\"b\\\\c"},
                      escape_case{"LineEndsAndTab", "x\n\ty\r", "x\\n\\ty\\r"},
                      escape_case{"ControlAndDelete", std::string("\0\x01\x1f\x7f", 4), "\\u0000\\u0001\\u001f\\u007f"},
                      escape_case{"ValidUtf8Kept", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80",
                                  "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
                      escape_case{"LoneBytes", "\xfa\x80", "\\u00fa\\u0080"},
                      escape_case{"CutSequence", "\xe2\x82", "\\u00e2\\u0082"},
                      escape_case{"Overlong", "\xc0\xaf\xe0\x80\xaf", "\\u00c0\\u00af\\u00e0\\u0080\\u00af"},
                      escape_case{"Surrogate", "\xed\xa0\x80", "\\u00ed\\u00a0\\u0080"},
                      escape_case{"BeyondUnicode", "\xf4\x90\x80\x80", "\\u00f4\\u0090\\u0080\\u0080"}),
    [](const ::testing::TestParamInfo<escape_case>& p) { return std::string(p.param.name); });

// The strings are scanned many characters at a time: each character to
// escape, and each UTF-8 sequence, is set at every place of a text around
// the lengths read at once, and the text must come out as its pieces do
// when each is escaped alone (a piece too short for those reads), for a
// page's data and for JSON Lines.
TEST(PageString, WritesWhatTheEscapeWritesOfEachPiece) {
    const std::string specials[] = {"\"",   "\\",       "<",           ">",
                                    "&",    "\n",       "\t",          std::string(1, '\0'),
                                    "\x1f", "\x7f",     "\xc3\xa9",    "\xf0\x9f\x98\x80",
                                    "\xfa", "\xe2\x82", "\xed\xa0\x80"};
    for (const bool for_page : {true, false}) {
        for (std::size_t size = 0; size <= 40; ++size) {
            for (std::size_t at = 0; at <= size; ++at) {
                for (const std::string& special : specials) {
                    // A text of printable characters (some of which are
                    // escaped too), the special one at at and, in a longer
                    // text, again at the middle: in the same block or the next.
                    std::vector<std::string> pieces;
                    for (std::size_t i = 0; i < size; ++i) {
                        if (i == at || (size > 20 && i == size / 2)) pieces.push_back(special);
                        pieces.push_back(std::string(1, static_cast<char>('!' + (i * 7) % 90)));
                    }
                    if (at == size) pieces.push_back(special);
                    std::string in;
                    json::text want, got;
                    for (const std::string& p : pieces) {
                        in += p;
                        json::escape(want, p, for_page);
                    }
                    json::escape(got, in, for_page);
                    ASSERT_EQ(got.view(), want.view()) << "size " << size << ", at " << at << ", page " << for_page;
                }
            }
        }
    }
    json::text page;
    write_page_string(page, "a<\"");
    EXPECT_EQ(page.view(), "\"a\\u003c\\\"\"");
}

TEST(JsonLine, FieldsInOrderWithSeparators) {
    json::object_line l;
    l.begin();
    l.str("type", "element");
    l.num("n", -5);
    l.boolean("cut", true);
    l.null("time_s");
    const std::uint8_t b[] = {0x0a, 0xff};
    l.hex("data", byte_view(b, 2));
    // The last argument is the number of decimals, so 1.5 comes out as 1.500.
    l.real("t", 1.5, 3);
    l.end();
    EXPECT_EQ(l.line(), "{\"type\":\"element\",\"n\":-5,\"cut\":true,\"time_s\":null,\"data\":\"0aff\",\"t\":1.500}\n");
    // The same object is used again: begin must drop the earlier line and its comma state, or the
    // empty object would not be exactly {}.
    l.begin();
    l.end();
    EXPECT_EQ(l.line(), "{}\n");
}

TEST(JsonLine, NestedObjectsAndListsCloseOverTheLastSeparator) {
    json::object_line l;
    l.begin();
    l.open("unit");
    l.open_list("elements");
    l.close_list();
    l.open("empty");
    l.close();
    l.open_list("items");
    l.open_item();
    l.num("id", 1);
    l.close();
    l.open_item();
    l.close();
    l.close_list();
    l.close();
    l.open_list("n");
    l.num_item(3);
    l.num_item(-4);
    l.close_list();
    l.open_list("s");
    l.str_item("a\"b");
    l.close_list();
    l.str("last", "x\ny");
    l.end();
    EXPECT_EQ(l.line(),
              "{\"unit\":{\"elements\":[],\"empty\":{},\"items\":[{\"id\":1},{}]},\"n\":[3,-4],"
              "\"s\":[\"a\\\"b\"],\"last\":\"x\\ny\"}\n");
}

TEST(JsonLine, NumbersAsDecimalsOfEveryLength) {
    for (const std::int64_t v :
         {std::int64_t{0}, std::int64_t{9}, std::int64_t{10}, std::int64_t{99}, std::int64_t{100}, std::int64_t{-1},
          std::int64_t{-9}, std::int64_t{-10}, std::int64_t{33563936}, std::numeric_limits<std::int64_t>::max(),
          std::numeric_limits<std::int64_t>::min()}) {
        json::object_line l;
        l.begin();
        l.num("n", v);
        l.open_list("i");
        l.num_item(v);
        l.close_list();
        l.end();
        EXPECT_EQ(l.line(), "{\"n\":" + std::to_string(v) + ",\"i\":[" + std::to_string(v) + "]}\n");
    }
}

// Seconds from milliseconds are written as printf's "%.3f" of ms / 1000
// writes them, up to the greatest time an element can hold.
TEST(JsonLine, SecondsAsTheRealWithThreeDecimals) {
    for (const std::uint64_t ms :
         {0ULL, 1ULL, 9ULL, 10ULL, 999ULL, 1000ULL, 1001ULL, 60010ULL, 123456789ULL, 4294967295ULL * 65535ULL}) {
        json::object_line a, b;
        a.begin();
        a.seconds("s", ms);
        a.end();
        b.begin();
        b.real("s", static_cast<double>(ms) / 1000.0, 3);
        b.end();
        EXPECT_EQ(a.line(), b.line()) << ms;
    }
}

// A field that ends at every place about the end of the buffer's first
// room writes within the room it asked for (the sanitizer build sees a
// write past it) and as it should be.
TEST(JsonLine, FieldsAtTheEndOfTheRoom) {
    for (std::size_t n = 4030; n < 4100; ++n) {
        const std::string filler(n, 'p');
        const std::string head = "{\"f\":\"" + filler + "\",";
        const auto line = [&](auto field) {
            json::object_line l;
            l.begin();
            l.str("f", filler);
            field(l);
            l.end();
            return std::string(l.line());
        };
        EXPECT_EQ(line([](json::object_line& l) { l.str("k", "plain"); }), head + "\"k\":\"plain\"}\n");
        EXPECT_EQ(line([](json::object_line& l) { l.str("k", "a\tb"); }), head + "\"k\":\"a\\tb\"}\n");
        EXPECT_EQ(line([](json::object_line& l) { l.num("k", std::numeric_limits<std::int64_t>::min()); }),
                  head + "\"k\":-9223372036854775808}\n");
        EXPECT_EQ(line([](json::object_line& l) { l.boolean("k", false); }), head + "\"k\":false}\n");
        EXPECT_EQ(line([](json::object_line& l) { l.null("k"); }), head + "\"k\":null}\n");
        const std::uint8_t b[] = {0xab};
        EXPECT_EQ(line([&b](json::object_line& l) { l.hex("k", byte_view(b, 1)); }), head + "\"k\":\"ab\"}\n");
        EXPECT_EQ(line([](json::object_line& l) {
                      l.open_list("k");
                      l.num_item(7);
                      l.str_item("s");
                      l.close_list();
                  }),
                  head + "\"k\":[7,\"s\"]}\n");
    }
}

// Reads from the highest byte down, so 28 00 00 00 gives 0x28. The cast keeps bytes from 0x80 up
// from being sign-extended into the upper bits. All four bytes from `at` on must lie inside s.
std::uint32_t le32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
    return v;
}

// Walks the blocks of a file: every block's two length fields agree, are a
// multiple of four and end exactly at the file's end.
std::vector<std::uint32_t> block_types(const std::string& file) {
    std::vector<std::uint32_t> types;
    std::size_t at = 0;
    while (at < file.size()) {
        EXPECT_LE(at + 12, file.size());
        const std::uint32_t len = le32(file, at + 4);
        EXPECT_EQ(len % 4, 0u);
        EXPECT_LE(at + len, file.size());
        // The checks above only record a failure and go on, so the loop has to stop here itself: a
        // length of 0 would never advance, and one past the end would put the trailing length
        // outside the string.
        if (len < 12 || at + len > file.size()) break;
        EXPECT_EQ(le32(file, at + len - 4), len);
        types.push_back(le32(file, at));
        at += len;
    }
    return types;
}

std::string q931_tags() {
    pcapng::pdu_tags tags;
    tags.dissector("q931");
    return std::string(tags.end());
}

TEST(Pcapng, BlocksAndPacketLengths) {
    std::string file;
    {
        writer out(&file);
        pcapng::file_writer f(out);
        f.section_header("test");
        f.interface(pcapng::linktype_exported_pdu, "q931", 3);
        const pcapng::file_writer::ipv4_name names[] = {{0xc6120044, "DL"}, {0xc612004e, "NS"}};
        f.names(names, 2);
        const std::uint8_t msg[] = {0x08, 0x01, 0x81, 0x05, 0x04};
        f.packet(0, 0x100000002ull, q931_tags(), byte_view(msg, 5), 9, {"DL->NS", "", "nai=0"},
                 pcapng::direction::inbound);
    }
    EXPECT_EQ(block_types(file), (std::vector<std::uint32_t>{0x0A0D0D0A, 1, 4, 6}));
    // Each name record: type 1, length, the address, the name and its NUL,
    // padded to four bytes; the records end with type 0, length 0.
    const std::size_t nrb = le32(file, 4) + le32(file, le32(file, 4) + 4);  // after the section header and interface
    EXPECT_EQ(le32(file, nrb), 4u);
    EXPECT_EQ(file.substr(nrb + 8, 32), std::string("\1\0\x07\0\xc6\x12\0\x44"
                                                    "DL\0\0"
                                                    "\1\0\x07\0\xc6\x12\0\x4e"
                                                    "NS\0\0"
                                                    "\0\0\0\0"
                                                    "\x28\0\0\0",
                                                    32));
    const std::size_t epb = file.size() - le32(file, file.size() - 4);
    EXPECT_EQ(le32(file, epb + 12), 1u);  // time stamp high
    EXPECT_EQ(le32(file, epb + 16), 2u);  // low
    const std::string head = q931_tags();
    EXPECT_EQ(le32(file, epb + 20), head.size() + 5);  // captured
    EXPECT_EQ(le32(file, epb + 24), head.size() + 9);  // original: the message's size
    EXPECT_EQ(file.substr(epb + 28, head.size()), head);
    // The comments, each an option of its own (the empty one left out), then
    // the flags: inbound.
    const std::size_t options = epb + 28 + ((head.size() + 5 + 3) & ~std::size_t{3});
    EXPECT_EQ(file.substr(options, 36), std::string("\1\0\6\0DL->NS\0\0"
                                                    "\1\0\5\0nai=0\0\0\0"
                                                    "\2\0\4\0\1\0\0\0"
                                                    "\0\0\0\0",
                                                    36));
}

TEST(Pcapng, ExportedPduTagsArePaddedBigEndian) {
    // Tag 12, length 4 for a three-letter name padded with a zero byte, then
    // the end tag.
    pcapng::pdu_tags tags;
    tags.dissector("v52");
    EXPECT_EQ(tags.end(), std::string_view("\0\x0c\0\x04v52\0\0\0\0\0", 12));
    tags.clear();
    tags.dissector_table("wtap_encap", 88);
    tags.protocol_column("AUDIT");
    tags.ipv4_addresses(0xc6120044, 0xc612004e);
    tags.p2p_direction(true);
    // Lengths leave out the four bytes of tag and length but include the padding: wtap_encap has
    // 10 letters and is stored as 12, AUDIT has 5 and is stored as 8. The whole is 16 + 8 + 12 + 8
    // + 8 + 8 + 4 = 64 bytes.
    EXPECT_EQ(tags.end(), std::string_view("\0\x0e\0\x0cwtap_encap\0\0"
                                           "\0\x20\0\x04\0\0\0\x58"
                                           "\0\x21\0\x08"
                                           "AUDIT\0\0\0"
                                           "\0\x14\0\x04\xc6\x12\0\x44"
                                           "\0\x15\0\x04\xc6\x12\0\x4e"
                                           "\0\x23\0\x04\0\0\0\x01"
                                           "\0\0\0\0",
                                           64));
}

}  // namespace
