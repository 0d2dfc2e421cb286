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

namespace rova {

// Control bytes of LAPD, LAPB and PPP frames; the U-frame codes appear with
// the P/F bit clear and set.
extern const prim_entry frame_types[];

// The label of a frame whose control byte c the table names (an unnumbered
// frame, or a supervisory one with its receive sequence number nr), and of
// an information frame.
unit_label frame_label(std::uint8_t c, int nr = -1);
unit_label information_label(unsigned ns, unsigned nr);

// Appends one text for the frame that starts at frame[0]: a LAPD frame with a
// two-byte address (TEI management included), a one-byte-address frame, or a
// PPP frame (protocol field alone or after ff 03). Reads only the bytes of the
// view; a frame that ends before the fields of its form shows "..." in place
// of that form's text. Gives the form of the frame (none for no byte) and
// its label: the frame type with N(S) and N(R) where the frame has them, or
// the PPP protocol.
decode_result decode_frame(byte_view frame, text_buf& out);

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
