// The frame decoder and the physical-layer, channel, interrupt and AT-command
// decoders of the general build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_buf.hpp"
#include "decoders/frames.hpp"
#include "support/display_harness.hpp"

using namespace test_support;

namespace {

// The result is copied into a string because the view refers to the local buffer, which is gone
// after the return.
std::string frame_text(const std::vector<std::uint8_t>& bytes) {
    rova::text_buf out(1024);
    rova::decode_frame(rova::byte_view(bytes.data(), bytes.size()), out);
    return std::string(out.view());
}

// The text is both the expected result and the label printed when a case fails.
struct frame_case {
    std::vector<std::uint8_t> bytes;
    const char* text;
};

}  // namespace

// A clear low bit in the first byte means a two-byte address: 02 81 gives tei 0x81 >> 1 = 64.
// Control 01 0b is then RR with 0x0b >> 1 = 5 and its low bit as p1. With a one-byte address all
// of this sits in a single control byte: 0x34 gives 1 from the top three bits, p1 from bit 0x10
// and 2 from the bits below. After ff 03 the rest is tried as PPP, and otherwise decoded again as
// a frame.
TEST(DecodeFrame, LapdLapbAndPppForms) {
    // clang-format off
    const frame_case cases[] = {
        // Two-byte address: supervisory, information, unnumbered.
        {{0x02, 0x81, 0x01, 0x0b}, "RR[5] p1 tei=64."},
        {{0x00, 0x81, 0x0a, 0x07}, "I[5,3]p1 tei=64 "},
        {{0x00, 0x81, 0x7f}, "SABME p1 tei=64."},
        {{0x00, 0x81, 0xff}, "? p1 tei=64."},
        // TEI management (SAPI 63); Ri has byte 4 as its low byte and a sign.
        {{0xfc, 0xff, 0x03, 0x0f, 0x05, 0x00, 0x01, 0xff}, "UI p0 IdRq:127 (Ri=5)."},
        {{0xfc, 0xff, 0x03, 0x0f, 0xff, 0xff, 0x02, 0x81}, "UI p0 IdAss:64 (Ri=-1)."},
        {{0xfc, 0xff, 0x13, 0x0f, 0x34, 0x12, 0x09, 0x01}, "UI p1 Id?:0 (Ri=4660)."},
        // One-byte address (modulo 8).
        {{0x01, 0x73}, "UA p1."},  // not 0xfd or 0xff: no PPP attempt
        {{0x03, 0x21}, "RR[1] p/f0."},
        {{0x01, 0x34}, "I[1,2]p1 "},
        // PPP, with and without ff 03, and its re-entry into HDLC.
        {{0xff, 0x03, 0xc0, 0x21}, "UI p0.PPP:pid=LCP."},
        {{0xfd, 0x03, 0x80, 0x21, 0x01}, "UI p0.PPP:pid=IPCP."},
        {{0xc0, 0x21}, "PPP:pid=LCP."},
        {{0x21, 0x45}, "PPP:pid=IP."},
        {{0xff, 0x03, 0x02, 0x81, 0x01, 0x0b}, "UI p0.RR[5] p1 tei=64."},
        {{0xff, 0x03, 0xff, 0x13, 0xc2, 0x23}, "UI p0.UI p1.PPP:pid=CHAP."},
        // SAPI 12 and no PPP protocol: HDLC with a two-byte address.
        {{0x30, 0x41, 0x03}, "UI p0 tei=32."},
    };
    // clang-format on
    for (const frame_case& c : cases) EXPECT_EQ(frame_text(c.bytes), c.text) << c.text;
}

// The mark replaces just the piece that could not be finished. In ff 03 c0 the control part is
// complete, so "UI p0." stays and "..." follows. The protocol field is lost because c0 is even and
// needs another byte. Five ff bytes make two complete rounds and leave one byte over.
TEST(DecodeFrame, FrameEndingBeforeItsFieldsShowsTheShortMark) {
    // clang-format off
    const frame_case cases[] = {
        {{}, "..."},
        {{0x00}, "..."},
        {{0x00, 0x81}, "..."},
        {{0x02, 0x81, 0x01}, "..."},        // RR without N(R)
        {{0x00, 0x81, 0x0a}, "..."},        // I-frame without N(R)
        {{0xfc, 0xff, 0x03, 0x0f, 0x05, 0x00, 0x01}, "..."},  // TEI management without Ai
        {{0xff}, "..."},
        {{0xff, 0x03}, "UI p0...."},        // nothing after the control byte
        {{0xff, 0x03, 0xc0}, "UI p0...."},  // PPP field without its closing odd byte
        {{0xff, 0xff, 0xff, 0xff, 0xff}, "? p1.? p1...."},
    };
    // clang-format on
    for (const frame_case& c : cases) EXPECT_EQ(frame_text(c.bytes), c.text) << c.text;
}

