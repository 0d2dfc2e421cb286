// The protocol units the exporters carry, one row each: the unit's name in
// JSON Lines and the report, how the pcapng capture hands it to Wireshark
// (the dissector, the Protocol column of the packet of text that stands in
// for a unit the dissector would call malformed, the leading bytes the
// dissector does not read) and the rule that tells whether it reads the unit
// cleanly. A new unit is a row here.
#pragma once

#include <cstdint>

#include "core/byte_view.hpp"
#include "core/unit.hpp"

namespace rova {

struct carried_unit_row {
    carried_unit unit;
    const char* json_name;
    const char* dissector;
    const char* protocol_column;
    std::uint8_t skip;  // bytes before those the dissector reads
    // Whether the dissector reads the unit (of an element whose message data
    // held msg) without calling it malformed or reading it otherwise than
    // the decoders.
    bool (*reads_cleanly)(const decoded_unit& unit, byte_view msg);
};

// The row of a unit; nullptr for none.
const carried_unit_row* carried_unit_of(carried_unit unit);

}  // namespace rova
