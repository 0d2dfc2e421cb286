// The one classification of a trail's elements into categories, each by one
// rule, applied in the order of the table: the first rule that holds names
// the element's category. The run-up before a trap passes over some of them,
// the counts are kept by them, and the triage's signature rules name them.
#pragma once

#include <array>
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
// A set of categories, by their index.
using element_class_set = std::array<bool, element_class_count>;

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

// The category of e; d is its data display (nullptr for an event).
element_class classify(const trail_element& e, const element_display* d);

}  // namespace rova
