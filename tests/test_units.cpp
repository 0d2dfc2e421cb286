// The units the decoders read, at their edges, one table per protocol: what
// each holds where the message is whole, cut by the dump, or unusual (the
// dummy call reference, a call reference of two bytes, a cause without
// diagnostic or with octet 3a, digits cut inside, an I frame whose Q.931
// message is cut, an unknown message type), and the side and role of
// frames by the configuration's equipment and the way they went.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/unit.hpp"
#include "export/trail_export.hpp"
#include "support/display_harness.hpp"

using namespace test_support;
using rova::carried_unit;
using rova::decoded_unit;
using rova::frame_role;

namespace {

// One row of a table: a message to decode and the checks on what comes out. The rows are built in
// place by position, so the order of the three members matters.
struct unit_case {
    // Goes into the trace of a failure. The checks are lambdas that many rows share in shape, so
    // without it a failed line would not say which message was being decoded.
    const char* what;
    // Carries the way the message went as well as its bytes. The same bytes can give another role
    // when the direction changes, so a row is not defined by its bytes alone.
    shown_message msg;
    // Gets a reference into the display of the current row, which is gone when the loop goes on. A
    // check must not keep the unit, or pointers into it, after it returns.
    std::function<void(const decoded_unit&)> check;
};

// Runs a table against one display. The rvalue reference lets a call pass the fresh result of
// general_display() or a similar function directly, and that one display then describes the rows
// in order.
void expect_units(display_harness&& d, const std::vector<unit_case>& cases) {
    for (const unit_case& c : cases) {
        // An ASSERT that fails inside a check returns from that lambda alone, so the loop still
        // goes on to the next row. The trace ends with the loop body and does not leak into the
        // next row.
        SCOPED_TRACE(c.what);
        // Held in a named local so that the unit handed to the check stays alive for the whole
        // call.
        const rova::element_display shown = d.describe(c.msg);
        c.check(shown.unit);
    }
}

// The label as a string of its own. The text is built with the help of a local buffer, so it is
// copied out before that buffer goes; an empty result means the unit has no label.
std::string label(const decoded_unit& u) {
    char text[128];
    return std::string(rova::unit_label_text(u, text));
}

// Makes a null name an empty view, since building a string_view from a null pointer is undefined.
// A name that is missing then fails the comparison with a readable message and does not bring the
// test down.
std::string_view name(const char* text) { return text != nullptr ? std::string_view(text) : std::string_view(); }

// head followed by n bytes b.
std::vector<std::uint8_t> followed(std::vector<std::uint8_t> head, std::size_t n, std::uint8_t b) {
    // head came by value, so it can be grown and returned without touching the caller's bytes.
    // With four bytes of head and n 40 the result has 44 bytes.
    head.insert(head.end(), n, b);
    return head;
}

// The general build with the stack on the network side.
display_harness network_display() {
    // Starts from the same display as the other tables and changes one option, so a role that
    // differs between the two LAPD tables comes from the equipment and from nothing else.
    display_harness d = general_display();
    d.opt.EQUIPMENT = 2;  // NT1
    return d;
}

// DL_DA_IN from DL to NS: a Q.931 message at layer 3.
shown_message q931(std::vector<std::uint8_t> bytes, int size = -1) {
    // A size larger than the number of bytes stands for a message of which the dump holds just the
    // start: seven bytes with size 8 lack the last one. Rows that leave size at -1 give no
    // separate length.
    return {'l', 'S', 'e', std::move(bytes), 0, size};
}

}  // namespace

