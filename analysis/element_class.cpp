/*
 * Sorts a trail element into one category by testing rules in a fixed order and returning at the
 * first that holds. The primitive's name is reduced to four flags beforehand, so a caller that
 * keeps them can skip the string comparisons. Those flags, a report's kind byte and the decoded
 * unit then decide. An element can satisfy several rules, so moving a test in classify changes
 * results.
 */
#include "analysis/element_class.hpp"

#include <iterator>

#include "core/registry.hpp"
#include "decoders/management.hpp"

namespace rova {

namespace {

// clang-format off
constexpr element_class_row classes[] = {
    {element_class::trap,              "trap",              "an element that records a trap", false},
    {element_class::error_indication,  "error_indication",  "a primitive named *_ERR_IN or *_ERROR_IN (not a connection report of MDL_ERR_IN), an error report of SM_REPORT_IN, a Bad message event", false},
    {element_class::allocation_event,  "allocation_event",  "any other event: a message or buffer allocated, freed, taken from or put on the it_stacks", true},
    {element_class::timer_message,     "timer_message",     "a message sent by the timer entity", true},
    {element_class::link_setup,        "link_setup",        "a frame that sets up a link (SABME, SABM)", false},
    {element_class::supervisory_frame, "supervisory_frame", "a supervisory frame (RR, RNR, REJ)", false},
    {element_class::layer1_carriage,   "layer1_carriage",   "any other frame on its way to or from the line: the layer-3 message it carries is recorded again between the layers above", true},
    {element_class::management_report, "management_report", "a primitive named *_REPORT_IN, or a connection report of MDL_ERR_IN", false},
    {element_class::q931_message,      "q931_message",      "a Q.931 message at layer 3", false},
    {element_class::protocol_message,  "protocol_message",  "another protocol unit: an X.25 packet, a V5 message, a PPP frame", false},
    {element_class::primitive,         "primitive",         "any other message", false},
};
// clang-format on
static_assert(std::size(classes) == element_class_count);

// The control field of a frame that sets up a link, the P/F bit cleared.
constexpr std::uint8_t sabme = 0x6f, sabm = 0x2f, poll_bit = 0x10;

// The sizes are compared first because the subtraction is unsigned: with s shorter than end it
// would wrap, and substr would throw std::out_of_range.
bool ends_with(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Data byte 1 of a report: the kind of SM_REPORT_IN and of MDL_ERR_IN.
std::uint8_t report_kind_of(const trail_element& e) { return e.message.bytes.u8(1); }

bool error_primitive(const trail_element& e, const primitive_name_rules& name) {
    // The two names with a kind byte are settled before the suffix flag is read. MDL_ERR_IN also
    // ends in _ERR_IN, so name.error alone would turn its connection reports into errors.
    if (name.mdl_error) return report_kind_of(e) != report_kind::connection;
    if (name.sm_report) return report_kind_of(e) == report_kind::error;
    return name.error;
}

}  // namespace

std::span<const element_class_row> element_classes() { return classes; }

// The enumerator's value is the row's index, so the rows must stand in the enum's order; the
// static_assert checks just their number.
const element_class_row& element_class_of(element_class c) { return classes[static_cast<std::size_t>(c)]; }

primitive_name_rules rules_of_name(std::string_view prim) {
    primitive_name_rules r;
    r.mdl_error = prim == "MDL_ERR_IN";
    r.sm_report = prim == "SM_REPORT_IN";
    r.error = ends_with(prim, "_ERR_IN") || ends_with(prim, "_ERROR_IN");
    r.report = ends_with(prim, "_REPORT_IN");
    return r;
}

element_class classify(const trail_element& e, const element_display* d) {
    return classify(e, d, d != nullptr ? rules_of_name(d->prim_name()) : primitive_name_rules{});
}

element_class classify(const trail_element& e, const element_display* d, const primitive_name_rules& name) {
    if (d == nullptr) {
        const trail_event k = event_of(e);
        if (k == trail_event::trap) return element_class::trap;
        if (k == trail_event::bad_message) return element_class::error_indication;
        return element_class::allocation_event;
    }
    // Tested ahead of the timer and frame rules, so an error primitive stays an error whoever sent
    // it and whatever unit it carries.
    if (error_primitive(e, name)) return element_class::error_indication;
    if (d->pair.from_base == timer_entity_code) return element_class::timer_message;
    const decoded_unit& u = d->unit;
    if (u.is_frame()) {
        const frame_unit& f = u.frame;
        // Clearing the P/F bit lets one comparison serve both settings: 0x7f and 0x6f both give
        // 0x6f.
        const auto control = static_cast<std::uint8_t>(f.control & ~poll_bit);
        if (f.has_control && f.format == frame_format::unnumbered && (control == sabme || control == sabm))
            return element_class::link_setup;
        if (f.has_control && f.format == frame_format::supervisory) return element_class::supervisory_frame;
        return element_class::layer1_carriage;
    }
    // An MDL_ERR_IN that gets this far is a connection report, as its other kinds returned above.
    // A report that carries a frame was already classified by the frame.
    if (name.report || name.mdl_error) return element_class::management_report;
    if (u.kind == carried_unit::q931_message) return element_class::q931_message;
    if (u.kind != carried_unit::none) return element_class::protocol_message;
    return element_class::primitive;
}

}  // namespace rova
