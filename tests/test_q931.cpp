// The Q.931 decoder: header, message types, the element walk with its shifts,
// the field decoders, truncation, and the data-link entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/audit_elem.hpp"
#include "core/format.hpp"
#include "core/decode.hpp"
#include "core/text_buf.hpp"
#include "core/view_options.hpp"
#include "decoders/q931.hpp"
#include "support/case_name.hpp"

using namespace rova;

namespace {

using bytes = std::vector<std::uint8_t>;

// "08 01 0a" -> {0x08, 0x01, 0x0a}
bytes hex(const std::string& text) {
    bytes out;
    std::istringstream in(text);
    std::string token;
    while (in >> token) out.push_back(static_cast<std::uint8_t>(std::stoul(token, nullptr, 16)));
    return out;
}

std::string decode(const bytes& msg, std::uint8_t level) {
    text_buf out(16384);
    std::size_t n = q931_decode(byte_view(msg.data(), msg.size()), static_cast<std::uint16_t>(msg.size()), level, out);
    EXPECT_EQ(n, out.size());
    EXPECT_FALSE(out.overflowed());
    return std::string(out.view());
}

std::string decode(const std::string& msg, std::uint8_t level) { return decode(hex(msg), level); }

// The level-2 text of a SETUP message with call reference 1 holding the
// given elements.
std::string setup2(const std::string& elements_text) {
    return "\n\tQ.931:  PD=8 CR=1(0x1,Orig) SETUP(05):" + elements_text + "\n\tHex dump:";
}

const std::string setup_head = "08 01 01 05 ";

// A message (after a prefix) and its level-1 text (after a prefix).
struct level1_case {
    const char* msg;
    const char* text;
};

void expect_level1(std::initializer_list<level1_case> cases, const std::string& msg_prefix = "",
                   const std::string& text_prefix = "") {
    for (const auto& c : cases) EXPECT_EQ(decode(msg_prefix + c.msg, 1), text_prefix + c.text) << c.msg;
}

}  // namespace

TEST(Q931, WorkedSetupAtEachLevel) {
    const std::string msg = "08 01 01 05 04 03 80 90 a3 18 01 89 70 04 81 31 32 33";
    EXPECT_EQ(decode(msg, 0), "");
    EXPECT_EQ(decode(msg, 1), "PD=8 CR=1(0x1,Orig) SETUP(05):Bc(04):80 90 a3.ChanId(18):89.CalledNb(70):81 31 32 33.");
    const std::string level2 = setup2(
        "\n\t\t\tBc(04):\tSpeech/64k/A-law\t80 90 a3"
        "\n\t\t\tChanId(18):\tB1/excl(BRI)\t89"
        "\n\t\t\tCalledNb(70):\ttype:unknown,plan:ISDN \"123\"\t81 31 32 33");
    EXPECT_EQ(decode(msg, 2), level2);
    EXPECT_EQ(decode(msg, 3), level2);
    EXPECT_EQ(decode(msg, 255), level2);
}

TEST(Q931, LevelZeroWritesNothing) {
    text_buf out(64);
    out.put("keep");
    const bytes msg = hex("08 01 01 05");
    EXPECT_EQ(q931_decode(byte_view(msg.data(), msg.size()), 4, 0, out), 0u);
    EXPECT_EQ(out.view(), "keep");
}

