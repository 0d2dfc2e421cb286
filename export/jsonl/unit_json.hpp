// The protocol unit an element carries as a JSON object, nested as the units
// are (a frame holds the unit of its information field). audscope-export(1)
// describes every field.
#pragma once

#include "core/byte_view.hpp"
#include "core/unit.hpp"
#include "export/json.hpp"

namespace rova {

// The version of the JSON Lines records that the dump record names: 2 added
// the unit objects, 3 the call, finding and summary records of the analysis.
inline constexpr int jsonl_schema_version = 3;

// Writes "unit": the unit, of an element whose message data held msg, or
// null when it carries none.
void write_unit(json::object_line& line, const decoded_unit& unit, byte_view msg);

}  // namespace rova
