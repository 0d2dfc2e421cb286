// The one classification of a trail's elements into categories, each by one
// rule, applied in the order of the table: the first rule that holds names
// the element's category. The run-up before a trap passes over some of them,
// the counts are kept by them, and the triage's signature rules name them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/data_display.hpp"
#include "reader/audit_trail.hpp"

namespace rova {

enum class element_class : std::uint8_t {
    trap,
    error_indication,
    allocation_event,
    timer_message,
    link_setup,
    supervisory_frame,
    layer1_carriage,
    management_report,
    q931_message,
    protocol_message,
    primitive,
};
inline constexpr std::size_t element_class_count = 11;

struct element_class_row {
    element_class category;
    const char* name;  // as the summary, its JSON and the signature rules name it
    const char* rule;  // what the rule takes, for the manual and --help texts
    bool passed_over;  // the run-up before a trap passes over and counts it
};

// The categories in the order their rules apply.
std::span<const element_class_row> element_classes();
const element_class_row& element_class_of(element_class c);
inline const char* element_class_name(element_class c) { return element_class_of(c).name; }

// What the rules read of a primitive's name.
struct primitive_name_rules {
    bool mdl_error = false;  // MDL_ERR_IN: an error or a connection report, by its kind
    bool sm_report = false;  // SM_REPORT_IN: an error report by its kind
    bool error = false;      // *_ERR_IN, *_ERROR_IN
    bool report = false;     // *_REPORT_IN
};
primitive_name_rules rules_of_name(std::string_view primitive);

// The category of e; d is its data display (nullptr for an event). The
// second form takes what the rules read of d's primitive name, as a reader
// that has seen the name before keeps it.
element_class classify(const trail_element& e, const element_display* d);
element_class classify(const trail_element& e, const element_display* d, const primitive_name_rules& name);

}  // namespace rova
