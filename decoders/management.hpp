// Texts of the management and data-link management primitives that both
// viewer builds show the same way; each build's decoders place the fields.
#pragma once

#include <cstdint>

#include "core/audit_elem.hpp"
#include "core/decode.hpp"
#include "core/text_buf.hpp"

namespace rova {

// The name of the entity whose code a message names (L0 for an unassigned
// code).
const char* entity_name(const decode_ctx& ctx, std::uint8_t code);

// SM_CONFIG_CO: "Config %s OK" with the sender's name when data byte 0 is 2,
// else "Config %s NOK : cause %02xh" with the entity of data byte 2 and the
// cause in data byte 1, followed by ('c') when the cause is printable.
void sm_config_text(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);

// SM_DL_DLCI_IN: "As SAPI %d, TEI %d, CES %d" ("Rm" for action 0x62) from
// the 16-bit fields in data bytes 0-1 (action), 2-3, 4-5 and 6-7.
void sm_dlci_text(text_buf& out, const decode_ctx& ctx);

// "sapi %d, ces %d, chani %d".
void sapi_request_text(text_buf& out, unsigned sapi, unsigned ces, unsigned chani);

// "tei=%d: DL Connection ON" (or OFF).
void dl_connection_text(text_buf& out, unsigned tei, bool on);

// An error report: data byte 2 (the entity that sent the reported primitive)
// and the element's sender form a pair, which names the primitive code in
// data byte 3; writes "from %s:%s cause '%c'" with data byte 4. The display
// shows data byte 2 as the base code of its entity: the returned change.
// try_other adds the naming step that tries the other entity's table.
shown_byte error_report_text(const audit_elem& elem, text_buf& out, const decode_ctx& ctx, bool try_other);

}  // namespace rova
