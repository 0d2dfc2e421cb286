// Data-link dispatch to the Q.931 and X.25 decoders, and the X.25 packet
// header decoder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/display_harness.hpp"

using namespace test_support;

namespace {

// A small Q.931 message: protocol 08, a one-byte call reference, type 02 and one element 18 of
// length 1. The reference byte 0x81 holds the value 1 in its low bits, and its top bit selects
// "Dest".
const std::vector<std::uint8_t> call_proc = {0x08, 0x01, 0x81, 0x02, 0x18, 0x01, 0x89};
// The multi-line form ends with its own hex dump of all seven bytes, so the usual trailing hex
// does not follow it.
const std::string call_proc_text =
    "\n\tQ.931:  PD=8 CR=1(0x1,Dest) CALL-PROC(02):"
    "\n\t\t\tChanId(18):\tB1/excl(BRI)\t89"
    "\n\tHex dump: 08 01 81 02 18 01 89";

}  // namespace

// The entity on the other side of the data link picks the decoder, in both directions. Bytes that
// the X.25 header text accounts for are left out of the trailing hex: of 10 05 4a ff just ff
// remains, and a packet of three bytes leaves none.
TEST(DlDecoder, HandsQ931ToSignallingAndPacketsToX25) {
    display_harness d = general_display();
    // clang-format off
    d.expect({
        // With NS or LCR: Q.931, all the bytes follow.
        {{'l', 'S', 'e', call_proc}, head("DL", "NS", "DL_DA_IN", 7) + call_proc_text},
        {{'S', 'd', 'E', call_proc}, head("NS", "DLD", "DL_DA_RQ", 7) + call_proc_text},
        {{'+', 'u', 'f', call_proc}, head("LCR", "ACU", "DL_U_DA_IN", 7) + call_proc_text},
        {{'l', 'S', 'A', {0x01}}, head("DL", "NS", "DL_EST_RQ", 1) + " 01"},
        // With X25: the header accounts for three bytes.
        {{'l', 'x', 'E', {0x10, 0x05, 0x4a, 0xff}}, head("DL", "X25", "DL_DA_RQ", 4) + "data[2,5] dqm gn0n5 ff"},
        {{'2', 'x', 'e', {0x10, 0x05, 0x0b}}, head("DL2", "X25", "DL_DA_IN", 3) + "call_rq[0] dqm gn0n5"},
        // X25 stands before MLP and has no decoder.
        {{0x01, 'x', 'e', {0x10, 0x05, 0x0b}}, head("MLP", "X25", "'e'", 3) + " 10 05 0b"},
        // With any other entity: nothing.
        {{'l', 'u', 'e', {0x10, 0x05, 0x4a}}, head("DL", "ACU", "DL_DA_IN", 3) + " 10 05 4a"},
    });
    // clang-format on
}

// Level 1 puts the message on one line with the element's raw byte, 89, in place of its meaning,
// and the normal trailing hex returns. Level 0 writes no Q.931 text at all.
TEST(DlDecoder, Q931FollowsTheDetailLevel) {
    display_harness d = general_display();
    d.opt.q931_detail_level = 1;
    EXPECT_EQ(
        d.show({'l', 'S', 'e', call_proc}),
        head("DL", "NS", "DL_DA_IN", 7) + "PD=8 CR=1(0x1,Dest) CALL-PROC(02):ChanId(18):89. 08 01 81 02 18 01 89");
    d.opt.q931_detail_level = 0;
    EXPECT_EQ(d.show({'l', 'S', 'e', call_proc}), head("DL", "NS", "DL_DA_IN", 7) + " 08 01 81 02 18 01 89");
}

// The third byte splits into bit fields: 0x4a is 010 0 101 0, which gives data[2,5] with the M bit
// clear, and 0x5a sets that bit. The capital M follows bit 0x10 for other types too, as 0x13
// shows. In the first byte 0x80 and 0x40 give Q and D, and the low four bits give the group, so 1a
// 2f reads as gn10n47.
TEST(X25Decoder, PacketHeaders) {
    display_harness d = general_display();
    auto packet = [](std::vector<std::uint8_t> header) { return shown_message{'l', 'x', 'e', std::move(header)}; };
    // Each packet is exactly the three header bytes, so the expected texts have no hex after them.
    const std::string h = head("DL", "X25", "DL_DA_IN", 3);
    // clang-format off
    d.expect({
        {packet({0x10, 0x05, 0x4a}), h + "data[2,5] dqm gn0n5"},
        {packet({0xd0, 0x05, 0x4a}), h + "data[2,5] DQm gn0n5"},
        {packet({0x1a, 0x2f, 0x5a}), h + "data[2,5] dqM gn10n47"},
        {packet({0x10, 0x05, 0x41}), h + "rr[2] dqm gn0n5"},
        {packet({0x10, 0x05, 0xa5}), h + "rnr[5] dqm gn0n5"},
        {packet({0x10, 0x05, 0x29}), h + "rej[1] dqm gn0n5"},
        {packet({0x10, 0x05, 0x0b}), h + "call_rq[0] dqm gn0n5"},
        {packet({0x10, 0x05, 0x13}), h + "clear_rq[0] dqM gn0n5"},
        {packet({0x10, 0x00, 0xfb}), h + "restart_rq[7] dqM gn0n0"},
        {packet({0x10, 0x05, 0xe3}), h + "?[7] dqm gn0n5"},
    });
    // clang-format on
}

// The declared size decides between the two messages for missing bytes. Two declared bytes are too
// short for a header, whereas three declared with two captured give the short-data mark.
TEST(X25Decoder, OnlyDataPrimitivesAndWholeHeaders) {
    display_harness d = general_display();
    // clang-format off
    d.expect({
        {{'l', 'x', 'A', {0x10, 0x05, 0x4a}}, head("DL", "X25", "DL_EST_RQ", 3) + " 10 05 4a"},
        {{'l', 'x', 'f', {0x10, 0x05, 0x4a}}, head("DL", "X25", "DL_U_DA_IN", 3) + " 10 05 4a"},
        {{'l', 'x', 'E', {0x10, 0x05}}, head("DL", "X25", "DL_DA_RQ", 2) + " Packet header too short  10 05"},
        {{'l', 'x', 'E', {}}, head("DL", "X25", "DL_DA_RQ", 0) + " Packet header too short "},
        // Declared 3 bytes, 2 captured: no header is invented.
        {{'l', 'x', 'E', {0x10, 0x05, 0x4a}, 0, 3, 2}, head("DL", "X25", "DL_DA_RQ", 3) + "... 10 05..."},
    });
    // clang-format on
}