// These messages come without a frame around them, so the offsets count from the protocol
// discriminator at 0. In the LAPD table the same fields count from the start of the frame.
TEST(Units, Q931) {
    expect_units(
        general_display(),
        {
            {"a whole SETUP",
             q931({0x08, 0x01, 0x01, 0x05, 0x04, 0x03, 0x80, 0x90, 0xa3, 0x18, 0x01, 0x89, 0x70, 0x04, 0x81, 0x31, 0x32,
                   0x33}),
             [](const decoded_unit& u) {
                 // The kind is asserted first because q931_message() is dereferenced two lines on,
                 // and a unit of another kind might have no such message to point to.
                 ASSERT_EQ(u.kind, carried_unit::q931_message);
                 EXPECT_FALSE(u.message_in_frame());
                 const rova::q931_unit& q = *u.q931_message();
                 // Four bytes of header, then elements of 5, 3 and 6 bytes: 4 + 5 + 3 + 6 = 18.
                 EXPECT_EQ(q.at.length, 18);
                 EXPECT_FALSE(q.at.cut);
                 EXPECT_EQ(q.discriminator, 8);
                 EXPECT_EQ(q.cr_length, 1);
                 EXPECT_FALSE(q.cr_flag);
                 EXPECT_EQ(q.cr_value, 1);
                 EXPECT_EQ(q.type, 0x05);
                 EXPECT_EQ(name(q.type_name), "SETUP");
                 ASSERT_EQ(q.count, 3);
                 EXPECT_EQ(q.elements[1].id, 0x18);
                 // An element's offset is that of its identifier: the header takes 0 to 3 and the
                 // bearer capability 4 to 8, so 0x18 stands at 9. Its length counts the contents
                 // alone, here the single byte 0x89.
                 EXPECT_EQ(q.elements[1].offset, 9);
                 EXPECT_EQ(q.elements[1].length, 1);
                 EXPECT_EQ(name(q.elements[1].name), "ChanId");
                 // The top bit of each octet is the extension bit and the next two are not part of
                 // these values: 0x80 leaves capability 0x00 and 0x90 leaves rate 0x10.
                 EXPECT_EQ(q.bearer.capability, 0x00);
                 EXPECT_EQ(q.bearer.rate, 0x10);
                 EXPECT_EQ(name(q.bearer.rate_name), "64k");
                 // All three come out of 0x89: bit 0x20 is clear, so basic rate; bit 0x08 is set,
                 // so exclusive; the low two bits are 01, so channel 1.
                 EXPECT_FALSE(q.channel.primary);
                 EXPECT_TRUE(q.channel.exclusive);
                 EXPECT_EQ(q.channel.channel, 1);
                 EXPECT_EQ(q.called.plan, 1);
                 EXPECT_EQ(q.called.digits.view(), "123");
                 EXPECT_FALSE(q.called.digits.cut);
                 // Unlike an element's offset, this one points at the contents: the identifier is
                 // at 12, the length at 13 and the octet 0x81 with the numbering plan at 14.
                 EXPECT_EQ(q.called.at.offset, 14);
                 EXPECT_FALSE(q.cause.present);
                 EXPECT_EQ(label(u), "SETUP cr 1");
             }},
            {"the dummy call reference", q931({0x08, 0x00, 0x7b, 0x2c, 0x01, 0x31}),
             [](const decoded_unit& u) {
                 // The length of the call reference is 0, so there is neither flag nor value, and
                 // the message type follows directly as the third byte. The label then leaves out
                 // the "cr" part.
                 const rova::q931_unit& q = u.q931;
                 EXPECT_TRUE(q.dummy_call_reference());
                 EXPECT_FALSE(q.cr_flag);
                 EXPECT_EQ(name(q.type_name), "INFO");
                 EXPECT_EQ(label(u), "INFO");
             }},
            {"a call reference of two bytes from the side that did not originate it",
             q931({0x08, 0x02, 0x81, 0x23, 0x45}),
             [](const decoded_unit& u) {
                 // The flag is the top bit of the first reference byte and not part of the value:
                 // 0x81 0x23 gives the flag and 0x0123. The label prints it in decimal, 291.
                 EXPECT_EQ(u.q931.cr_length, 2);
                 EXPECT_TRUE(u.q931.cr_flag);
                 EXPECT_EQ(u.q931.cr_value, 0x123);
                 EXPECT_EQ(label(u), "DISC cr 291");
             }},
            {"the global call reference", q931({0x08, 0x01, 0x00, 0x46, 0x79, 0x01, 0x87}),
             [](const decoded_unit& u) {
                 // A reference of one byte with value 0 is not the dummy one, which has length 0.
                 // Testing the value alone would mix them up, and the label keeps its "cr 0" here.
                 EXPECT_FALSE(u.q931.dummy_call_reference());
                 EXPECT_EQ(u.q931.cr_value, 0);
                 EXPECT_EQ(label(u), "RESTART cr 0");
             }},
            {"a cause without diagnostic", q931({0x08, 0x01, 0x81, 0x45, 0x08, 0x02, 0x81, 0x90}),
             [](const decoded_unit& u) {
                 // Octet 0x81 holds coding standard 0 and location 1, and 0x90 without its
                 // extension bit is 0x10, cause 16. Nothing follows inside the element's length of
                 // 2, so the diagnostic is empty.
                 const rova::q931_cause& k = u.q931.cause;
                 ASSERT_TRUE(k.present);
                 EXPECT_EQ(k.coding_standard, 0);
                 EXPECT_EQ(k.location, 1);
                 EXPECT_FALSE(k.has_recommendation);
                 EXPECT_EQ(k.value, 16);
                 EXPECT_EQ(name(k.text), "Normal clearing");
                 EXPECT_EQ(k.diagnostic.length, 0);
                 EXPECT_EQ(label(u), "DISC cr 1 cause 16 Normal clearing");
             }},
            {"a cause of the national standard with a diagnostic, then a second cause",
             q931({0x08, 0x01, 0x81, 0x45, 0x08, 0x04, 0xc2, 0xa2, 0x01, 0x02, 0x08, 0x02, 0x80, 0x90}),
             [](const decoded_unit& u) {
                 // 0xc2 is 1 10 0 0010 in bits, so coding standard 2 and location 2; 0xa2 without
                 // its top bit is 0x22. The second cause would give standard 0 and value 16, so
                 // these checks also show that the first one is kept.
                 const rova::q931_cause& k = u.q931.cause;
                 EXPECT_EQ(k.coding_standard, 2);
                 EXPECT_EQ(k.location, 2);
                 EXPECT_EQ(k.value, 0x22);
                 // The element starts at 4, its two octets of standard, location and value are at
                 // 6 and 7, and the remaining two of its four content bytes are the diagnostic.
                 // The later cause still counts as an element.
                 EXPECT_EQ(k.diagnostic.offset, 8);
                 EXPECT_EQ(k.diagnostic.length, 2);
                 EXPECT_EQ(u.q931.count, 2);
             }},
            {"a cause with octet 3a: the value is octet 4's",
             q931({0x08, 0x01, 0x81, 0x45, 0x08, 0x03, 0x02, 0x80, 0x90}),
             [](const decoded_unit& u) {
                 // The clear top bit of 0x02 says that octet 3a comes next, here 0x80 with
                 // recommendation 0. A reader that did not step over it would take 0 for the cause
                 // value in place of 0x90, which is 16.
                 const rova::q931_cause& k = u.q931.cause;
                 EXPECT_TRUE(k.has_recommendation);
                 EXPECT_EQ(k.recommendation, 0);
                 EXPECT_EQ(k.value, 16);
             }},
            {"a cause cut before its value", q931({0x08, 0x01, 0x81, 0x45, 0x08, 0x02, 0x80}, 8),
             [](const decoded_unit& u) {
                 // Byte 6 holds the location and byte 7, the value, is beyond the dump. The cut
                 // shows on the message, the cause and the element alike, and the label drops the
                 // cause because there is no value to print.
                 EXPECT_TRUE(u.q931.at.cut);
                 EXPECT_TRUE(u.q931.cause.at.cut);
                 EXPECT_TRUE(u.q931.cause.has_location);
                 EXPECT_FALSE(u.q931.cause.has_value);
                 EXPECT_TRUE(u.q931.elements[0].cut);
                 EXPECT_EQ(label(u), "DISC cr 1");
             }},
            {"calling digits after octet 3a, called digits cut inside",
             q931({0x08, 0x01, 0x01, 0x05, 0x6c, 0x04, 0x21, 0x83, 0x35, 0x35, 0x70, 0x05, 0x81, 0x31, 0x32}, 17),
             [](const decoded_unit& u) {
                 // 0x21 is 0 010 0001 in bits: type 2, plan 1, and a clear top bit that announces
                 // octet 3a. That one is 0x83, presentation 0 and screening 3, and the digits
                 // start after it.
                 const rova::q931_number& calling = u.q931.calling;
                 EXPECT_EQ(calling.type, 2);
                 EXPECT_EQ(calling.plan, 1);
                 EXPECT_TRUE(calling.has_screening);
                 EXPECT_EQ(calling.presentation, 0);
                 EXPECT_EQ(calling.screening, 3);
                 EXPECT_EQ(calling.digits.view(), "55");
                 EXPECT_FALSE(calling.digits.cut);
                 // The element announces five bytes at offsets 12 to 16, but the dump ends after
                 // 14. The plan octet and two digits are left, and the length stays the announced
                 // 5, not the number of bytes held.
                 EXPECT_EQ(u.q931.called.digits.view(), "12");
                 EXPECT_TRUE(u.q931.called.digits.cut);
                 EXPECT_EQ(u.q931.called.at.length, 5);
             }},
            {"more digits than the unit holds", q931(followed({0x08, 0x01, 0x01, 0x05, 0x70, 0x29, 0x81}, 40, '7')),
             [](const decoded_unit& u) {
                 // The announced length 0x29 is 41, the plan octet and 40 digits, and the message
                 // holds them all. Clipped therefore means that the unit ran out of room, while
                 // cut is kept for bytes the dump lacks.
                 EXPECT_EQ(u.q931.called.digits.view(), std::string(rova::max_number_digits, '7'));
                 EXPECT_TRUE(u.q931.called.digits.clipped);
                 EXPECT_FALSE(u.q931.called.digits.cut);
             }},
            {"an unknown message type after the escape byte", q931({0x08, 0x01, 0x81, 0x00, 0x33}),
             [](const decoded_unit& u) {
                 // The type byte 0x00 is the escape, and the type proper is the byte after it. A
                 // type without a name reads "?", and the label adds its value in hexadecimal so
                 // that it can still be told from others.
                 EXPECT_TRUE(u.q931.escaped);
                 EXPECT_EQ(u.q931.type, 0x33);
                 EXPECT_EQ(name(u.q931.type_name), "?");
                 EXPECT_EQ(label(u), "?(33) cr 1");
             }},
            {"a message cut inside its call reference", q931({0x08, 0x02, 0x81}, 5),
             [](const decoded_unit& u) {
                 // Two reference bytes are announced and one is held. A half reference is not
                 // used: has_call_reference() is false and the label is empty, as no message type
                 // was reached.
                 EXPECT_EQ(u.q931.header, 1);
                 EXPECT_FALSE(u.q931.has_call_reference());
                 EXPECT_EQ(label(u), "");
             }},
            {"an identifier that ends the message without its length", q931({0x08, 0x01, 0x01, 0x05, 0xa1, 0x70}),
             [](const decoded_unit& u) {
                 // 0xa1 has its top bit set, so it is an element of one byte without a length.
                 // 0x70 needs a length and the message ends there; it is still listed, marked as
                 // cut, so it is not lost from the count.
                 ASSERT_EQ(u.q931.count, 2);
                 EXPECT_TRUE(u.q931.elements[0].single_octet);
                 EXPECT_FALSE(u.q931.elements[1].has_length);
                 EXPECT_TRUE(u.q931.elements[1].cut);
             }},
            {"code sets: a locking shift to 6, the management element in it",
             q931({0x08, 0x01, 0x01, 0x05, 0x96, 0x7a, 0x01, 0x00, 0x08, 0x02, 0x80, 0x90}),
             [](const decoded_unit& u) {
                 // 0x96 is a shift with bit 0x08 clear, so it is locking and holds for all that
                 // follows, and its low three bits give code set 6. The shift is itself an
                 // element, counted in the set that was active before it.
                 ASSERT_EQ(u.q931.count, 3);
                 EXPECT_EQ(u.q931.elements[0].codeset, 0);
                 EXPECT_EQ(u.q931.elements[1].codeset, 6);
                 EXPECT_EQ(name(u.q931.elements[1].name), "MIE");
                 EXPECT_EQ(u.q931.elements[2].codeset, 6);
                 EXPECT_FALSE(u.q931.cause.present);  // a cause of code set 6 is not the message's cause
             }},
            {"a primary-rate channel and a display text",
             q931({0x08, 0x02, 0x00, 0x05, 0x05, 0x18, 0x03, 0xa9, 0x83, 0x97, 0x28, 0x03, 'A', 'B', 'C'}),
             [](const decoded_unit& u) {
                 // 0xa9 has bit 0x20 for primary rate and 0x08 for exclusive. In 0x83 bit 0x10 is
                 // clear, so a channel number follows and not a map, and 0x97 without its top bit
                 // is 0x17, channel 23.
                 const rova::q931_channel& c = u.q931.channel;
                 EXPECT_TRUE(c.primary);
                 EXPECT_TRUE(c.exclusive);
                 EXPECT_TRUE(c.has_channel);
                 EXPECT_FALSE(c.map);
                 EXPECT_EQ(c.channel, 23);
                 EXPECT_EQ(u.q931.display.text.view(), "ABC");
             }},
            {"more elements than the unit keeps", q931(followed({0x08, 0x01, 0x01, 0x05}, 40, 0xa1)),
             [](const decoded_unit& u) {
                 // Forty elements of one byte each are more than the array takes. The count stops
                 // at the limit, so it stays usable as a loop bound, and beyond says that the list
                 // is not complete.
                 EXPECT_EQ(u.q931.count, rova::max_q931_elements);
                 EXPECT_TRUE(u.q931.beyond);
             }},
        });
}

