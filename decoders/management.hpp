// Texts of the management and data-link management primitives that both
// viewer builds show the same way; each build's decoders place the fields.
#pragma once

#include <cstdint>

#include "core/audit_elem.hpp"
#include "core/decode.hpp"
#include "core/text_buf.hpp"

namespace rova {

// The kinds of SM_REPORT_IN (data byte 1), and the kind of MDL_ERR_IN
// (data byte 1) that reports a connection rather than an error.
namespace report_kind {
inline constexpr std::uint8_t error = 'r';
inline constexpr std::uint8_t event = 'e';
inline constexpr std::uint8_t status = 's';
inline constexpr std::uint8_t connection = 'e';
}  // namespace report_kind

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

// An error report: data byte 2 (the entity that sent the reported primitive)
// and the element's sender form a pair, which names the primitive code in
// data byte 3; writes "from %s:%s cause '%c'" with data byte 4. The display
// shows data byte 2 as the base code of its entity: the returned change.
// try_other adds the naming step that tries the other entity's table.
shown_byte error_report_text(const audit_elem& elem, text_buf& out, const decode_ctx& ctx, bool try_other);

// Where a build's MDL primitives hold their fields.
struct mdl_layout {
    // The SAPI is 16 bits in data bytes 2-3 (else one byte in byte 1), and
    // the fields after it lie 2 bytes further.
    bool wide_sapi;
    // Error reports try the other entity's table too (error_report_text).
    bool try_other;
};

// The MDL primitives: MDL_SAPI_CO (" OK" when data byte 0 is 2, else "NOK")
// and MDL_AT_SAPI_RQ, MDL_DET_SAPI_RQ: "sapi %d, ces %d, chani %d"; MDL_ERR_IN:
// "tei=%d: DL Connection ON" (or OFF) for a connection report (data byte 1
// 'e'), else an error report.
decode_result mdl_text(const audit_elem& elem, text_buf& out, const decode_ctx& ctx, const mdl_layout& l);

}  // namespace rova
