// A deterministic (seeded) call workload of the general build as a busy ISDN
// target records it, for the tests and benchmarks of what reads whole
// trails: LAPD links set up at start and carrying Q.931 calls in both
// directions (each message recorded between NS and DL, and again inside the
// I frame between DL and the physical layer), acknowledgements, T200
// expiries with the frame sent again, management and timer messages, the
// message and buffer pools with their allocation events and the it_stacks,
// and a trap at the end. Faults are placed at known elements, and a fault
// family fixes the trap and the significant run-up before it while the
// noise around it varies with the seed. Beside the dump the generator can
// write its ground truth: what it injected, at which element numbers, and
// every call it made.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/writer.hpp"

namespace dumpgen {

// The faults that can be placed in a trail.
enum class fault_kind : std::uint8_t {
    leak,
    exhaustion,
    storm,
    unanswered,
    cause,
    congestion,
    errors,
    unknown,
    cut,
    empty
};

struct fault_kind_info {
    fault_kind kind;
    const char* name;   // as --fault names it
    const char* truth;  // the kind its truth record names
    unsigned value;     // the default parameters
    unsigned value2;
    const char* what;  // for the usage text
};

// clang-format off
inline constexpr fault_kind_info fault_kinds[] = {
    {fault_kind::leak,       "leak",       "pool_leak",          0,  0, "frees withheld: the floor of the message count rises (leak:buffer: the buffers)"},
    {fault_kind::exhaustion, "exhaustion", "pool_exhaustion",    0,  0, "the message pool held at its maximum from there to the end (exhaustion:buffer)"},
    {fault_kind::storm,      "storm",      "link_reset_storm",   6,  0, "set-ups (SABME) of one link, all within 10 s (storm:COUNT)"},
    {fault_kind::unanswered, "unanswered", "unanswered_setup",   0,  0, "an outgoing SETUP that is never answered"},
    {fault_kind::cause,      "cause",      "abnormal_clearing", 41,  2, "a call cleared by the line with a cause and location (cause:41:2)"},
    {fault_kind::congestion, "congestion", "congestion",        12,  0, "a run of elements recorded under congestion (congestion:LENGTH)"},
    {fault_kind::errors,     "errors",     "error_primitive",    0,  0, "MDL_ERR_IN, NS_ERR_IN and a Bad message event"},
    {fault_kind::unknown,    "unknown",    "unknown_vocabulary", 0,  0, "an element of an unknown entity and one of an unknown primitive"},
    {fault_kind::cut,        "cut",        "cut_data",           0,  0, "an incoming SETUP longer than the element holds"},
    {fault_kind::empty,      "empty",      "empty_run",          5,  0, "a run of empty elements (empty:LENGTH)"},
};
// clang-format on

const fault_kind_info& info_of(fault_kind k);

// One fault of a plan. at: the element (in the order the target wrote
// them) at or after which it starts, kept between the start-up and the room
// the end needs; 0 lets the generator place it.
struct injected_fault {
    fault_kind kind = fault_kind::leak;
    unsigned long at = 0;
    unsigned value = 0;
    unsigned value2 = 0;
};

// Reads a fault as --fault writes it: KIND[:VALUE[:VALUE2]][@ELEMENT]; for
// leak and exhaustion the value is the pool, message or buffer. False when
// the text is none.
bool parse_fault(std::string_view text, injected_fault& out);

// The significant elements of a family's run-up, oldest first: a Q.931
// message the stack sends (down) or receives (up), by message type and the
// cause it carries (0: none), or a primitive between two entities, by the
// viewer's name, with the argument its data start with (an error code or a
// cause character).
enum class step_kind : std::uint8_t { q931_down, q931_up, primitive };
struct runup_step {
    step_kind kind;
    std::uint8_t from, to;  // entity codes of a primitive
    const char* primitive;  // its name
    std::uint8_t type;      // message type of a Q.931 step
    std::uint8_t arg;
};

struct fault_family {
    const char* name;
    std::uint16_t trap_code;
    const char* trap_text;
    std::uint8_t trap_entity;  // the entity that trapped
    std::span<const runup_step> run_up;
};

// The families, several of which share a trap code and text.
std::span<const fault_family> fault_families();
const fault_family* family_named(std::string_view name);

enum class trap_mode : std::uint8_t { both, element, record, none };

struct trail_plan {
    unsigned long elements = 20000;  // elements in the dump
    std::uint32_t seed = 1;
    bool motorola = false;
    unsigned links = 2;  // LAPD links, one per nai
    unsigned calls = 4;  // calls at the same time, at most
    int element_size = 96;
    unsigned tick_ms = 10;   // the target's system tick; the trail's time counts ticks
    unsigned long wrap = 0;  // elements the target wrote past the end of its buffer
    bool raw = false;        // a raw audit buffer instead of a record file
    std::int16_t software = 0x0514;
    std::string date = "04 dec 2001";
    trap_mode trap = trap_mode::both;
    std::uint16_t trap_code = 5;
    std::string trap_text = "watchdog";
    const fault_family* family = nullptr;  // fixes the trap and the run-up
    std::vector<injected_fault> faults;
};

// The smallest trail a plan can have: the start-up, room for the faults and
// the run-up before the trap.
unsigned long smallest_trail(const trail_plan& plan);

// What is wrong with a plan (its fields out of range), or empty.
std::string plan_problem(const trail_plan& plan);

// Writes the dump of a plan to out (a record file or a raw audit buffer),
// streaming the elements, and its ground truth to truth when given, as JSON
// Lines. Element numbers are those of audscope --numbers (the file's order);
// an element that the wrap overwrote is in no record.
//   {"type":"dump", elements, written (with the wrap), seed, byte_order,
//    element_size, system_tick, raw, software, date, family, links [{nai, tei}]}
//   {"type":"call", nai, call_reference, flag (of the messages the stack
//    sends: 0 for a call it made), direction, first, last (its elements, both
//    layers), state (setup, proceeding, alerting, active, clearing, cleared),
//    cause, location (of the first clearing message that carries one),
//    cleared_by (stack or line), calling, called, cut (its SETUP cut short),
//    messages [{type, n (between NS and DL), frame (the I frame)}]}, when
//    the call has ended, and the calls still open at the end
//   {"type":"fault", kind, the kind's fields, elements}: the faults above by
//    their truth kind, "retransmission" (a T200 expiry and the frame sent
//    again) and "family" (the run-up's significant elements and the trap)
//   {"type":"end", startup_end, calls, trap {element, code, text, record},
//    wrap {marker, newest} or null}
void write_trail(const trail_plan& plan, rova::writer& out, rova::writer* truth);

// The configuration that reads the dump of a plan (element size, byte
// order, system tick, and binary_file for a raw buffer).
std::string trail_config(const trail_plan& plan);

}  // namespace dumpgen
