#include "tools/protocol_mix.hpp"

#include <iterator>

#include "tables/general_codes.hpp"
#include "tables/v5_codes.hpp"

namespace dumpgen {

namespace {

constexpr std::uint8_t alloc_events[] = {'A', 'F', 'a', 'f'};

}  // namespace

element protocol_mix::base(std::uint8_t from, std::uint8_t to, std::uint8_t code, bytes message) {
    time_ += 1 + pick(30);
    element e = message_element(time_, from, to, code, std::move(message));
    e.message_alloc = 20 + pick(3);
    e.buffer_alloc = 8 + pick(2);
    e.timer_cell_alloc = 5;
    e.p_msg = 0x20001a0u + pick(256) * 0x40u;
    e.p_buffer = 0x2400000u + pick(512) * 0x100u;  // messages lie in buffers
    return e;
}

// A call-control message: protocol discriminator 8, a one-byte call
// reference, the message type and its elements.
bytes protocol_mix::q931_message() {
    const std::uint8_t cr = pick_byte(1, 127) | (pick(2) ? 0x80 : 0);
    const std::uint8_t cause = static_cast<std::uint8_t>(0x80 | pick_byte(0x10, 0x1f));
    bytes m;
    switch (pick(7)) {
    case 0:  // SETUP: bearer capability, channel, called number
        m = {0x08,
             0x01,
             cr,
             0x05,
             0x04,
             0x03,
             0x80,
             0x90,
             0xa3,
             0x18,
             0x01,
             0x89,
             0x70,
             0x04,
             0x81,
             pick_byte('0', '9'),
             pick_byte('0', '9'),
             pick_byte('0', '9')};
        break;
    case 1: m = {0x08, 0x01, cr, 0x02, 0x18, 0x01, 0x8a}; break;                             // CALL PROCEEDING
    case 2: m = {0x08, 0x01, cr, 0x01}; break;                                               // ALERTING
    case 3: m = {0x08, 0x01, cr, pick(2) ? std::uint8_t{0x07} : std::uint8_t{0x0f}}; break;  // CONNECT, CONNECT ACK
    case 4: m = {0x08, 0x01, cr, 0x45, 0x08, 0x02, 0x80, cause}; break;                      // DISCONNECT
    case 5: m = {0x08, 0x01, cr, 0x4d, 0x08, 0x02, 0x81, cause}; break;                      // RELEASE
    default: m = {0x08, 0x01, cr, 0x5a}; break;                                              // RELEASE COMPLETE
    }
    return m;
}

// A LAPD frame of SAPI 0 on the user side: unnumbered, supervisory, or an I
// frame with a Q.931 message. Commands the user sends (down) and responses
// it receives have the C/R bit clear.
bytes protocol_mix::lapd_frame(bool down, bool with_q931) {
    const std::uint8_t command = down ? 0x00 : 0x02;
    const std::uint8_t response = down ? 0x02 : 0x00;
    const std::uint8_t tei = static_cast<std::uint8_t>(pick_byte(64, 126) << 1 | 1);
    if (with_q931) {
        bytes f{command, tei, static_cast<std::uint8_t>(pick(128) << 1),
                static_cast<std::uint8_t>(pick(128) << 1 | pick(2))};
        const bytes m = q931_message();
        f.insert(f.end(), m.begin(), m.end());
        return f;
    }
    switch (pick(4)) {
    case 0: return {command, tei, 0x7f};                                                        // SABME P
    case 1: return {response, tei, 0x73};                                                       // UA F
    case 2: return {command, tei, 0x53};                                                        // DISC P
    default: return {command, tei, 0x01, static_cast<std::uint8_t>(pick(128) << 1 | pick(2))};  // RR
    }
}

// A frame with a one-byte address: SABM, UA, RR, or an I frame.
bytes protocol_mix::lapb_frame() {
    const std::uint8_t address = pick(2) ? 0x01 : 0x03;
    switch (pick(4)) {
    case 0: return {address, 0x3f};                                            // SABM P
    case 1: return {address, 0x73};                                            // UA F
    case 2: return {address, static_cast<std::uint8_t>(0x01 | pick(8) << 5)};  // RR
    default: return {address, static_cast<std::uint8_t>(pick(8) << 5 | pick(8) << 1), 0x10, 0x01, 0x00, 0x41, 0x42};
    }
}

// A PPP frame in HDLC framing: LCP configure-request or echo, or IPCP.
bytes protocol_mix::ppp_frame() {
    const std::uint8_t id = pick_byte(1, 200);
    switch (pick(3)) {
    case 0:
        return {0xff, 0x03, 0xc0, 0x21, 0x01, id, 0x00, 0x0a, 0x05, 0x06, 0x12, 0x34, 0x56, 0x78};  // LCP magic number
    case 1: return {0xff, 0x03, 0xc0, 0x21, 0x09, id, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00};          // LCP echo request
    default: return {0xff, 0x03, 0x80, 0x21, 0x01, id, 0x00, 0x0a, 0x03, 0x06, 0x0a, 0x00, 0x00, 0x01};  // IPCP address
    }
}

// An X.25 packet: call request, data, RR, clear request.
bytes protocol_mix::x25_packet() {
    const std::uint8_t group = static_cast<std::uint8_t>(0x10 | pick(2));
    const std::uint8_t channel = pick_byte(1, 40);
    switch (pick(4)) {
    case 0: return {group, channel, 0x0b, 0x00, 0x00};  // CALL REQUEST
    case 1: return {group, channel, static_cast<std::uint8_t>(pick(8) << 5 | pick(8) << 1), 0x68, 0x69};  // DATA
    case 2: return {group, channel, static_cast<std::uint8_t>(pick(8) << 5 | 0x01)};                      // RR
    default: return {group, channel, 0x13, 0x00, 0x00};  // CLEAR REQUEST
    }
}

// A V5 PSTN message: discriminator 0x48, the layer-3 address, the type, and
// a line information element where the type allows one.
bytes protocol_mix::v5_message() {
    const std::uint8_t port = pick_byte(1, 60);
    switch (pick(4)) {
    case 0: return {0x48, 0x00, port, 0x00, 0x80};  // ESTABLISH, line information
    case 1: return {0x48, 0x00, port, 0x01};        // ESTABLISH ACK
    case 2: return {0x48, 0x00, port, 0x08};        // DISCONNECT
    default: return {0x48, 0x00, port, 0x09};       // DISCONNECT COMPLETE
    }
}

element protocol_mix::general_next() {
    using namespace rova::general_codes::entity_code;
    using namespace rova::general_codes::prim_code;
    const bool down = pick(2);
    switch (pick(10)) {
    case 0:
    case 1: return base(down ? NS : DL, down ? DL : NS, down ? DL_DA_RQ : DL_DA_IN, q931_message());
    case 2:
    case 3: return base(down ? DL : PHD, down ? PHD : DL, down ? PH_DA_RQ : PH_DA_IN, lapd_frame(down, pick(2)));
    case 4: return base(down ? DL : PHB, down ? PHB : DL, down ? PH_DA_RQ : PH_DA_IN, lapb_frame());
    case 5: return base(down ? DL : PHB, down ? PHB : DL, down ? PH_DA_RQ : PH_DA_IN, ppp_frame());
    case 6: return base(down ? X25 : DL, down ? DL : X25, down ? DL_DA_RQ : DL_DA_IN, x25_packet());
    case 7: return base(down ? SM : MDL, down ? MDL : SM, down ? SM_CONFIG_RQ : SM_CONFIG_CO, {0x01, 0x00, 0x02});
    case 8: return base(TI, DL, '0', {pick_byte(0, 255), 0x00});
    default: {
        element e = base(NS, DL, 0, {});
        e.direction = alloc_events[pick(sizeof alloc_events)];
        e.p_buffer = 0;
        return e;
    }
    }
}

element protocol_mix::v5_next() {
    using namespace rova::v5_codes::entity_code;
    using namespace rova::v5_codes::prim_code;
    const bool down = pick(2);
    switch (pick(8)) {
    case 0:
    case 1: {  // a V5 data-link frame between PH and DL5: EF and data link address, UI, a V5 message
        bytes f{0xfc, 0xe1, 0xfc, 0xe1, 0x03};
        const bytes m = v5_message();
        f.insert(f.end(), m.begin(), m.end());
        return base(down ? DL5 : PH, down ? PH : DL5, down ? PH_DA_RQ : PH_DA_IN, f);
    }
    case 2:
    case 3: return base(down ? CCS : DL5, down ? DL5 : CCS, down ? DL_DA_RQ : DL_DA_IN, v5_message());
    case 4: return base(down ? DL : PHD, down ? PHD : DL, down ? PH_DA_RQ : PH_DA_IN, lapd_frame(down, pick(2)));
    case 5: return base(TI, V5, '5', {pick_byte(0, 255), 0x00});
    default: {
        element e = base(SM, V5, 0, {});
        e.direction = alloc_events[pick(sizeof alloc_events)];
        e.p_buffer = 0;
        return e;
    }
    }
}

// The odd units of each build, with the pair and primitive that carry them.
struct odd {
    std::uint8_t from, to, code;
    bytes message;
};

element protocol_mix::odd_unit() {
    using namespace rova;
    namespace g = general_codes;
    namespace v = v5_codes;
    static const odd general[] = {
        {g::entity_code::NS, g::entity_code::DL, g::prim_code::DL_DA_RQ, {}},  // Q.931 of 0 to 2 bytes
        {g::entity_code::DL, g::entity_code::NS, g::prim_code::DL_DA_IN, {0x08}},
        {g::entity_code::NS, g::entity_code::DL, g::prim_code::DL_DA_RQ, {0x08, 0x01}},
        {g::entity_code::NS,
         g::entity_code::DL,
         g::prim_code::DL_DA_RQ,
         {0x08, 0x01, 0x01, 0x05, 0xff}},  // unknown element 0xff
        {g::entity_code::DL,
         g::entity_code::NS,
         g::prim_code::DL_DA_IN,
         {0x08, 0x01, 0x81, 0x45, 0x08, 0xff, 0x80, 0x90}},                     // length 0xff
        {g::entity_code::X25, g::entity_code::DL, g::prim_code::DL_DA_RQ, {}},  // X.25 of 0 to 1 byte
        {g::entity_code::DL, g::entity_code::X25, g::prim_code::DL_DA_IN, {0x10}},
        {g::entity_code::X25,
         g::entity_code::DL,
         g::prim_code::DL_DA_RQ,
         {0x10, 0x01, 0x0b}},                                                       // call request, header only
        {g::entity_code::DL, g::entity_code::PHD, g::prim_code::PH_DA_RQ, {0x00}},  // LAPD of 1 and 3 bytes
        {g::entity_code::PHD, g::entity_code::DL, g::prim_code::PH_DA_IN, {0x02, 0x81, 0x01}},
        {g::entity_code::DL,
         g::entity_code::PHD,
         g::prim_code::PH_DA_RQ,
         {0x00, 0x81, 0x00, 0x00}},  // I frame, no information
        {g::entity_code::DL,
         g::entity_code::PHB,
         g::prim_code::PH_DA_RQ,
         {0x01, 0x00}},  // LAPB I frame, no information
        {g::entity_code::DL, g::entity_code::PHB, g::prim_code::PH_DA_RQ, {0x01, 0x1f}},  // DM F, address of a command
        {g::entity_code::DL,
         g::entity_code::PHB,
         g::prim_code::PH_DA_RQ,
         {0xff, 0x03, 0xc0, 0x21}},  // empty LCP, IPCP, PAP
        {g::entity_code::PHB, g::entity_code::DL, g::prim_code::PH_DA_IN, {0xff, 0x03, 0x80, 0x21}},
        {g::entity_code::DL, g::entity_code::PHB, g::prim_code::PH_DA_RQ, {0xff, 0x03, 0xc0, 0x23}},
        {g::entity_code::PHB,
         g::entity_code::DL,
         g::prim_code::PH_DA_IN,
         {0xfd, 0x03, 0xc0, 0x23, 0x01, 0x07, 0x00, 0x06, 0x00, 0x00}},
        {g::entity_code::PHB,
         g::entity_code::DL,
         g::prim_code::PH_DA_IN,
         {0xff, 0x03, 0xff, 0x03, 0xc0, 0x23, 0x01, 0x07, 0x00, 0x06, 0x00, 0x00}},
        {g::entity_code::PHB,
         g::entity_code::DL,
         g::prim_code::PH_DA_IN,
         {0x12, 0xc0, 0x23, 0x01, 0x07, 0x00, 0x06, 0x00, 0x00}},
        {g::entity_code::DL,
         g::entity_code::PHB,
         g::prim_code::PH_DA_RQ,
         {0xff, 0x03, 0xc0, 0x23, 0x02, 0x07, 0x00, 0x05, 0x00}},  // PAP ack
        {g::entity_code::PHB,
         g::entity_code::DL,
         g::prim_code::PH_DA_IN,
         {0xff, 0x03, 0xc0, 0x21, 0x00, 0x3f, 0x00, 0x0a, 0x05, 0x06, 0x12, 0x34, 0x56, 0x78}},  // LCP vendor specific
        // PPP frames of other protocols: a link quality report and a whole
        // multilink fragment (of one) go to the dissector, which shows them
        // as data; a multilink header cut short and IP go as text.
        {g::entity_code::DL,
         g::entity_code::PHB,
         g::prim_code::PH_DA_RQ,
         {0xff, 0x03, 0xc0, 0x25, 0x00, 0x00, 0x00, 0x01}},
        {g::entity_code::PHB,
         g::entity_code::DL,
         g::prim_code::PH_DA_IN,
         {0xff, 0x03, 0x00, 0x3d, 0xc0, 0x00, 0x00, 0x01, 0xc0, 0x25, 0x00, 0x00}},
        {g::entity_code::DL, g::entity_code::PHB, g::prim_code::PH_DA_RQ, {0xff, 0x03, 0x00, 0x3d, 0xc0}},
        {g::entity_code::PHB, g::entity_code::DL, g::prim_code::PH_DA_IN, {0xff, 0x03, 0x00, 0x21, 0x45, 0x00}},
        // LCP options of lengths tshark does not take: quality protocol of
        // 6, FCS alternatives of 6.
        {g::entity_code::DL,
         g::entity_code::PHB,
         g::prim_code::PH_DA_RQ,
         {0xff, 0x03, 0xc0, 0x21, 0x01, 0x3f, 0x00, 0x0a, 0x04, 0x06, 0x12, 0x34, 0xab, 0xcd}},
        {g::entity_code::DL,
         g::entity_code::PHB,
         g::prim_code::PH_DA_RQ,
         {0xff, 0x03, 0xc0, 0x21, 0x01, 0x3f, 0x00, 0x0a, 0x09, 0x06, 0x00, 0x00, 0x00, 0x00}},
        {g::entity_code::DL,
         g::entity_code::X25,
         g::prim_code::DL_DA_IN,
         {0x11, 0x1c, 0x17, 0x00}},  // clear confirmation with an address block
        {g::entity_code::NS,
         g::entity_code::DL,
         g::prim_code::DL_DA_RQ,
         {0x08, 0x01, 0x6e, 0x05, 0x9d, 0xa1}},  // sending complete in code set 5
        // A SETUP longer than the data area, alone and in an I frame: the
        // dump holds the start of the called number.
        {g::entity_code::NS, g::entity_code::DL, g::prim_code::DL_DA_RQ, {0x08, 0x01, 0x21, 0x05, 0x04, 0x03, 0x80,
                                                                          0x90, 0xa3, 0x18, 0x01, 0x89, 0x70, 0x0d,
                                                                          0x81, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35,
                                                                          0x36, 0x37, 0x38, 0x39, 0x30, 0x31}},
        {g::entity_code::DL,
         g::entity_code::PHD,
         g::prim_code::PH_DA_RQ,
         {0x00, 0x81, 0x02, 0x04, 0x08, 0x01, 0x22, 0x05, 0x04, 0x03, 0x80, 0x90, 0xa3, 0x18, 0x01, 0x89,
          0x70, 0x0d, 0x81, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x30, 0x31}},
    };
    static const odd v5[] = {
        {v::entity_code::DL5,
         v::entity_code::PH,
         v::prim_code::PH_DA_RQ,
         {0xfc, 0xe1, 0xfc, 0xe1, 0x03}},  // UI, no layer 3
        {v::entity_code::PH,
         v::entity_code::DL5,
         v::prim_code::PH_DA_IN,
         {0xfc, 0xe1, 0xfc, 0xe1, 0x02, 0x80, 0x48, 0x00}},  // I[1,64]
        {v::entity_code::DL5,
         v::entity_code::PH,
         v::prim_code::PH_DA_RQ,
         {0xfc, 0xe1, 0xfc, 0xe1, 0xfe, 0xfe}},  // I[127,127]
        {v::entity_code::DL5,
         v::entity_code::PH,
         v::prim_code::PH_DA_RQ,
         {0xfc, 0xe1, 0xfc, 0xe1, 0x0f}},  // DM, C/R of a command
        {v::entity_code::PH, v::entity_code::DL5, v::prim_code::PH_DA_IN, {0xfe, 0xe1, 0xfc, 0xe1, 0x53}},  // DISC P
        {v::entity_code::PH, v::entity_code::DL5, v::prim_code::PH_DA_IN, {0xfc, 0xe1, 0xfc}},  // short frame
        {v::entity_code::DL5,
         v::entity_code::PH,
         v::prim_code::PH_DA_RQ,
         {0xfc, 0xe1, 0xfc, 0xe1, 0x03, 0x48, 0x00, 0x05, 0x02, 0x15, 0x01, 0x00}},              // unknown element 0x15
        {v::entity_code::CCS, v::entity_code::DL5, v::prim_code::DL_DA_RQ, {0x48, 0x00, 0x05}},  // V5 message too short
        {v::entity_code::DL5, v::entity_code::CCS, v::prim_code::DL_DA_IN, {0x48, 0x00, 0x05, 0x02, 0x10, 0x01, 0x80}},
        {v::entity_code::PH,
         v::entity_code::DL,
         v::prim_code::PH_DA_IN,
         {0xff, 0x03, 0xc0, 0x23, 0x01, 0x07, 0x00, 0x05, 0x00}},  // PAP
        {v::entity_code::DL,
         v::entity_code::PH,
         v::prim_code::PH_DA_RQ,
         {0xff, 0x03, 0xc0, 0x23, 0x01, 0x07, 0x00, 0x06, 0x00, 0x00}},
        {v::entity_code::DL, v::entity_code::PHD, v::prim_code::PH_DA_RQ, {0x00, 0x81, 0x00, 0x00}},
        // A V5 frame longer than the data area: the dump cuts its message.
        {v::entity_code::PH, v::entity_code::DL5, v::prim_code::PH_DA_IN, {0xfc, 0xe1, 0xfc, 0xe1, 0x03, 0x48, 0x00,
                                                                           0x07, 0x02, 0x15, 0x01, 0x00, 0x16, 0x01,
                                                                           0x00, 0x17, 0x01, 0x00, 0x18, 0x01, 0x00,
                                                                           0x19, 0x01, 0x00, 0x1a, 0x01, 0x00}},
    };
    const bool is_v5 = build_ == build::v5;
    const odd& o = is_v5 ? v5[odd_next_ % std::size(v5)] : general[odd_next_ % std::size(general)];
    ++odd_next_;
    element e = base(o.from, o.to, o.code, o.message);
    // Every fifth one is stamped with the wrap marker: the target's audit
    // buffer wrapped at it.
    if (odd_next_ % 5 == 0) e.system_time = 0x3F3F3F3F;
    return e;
}

element protocol_mix::next() {
    if (empty_left_ > 0) {
        --empty_left_;
        element e;
        e.direction = 0;
        return e;
    }
    if (pick(40) == 0) empty_left_ = pick(3);
    if (pick(30) == 0) return odd_unit();
    return build_ == build::general ? general_next() : v5_next();
}

}  // namespace dumpgen
