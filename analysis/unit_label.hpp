// The name of the protocol unit a message carries, as the summary and the
// report show it.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/unit.hpp"

namespace rova {

// What the name shows of a unit, kept small where the unit is gone by the
// time the name is written.
struct unit_brief {
    bool named = false;  // the decoder read the type
    bool plain = false;  // the name as it stands (a PPP protocol), else a type's with "?(xx)" for none
    const char* name = nullptr;
    std::uint8_t code = 0;
    std::int16_t ns = -1, nr = -1;
    bool has_cr = false;
    std::uint16_t cr = 0;
    bool has_cause = false;
    std::uint8_t cause = 0;
    const char* cause_text = nullptr;

    bool operator==(const unit_brief&) const = default;
};
unit_brief brief_of(const decoded_unit& unit);

// The name of the unit a message carries, as a report shows it: the type
// ("SETUP", "SABME", "call_rq"; "?(xx)" for a code the decoder does not
// name), then N(S)/N(R) of an information frame or N(R) of a supervisory
// one, then a Q.931 message's call reference and cause with its text ("DISC
// cr 5 cause 16 Normal clearing"). Empty when the decoder read no type.
// Written into buf.
std::string_view unit_label_text(const unit_brief& brief, char (&buf)[128]);

inline std::string_view unit_label_text(const decoded_unit& unit, char (&buf)[128]) {
    return unit_label_text(brief_of(unit), buf);
}

}  // namespace rova