TEST(DecodeFrame, LongRunOfFfBytesEndsWithTheFrame) {
    // Each round takes two bytes, an address and a control byte, and then starts again on the
    // rest. These 65536 bytes therefore give 32768 rounds, enough to show trouble with deep
    // nesting or with the end of the data.
    const std::vector<std::uint8_t> run(1 << 16, 0xff);
    // The expected text has 32768 times five characters plus the mark, 163843 in all, so this
    // capacity keeps the buffer's own limit out of the result.
    rova::text_buf out(1 << 20);
    rova::decode_frame(rova::byte_view(run.data(), run.size()), out);
    std::string expected;
    // Half the size is the number of rounds. The last round uses up the data, so the next one
    // finds nothing and adds the mark.
    for (std::size_t i = 0; i < run.size() / 2; ++i) expected += "? p1.";
    EXPECT_EQ(std::string(out.view()), expected + "...");
}

// The entities and the code together select the form: a frame, a channel number, a channel with
// its service, or dial text. PH_CLEAR_RQ reads four bytes with the low byte first, so 78 56 34 12
// gives 12345678.
TEST(PhDecoder, FramesClearChannelsAndV25Text) {
    display_harness d = general_display();
    // The dial text starts at byte 7 and ends at the carriage return. The 'x' behind it is missing
    // from the text but still appears in the hex tail.
    std::vector<std::uint8_t> v25 = {0, 0, 0, 0, 0, 0, 0, 'A', 'T', 'D', '1', '2', '3', '\r', 'x'};
    // Twenty-six letters follow the seven leading bytes, but the text stops after 19 of them, at
    // 'S', although there is no carriage return. The hex tail shows all 33 bytes.
    std::vector<std::uint8_t> long_v25(7, 0);
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ")) long_v25.push_back(static_cast<std::uint8_t>(c));
    d.expect({
        {{'l', 'D', 'C', {0x00, 0x01, 0x7f}}, head("DL", "PHD", "PH_DA_RQ", 3) + "SABME p1 tei=0. 00 01 7f"},
        {{'D', 'l', 'c', {0x02, 0x81, 0x01, 0x0b}}, head("PHD", "DL", "PH_DA_IN", 4) + "RR[5] p1 tei=64. 02 81 01 0b"},
        {{'p', 'b', 'c', {0xff, 0x03, 0xc0, 0x21}},
         head("PH", "DLB", "PH_DA_IN", 4) + "UI p0.PPP:pid=LCP. ff 03 c0 21"},
        {{'c', 'b', 'C', {0x01, 0x73}}, head("PHB", "DLB", "PH_B_DA_RQ", 2) + "UA p1. 01 73"},
        {{'l', 'p', 'E', {0x78, 0x56, 0x34, 0x12}}, head("DL", "PH", "PH_CLEAR_RQ", 4) + "(12345678) 78 56 34 12"},
        {{'l', 'p', 'S', {'C', 0x02}}, head("DL", "PH", "'S'", 2) + "B2,Data 43 02"},
        {{'p', 'l', '>', v25},
         head("PH", "DL", "PH_V25_RQ", 15) + "ATD123 00 00 00 00 00 00 00 41 54 44 31 32 33 0d 78"},
        {{'p', 'l', '<', long_v25},
         head("PH", "DL", "PH_V25_IN", 33) + "ABCDEFGHIJKLMNOPQRS 00 00 00 00 00 00 00 41 42 43 44 45 46 47 48 49 4a "
                                             "4b 4c 4d 4e 4f 50 51 52 53 54 55 56 57 58 59 5a"},
        {{'p', 'l', 'a', {0x01}}, head("PH", "DL", "PH_ACT_IN", 1) + " 01"},
        // Short data.
        {{'l', 'p', 'E', {0x78, 0x56, 0x34}}, head("DL", "PH", "PH_CLEAR_RQ", 3) + "... 78 56 34"},
        {{'p', 'l', '>', {0, 0, 0}}, head("PH", "DL", "PH_V25_RQ", 3) + "... 00 00 00"},
        {{'l', 'p', 'S', {'C'}}, head("DL", "PH", "'S'", 1) + "... 43"},
    });
}

