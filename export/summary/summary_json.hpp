// The facts of the trail analysis as JSON: a call, a finding, and the whole
// summary, written as fields of the object a line has open. JSON Lines and
// the summary's JSON object share them, so the two name every fact alike.
#pragma once

#include <cstdint>
#include <string_view>

#include "analysis/trail_analysis.hpp"
#include "export/json.hpp"

namespace rova {

void write_call_fields(json::object_line& l, const call_facts& c, std::uint16_t system_tick);
void write_finding_fields(json::object_line& l, const finding& f);
// A call's or a finding's record, the whole line: its type, then its fields.
// JSON Lines writes these lines; the pcapng export carries them as packets.
void write_call_record(json::object_line& l, const call_facts& c, std::uint16_t system_tick);
void write_finding_record(json::object_line& l, const finding& f);
// The summary's fields after its type: the dump as named, and the facts.
void write_summary_fields(json::object_line& l, const trail_summary& s, std::string_view dump,
                          std::string_view program);

}  // namespace rova
