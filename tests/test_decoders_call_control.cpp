// ACU, call-control, multilink PPP and network-signalling decoders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_buf.hpp"
#include "decoders/decoders.hpp"
#include "support/display_harness.hpp"

using namespace test_support;

namespace {

// Message data with the given bytes at the given positions, zeros elsewhere.
std::vector<std::uint8_t> fields(std::size_t size, std::vector<std::pair<std::size_t, std::string>> at) {
    // The caller keeps pos plus the text's length within size, since the writes below are not
    // bounds-checked. The zeros matter as much as the text: they end the number fields and fill
    // the bytes a decoder steps over.
    std::vector<std::uint8_t> data(size, 0);
    // A text built from a string literal stops at its first zero byte, so a zero cannot be placed
    // this way. It has to come from the fill.
    for (const auto& [pos, text] : at)
        for (std::size_t i = 0; i < text.size(); ++i) data[pos + i] = static_cast<std::uint8_t>(text[i]);
    return data;
}

}  // namespace

// The three calls share one buffer to show that service_name appends and puts no separator of its
// own. An unknown letter is shown by its decimal code, so 'Z' gives 90.
TEST(ServiceName, KnownAndUnknownServices) {
    rova::text_buf out(64);
    rova::service_name('V', out);
    rova::service_name('Z', out);
    rova::service_name('R', out);
    EXPECT_EQ(out.view(), "Voice(Unknown service:90)Data-Multirate");
}

// The position of the service depends on the primitive: byte 2 in ACU_CONN_RQ, byte 0 in
// ACU_CONN_IN. A clear message carries a letter and then a cause, which is shown in hex padded to
// two places, in decimal and by name, so 0x01 gives " 1h=1=unassigned number". Cause 0xb5 stops
// after its number, while 0x90 gets a question mark. In the short cases the mark replaces the
// whole text, even when the first field could be read.
TEST(AcuDecoder, ConnectionClearAndFacility) {
    display_harness d = general_display();
    // Seventeen bytes is the smallest size that still holds byte 16, where the channel is read:
    // 0x01 there gives B1, shown before the service from byte 0.
    auto conn_in = fields(17, {{0, "V"}, {16, "\x01"}});
    d.expect({
        {{'A', 'u', 'A', {0x00, 0x00, 'V'}}, head("APP", "ACU", "ACU_CONN_RQ", 3) + "Voice 00 00 56"},
        {{'A', 'u', 'A', {0x00, 0x00, 'Z'}}, head("APP", "ACU", "ACU_CONN_RQ", 3) + "(Unknown service:90) 00 00 5a"},
        {{'u', 'A', 'a', conn_in}, head("ACU", "APP", "ACU_CONN_IN", 17) + "B1 Voice" + hex_of(conn_in)},
        {{'u', 'A', 'c', {'b', 0x10}},
         head("ACU", "APP", "ACU_CLEAR_IN", 2) + "busy,cause 10h=16=Normal clearing 62 10"},
        {{'u', 'A', 'c', {'T', 0x83}}, head("ACU", "APP", "ACU_CLEAR_IN", 2) + "timeout,cause 83h=131=T303 54 83"},
        {{'u', 'A', 'd', {0x00, 0xf1}},
         head("ACU", "APP", "ACU_CLEAR_CO", 2) + "ok,cause f1h=241=ACU: bad ACU service value 00 f1"},
        {{'u', 'A', 'd', {'x', 0x90}}, head("ACU", "APP", "ACU_CLEAR_CO", 2) + "?,cause 90h=144=? 78 90"},
        {{'u', 'A', 'd', {'h', 0x01}},
         head("ACU", "APP", "ACU_CLEAR_CO", 2) + "hungup,cause  1h=1=unassigned number 68 01"},
        {{'u', 'A', 'd', {'h', 0xb5}}, head("ACU", "APP", "ACU_CLEAR_CO", 2) + "hungup,cause b5h=181 68 b5"},
        {{'A', 'u', 'O', {0x00, 'A', 0x19}}, head("APP", "ACU", "ACU_FACILITY_RQ", 3) + " Activate Hold 00 41 19"},
        {{'u', 'A', 'p', {0x00, 'a', 0x1c, 0x10}},
         head("ACU", "APP", "ACU_FACILITY_CO", 4) + " Ack Transfercause 10h=16=Normal clearing 00 61 1c 10"},
        {{'[', 'A', 'c', {'l', 0x22}},
         head("CCE", "APP", "ACU_CLEAR_IN", 2) + "no line,cause 22h=34=No circuit/channel available 6c 22"},
        // Short data.
        {{'A', 'u', 'A', {0x00, 0x00}}, head("APP", "ACU", "ACU_CONN_RQ", 2) + "... 00 00"},
        {{'u', 'A', 'a', {'V', 0x00}}, head("ACU", "APP", "ACU_CONN_IN", 2) + "... 56 00"},
        {{'u', 'A', 'c', {'b'}}, head("ACU", "APP", "ACU_CLEAR_IN", 1) + "... 62"},
        {{'u', 'A', 'p', {0x00, 'a', 0x1c}}, head("ACU", "APP", "ACU_FACILITY_CO", 3) + "... 00 61 1c"},
    });
}