// If the fourth byte were read, the text would be "RR[5] p1 tei=64.", as in the test above. The
// mark proves that the captured size, not the declared one, limits the frame.
TEST(PhDecoder, FrameIsReadOnlyWithinTheCapturedBytes) {
    display_harness d = general_display();
    // Declared 4 bytes, 3 captured: the fourth byte the element holds is stale.
    EXPECT_EQ(d.show({'D', 'l', 'c', {0x02, 0x81, 0x01, 0x0b}, 0, 4, 3}),
              head("PHD", "DL", "PH_DA_IN", 4) + "... 02 81 01...");
}

// Bytes that cannot be printed appear as dots, so the carriage return and line feed after OK give
// "..". That is text and not the short-data mark.
TEST(PhDecoder, MessagesWithDteAreAtCommands) {
    display_harness d = general_display();
    // clang-format off
    d.expect({
        {{'p', 'i', 'z', {'O', 'K', '\r', '\n'}}, head("PH", "DTE", "DTE_AT_IN", 4) + "OK.. 4f 4b 0d 0a"},
        {{'i', 'p', 'Z', {'a', 't', '&', 'f'}}, head("DTE", "PH", "DTE_AT_RQ", 4) + "at&f 61 74 26 66"},
        // With PHB the physical layer's own naming and decoding stay.
        {{'c', 'i', 'C', {0x01, 0x73}}, head("PHB", "DTE", "PH_B_DA_RQ", 2) + "UA p1. 01 73"},
    });
    // clang-format on
}

// Channel, service and speed come from bytes 0 to 2 and the line format from bytes 10 to 13, so 14
// bytes are needed and 13 give the mark. An unknown value puts a question mark in its own place
// and leaves the other places standing. MPH_B_SWITCH_RQ holds the service first and the channel
// second.
TEST(MphDecoder, ChannelInitialisationAndSwitch) {
    display_harness d = general_display();
    d.expect({
        {{'P', 'p', 'H', {0x01, 'C', 0x08, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x03, 0x03, 0x01}},
         head("MPH", "PH", "MPH_INIT_RQ", 14) + "B1,Data,9600,ASYN/1/8/N, 01 43 08 00 00 00 00 00 00 00 01 03 03 01"},
        {{'P', 'p', 'H', {0x02, 'Z', 0x00, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0x00}},
         head("MPH", "PH", "MPH_INIT_RQ", 14) + "B2,Loop OFF,64K,SYN/X/X/O, 02 5a 00 00 00 00 00 00 00 00 00 00 00 00"},
        {{'P', 'p', 'H', {0x02, 'X', 0x33, 0, 0, 0, 0, 0, 0, 0, 0x07, 0x07, 0x07, 0x07}},
         head("MPH", "PH", "MPH_INIT_RQ", 14) + "B2,?,?,?/?/?/?, 02 58 33 00 00 00 00 00 00 00 07 07 07 07"},
        {{'P', 'p', 'S', {'B', 0x01}}, head("MPH", "PH", "MPH_B_SWITCH_RQ", 2) + "B1,Voice 42 01"},
        {{'P', 'p', 'H', {0x01, 'C', 0x08, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x03, 0x03}},
         head("MPH", "PH", "MPH_INIT_RQ", 13) + "... 01 43 08 00 00 00 00 00 00 00 01 03 03"},
    });
}

