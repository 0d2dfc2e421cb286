// What an element's message is, without any column: its sender and
// receiver, its primitive's name and the decoder's text and result. The
// viewer's line (trail_text/element_line) puts it into columns.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/audit_elem.hpp"
#include "core/decode.hpp"
#include "core/profile.hpp"
#include "core/registry.hpp"
#include "core/text_buf.hpp"
#include "core/view_options.hpp"

namespace rova {

// What the data display found for one element. One value serves the
// elements of a trail in turn.
struct element_display {
    // Sender and receiver: their names, their codes as recorded and the base
    // codes that the decoder saw.
    entity_pair pair;
    // The message data's declared size.
    std::uint16_t size = 0;
    // The primitive code and its name as shown; the name is the quoted code
    // or "(0xNN)" when no table names it.
    std::uint8_t code = 0;
    std::string_view prim_name() const { return {prim_text ? prim_text : fallback, prim_length}; }
    // Both entities are assigned and a table names the primitive.
    bool named() const { return prim_text != nullptr && pair.from_entity != nullptr && pair.to_entity != nullptr; }
    // What the decoder returned (nothing when the pair has no decoder).
    decode_result result;
    // The protocol unit the message data carries, as the decoder read it.
    decoded_unit unit;

    const char* prim_text = nullptr;  // the table's text, or nullptr for the fallback
    char fallback[8] = {};
    std::uint32_t prim_length = 0;  // of the name shown
};

// Resolves elem's sender and receiver into d, which then holds nothing of an
// earlier element; ctx is the decoders' input for elem.
void resolve_element(element_display& d, const audit_elem& elem, const decode_ctx& ctx);

// Runs the pair's decoder on elem, appending its text to text and reading
// its unit into d.unit, and names the primitive: by the profile's naming
// order, before the decoder (which may then be the other entity's) or after
// it (when the decoder may name it). Gives ctx the way the message went and
// the place of the unit.
void decode_element(element_display& d, const audit_elem& elem, text_buf& text, decode_ctx& ctx,
                    const build_profile& profile);

// Both steps: the names, the primitive and the decoder's text of elem, with
// no column.
void describe_element(element_display& d, const audit_elem& elem, text_buf& text, decode_ctx& ctx,
                      const build_profile& profile);

}  // namespace rova