TEST(Q931, HeaderAndMessageType) {
    // clang-format off
    expect_level1({
        {"08 02 81 23 05", "PD=8 CR=291(0x123,Dest) SETUP(05):"},
        {"08 01 7f 05", "PD=8 CR=127(0x7f,Orig) SETUP(05):"},
        // Only the low 16 bits of a long call reference are kept.
        {"08 03 81 02 03 05", "PD=8 CR=515(0x203,Dest) SETUP(05):"},
        // Without call reference bytes the flag is bit 7 of the type byte.
        {"08 00 05", "PD=8 CR=0(0x0,Orig) SETUP(05):"},
        {"08 00 9b", "PD=8 CR=0(0x0,Dest) HOLD(9b):"},
        // Escape byte, then the type.
        {"08 01 01 00 45", "PD=8 CR=1(0x1,Orig) DISC(45):"},
        {"43 01 01 0f", "PD=67 CR=1(0x1,Orig) SERVICE(0f):"},
        {"03 01 01 07", "PD=3 CR=1(0x1,Orig) SERVICE_ACK(07):"},
        {"41 01 01 0f", "PD=65 CR=1(0x1,Orig) ?(0f):"},
        {"80 01 01 05", "PD=-128 CR=1(0x1,Orig) ?(05):"},
        // Repeated codes: the first row wins.
        {"08 01 01 7b", "PD=8 CR=1(0x1,Orig) INFO(7b):"},
        {"08 01 01 62", "PD=8 CR=1(0x1,Orig) FAC(62):"},
        {"08 01 01 6e", "PD=8 CR=1(0x1,Orig) NOTIFY(6e):"},
        {"08 01 01 64", "PD=8 CR=1(0x1,Orig) REG(64):"},
        {"08 01 01 66", "PD=8 CR=1(0x1,Orig) CANCEL(66):"},
        {"08 01 01 67", "PD=8 CR=1(0x1,Orig) CANC-REJ(67):"},
        {"08 01 01 75", "PD=8 CR=1(0x1,Orig) STATUS-ENQ(75):"},
        {"08 01 01 f7", "PD=8 CR=1(0x1,Orig) MIM(f7):"},
        {"08 01 01 0f", "PD=8 CR=1(0x1,Orig) CONN ACK(0f):"},
        {"08 01 01 ff", "PD=8 CR=1(0x1,Orig) ?(ff):"},
    });
    // clang-format on
}

TEST(Q931, MessageEndingInsideTheHeaderEndsInTruncationMark) {
    // clang-format off
    expect_level1({
        {"", "..."},
        {"08", "PD=8 ..."},
        {"08 00", "PD=8 ..."},
        {"08 01", "PD=8 ..."},
        {"08 02 81", "PD=8 ..."},
        {"08 01 01", "PD=8 CR=1(0x1,Orig) ..."},
        {"08 01 01 00", "PD=8 CR=1(0x1,Orig) ..."},
        {"08 ff 01 02 03", "PD=8 ..."},
    });
    // clang-format on
    EXPECT_EQ(decode("08 01 01", 2), "\n\tQ.931:  PD=8 CR=1(0x1,Orig) ...\n\tHex dump:");
}

TEST(Q931, ReadsOnlyTheBytesBothLengthAndViewAllow) {
    // The view holds more than len: bytes past len are not part of the message.
    const bytes big = hex("08 01 01 05 04 03 80 90 a3 a1");
    text_buf out(256);
    q931_decode(byte_view(big.data(), big.size()), 9, 1, out);
    EXPECT_EQ(out.view(), "PD=8 CR=1(0x1,Orig) SETUP(05):Bc(04):80 90 a3.");

    // len claims more than the view holds: decoded as far as the bytes go.
    out.clear();
    q931_decode(byte_view(big.data(), 7), 10, 1, out);
    EXPECT_EQ(out.view(), "PD=8 CR=1(0x1,Orig) SETUP(05):Bc(04):80....");
    out.clear();
    q931_decode(byte_view(big.data(), 4), 10, 1, out);
    EXPECT_EQ(out.view(), "PD=8 CR=1(0x1,Orig) SETUP(05):...");
}