// The numbers of CC_ERR_IN are two-byte values with the low byte first, so 05 01 gives 261
// (0x105). CC_DIAL_RQ has its service at byte 0, its number at byte 2 and its second number at
// byte 18. CC_RING_IN has them at bytes 1, 5 and 21, with the channel at byte 0.
TEST(CcDecoder, ErrorsDialRingAndChannel) {
    display_harness d = general_display();
    // Byte 18 is the last one here and holds zero, so the second number is empty and no '*' is
    // shown. One byte less and the whole field becomes the mark, as the 18-byte case below shows.
    auto dial = fields(19, {{0, "V"}, {2, "1234"}});
    // "56" takes bytes 18 and 19, and the zero at byte 20 ends it. Without that byte the text
    // would run to the end of the data and get the mark.
    auto dial_sub = fields(21, {{0, "V"}, {2, "1234"}, {18, "56"}});
    // The second number starts at byte 21 and byte 22 is its terminator, hence 23 bytes. The short
    // case below stops at 21 bytes, just before that number, and loses the channel and service
    // text as well.
    auto ring = fields(23, {{0, "\x01"}, {1, "F"}, {5, "0123"}, {21, "9"}});
    // A number without terminator that runs to the end of the captured data.
    auto runaway = fields(20, {{0, "V"}, {2, "0123456789012345"}, {18, "78"}});
    // In the runaway case the sixteen digits fill bytes 2 to 17, so reading goes on through "78"
    // at byte 18 and gives "012345678901234578...". The second number then starts at byte 18 by
    // itself and gives "*78...". Each text has its own mark and the service still follows.
    d.expect({
        {{'C', 'A', '?', {0x02, 0x00, 0x2a, 0x00, 0x07, 0x00}},
         head("CC", "APP", "CC_ERR_IN", 6) + "line busy : 42(0x2a) / 7 02 00 2a 00 07 00"},
        {{'C', 'A', '?', {'h', 0x00, 0x05, 0x01, 0x00, 0x00}},
         head("CC", "APP", "CC_ERR_IN", 6) + "NO CTX AVAILABLE : 261(0x105) / 0 68 00 05 01 00 00"},
        {{'A', 'C', 'D', dial}, head("APP", "CC", "CC_DIAL_RQ", 19) + "# : 1234, Telephony" + hex_of(dial)},
        {{'A', 'C', 'D', dial_sub}, head("APP", "CC", "CC_DIAL_RQ", 21) + "# : 1234*56, Telephony" + hex_of(dial_sub)},
        {{'C', 'A', 'd', {0x02}}, head("CC", "APP", "CC_AS_CHAN_IN", 1) + "B2 02"},
        {{'C', 'A', 'r', ring},
         head("CC", "APP", "CC_RING_IN", 23) + "B1, Fax Group 3, calling : 0123*9" + hex_of(ring)},
        {{'A', 'C', 'D', runaway},
         head("APP", "CC", "CC_DIAL_RQ", 20) + "# : 012345678901234578...*78..., Telephony" + hex_of(runaway)},
        // Short data.
        {{'C', 'A', '?', {0x02, 0x00, 0x2a, 0x00, 0x07}}, head("CC", "APP", "CC_ERR_IN", 5) + "... 02 00 2a 00 07"},
        {{'A', 'C', 'D', fields(18, {{0, "V"}, {2, "1234"}})},
         head("APP", "CC", "CC_DIAL_RQ", 18) + "..." + hex_of(fields(18, {{0, "V"}, {2, "1234"}}))},
        {{'C', 'A', 'r', fields(21, {{5, "0123"}})},
         head("CC", "APP", "CC_RING_IN", 21) + "..." + hex_of(fields(21, {{5, "0123"}}))},
        {{'C', 'A', 'd', {}}, head("CC", "APP", "CC_AS_CHAN_IN", 0) + "..."},
    });
}

