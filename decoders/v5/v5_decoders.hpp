// The decoders of the V5 build: the frames that cross its physical layer and
// the V5 layer-3, port and link primitives. Each is a rova_fct; none of them
// returns a table that names the primitive, since this build names the
// primitive before its decoder runs.
//
// A decoder whose fields lie beyond the captured message data writes the
// short-data mark "..." in place of its text (frames: in place of the part
// that is missing) and accounts for no byte.
#pragma once

#include <cstdint>

#include "core/audit_elem.hpp"
#include "core/decode.hpp"
#include "core/prim.hpp"
#include "core/text_buf.hpp"
#include "core/unit.hpp"

namespace rova {

// Frames (v5_frames.cpp).

// IT and DIT: interrupt-handler status and events, except towards MPH and PH.
decode_result v5_it_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);
// PH: the frames of the V5 data links to and from DL5, else as PHD (phd_fct
// of frames.hpp).
decode_result v5_ph_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);

// Layer 3, ports and links (v5_layer3.cpp).

// Reads the V5 layer-3 message in msg (the bytes held; at: where it stands
// in the message data and the length it declares) into unit, its type named
// from types.
void read_v5_message(byte_view msg, v5_message_unit& unit, unit_span at, prim_table types);
// The message type names of a V5 layer-3 message in a frame.
prim_table v5_message_names();

// SM: SMP messages, configuration results, reports, data-link identifiers.
decode_result v5_sm_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);
// MDL: SAPI assignment and data-link error reports.
decode_result v5_mdl_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);
// ML5 and DL5: message type of V5 layer-3 messages, error reports.
decode_result ml5_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);
// V5: control, protection and link functions.
decode_result v5_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);
// RM5: bearer-channel functions and access-network faults.
decode_result rm5_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);
// MPS: MPH function elements and port events.
decode_result mps_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);
// LFS: link function elements.
decode_result lfs_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);
// UMA: the reports the stack gives to its user.
decode_result uma_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);
// CCS: control functions and the message types it knows.
decode_result ccs_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);
// RMC: capability functions and capability faults.
decode_result rmc_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);

}  // namespace rova