TEST(Q931, ElementWalk) {
    expect_level1(
        {
            // A single-octet element as the last byte.
            {"a1", "SendComp(a1):."},
            // An identifier without its length byte.
            {"a1 70", "SendComp(a1):...."},
            // A length beyond the message: the bytes that are there.
            {"04 05 80 90", "Bc(04):80 90...."},
            {"04 03 80 90", "Bc(04):80 90...."},
            {"04 05", "Bc(04):...."},
            {"18 00 a1", "ChanId(18):.SendComp(a1):."},
            {"91 a0", "?(91):.MoreData(a0):."},
            // Non-locking shift: one element in codeset 6, then codeset 0 again.
            {"9e 7a 01 00 7a 01 00", "Shift6(9e):.MIE(7a):00.?(7a):00."},
            // Locking shift: codeset 6 until the next locking shift.
            {"96 7a 01 00 26 01 85 90 7a 01 00",
             "LockShift6(96):.MIE(7a):00.EndpointId(26):85.LockShift0(90):.?(7a):00."},
            // A non-locking shift inside a locked codeset returns to it.
            {"95 98 04 01 80 04 01 80", "LockShift5(95):.Shift0(98):.Bc(04):80.?(04):80."},
            // Any other single-octet element also returns to the locked codeset.
            {"96 98 a1 04 01 80", "LockShift6(96):.Shift0(98):.SendComp(a1):.?(04):80."},
            // Codeset 7 names come from the table of codesets 1 to 7.
            {"97 7b 01 01 2a 01 41", "LockShift7(97):.CallAppear(7b):01.DisplayText(2a):41."},
            // Codeset 0 names, including the national ones and repeated codes.
            {"3a 01 31 3b 01 81 76 01 00 01 01 00",
             "Spid(3a):31.EndpointId(3b):81.RedirNb(76):00.ChangeStatus(01):00."},
        },
        setup_head, "PD=8 CR=1(0x1,Orig) SETUP(05):");
}

TEST(Q931, ElementLinesAtLevelTwo) {
    EXPECT_EQ(decode(setup_head + "a1 18 00 1c 02 91 a1 70", 2),
              setup2("\n\t\t\tSendComp(a1)\n\t\t\tChanId(18)\n\t\t\tFac(1c):\t91 a1..."));
    // The field decoders of codeset 0 do not apply in other codesets.
    EXPECT_EQ(decode(setup_head + "95 04 02 80 90 9e 26 02 85 81", 2),
              setup2("\n\t\t\tLockShift5(95)\n\t\t\t?(04):\t80 "
                     "90\n\t\t\tShift6(9e)\n\t\t\tEndpointId(26):\tUSID=5,TID=1\t85 81"));
}

// One element of a SETUP at level 2 and the field text expected between its
// two tabs ("" for no field text but its tab).
struct field_case {
    const char* element;
    const char* field;
};

void PrintTo(const field_case& c, std::ostream* os) { *os << c.element; }

class Q931Fields : public ::testing::TestWithParam<field_case> {};

// The test's name: its place and the expected field text, letters and digits
// kept ("3_Video_multi_rate_V_110_X_30"); the case prints as its element.
std::string field_case_name(const ::testing::TestParamInfo<field_case>& info) {
    return test_support::case_name(info.index, info.param.field);
}

TEST_P(Q931Fields, FieldText) {
    const field_case& c = GetParam();
    const bytes elem = hex(c.element);
    ASSERT_GE(elem.size(), 3u);
    const std::size_t lead = (elem[0] & 0x80) ? 1 : 0;  // a shift in front
    const bytes ie(elem.begin() + static_cast<long>(lead), elem.end());
    text_buf contents_text(256);
    hex_bytes(contents_text, byte_view(ie.data(), ie.size()).from(2), ie.size() - 2, '\0');
    const std::string contents(contents_text.view());
    const std::string text = decode(setup_head + c.element, 2);
    const std::string tail = std::string(c.field) + "\t" + contents + "\n\tHex dump:";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
    const std::string before_field = text.substr(0, text.size() - tail.size());
    EXPECT_EQ(before_field.back(), '\t');
    EXPECT_EQ(before_field[before_field.size() - 2], ':');
}

