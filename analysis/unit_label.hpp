// The name of the protocol unit a message carries, as the summary and the
// report show it.
#pragma once

#include <string_view>

#include "core/unit.hpp"

namespace rova {

// The name of the unit a message carries, as a report shows it: the type
// ("SETUP", "SABME", "call_rq"; "?(xx)" for a code the decoder does not
// name), then N(S)/N(R) of an information frame or N(R) of a supervisory
// one, then a Q.931 message's call reference and cause with its text ("DISC
// cr 5 cause 16 Normal clearing"). Empty when the decoder read no type.
// Written into buf.
std::string_view unit_label_text(const decoded_unit& unit, char (&buf)[128]);

// The type alone, as the label begins ("SETUP", "RR", "?(xx)"): what names
// the unit when the numbers of one message or frame do not matter. Empty
// when the decoder read no type.
std::string_view unit_type_text(const decoded_unit& unit, char (&buf)[128]);

}  // namespace rova
