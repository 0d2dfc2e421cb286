// What happened before the trap: the analysis of one trail, computed once in
// one pass over the elements as the walk hands them on, from the units the
// decoders read and the elements' fields (never from text). It is made of
// listeners, each with small state: the counts and the time span, the trap
// and its run-up, the calls, the pools, and the findings. Every surface (the
// summary text, its JSON object, the JSON Lines records, the report) draws
// the same facts.
//
// Time order across a wrap of the target's buffer: in file order the newest
// elements stand just before the last wrap marker and the oldest just after
// it. The input is read once, so each listener keeps what it needs to
// stitch the two parts, bounded: the run-up's last elements before the
// marker and at the end of the file, the calls still open at the end of the
// file and those that began before the file's first element. What follows
// one element on a link (N(S), set-ups, a T200 expiry waiting for its frame)
// or in a run under congestion starts again at a marker: the elements
// either side of it are no neighbours in time.
//
// Memory stays flat in the size of the trail: what the summary shows is kept
// whole, the calls open or failed up to a bound, the rest counted; a
// listener hears each call as it ends and each finding once it is complete.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/element_class.hpp"
#include "analysis/unit_label.hpp"
#include "core/data_display.hpp"
#include "reader/audit_trail.hpp"
#include "reader/dump_walk.hpp"
#include "reader/run_settings.hpp"

namespace rova {

// --- Findings ------------------------------------------------------------------

enum class finding_severity : std::uint8_t { error, warning, note };
const char* severity_name(finding_severity s);

// The kinds of findings; within a severity the summary lists them in this
// order.
enum class finding_kind : std::uint8_t {
    wrong_build,
    wrong_byte_order,
    pool_exhaustion,
    pool_leak,
    link_reset_storm,
    dump_cut,
    abnormal_clearing,
    unanswered_setup,
    retransmission,
    congestion,
    error_primitive,
    link_reset,
    unknown_vocabulary,
    cut_data,
    empty_run,
    wrap,
};
inline constexpr std::size_t finding_kind_count = 16;

struct finding_kind_row {
    finding_kind kind;
    const char* name;  // as JSON and the summary name it
    finding_severity severity;
};
std::span<const finding_kind_row> finding_kinds();
const finding_kind_row& finding_kind_of(finding_kind k);

// The elements a finding lists; it counts those beyond.
inline constexpr std::size_t max_finding_elements = 64;

// The five counters of the elements.
enum class pool_counter : std::uint8_t { message_alloc, buffer_alloc, timer_cells, it_messages, it_buffers };
inline constexpr std::size_t pool_counter_count = 5;
const char* pool_counter_name(pool_counter c);

// What was counted (never a guessed cause), and the elements it rests on.
struct finding {
    finding_kind kind = finding_kind::wrap;
    std::string text;
    std::vector<std::uint64_t> elements;
    std::uint64_t more_elements = 0;
    std::optional<pool_counter> pool = std::nullopt;  // the counter a leak or an exhaustion is of

    const char* name() const { return finding_kind_of(kind).name; }
    finding_severity severity() const { return finding_kind_of(kind).severity; }
    void add(std::uint64_t n) {
        if (elements.size() < max_finding_elements) elements.push_back(n);
        else ++more_elements;
    }
};

// --- Calls ---------------------------------------------------------------------

enum class call_state : std::uint8_t { setup, proceeding, alerting, active, clearing, cleared };
const char* call_state_name(call_state s);

// One message of a call, counted once: where it was recorded at layer 3 (n)
// and in the frame that carried it (frame), -1 where it was not.
struct call_message {
    std::uint8_t type = 0;
    const char* name = nullptr;
    std::int64_t n = -1;
    std::int64_t frame = -1;
    bool from_stack = false;
};

// The messages a call keeps; it counts those beyond.
inline constexpr std::size_t max_call_messages = 32;

struct call_number {
    bool present = false;
    std::string digits;
    bool cut = false;  // the dump ends inside the number
};

// A Q.931 call of one nai, call reference and flag (the flag the stack's
// messages carry: clear for a call it made).
struct call_facts {
    std::uint16_t nai = 0;
    std::uint16_t call_reference = 0;
    bool flag = false;
    bool outgoing = false;  // the stack made the call
    // Its first and last elements in time order, both layers.
    std::uint64_t first = 0, last = 0;
    std::uint32_t first_time = 0, last_time = 0;
    call_state state = call_state::setup;
    // The cause of the first clearing message that carries one.
    bool has_cause = false;
    std::uint8_t cause = 0;
    std::uint8_t location = 0;
    const char* cause_text = nullptr;
    const char* cleared_by = nullptr;  // "stack" or "line": the side of the first clearing message
    call_number calling, called;
    std::vector<call_message> messages;
    std::uint32_t message_count = 0;
    bool answered = false;  // the other side of its first message sent one too
    bool ended = false;     // its RELEASE COMPLETE came
    bool open_at_trap = false;