INSTANTIATE_TEST_SUITE_P(Bc, Q931Fields,
                         ::testing::Values(field_case{"04 03 80 90 a3", "Speech/64k/A-law"},
                                           field_case{"04 02 88 90", "Unrestricted/64k"},
                                           field_case{"04 03 90 95 a2", "3.1kHz-Audio/1536k/mu-law"},
                                           field_case{"04 03 98 b8 a1", "Video/multi-rate/V.110/X.30"},
                                           // Packet mode (bits 5 and 6 of octet 4 are 10).
                                           field_case{"04 03 88 c0 a9", "Packet/X.31"},
                                           // Octet 4 group of several bytes, then octet 5.
                                           field_case{"04 05 91 11 22 83 aa", "7kHz-Audio/2x64k/G.728"},
                                           field_case{"04 03 80 10 20", "Speech/64k"},
                                           field_case{"04 03 81 9f bf", "?/?/?"},
                                           // Octet 4 beyond the contents.
                                           field_case{"04 01 80", "..."}),
                         field_case_name);

INSTANTIATE_TEST_SUITE_P(
    Cause, Q931Fields,
    ::testing::Values(field_case{"08 02 80 90", "cause 10h=16=Normal clearing"},
                      field_case{"08 02 80 e1", "cause 61h=97=?"},
                      field_case{"08 02 80 81", "cause  1h=1=unassigned number"},
                      field_case{"08 02 80 ff", "cause 7fh=127=Interworking, unspecified"},
                      field_case{"08 03 81 d3 00",
                                 "cause 53h=83=A suspended call exists, but this call identity does not exist"},
                      field_case{"08 02 80 80", "cause  0h=0=?"}, field_case{"08 01 80", "cause ..."}),
    field_case_name);

INSTANTIATE_TEST_SUITE_P(
    ChanId, Q931Fields,
    ::testing::Values(field_case{"18 01 89", "B1/excl(BRI)"}, field_case{"18 01 82", "B2/pref(BRI)"},
                      field_case{"18 01 83", "Any-chan/pref(BRI)"}, field_case{"18 01 88", "No-chan/excl(BRI)"},
                      field_case{"18 01 8c", "D-channel(BRI)"}, field_case{"18 01 ac", "D-channel(PRI)"},
                      field_case{"18 03 a9 83 85", "B5/excl(PRI)"}, field_case{"18 03 a1 93 85", "Map:5/pref(PRI)"},
                      field_case{"18 03 a1 93 9e", "Map:1e/pref(PRI)"}, field_case{"18 01 a3", "Any-chan/pref(PRI)"},
                      // Interface identifier, its octet group, then octets 3.2 and 3.3.
                      field_case{"18 05 e9 02 81 83 8a", "Int-id=2,B10/excl(PRI)"},
                      field_case{"18 02 cc 85", "Int-id=5,D-channel(BRI)"},
                      // Fields beyond the contents.
                      field_case{"18 02 a9 83", "..."}, field_case{"18 01 a9", "..."},
                      field_case{"18 01 e9", "Int-id=..."}, field_case{"18 03 e9 02 81", "Int-id=2,..."}),
    field_case_name);

INSTANTIATE_TEST_SUITE_P(
    Numbers, Q931Fields,
    ::testing::Values(field_case{"70 04 81 31 32 33", "type:unknown,plan:ISDN \"123\""},
                      field_case{"70 02 c9 39", "type:subscr,plan:private \"9\""},
                      field_case{"70 01 f2", "type:?,plan:? \"\""},
                      // Digits that are not printable show as '.'.
                      field_case{"70 04 a1 31 00 0a", "type:natl,plan:ISDN \"1..\""},
                      field_case{"6c 04 21 80 31 32", "type:natl,plan:ISDN,pres:allowed,srcn:user/not screened \"12\""},
                      field_case{"6c 03 00 a3 39", "type:unknown,plan:unknown,pres:restricted,srcn:network \"9\""},
                      field_case{"6c 02 91 35", "type:intl,plan:ISDN \"5\""},
                      field_case{"6c 01 21", "type:natl,plan:ISDN,pres:..."},
                      // Octet 3 group without an end: no digits.
                      field_case{"6c 03 21 01 31", "type:natl,plan:ISDN,pres:allowed,srcn:user/passed \"\""}),
    field_case_name);