// The role of a frame needs three things: the C/R bit, the direction and the equipment. The rows
// therefore vary the direction through up and down, and a second table repeats two of them with
// the other equipment.
TEST(Units, LapdFrames) {
    // PH_DA_IN from PHD up to DL, PH_DA_RQ from DL down to PHD.
    const auto up = [](std::vector<std::uint8_t> bytes, int size = -1) {
        // Takes a size as well, since the first row has the dump end inside the message that the
        // frame carries.
        return shown_message{'D', 'l', 'c', std::move(bytes), 0, size};
    };
    // Swaps sender and receiver and uses the other message type, so the frame counts as one that
    // the stack sent itself.
    const auto down = [](std::vector<std::uint8_t> bytes) { return shown_message{'l', 'D', 'C', std::move(bytes)}; };
    expect_units(general_display(),
                 {
                     {"an I frame with a Q.931 message that the dump cuts",
                      up({0x02, 0x81, 0x0a, 0x07, 0x08, 0x01, 0x01, 0x05, 0x70, 0x04, 0x81, 0x31}, 14),
                      [](const decoded_unit& u) {
                          ASSERT_EQ(u.kind, carried_unit::lapd_frame);
                          const rova::frame_unit& f = u.frame;
                          // Address byte 0x02 is SAPI 0 in the top six bits with C/R set, and 0x81
                          // shifted right by one is TEI 64. Of the control bytes, 0x0a gives N(S)
                          // 5, and 0x07 gives N(R) 3 with the P bit in its lowest bit.
                          EXPECT_EQ(f.sapi, 0);
                          EXPECT_TRUE(f.cr);
                          EXPECT_EQ(f.tei, 64);
                          EXPECT_EQ(f.format, rova::frame_format::information);
                          EXPECT_EQ(f.ns, 5);
                          EXPECT_EQ(f.nr, 3);
                          EXPECT_EQ(f.pf, 1);
                          EXPECT_TRUE(f.at.cut);
                          EXPECT_EQ(f.payload.offset, 4);
                          // Taken from the full size and not from the bytes held: 14 less 4 bytes
                          // of header is 10, although only 8 of them are in the dump.
                          EXPECT_EQ(f.payload.length, 10);
                          // The frame's Q.931 message, as a reader asks for it.
                          ASSERT_NE(u.q931_message(), nullptr);
                          EXPECT_TRUE(u.message_in_frame());
                          EXPECT_EQ(u.q931.at.offset, 4);
                          EXPECT_TRUE(u.q931.at.cut);
                          EXPECT_EQ(name(u.q931.type_name), "SETUP");
                          // Offsets inside the carried message count from the start of the frame:
                          // 4 for the message plus 4 for its own header. The called number then
                          // has one of its three digits left.
                          EXPECT_EQ(u.q931.elements[0].offset, 8);
                          EXPECT_EQ(u.q931.called.digits.view(), "1");
                          EXPECT_TRUE(u.q931.called.digits.cut);
                          EXPECT_EQ(label(u), "I 5/3");
                      }},
                     {"a command received from the network side has C/R 1", up({0x02, 0x81, 0x7f}),
                      [](const decoded_unit& u) {
                          // The display stands on the user side, so what comes up was sent by the
                          // network, and there C/R 1 marks a command. 0x7f has bit 0x10 set, the P
                          // bit, and with three bytes the frame ends at its control field.
                          EXPECT_TRUE(u.frame.sent_by_network);
                          EXPECT_EQ(u.frame.role, frame_role::command);
                          EXPECT_EQ(u.frame.pf, 1);
                          EXPECT_FALSE(u.frame.has_payload);
                      }},
                     {"a response received from the network side has C/R 0", up({0x00, 0x81, 0x73}),
                      [](const decoded_unit& u) { EXPECT_EQ(u.frame.role, frame_role::response); }},
                     {"a command sent from the user side has C/R 0", down({0x00, 0x81, 0x7f}),
                      [](const decoded_unit& u) {
                          // Going down, the user side is the sender and the sense of the bit turns
                          // round: C/R 0 is now the command.
                          EXPECT_FALSE(u.frame.sent_by_network);
                          EXPECT_EQ(u.frame.role, frame_role::command);
                      }},
                     {"an RR without its N(R)", up({0x02, 0x81, 0x01}),
                      [](const decoded_unit& u) {
                          // A supervisory frame has two control bytes. The first, 0x01, is enough
                          // for the name; N(R) would be in the second, so it stays at -1 and the
                          // label is left empty.
                          EXPECT_TRUE(u.frame.has_control);
                          EXPECT_EQ(name(u.frame.name), "RR");
                          EXPECT_EQ(u.frame.nr, -1);
                          EXPECT_EQ(label(u), "");
                      }},
                     {"TEI management", up({0xfc, 0xff, 0x03, 0x0f, 0x05, 0x00, 0x01, 0xff}),
                      [](const decoded_unit& u) {
                          // 0xfc shifted right by two is SAPI 63 and 0xff shifted right by one is
                          // TEI 127. The five bytes after the UI control byte are a payload, but
                          // not a message of a kind that the unit decodes.
                          EXPECT_EQ(u.frame.sapi, 63);
                          EXPECT_EQ(u.frame.tei, 127);
                          EXPECT_EQ(u.frame.payload.length, 5);
                          EXPECT_EQ(u.message_kind, carried_unit::none);
                      }},
                     {"an I frame of SAPI 16 carries an X.25 packet", up({0x42, 0x81, 0x00, 0x00, 0x10, 0x05, 0x0b}),
                      [](const decoded_unit& u) {
                          // 0x42 is SAPI 16 with C/R set, and it is the SAPI that makes the
                          // payload after the four header bytes an X.25 packet and not a Q.931
                          // message. The pointer is asserted before the fields are read.
                          ASSERT_NE(u.x25_packet(), nullptr);
                          EXPECT_EQ(u.x25.lcn, 5);
                          EXPECT_EQ(name(u.x25.type_name), "call_rq");
                      }},
                     {"an I frame without information carries no message", down({0x00, 0x81, 0x00, 0x00}),
                      [](const decoded_unit& u) { EXPECT_EQ(u.message_kind, carried_unit::none); }},
                 });
    // The stack on the network side: what it receives comes from the user side.
    expect_units(network_display(), {
                                        {"a command received from the user side has C/R 0", up({0x00, 0x81, 0x7f}),
                                         [](const decoded_unit& u) {
                                             // The same direction as in the table above, with the
                                             // opposite answer: the stack is now the network, so a
                                             // frame it receives comes from the user, for whom C/R
                                             // 0 is the command.
                                             EXPECT_FALSE(u.frame.sent_by_network);
                                             EXPECT_EQ(u.frame.role, frame_role::command);
                                         }},
                                        {"a command sent from the network side has C/R 1", down({0x02, 0x81, 0x7f}),
                                         [](const decoded_unit& u) {
                                             EXPECT_TRUE(u.frame.sent_by_network);
                                             EXPECT_EQ(u.frame.role, frame_role::command);
                                         }},
                                    });
}

