// The decoders of the general build, one rova_fct per entity family. Each
// appends its text for one element and returns its decode_result.
#pragma once

#include <cstdint>

#include "core/audit_elem.hpp"
#include "core/decode.hpp"
#include "core/text_buf.hpp"
#include "core/unit.hpp"
#include "decoders/frames.hpp"
#include "decoders/q931.hpp"

namespace rova {

// Management and data-link management (management.cpp).
decode_result sm_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);
decode_result mdl_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);
decode_result mt2_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);

// Physical layer, interrupts and AT commands (frames.cpp; null_fct and
// decode_frame in frames.hpp).
decode_result ph_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);
decode_result mph_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);
decode_result it_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);
decode_result dte_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);

// Data-link dispatch and X.25 packet headers (datalink.cpp).
decode_result dl_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);
decode_result x25_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);
// Reads the X.25 packet in packet (the bytes held; at: where it stands in the
// message data and the length it declares) into unit.
void read_x25(byte_view packet, x25_unit& unit, unit_span at);

// Call control and network signalling (call_control.cpp).
decode_result acu_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);
decode_result cc_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);
decode_result mpp_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);
decode_result ns_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);
decode_result mns_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);
// Appends the name of an ACU service, or "(Unknown service:%d)".
void service_name(std::uint8_t code, text_buf& out);

// Modem, MNP and compression function (modem.cpp).
decode_result modem_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);
decode_result mnp_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);
decode_result cf_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);

}  // namespace rova