INSTANTIATE_TEST_SUITE_P(
    Others, Q931Fields,
    ::testing::Values(field_case{"1e 02 82 88", "loc:public-net-serving-local-user, descr:In-band-info/pattern"},
                      field_case{"1e 02 8a 81", "loc:net-beyond-i/w-point, descr:non-end-to-end-ISDN"},
                      field_case{"1e 02 8f 85", "loc:?, descr:?"}, field_case{"1e 01 80", "loc:user, descr:..."},
                      field_case{"79 01 86", "class=Single Interface"}, field_case{"79 01 87", "class=All Interfaces"},
                      field_case{"79 01 80", "class=Indicated Channels"}, field_case{"79 01 85", "class=?"},
                      field_case{"3a 05 31 32 00 0a 33", "12..3"}, field_case{"3a 02 7e 7f", "~."},
                      field_case{"3b 02 85 81", "USID=5,TID=1"}, field_case{"3b 02 ff ff", "USID=127,TID=63"},
                      field_case{"3b 01 85", "USID=5,TID=..."}, field_case{"9e 26 02 85 81", "USID=5,TID=1"}),
    field_case_name);

INSTANTIATE_TEST_SUITE_P(
    Management, Q931Fields,
    ::testing::Values(field_case{"9e 7a 02 00 00", ""}, field_case{"9e 7a 03 00 00 21", "Confirmed/Event"},
                      field_case{"9e 7a 04 00 00 21 02", "Confirmed/Event/EndpointServiceStateChange"},
                      field_case{"9e 7a 04 00 00 00 00", "Unconfirmed/Action/?"},
                      field_case{"9e 7a 04 00 00 80 08", "Unconfirmed/Action/Reset"},
                      field_case{"9e 7a 04 00 00 02 00", "Unconfirmed/Get/ServiceProfileInfo"},
                      field_case{"9e 7a 04 00 00 03 81", "Unconfirmed/Set/AddressInfo"},
                      field_case{"9e 7a 05 00 00 60 03 01", "ResultCont/Action/ActLoopback/SPID"},
                      field_case{"9e 7a 06 00 00 41 04 82 00", "Result/Event/?/EndpointId"},
                      field_case{"9e 7a 07 00 00 60 03 01 00 07", "ResultCont/Action/ActLoopback/SPID="},
                      field_case{"9e 7a 08 00 00 01 01 02 00 41 42", "Unconfirmed/Event/InitRq/EndpointId=AB"},
                      field_case{"9e 7a 08 00 00 01 01 02 00 00 7a", "Unconfirmed/Event/InitRq/EndpointId=.z"},
                      field_case{"9e 7a 07 00 00 42 08 01 00 05", "Result/Get/EquipInfo/SPID=USID=5"},
                      field_case{"9e 7a 08 00 00 42 08 01 00 05 03", "Result/Get/EquipInfo/SPID=USID=5,TID=3"},
                      field_case{"9e 7a 08 00 00 23 01 01 00 05 03", "Confirmed/Set/AddressInfo/SPID="}),
    field_case_name);

TEST(Q931, CauseTextsByClass) {
    struct {
        unsigned cause_class, value;
        const char* text;
    } cases[] = {
        {8, 0, "cause 80h=128=T300"},
        {8, 13, "cause 8dh=141=T313"},
        {8, 14, "cause 8eh=142=?"},
        {9, 1, "cause 91h=145="},
        {9, 2, "cause 92h=146=?"},
        {10, 2, "cause a2h=162=NA failure"},
        {11, 0, "cause b0h=176"},
        {14, 15, "cause efh=239"},
        {6, 0, "cause 60h=96=?"},
        {15, 15, "cause ffh=255=ACU: unspecified"},
        {15, 0, "cause f0h=240=ACU: bad context addressing info, or no free context available"},
        {0, 7, "cause  7h=7=call awarded"},
    };
    for (const auto& c : cases) {
        text_buf out(128);
        cause_ie(out, c.cause_class, c.value);
        EXPECT_EQ(out.view(), c.text);
    }
}

