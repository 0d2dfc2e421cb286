// Frames and physical-layer primitives: the layer-2 frame decoder, the
// decoder that writes nothing, and the frame-type table. Both viewer builds
// use them.
#pragma once

#include <cstdint>

#include "core/audit_elem.hpp"
#include "core/byte_view.hpp"
#include "core/decode.hpp"
#include "core/prim.hpp"
#include "core/text_buf.hpp"
#include "core/unit.hpp"

namespace rova {

// Control bytes of LAPD, LAPB and PPP frames; the U-frame codes appear with
// the P/F bit clear and set.
extern const prim_entry frame_types[];

// The side of an interface that sent a frame: the network side (LAPD), the
// DCE (LAPB) or the exchange (V5) when the stack stands there and sent the
// frame down, or stands on the other side and received it (an entity that
// sends to itself counts as receiving).
struct frame_side {
    bool stack_on_network_side = false;
    message_flow flow = message_flow::unknown;
};
inline bool sent_by_network(frame_side s) { return (s.flow == message_flow::outbound) == s.stack_on_network_side; }
// The side of a frame of the element: the stack's side from the
// configuration's equipment type.
frame_side side_of(const decode_ctx& ctx);

// The command/response rule of LAPD, which the data links of V5 follow too:
// a command carries C/R 1 from the network side and 0 from the user side, a
// response the other value.
frame_role lapd_role(bool cr, bool sent_by_network);

// One-byte addresses: the DCE sends its commands with address A and its
// responses with address B, the DTE the other way round; any other address
// has no role.
inline constexpr std::uint8_t lapb_address_a = 0x03;
inline constexpr std::uint8_t lapb_address_b = 0x01;
frame_role lapb_role(std::uint8_t address, bool sent_by_dce);

// Appends one text for the frame that starts at frame[0]: a LAPD frame with a
// two-byte address (TEI management included), a one-byte-address frame, or a
// PPP frame (protocol field alone or after ff 03). Reads only the bytes of the
// view; a frame that ends before the fields of its form shows "..." in place
// of that form's text.
void decode_frame(byte_view frame, text_buf& out);
// The same text, reading the unit from it: the first frame (its address,
// control field and role from side, and the layer-3 message its
// information field carries: Q.931 at SAPI 0, X.25 at SAPI 16 and behind a
// one-byte address) or the PPP frame; no unit for an empty frame. size is
// the frame's declared size.
void decode_frame(byte_view frame, std::uint16_t size, text_buf& out, decoded_unit& unit, frame_side side);

// The interrupt handler's status and event texts, shared by the interrupt
// decoders of both builds: PH_IT_STATUS_IN ('f') shows its code and state,
// PH_IT_EVENT_IN ('g') its event named from events; other codes write nothing.
void it_status_event(const audit_elem& elem, text_buf& out, const decode_ctx& ctx, prim_table events);

// The decoder of entities whose data is shown in hexadecimal only.
decode_result null_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);

// The physical layer's data, clear and B-channel primitives, which both
// builds show the same way: the frame of PH_DA_RQ and PH_DA_IN (and of
// their B-channel forms), the value of PH_CLEAR_RQ, the B channel and
// channel type of a B-channel setting.
decode_result phd_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);

}  // namespace rova
