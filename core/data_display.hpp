// The data display of one message: entity names, primitive name, the nai,
// sapi, add and size columns, the decoder's text and the message data bytes
// that the decoder did not account for.
//
// It runs in steps that a caller can use apart: describe_element resolves the
// sender and receiver, runs the decoder and names the primitive, without any
// column; the column writers and the hexadecimal tail writer turn what it
// found into the display line. show_msg_data is the whole display line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/audit_elem.hpp"
#include "core/decode.hpp"
#include "core/profile.hpp"
#include "core/registry.hpp"
#include "core/text_buf.hpp"
#include "core/view_options.hpp"

namespace rova {

// What the data display found for one element.
struct element_display {
    // Sender and receiver: their names, their codes as recorded and the base
    // codes that the decoder saw.
    entity_pair pair;
    // The message data's declared size.
    std::uint16_t size = 0;
    // The primitive code and its name as shown; the name is the quoted code
    // or "(0xNN)" when no table names it.
    std::uint8_t code = 0;
    std::string_view prim_name() const { return prim_text ? std::string_view(prim_text) : std::string_view(fallback); }
    // What the decoder returned (nothing when the pair has no decoder).
    decode_result result;

    const char* prim_text = nullptr;  // the table's text, or nullptr for the fallback
    char fallback[8] = {};
};

// Resolves elem's sender and receiver and points ctx at its message data, of
// which present bytes are really held.
element_display resolve_element(const audit_elem& elem, std::uint16_t present, decode_ctx& ctx);

// Runs the pair's decoder on elem, appending its text to text, and names the
// primitive: by the profile's naming order, before the decoder (which may
// then be the other entity's) or after it (when the decoder may name it).
void decode_element(element_display& d, const audit_elem& elem, text_buf& text, const decode_ctx& ctx,
                    const build_profile& profile);

// Both steps: the names, the primitive and the decoder's text of elem, with
// no column.
element_display describe_element(const audit_elem& elem, std::uint16_t present, text_buf& text, decode_ctx& ctx,
                                 const build_profile& profile);

// Writes the from and to names and a blank primitive column (which
// put_prim_column fills in at names_start + 8), then the nai, sapi, add,
// storage and size columns, up to the ':' before the decoder's text.
void put_element_columns(text_buf& line, const audit_elem& elem, const element_display& d, const view_options& opt,
                         const build_profile& profile);
// Writes the primitive's name over the blank primitive column of a line
// whose names start at names_start.
void put_prim_column(text_buf& line, std::size_t names_start, const element_display& d, const view_options& opt);

// Appends the message data bytes that the decoder did not account for, as
// " xx" each, as far as room (counted from text_start) allows, then "..."
// when the element holds fewer than the message's bytes and room is left for
// it. data holds the captured bytes; present is the number the element holds.
void put_hex_tail(text_buf& line, std::size_t text_start, std::size_t room, byte_view data, std::uint16_t size,
                  std::uint16_t present, const decode_result& result);

// What show_msg_data wrote: the data display, and where its names and the
// decoder's text lie in the line.
struct shown_msg_data {
    element_display d;
    std::size_t names_begin = 0;
    std::size_t text_begin = 0;
    std::size_t text_end = 0;
};

// Appends the data display of elem to line. The display's own text starts at
// text_start; room bounds the hexadecimal tail (counted from text_start) and
// present is the number of message data bytes the element really holds.
// ctx must carry the settings and the registry; the allocation counters and
// nai_size are the caller's.
shown_msg_data show_msg_data(const audit_elem& elem, text_buf& line, std::size_t text_start, std::size_t room,
                            std::uint16_t present, decode_ctx& ctx, const build_profile& profile);

}  // namespace rova