// The access point decides both the primitive's name and its decoder. With 'A' or 'a' the code 'c'
// is ACU_CLEAR_IN; with 0 the same code is CC_HOOK_OFF_CO and its bytes appear as hex alone.
TEST(CcDecoder, AcuAccessPointIsDecodedAsAcu) {
    display_harness d = general_display();
    shown_message m{'C', 'A', 'c', {'b', 0x10}};
    m.sapi = 'A';
    EXPECT_EQ(d.show(m), head("CC", "APP", "ACU_CLEAR_IN", 2, 'A') + "busy,cause 10h=16=Normal clearing 62 10");
    m.sapi = 'a';
    EXPECT_EQ(d.show(m), head("CC", "APP", "ACU_CLEAR_IN", 2, 'a') + "busy,cause 10h=16=Normal clearing 62 10");
    // The message is reused with nothing but the access point changed, so the different result can
    // come from no other field.
    m.sapi = 0;
    EXPECT_EQ(d.show(m), head("CC", "APP", "CC_HOOK_OFF_CO", 2) + " 62 10");
}

// Access point 'A' selects the ACU names and texts, while 'D' and 'd' select the frame decoder.
// Code 'A' with the same three bytes is ACU_CONN_RQ under 'A' but MPP_OPEN_RQ, without text, under
// 'x'.
TEST(MppDecoder, AccessPointChoosesAcuOrFrames) {
    display_harness d = general_display();
    // The message is taken by value, so setting the access point changes a copy that is then
    // returned.
    auto with_sapi = [](shown_message m, std::uint16_t sapi) {
        m.sapi = sapi;
        return m;
    };
    d.expect({
        {with_sapi({'!', 'A', 'A', {0x00, 0x00, 'V'}}, 'A'),
         head("MPP", "APP", "ACU_CONN_RQ", 3, 'A') + "Voice 00 00 56"},
        {with_sapi({'!', 'A', 'C', {0xff, 0x03, 0xc0, 0x21}}, 'D'),
         head("MPP", "APP", "MPP_DA_RQ", 4, 'D') + "UI p0.PPP:pid=LCP. ff 03 c0 21"},
        {with_sapi({'!', 'A', 'c', {0xc0, 0x21}}, 'd'), head("MPP", "APP", "MPP_DA_IN", 2, 'd') + "PPP:pid=LCP. c0 21"},
        {with_sapi({'!', 'A', 'A', {0x00, 0x00, 'V'}}, 'x'), head("MPP", "APP", "MPP_OPEN_RQ", 3, 'x') + " 00 00 56"},
    });
}

