// The decoders of the V5 build: the frames that cross its physical layer and
// the V5 layer-3, port and link primitives. Each is a rova_fct; none of them
// changes cur_prim_table, since this build names the primitive before its
// decoder runs.
//
// A decoder whose fields lie beyond the captured message data writes the
// short-data mark "..." in place of its text (frames: in place of the part
// that is missing) and accounts for no byte.
#pragma once

#include <cstdint>

#include "core/audit_elem.hpp"
#include "core/decode.hpp"
#include "core/text_buf.hpp"

namespace rova {

// Frames (v5_frames.cpp).

// IT and DIT: interrupt-handler status and events, except towards MPH and PH.
std::uint16_t v5_it_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);
// PHD: LAPD and PPP frames of PH_DA_RQ/PH_DA_IN, PH_CLEAR_RQ, B-channel settings.
std::uint16_t v5_phd_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);
// PH: the frames of the V5 data links to and from DL5, else as v5_phd_fct.
std::uint16_t v5_ph_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);

// Layer 3, ports and links (v5_layer3.cpp).

// SM: SMP messages, configuration results, reports, data-link identifiers.
std::uint16_t v5_sm_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);
// MDL: SAPI assignment and data-link error reports.
std::uint16_t v5_mdl_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);
// ML5 and DL5: message type of V5 layer-3 messages, error reports.
std::uint16_t ml5_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);
// V5: control, protection and link functions.
std::uint16_t v5_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);
// RM5: bearer-channel functions and access-network faults.
std::uint16_t rm5_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);
// MPS: MPH function elements and port events.
std::uint16_t mps_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);
// LFS: link function elements.
std::uint16_t lfs_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);
// UMA: the reports the stack gives to its user.
std::uint16_t uma_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);
// CCS: control functions and the message types it knows.
std::uint16_t ccs_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);
// RMC: capability functions and capability faults.
std::uint16_t rmc_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);

}  // namespace rova