    // Cleared with a cause other than normal clearing, or a SETUP never answered.
    bool abnormal() const;
    bool unanswered() const;
    bool failed() const { return abnormal() || unanswered(); }
};

// --- The summary ---------------------------------------------------------------

struct pool_facts {
    bool seen = false;
    std::uint32_t min = 0, max = 0, at_trap = 0;
    bool leak = false;        // the floor of the count rose through the trail
    bool exhaustion = false;  // the count held at its maximum over the last part
};

// The counters over time, for a chart: the least and the greatest value of
// each counter over a stretch of elements in time order.
struct pool_bucket {
    std::uint64_t first = 0, last = 0;  // its first and last element in time order
    std::uint64_t elements = 0;
    std::uint32_t first_time = 0, last_time = 0;
    std::array<std::uint32_t, pool_counter_count> min{}, max{};
};
// The buckets of the series at most: a full series merges them two by two,
// so that it holds as many whatever the length of the trail.
inline constexpr std::size_t pool_series_room = 128;

struct trap_facts {
    bool element = false;  // an element records the trap
    std::uint64_t n = 0;
    std::uint32_t time = 0;
    std::uint16_t code = 0;
    std::string text;
    bool record = false;  // the dump holds a TRAP record
    std::int16_t record_code = 0;
    bool any() const { return element || record; }
};

// A significant element of the run-up; a repeated element is one entry
// with its count. passed: the elements passed over after it, by category.
struct run_up_entry {
    std::uint64_t n = 0, last = 0;
    std::uint32_t repeats = 1;
    std::uint32_t time = 0;
    element_class category = element_class::primitive;
    std::uint8_t from_code = 0, to_code = 0, code = 0;
    const char* primitive_text = nullptr;  // the table's (or the event's) text; nullptr for a code no table names
    bool event = false;                    // a Bad message event
    unit_brief brief;                      // the unit it carries
    // The names, written when the run-up is complete.
    char from[8] = {}, to[8] = {}, primitive[24] = {}, unit[64] = {};
    char type[24] = {};  // the type of the unit it carries (unit_type_text), empty for none
    std::array<std::uint32_t, element_class_count> passed{};
};
inline constexpr std::size_t run_up_length = 20;

// The last message an entity sent, in time order.
struct entity_last {
    std::uint8_t code = 0;
    std::string entity, to, primitive;
    std::uint64_t n = 0;
};

struct span_facts {
    bool any = false;  // the trail holds an element with a time
    std::uint64_t first = 0, last = 0;
    std::uint32_t first_time = 0, last_time = 0;
    bool wrapped = false;
};

struct count_facts {
    std::uint64_t elements = 0;  // all, empty ones included
    std::uint64_t messages = 0, events = 0, traps = 0;
    std::uint64_t empty_runs = 0, empty_elements = 0, wrap_markers = 0;
    std::array<std::uint64_t, element_class_count> by_class{};
    std::array<std::uint64_t, trail_event_count> by_event{};  // the alloc and free balance among them
    struct pair_count {
        std::string from, to;
        std::uint64_t count;
    };
    struct name_count {
        std::string name;
        std::uint64_t count;
    };
    // The most frequent first, at most max_listed; the rest counted.
    std::vector<pair_count> pairs;
    std::uint64_t other_pairs = 0;
    std::vector<name_count> primitives;
    std::uint64_t other_primitives = 0;
    static constexpr std::size_t max_listed = 16;
};

// The calls, findings and run-up the summary keeps.
inline constexpr std::size_t max_shown_calls = 256;
inline constexpr std::size_t max_kept_findings = 16;  // of each kind

// A second run-up that a caller asks for beside the summary's: the
// categories it passes over and the entries it keeps. The triage's
// signature is built from it.
struct tail_request {
    element_class_set passes{};
    std::size_t length = 0;  // none asked for
};

struct trail_summary {
    std::uint16_t system_tick = 0;
    trap_facts trap;
    std::vector<run_up_entry> run_up;  // oldest first
    std::vector<run_up_entry> tail;    // the run-up the tail_request asked for, oldest first
    // The elements passed over between the run-up's first entry and the trap.
    std::array<std::uint64_t, element_class_count> passed_over{};
    std::vector<entity_last> last_messages;  // by entity code
    std::vector<call_facts> calls;           // open at the end or failed, as they ended
    std::uint64_t calls_total = 0, calls_open = 0, calls_failed = 0, calls_not_shown = 0;
    std::uint64_t calls_untracked = 0;  // messages of calls beyond the bound of calls followed at once
    std::array<std::uint64_t, 6> calls_by_state{};
    std::vector<finding> findings;  // by severity, then kind, then as found
    std::array<std::uint64_t, finding_kind_count> findings_by_kind{};
    std::array<pool_facts, pool_counter_count> pools{};
    std::vector<pool_bucket> pool_series;  // in time order, at most pool_series_room
    count_facts counts;
    span_facts span;
};

// Hears what the analysis completes while the walk goes on.
class analysis_listener {
public:
    virtual ~analysis_listener() = default;
    virtual void call_ended(const call_facts& /*c*/) {}
    virtual void found(const finding& /*f*/) {}
    // A listener whose format writes the calls and findings alone says so:
    // the analysis then spares the facts only the summary shows (the
    // run-up, the last messages, the counts, the counters over time), which
    // its summary leaves empty.
    virtual bool wants_summary() const { return true; }
};

class trail_analysis {
public:
    // other_build: how to read the dump with the other build ("--v5"), for
    // the finding that suggests it; listener hears calls and findings as
    // they complete; tail: a second run-up to keep.
    trail_analysis(const run_settings& st, std::string other_build, analysis_listener* listener = nullptr,
                   const tail_request& tail = {});
    ~trail_analysis();
    trail_analysis(const trail_analysis&) = delete;
    trail_analysis& operator=(const trail_analysis&) = delete;

    void trail_begin(const trail_geometry& g);
    // An element that is not empty; d is its data display (nullptr for an
    // event), read once for the format that hands it on.
    void element(const trail_element& e, const element_display* d);
    void wrap_marker(std::uint64_t index);
    void empty_run(std::uint64_t first, std::uint64_t count);
    void trap_record(std::int16_t code);
    void note(const reader_note& n);

    // Completes the analysis (the listener hears the calls still open and
    // the findings made at the end); called once.
    const trail_summary& finish();

private:
    struct state;
    std::unique_ptr<state> s_;
};

}  // namespace rova
