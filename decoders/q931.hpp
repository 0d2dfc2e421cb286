// The Q.931 message decoder, shared by the dump viewer (data-link primitives
// carrying network signalling) and sigpeek.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/audit_elem.hpp"
#include "core/byte_view.hpp"
#include "core/decode.hpp"
#include "core/text_buf.hpp"
#include "core/unit.hpp"

namespace rova {

// Appends the decoding of the message (its first len bytes) at the given
// detail level (above 2 acts as 2) and returns the number of characters
// appended; nothing at level 0.
//
// Level 1 writes one line: header, message type and each element's name,
// code and bytes. Level 2 writes a header line, one line per element with the
// fields of the elements it knows, and "\n\tHex dump:" for the caller's bytes.
// A message that ends inside its header, inside an element, or before len
// bytes ends in "..."; a field that lies beyond its element's contents shows
// "..." in its place and ends that element's field text.
//
// With a unit, also fills it from the same reading, at every level (level 0
// then writes nothing but still reads): at gives where the message stands in
// the element's message data and the length it declares, from which the
// offsets of its parts are counted.
std::size_t q931_decode(byte_view msg, std::uint16_t len, std::uint8_t level, text_buf& out, q931_unit* unit,
                        unit_span at);
// The text alone.
std::size_t q931_decode(byte_view msg, std::uint16_t len, std::uint8_t level, text_buf& out);
// The unit alone, without text: the message in msg (its bytes held) at at.
void q931_read(byte_view msg, q931_unit& unit, unit_span at);

// rova_fct entry for DL_DA_RQ, DL_U_DA_RQ, DL_DA_IN and DL_U_DA_IN: decodes
// the message data (audit_data_len bytes) at the configured detail level.
// Accounts for no byte, so the whole message follows in hexadecimal.
decode_result q931_dl_fct(const audit_elem& elem, text_buf& out, const decode_ctx& ctx);

// Appends the text of a cause (class 0 to 15, value 0 to 15); also used by
// the call-control decoders.
void cause_ie(text_buf& out, unsigned cause_class, unsigned value);

}  // namespace rova
