#include "tools/audit_mix.hpp"

#include "tables/general_codes.hpp"

namespace dumpgen {

namespace {

// Entity and primitive codes of the general build.
using namespace rova::general_codes::entity_code;
using namespace rova::general_codes::prim_code;
constexpr std::uint8_t alloc_events[] = {'A', 'F', 'a', 'f', 'G', 'P', 'g', 'p'};
// Where the default layout puts the first data byte of struct message, and
// the bytes between the element's data field and that byte.
constexpr std::uint32_t first_data_offset = 32;
constexpr std::size_t header_skip = 3;

// An element the target never wrote: all zero.
element unwritten() {
    element e;
    e.direction = 0;
    return e;
}

}  // namespace

element audit_mix::base(std::uint8_t from, std::uint8_t to, std::uint8_t code) {
    time_ += 1 + pick(40);
    element e = message_element(time_, from, to, code, {});
    e.counters(messages_, buffers_, 5 + pick(4));
    e.it_message_nb = pick(3);
    e.it_buffer_nb = pick(2);
    e.p_msg = 0x20001a0u + pick(256) * 0x40u;
    return e;
}

// A call-control message as a basic-rate access carries it.
bytes audit_mix::q931_message() {
    const std::uint8_t cr = static_cast<std::uint8_t>(1 + pick(127)) | (pick(2) ? 0x80 : 0);
    bytes m;
    m.reserve(32);
    m.insert(m.end(), {0x08, 0x01, cr});
    switch (pick(8)) {
    case 0:  // SETUP
        m.insert(m.end(), {0x05, 0x04, 0x03, 0x80, 0x90, 0xa3, 0x18, 0x01, static_cast<std::uint8_t>(0x89 + pick(2)),
                           0x6c, 0x06, 0x21, 0x80, '5',  '5',  '0',  '1',  0x70,
                           0x05, 0x81, '4',  '2',  '1',  '7'});
        break;
    case 1: m.insert(m.end(), {0x02, 0x18, 0x01, 0x89}); break;             // CALL-PROC
    case 2: m.insert(m.end(), {0x01, 0x1e, 0x02, 0x81, 0x88}); break;       // ALERT
    case 3: m.push_back(pick(2) ? 0x07 : 0x0f); break;                      // CONN, CONN ACK
    case 4: m.insert(m.end(), {0x45, 0x08, 0x02, 0x80, 0x90}); break;       // DISC
    case 5: m.insert(m.end(), {0x4d, 0x08, 0x02, 0x80, 0x90}); break;       // REL
    case 6: m.push_back(0x5a); break;                                       // REL-COMP
    default: m.insert(m.end(), {0x7b, 0x70, 0x03, 0x81, '0', '9'}); break;  // INFO
    }
    return m;
}

// A LAPD frame on the D channel: address (SAPI 0, a TEI), control, and for an
// I frame the start of its Q.931 message.
bytes audit_mix::lapd_frame() {
    const std::uint8_t tei = static_cast<std::uint8_t>((64 + pick(63)) << 1 | 1);
    switch (pick(5)) {
    case 0: return {0x02, tei, 0x7f};                                             // SABME
    case 1: return {0x02, tei, 0x73};                                             // UA
    case 2: return {0x02, tei, 0x01, static_cast<std::uint8_t>(pick(128) << 1)};  // RR
    default: {                                                                    // I frame
        bytes f{0x02, tei, static_cast<std::uint8_t>(pick(128) << 1), static_cast<std::uint8_t>(pick(128) << 1)};
        const bytes m = q931_message();
        f.insert(f.end(), m.begin(), m.end());
        return f;
    }
    }
}

element audit_mix::next() {
    if (undecodable_left_ > 0) {
        --undecodable_left_;
        return unwritten();
    }
    const unsigned kind = pick(100);
    element e;
    if (kind < 40) {  // Q.931 between DL and NS, in a message buffer
        const bool down = pick(2);
        e = base(down ? NS : DL, down ? DL : NS, down ? DL_DA_RQ : DL_DA_IN);
        e.message = q931_message();
        e.p_buffer = 0x2400000u + pick(512) * 0x100u;
        e.nai = pick(2);
        e.add = pick(8);
    } else if (kind < 60) {  // LAPD frames between DL and the physical layer
        const bool down = pick(2);
        e = base(down ? DL : PHD, down ? PHD : DL, down ? PH_DA_RQ : PH_DA_IN);
        e.message = lapd_frame();
        e.p_buffer = 0x2400000u + pick(512) * 0x100u;
    } else if (kind < 70) {  // management
        const bool rq = pick(2);
        e = base(rq ? SM : MDL, rq ? MDL : SM, rq ? SM_CONFIG_RQ : SM_CONFIG_CO);
        e.message = {static_cast<std::uint8_t>(pick(4)), 0x00, static_cast<std::uint8_t>(pick(3))};
    } else if (kind < 80) {  // timer expiry
        e = base(TI, DL, static_cast<std::uint8_t>('0' + pick(4)));
        e.message = {static_cast<std::uint8_t>(pick(256)), 0x00};
    } else if (kind < 92) {  // allocation event
        e = base(NS, DL, 0);
        e.direction = alloc_events[pick(sizeof alloc_events)];
        if (e.direction == 'A') ++messages_;
        if (e.direction == 'F' && messages_ > 1) --messages_;
        if (e.direction == 'a') ++buffers_;
        if (e.direction == 'f' && buffers_ > 1) --buffers_;
    } else if (kind < 97) {  // a run of elements the target never wrote
        undecodable_left_ = pick(5);
        return unwritten();
    } else if (kind < 98) {  // wrap marker
        e = base(DL, NS, DL_DA_IN);
        e.system_time = 0x3f3f3f3f;
    } else if (kind < 99) {  // trap
        e = base(SM, DL, 0);
        e.direction = 'T';
        e.message = {0x05, 0x00, 'o', 'v', 'e', 'r', 0x00};
    } else {  // congested message
        e = base(NS, DL, DL_DA_RQ);
        e.congestion_flag = 1;
        e.message = q931_message();
        e.p_buffer = 0x2400000u + pick(512) * 0x100u;
    }
    e.data_size = static_cast<std::uint32_t>(e.message.size());
    if (e.p_buffer == 0 && e.direction == 'S') {
        // In the message itself: the element records the message's data
        // offset and size, and its bytes from the first data field on.
        e.header_fields = true;
        e.data = first_data_offset;
        e.data2 = e.data_size;
        e.data_at = header_skip;
    }
    return e;
}

}  // namespace dumpgen