// Code and parameter are two-byte values. A code that uses no parameter is complete after two
// bytes, so 'h' 00 gives its text, while 'a' needs all four and three bytes give the mark.
TEST(NsDecoder, ErrorIndications) {
    display_harness d = general_display();
    // These counts come from the display state and not from the message; the congestion text shows
    // them. 0xffff appears as b=-1 because the count is printed as a signed 16-bit value.
    d.message_alloc = 12;
    d.buffer_alloc = 0xffff;
    // The zero after each value is its high byte, which suits the low-byte-first order of this
    // display. The next test puts the high byte first.
    auto err = [](std::uint8_t code, std::uint8_t param) {
        return shown_message{'S', 'u', '?', {code, 0x00, param, 0x00}};
    };
    const std::string h = head("NS", "ACU", "NS_ERR_IN", 4);
    // clang-format off
    d.expect({
        {err('h', 0), h + "NO CTX AVAILABLE 68 00 00 00"},
        {err('p', 0), h + "user_fac protocol 70 00 00 00"},
        {err('a', 'A'), h + "SSDU CODE : SSDU NS_CONN_RQ 61 00 41 00"},
        {err('f', 'z'), h + "SSDU unexpected : SSDU ? 66 00 7a 00"},
        {err('b', 0x18), h + "bad par : IE 18 62 00 18 00"},
        {err('n', 0x7e), h + "too many IEs : IE 7e 6e 00 7e 00"},
        {err('m', 0), h + "congestion : m=12 b=-1 Sm=0 Sb=0 6d 00 00 00"},
        {err('A', 0), h + " 41 00 00 00"},
        {{'S', 'u', 'a', {0x68, 0x00}}, head("NS", "ACU", "NS_CONN_IN", 2) + " 68 00"},
        // Short data.
        {{'S', 'u', '?', {'h'}}, head("NS", "ACU", "NS_ERR_IN", 1) + "... 68"},
        {{'S', 'u', '?', {'a', 0x00, 'A'}}, head("NS", "ACU", "NS_ERR_IN", 3) + "... 61 00 41"},
        {{'S', 'u', '?', {'h', 0x00}}, head("NS", "ACU", "NS_ERR_IN", 2) + "NO CTX AVAILABLE 68 00"},
    });
    // clang-format on
}

TEST(NsDecoder, ErrorCodeFollowsTheByteOrder) {
    display_harness d = general_display();
    // With the high byte first, 00 62 is the code 'b' and 01 18 is the parameter 0x118. The
    // trailing hex dump keeps the order of the data.
    d.opt.byte_order = rova::order_motorola;
    EXPECT_EQ(d.show({'S', 'u', '?', {0x00, 'b', 0x01, 0x18}}),
              head("NS", "ACU", "NS_ERR_IN", 4) + "bad par : IE 118 00 62 01 18");
}

// The error code is the byte at position 2, so two bytes give the mark. MNS_CONFIG_RQ with the
// same bytes as the first case gets no text, which shows that the primitive is checked before the
// data.
TEST(MnsDecoder, ErrorName) {
    display_harness d = general_display();
    // clang-format off
    d.expect({
        {{'M', 'S', '?', {0x00, 0x00, 'A'}}, head("MNS", "NS", "MNS_ERR_IN", 3) + "CR length 00 00 41"},
        {{'M', 'S', '?', {0x00, 0x00, 'h'}}, head("MNS", "NS", "MNS_ERR_IN", 3) + "NO CTX AVAILABLE 00 00 68"},
        {{'M', 'S', '?', {0x00, 0x00, 0x99}}, head("MNS", "NS", "MNS_ERR_IN", 3) + "? 00 00 99"},
        {{'M', 'S', 'A', {0x00, 0x00, 'A'}}, head("MNS", "NS", "MNS_CONFIG_RQ", 3) + " 00 00 41"},
        {{'M', 'S', '?', {0x00, 0x00}}, head("MNS", "NS", "MNS_ERR_IN", 2) + "... 00 00"},
    });
    // clang-format on
}