// Both protocols arrive on the same path here, so the first bytes decide which unit the display
// fills in.
TEST(Units, LapbAndPppFrames) {
    // PH_DA_IN from PH up to DL.
    const auto up = [](std::vector<std::uint8_t> bytes) { return shown_message{'p', 'l', 'c', std::move(bytes)}; };
    expect_units(general_display(),
                 {
                     {"a command of the DCE has address A", up({0x03, 0x3f}),
                      [](const decoded_unit& u) {
                          // LAPB has no C/R bit: the role follows from the address and the sender
                          // together. Address 0x03 from the network side is a command, and 0x3f is
                          // SABM with the P bit 0x10 set.
                          ASSERT_EQ(u.kind, carried_unit::lapb_frame);
                          EXPECT_EQ(u.frame.address, 0x03);
                          EXPECT_TRUE(u.frame.sent_by_network);
                          EXPECT_EQ(u.frame.role, frame_role::command);
                          EXPECT_EQ(name(u.frame.name), "SABM");
                      }},
                     {"a response of the DCE has address B", up({0x01, 0x73}),
                      [](const decoded_unit& u) { EXPECT_EQ(u.frame.role, frame_role::response); }},
                     {"an I frame with an X.25 data packet", up({0x01, 0xa6, 0x10, 0x01, 0x4a, 0x41}),
                      [](const decoded_unit& u) {
                          // Control byte 0xa6 is 101 0 011 0 in bits: N(R) 5, P 0, N(S) 3. The
                          // packet begins right behind the two header bytes, and its third byte
                          // 0x4a holds P(R) 2 and P(S) 5.
                          EXPECT_EQ(u.frame.ns, 3);
                          EXPECT_EQ(u.frame.nr, 5);
                          ASSERT_NE(u.x25_packet(), nullptr);
                          EXPECT_EQ(u.x25.at.offset, 2);
                          EXPECT_EQ(u.x25.lcn, 1);
                          EXPECT_EQ(u.x25.ps, 5);
                          EXPECT_EQ(u.x25.pr, 2);
                          EXPECT_EQ(label(u), "I 3/5");
                      }},
                     {"another address has no role", up({0xfd, 0x03, 0x12}),
                      [](const decoded_unit& u) {
                          // 0xfd is neither 0x01 nor 0x03. The frame is still taken as LAPB, but
                          // without a known address there is nothing to tell a command from a
                          // response.
                          EXPECT_EQ(u.kind, carried_unit::lapb_frame);
                          EXPECT_EQ(u.frame.role, frame_role::unknown);
                      }},
                     {"PPP after ff 03: LCP with its packet header",
                      up({0xff, 0x03, 0xc0, 0x21, 0x01, 0x05, 0x00, 0x0a, 0x05, 0x06, 0x12, 0x34, 0x56, 0x78}),
                      [](const decoded_unit& u) {
                          // Recognised after the two bytes ff 03, which put the protocol field at
                          // offset 2. The packet's own length of 10 covers its four header bytes
                          // and the six bytes of the option.
                          ASSERT_EQ(u.kind, carried_unit::ppp_frame);
                          const rova::ppp_unit& p = u.ppp;
                          EXPECT_TRUE(p.address_control);
                          EXPECT_EQ(p.protocol_field.offset, 2);
                          EXPECT_EQ(p.protocol_field.length, 2);
                          EXPECT_EQ(p.protocol, 0xc021);
                          EXPECT_EQ(name(p.name), "LCP");
                          EXPECT_TRUE(p.has_packet);
                          EXPECT_EQ(p.code, 1);
                          EXPECT_EQ(p.identifier, 5);
                          EXPECT_EQ(p.length, 10);
                          EXPECT_EQ(label(u), "LCP");
                      }},
                     {"a PPP protocol field of three bytes", up({0x12, 0xc0, 0x23, 0x01, 0x07, 0x00, 0x06}),
                      [](const decoded_unit& u) {
                          // The byte 0x12 in front belongs to the field, which makes its length 3
                          // and moves the packet to offset 3, but it is left out of the protocol
                          // value.
                          EXPECT_EQ(u.ppp.protocol_field.length, 3);
                          EXPECT_EQ(u.ppp.protocol, 0xc023);
                          EXPECT_EQ(u.ppp.packet.offset, 3);
                      }},
                     {"a PPP packet header the dump does not hold", up({0xff, 0x03, 0xc2, 0x23, 0x01}),
                      [](const decoded_unit& u) {
                          // The protocol is known from its two bytes, while of the four-byte
                          // packet header just the code is held. The header is taken whole or not
                          // at all, so has_packet is false.
                          EXPECT_EQ(name(u.ppp.name), "CHAP");
                          EXPECT_FALSE(u.ppp.has_packet);
                      }},
                 });
}