TEST(Q931, DataLinkEntryDecodesDataPrimitivesOnly) {
    bytes data = hex("08 01 01 05 a1 ff ff");
    view_options opt;
    opt.q931_detail_level = 1;
    decoded_unit unit;
    decode_ctx ctx;
    ctx.opt = &opt;
    ctx.msg = byte_view(data.data(), data.size());
    ctx.audit_data_len = 5;  // the bytes after it are not part of the message
    ctx.msg_size = 5;
    ctx.unit = &unit;
    audit_elem elem;
    for (char code : {'E', 'F', 'e', 'f', 'G', 'd', 'A'}) {
        elem.code = static_cast<std::uint8_t>(code);
        text_buf out(256);
        unit.clear();
        const decode_result r = q931_dl_fct(elem, out, ctx);
        EXPECT_EQ(r.consumed, 0);
        const bool data_primitive = code == 'E' || code == 'F' || code == 'e' || code == 'f';
        EXPECT_EQ(out.view(), data_primitive ? "PD=8 CR=1(0x1,Orig) SETUP(05):SendComp(a1):." : "") << code;
        // The message data carries a Q.931 message from its first byte on.
        EXPECT_EQ(unit.kind, data_primitive ? carried_unit::q931_message : carried_unit::none) << code;
        if (data_primitive) {
            EXPECT_EQ(unit.q931.at.offset, 0);
        }
    }
    // At level 0 the message is still a Q.931 message, of which nothing shows.
    opt.q931_detail_level = 0;
    elem.code = 'e';
    text_buf out(256);
    unit.clear();
    q931_dl_fct(elem, out, ctx);
    EXPECT_EQ(unit.kind, carried_unit::q931_message);
    EXPECT_EQ(unit.q931.type_name, std::string_view("SETUP"));
    EXPECT_EQ(out.view(), "");
}

// Random messages: the decoder never reads outside the message (the
// sanitizers watch), its text depends only on the message's own bytes, and
// it keeps its shape.
TEST(Q931, RandomMessagesStayInsideTheirBytes) {
    std::mt19937 rng(931);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 40);
    static constexpr std::uint8_t common[] = {0x08, 0x01, 0x02, 0x04, 0x08, 0x18, 0x1e, 0x3a, 0x3b, 0x6c,
                                              0x70, 0x79, 0x7a, 0x26, 0x96, 0x9e, 0xa1, 0x80, 0x00, 0x03};
    for (int round = 0; round < 4000; ++round) {
        bytes msg(static_cast<std::size_t>(length(rng)));
        for (auto& b : msg)
            b = (byte(rng) & 1) ? common[byte(rng) % sizeof common] : static_cast<std::uint8_t>(byte(rng));
        // The same bytes followed by others that must not show.
        bytes padded = msg;
        for (int i = 0; i < 8; ++i) padded.push_back(static_cast<std::uint8_t>(byte(rng)));

        for (std::uint8_t level : {1, 2}) {
            text_buf exact(16384), extra(16384);
            q931_decode(byte_view(msg.data(), msg.size()), static_cast<std::uint16_t>(msg.size()), level, exact);
            q931_decode(byte_view(padded.data(), padded.size()), static_cast<std::uint16_t>(msg.size()), level, extra);
            ASSERT_EQ(exact.view(), extra.view());
            ASSERT_EQ(exact.view().find('\0'), std::string_view::npos);
            if (level == 2) {
                ASSERT_EQ(exact.view().substr(0, 10), "\n\tQ.931:  ");
                ASSERT_TRUE(exact.view().ends_with("\n\tHex dump:"));
            }
        }
    }
}
