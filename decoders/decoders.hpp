// The decoders of the general build, one rova_fct per entity family. Each
// appends its text for one element and returns the number of leading message
// data bytes that the text accounts for.
#pragma once

#include <cstdint>

#include "core/audit_elem.hpp"
#include "core/decode.hpp"
#include "core/text_buf.hpp"
#include "decoders/frames.hpp"
#include "decoders/q931.hpp"

namespace rova {

// Management and data-link management (management.cpp).
std::uint16_t sm_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);
std::uint16_t mdl_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);
std::uint16_t mt2_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);

// Physical layer, interrupts and AT commands (frames.cpp; null_fct and
// decode_frame in frames.hpp).
std::uint16_t ph_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);
std::uint16_t mph_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);
std::uint16_t it_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);
std::uint16_t dte_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);

// Data-link dispatch and X.25 packet headers (datalink.cpp).
std::uint16_t dl_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);
std::uint16_t x25_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);

// Call control and network signalling (call_control.cpp).
std::uint16_t acu_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);
std::uint16_t cc_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);
std::uint16_t mpp_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);
std::uint16_t ns_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);
std::uint16_t mns_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);
// Appends the name of an ACU service, or "(Unknown service:%d)".
void service_name(std::uint8_t code, text_buf& out);

// Modem, MNP and compression function (modem.cpp).
std::uint16_t modem_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);
std::uint16_t mnp_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);
std::uint16_t cf_fct(audit_elem& elem, text_buf& out, decode_ctx& ctx);

}  // namespace rova