// The kind comes from the path between the layers, so even a packet too short to read keeps it, as
// the last row shows.
TEST(Units, X25Packets) {
    // DL_DA_IN from DL to X25.
    const auto packet = [](std::vector<std::uint8_t> bytes, int size = -1) {
        return shown_message{'l', 'x', 'e', std::move(bytes), 0, size};
    };
    expect_units(general_display(),
                 {
                     {"a data packet", packet({0x50, 0x05, 0x5a, 0x68}),
                      [](const decoded_unit& u) {
                          // 0x50 is 0 1 01 0000 in bits: Q clear, D set, modulo 8, and the high
                          // part of the channel number 0. Byte 0x5a is 010 1 101 0, which gives
                          // P(R) 2, M 1, P(S) 5, and the clear lowest bit makes it data.
                          ASSERT_EQ(u.kind, carried_unit::x25_packet);
                          const rova::x25_unit& x = u.x25;
                          EXPECT_TRUE(x.d);
                          EXPECT_FALSE(x.q);
                          EXPECT_EQ(x.modulo, 8);
                          EXPECT_EQ(x.lcn, 5);
                          EXPECT_EQ(x.type, rova::x25_type::data);
                          EXPECT_EQ(x.pr, 2);
                          EXPECT_EQ(x.ps, 5);
                          EXPECT_EQ(x.m, 1);
                      }},
                     {"a clear request with cause and diagnostic", packet({0x11, 0x1c, 0x13, 0x05, 0x42}),
                      [](const decoded_unit& u) {
                          // The channel number has twelve bits: the low four of the first byte and
                          // the whole second byte, so 0x11 0x1c is 0x11c. A clear request has no
                          // sequence numbers, which is what -1 stands for.
                          EXPECT_EQ(u.x25.lcn, 0x11c);
                          EXPECT_EQ(name(u.x25.type_name), "clear_rq");
                          EXPECT_EQ(u.x25.cause, 5);
                          EXPECT_TRUE(u.x25.has_diagnostic);
                          EXPECT_EQ(u.x25.diagnostic, 0x42);
                          EXPECT_EQ(u.x25.pr, -1);
                      }},
                     {"a restart request cut before its diagnostic", packet({0x10, 0x00, 0xfb, 0x01}, 5),
                      [](const decoded_unit& u) {
                          // Five bytes are announced and four held, so the cause is read and the
                          // diagnostic is marked absent. A zero value alone could not be told from
                          // a real diagnostic of 0.
                          EXPECT_TRUE(u.x25.has_cause);
                          EXPECT_FALSE(u.x25.has_diagnostic);
                          EXPECT_TRUE(u.x25.at.cut);
                      }},
                     {"a flow-control packet keeps P(R) out of its type", packet({0x10, 0x05, 0x45}),
                      [](const decoded_unit& u) {
                          // 0x45 is 010 00101 in bits: the top three are P(R) 2 and the low five,
                          // 0x05, are RNR. Comparing the whole byte would recognise the type for
                          // P(R) 0 alone.
                          EXPECT_EQ(u.x25.type, rova::x25_type::rnr);
                          EXPECT_EQ(u.x25.pr, 2);
                          EXPECT_EQ(u.x25.ps, -1);
                      }},
                     {"a call request with addresses and facilities",
                      packet({0x10, 0x01, 0x0b, 0x22, 0x12, 0x34, 0x02, 0x02, 0x07, 0x01, 0x00, 0x00, 0x00}),
                      [](const decoded_unit& u) {
                          // 0x22 announces two addresses of two digits each, so two bytes of
                          // digits plus the length byte make 3 at offset 3. The facilities follow
                          // at 6 with their own length byte, 1 + 2 = 3, and the user data begins
                          // at 9.
                          const rova::x25_unit& x = u.x25;
                          EXPECT_TRUE(x.has_addresses);
                          EXPECT_EQ(x.addresses.offset, 3);
                          EXPECT_EQ(x.addresses.length, 3);
                          EXPECT_TRUE(x.has_facilities);
                          EXPECT_EQ(x.facilities.offset, 6);
                          EXPECT_EQ(x.facilities.length, 3);
                          EXPECT_TRUE(x.facilities_fit);
                          EXPECT_EQ(x.user_data.offset, 9);
                          EXPECT_EQ(x.user_data_protocol, 1);
                      }},
                     {"facilities that overrun their field", packet({0x10, 0x01, 0x0b, 0x00, 0x02, 0xc2, 0x05}),
                      [](const decoded_unit& u) { EXPECT_FALSE(u.x25.facilities_fit); }},
                     {"modulo 128: P(S), P(R) and M in bytes 2 and 3", packet({0x20, 0x05, 0x0a, 0x07}),
                      [](const decoded_unit& u) {
                          // The modulo bits of 0x20 are 10, for 128, and the sequence numbers take
                          // a byte each: 0x0a shifted right by one is P(S) 5, and 0x07 is P(R) 3
                          // with M in its lowest bit.
                          EXPECT_EQ(u.x25.modulo, 128);
                          EXPECT_EQ(u.x25.ps, 5);
                          EXPECT_EQ(u.x25.pr, 3);
                          EXPECT_EQ(u.x25.m, 1);
                      }},
                     {"a header too short", packet({0x10}),
                      [](const decoded_unit& u) {
                          // One byte does not reach the channel number or the type, so the other
                          // fields are not to be read unless has_header is true.
                          EXPECT_EQ(u.kind, carried_unit::x25_packet);
                          EXPECT_FALSE(u.x25.has_header);
                          EXPECT_EQ(label(u), "");
                      }},
                 });
}