// The receiver decides what a code means, so the names for GST, MPH, PHB, POT and DTE each come
// from a different set. The status text takes its code from bytes 2 and 3 and its state from bytes
// 4 and 5. Bytes 0 and 1 appear in the hex tail but not in the text.
TEST(ItDecoder, InterruptPrimitivesAreRenamedByReceiver) {
    display_harness d = general_display();
    d.expect({
        {{'q', 'G', 'M', {}}, head("IT", "GST", "IT_MDM_INFO_IN", 0)},
        {{'r', 'G', 'K', {}}, head("DIT", "GST", "IT_EOF_DWNLOAD", 0)},
        {{'q', 'P', 'q', {0x01}}, head("IT", "MPH", "MPH_IT_STAT_IN", 1) + " 01"},
        {{'q', 'c', 'b', {}}, head("IT", "PHB", "PH_B_IT_XMIT_IN", 0)},
        {{'q', '.', 'D', {}}, head("IT", "POT", "POTS_DIALING", 0)},
        {{'q', 'i', 'z', {'R', 'I', 'N', 'G'}}, head("IT", "DTE", "DTE_AT_IN", 4) + "RING 52 49 4e 47"},
        // Other receivers: status and event texts.
        {{'q', 'p', 'f', {0x00, 0x00, 0x03, 0x00, 0x02, 0x00}},
         head("IT", "PH", "PH_IT_STATUS_IN", 6) + "code 3  state F2 00 00 03 00 02 00"},
        {{'q', 'p', 'g', {0x05, 0x00}}, head("IT", "PH", "PH_IT_EVENT_IN", 2) + "? 05 00"},
        {{'q', 'p', 'f', {0x00, 0x00, 0x03, 0x00, 0x02}},
         head("IT", "PH", "PH_IT_STATUS_IN", 5) + "... 00 00 03 00 02"},
        {{'q', 'p', 'g', {0x05}}, head("IT", "PH", "PH_IT_EVENT_IN", 1) + "... 05"},
    });
}

// With the high byte first, 01 02 is 258 and 00 02 is state F2. Read the other way round, the code
// would be 513.
TEST(ItDecoder, StatusFollowsTheByteOrder) {
    display_harness d = general_display();
    d.opt.byte_order = rova::order_motorola;
    EXPECT_EQ(d.show({'q', 'p', 'f', {0x00, 0x00, 0x01, 0x02, 0x00, 0x02}}),
              head("IT", "PH", "PH_IT_STATUS_IN", 6) + "code 258  state F2 00 00 01 02 00 02");
}

// Data from the DTE is shown as text when it starts like a command: "at", "AT" or "A/". Text sent
// to the DTE needs no such start. The top bit is dropped first, so c1 d4 da reads as "ATZ" and 8d
// becomes a carriage return, shown as a dot. A lone 'A' gives no text and no mark.
TEST(DteDecoder, AtCommandText) {
    display_harness d = general_display();
    // clang-format off
    d.expect({
        {{'i', 'A', 'Z', {'a', 't', '&', 'f'}}, head("DTE", "APP", "DTE_AT_RQ", 4) + "at&f 61 74 26 66"},
        {{'i', 'A', 'Z', {0xc1, 0xd4, 0xda}}, head("DTE", "APP", "DTE_AT_RQ", 3) + "ATZ c1 d4 da"},
        {{'i', 'A', 'A', {'A', '/'}}, head("DTE", "APP", "DTE_DA_RQ", 2) + "A/ 41 2f"},
        {{'i', 'A', 'Z', {'X', 'Y'}}, head("DTE", "APP", "DTE_AT_RQ", 2) + " 58 59"},
        {{'i', 'A', 'Z', {'A'}}, head("DTE", "APP", "DTE_AT_RQ", 1) + " 41"},
        {{'A', 'i', 'z', {0x01, 'O', 'K', 0x8d}}, head("APP", "DTE", "DTE_AT_IN", 4) + ".OK. 01 4f 4b 8d"},
        {{'A', 'i', 'z', {}}, head("APP", "DTE", "DTE_AT_IN", 0)},
        {{'i', 'A', 'a', {'A', 'T'}}, head("DTE", "APP", "DTE_DA_IN", 2) + " 41 54"},
        // Only the captured bytes are text: declared 4, captured 2.
        {{'i', 'A', 'Z', {'a', 't', '&', 'f'}, 0, 4, 2}, head("DTE", "APP", "DTE_AT_RQ", 4) + "at 61 74..."},
    });
    // clang-format on
}

// The primitive still gets its name and the bytes their hex tail. What is missing is decoded text
// between the two.
TEST(NullDecoder, WritesNothing) {
    display_harness d = general_display();
    EXPECT_EQ(d.show({'9', 'C', 'A', {0x01, 0x02}}), head("ACC", "CC", "ACC_CONN_RQ", 2) + " 01 02");
}