// A V5 frame has two addresses, the envelope's and the data link's, in front of the control field.
// The rows cover both directions, cuts at different depths, and messages that come without a
// frame.
TEST(Units, V5FramesAndMessages) {
    expect_units(v5_display(),
                 {
                     {"a UI frame from PH with a V5 message",
                      {'c', 'h', 'c', {0xfc, 0xe1, 0xfc, 0xe1, 0x03, 0x48, 0x00, 0x01, 0x00, 0x80}},
                      [](const decoded_unit& u) {
                          ASSERT_EQ(u.kind, carried_unit::v5_frame);
                          const rova::frame_unit& f = u.frame;
                          // The address is 13 bits spread over two bytes: 0xfc gives 63 and 0xe1
                          // gives 112, and 63 * 128 + 112 = 8176. The data link address repeats
                          // the same two bytes.
                          EXPECT_EQ(f.ef_address, 8176);
                          EXPECT_EQ(f.link_address, 8176);
                          EXPECT_FALSE(f.cr);
                          // The stack on the access network's side: the exchange sent it.
                          EXPECT_TRUE(f.sent_by_network);
                          // The rule is that of LAPD: from the network side C/R 1 would be the
                          // command, so the clear bit makes this a response.
                          EXPECT_EQ(f.role, frame_role::response);
                          ASSERT_NE(u.v5_message(), nullptr);
                          const rova::v5_message_unit& v = u.v5;
                          // Two addresses of two bytes and one control byte come first. From 5 on
                          // the message has its discriminator, two address bytes and the type, so
                          // the element 0x80 is at 9, again counted from the frame.
                          EXPECT_EQ(v.at.offset, 5);
                          EXPECT_EQ(v.discriminator, 0x48);
                          EXPECT_EQ(v.address, 1);
                          EXPECT_EQ(name(v.type_name), "ESTABLISH");
                          ASSERT_EQ(v.count, 1);
                          EXPECT_TRUE(v.elements[0].single_octet);
                          EXPECT_EQ(v.elements[0].offset, 9);
                      }},
                     {"an I frame to PH with an element",
                      {'h', 'c', 'C', {0x00, 0x03, 0xfe, 0xe1, 0x02, 0x81, 0x48, 0x00, 0x05, 0x02, 0x15, 0x01, 0x00}},
                      [](const decoded_unit& u) {
                          // 0x00 0x03 gives envelope address 1. The data link address 0xfe 0xe1
                          // differs from the one above in the C/R bit, and since the access
                          // network sends this frame, the set bit means a response again.
                          EXPECT_EQ(u.frame.ef_address, 1);
                          EXPECT_TRUE(u.frame.cr);
                          EXPECT_FALSE(u.frame.sent_by_network);
                          EXPECT_EQ(u.frame.role, frame_role::response);
                          EXPECT_EQ(u.frame.ns, 1);
                          EXPECT_EQ(u.frame.nr, 64);
                          EXPECT_EQ(u.frame.pf, 1);
                          EXPECT_EQ(u.v5.at.offset, 6);
                          EXPECT_EQ(name(u.v5.type_name), "SIGNAL");
                          ASSERT_EQ(u.v5.count, 1);
                          EXPECT_EQ(u.v5.elements[0].id, 0x15);
                          EXPECT_EQ(u.v5.elements[0].length, 1);
                          EXPECT_EQ(label(u), "I 1/64");
                      }},
                     {"a frame cut inside its data link address keeps the envelope's",
                      {'c', 'h', 'c', {0xfc, 0xe1, 0xfc}, 0, 5},
                      [](const decoded_unit& u) {
                          // The envelope address is complete and stays valid, while the data link
                          // address has one byte of two. Each part has its own flag, so a reader
                          // must test the one for the field it wants.
                          EXPECT_TRUE(u.frame.has_ef_address);
                          EXPECT_EQ(u.frame.ef_address, 8176);
                          EXPECT_FALSE(u.frame.has_address);
                          EXPECT_FALSE(u.frame.has_control);
                      }},
                     {"a V5 message at layer 3, its element cut",
                      {'h', 'C', 'e', {0x48, 0x00, 0x05, 0x02, 0x10, 0x02, 0x80}, 0, 8},
                      [](const decoded_unit& u) {
                          // The message begins at byte 0 without a frame. Its element at 4
                          // announces two content bytes and the dump holds one, so the element is
                          // cut, but the type was read and the label is complete.
                          ASSERT_EQ(u.kind, carried_unit::v5_message);
                          EXPECT_FALSE(u.message_in_frame());
                          EXPECT_EQ(u.v5.address, 5);
                          ASSERT_EQ(u.v5.count, 1);
                          EXPECT_TRUE(u.v5.elements[0].cut);
                          EXPECT_EQ(label(u), "SIGNAL");
                      }},
                     {"a V5 message cut before its type",
                      {'w', 'C', 'E', {0x48, 0x00, 0x01}},
                      [](const decoded_unit& u) {
                          EXPECT_EQ(u.kind, carried_unit::v5_message);
                          // The three bytes held are the discriminator and both address bytes, yet
                          // the value here is 2, so header is not a count of the bytes present.
                          // The type was not reached and the label stays empty.
                          EXPECT_EQ(u.v5.header, 2);
                          EXPECT_EQ(label(u), "");
                      }},
                 });
}
