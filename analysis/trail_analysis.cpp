#include "analysis/trail_analysis.hpp"

#include <algorithm>
#include <charconv>
#include <type_traits>
#include <cstdio>
#include <deque>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

#include <absl/container/flat_hash_map.h>
#include <absl/container/node_hash_map.h>
#include <absl/strings/string_view.h>

#include "analysis/unit_label.hpp"
#include "core/prim.hpp"
#include "reader/trail_check.hpp"

namespace rova {

namespace {

// clang-format off
constexpr finding_kind_row kinds[] = {
    {finding_kind::wrong_build,        "wrong_build",        finding_severity::error},
    {finding_kind::wrong_byte_order,   "wrong_byte_order",   finding_severity::error},
    {finding_kind::pool_exhaustion,    "pool_exhaustion",    finding_severity::error},
    {finding_kind::pool_leak,          "pool_leak",          finding_severity::error},
    {finding_kind::link_reset_storm,   "link_reset_storm",   finding_severity::error},
    {finding_kind::dump_cut,           "dump_cut",           finding_severity::warning},
    {finding_kind::abnormal_clearing,  "abnormal_clearing",  finding_severity::warning},
    {finding_kind::unanswered_setup,   "unanswered_setup",   finding_severity::warning},
    {finding_kind::retransmission,     "retransmission",     finding_severity::warning},
    {finding_kind::congestion,         "congestion",         finding_severity::warning},
    {finding_kind::error_primitive,    "error_primitive",    finding_severity::warning},
    {finding_kind::link_reset,         "link_reset",         finding_severity::note},
    {finding_kind::unknown_vocabulary, "unknown_vocabulary", finding_severity::note},
    {finding_kind::cut_data,           "cut_data",           finding_severity::note},
    {finding_kind::empty_run,          "empty_run",          finding_severity::note},
    {finding_kind::wrap,               "wrap",               finding_severity::note},
};
// clang-format on
static_assert(std::size(kinds) == finding_kind_count);

constexpr const char* severity_names[] = {"error", "warning", "note"};
constexpr const char* state_names[] = {"setup", "proceeding", "alerting", "active", "clearing", "cleared"};
constexpr const char* counter_names[] = {"message_alloc", "buffer_alloc", "timer_cells", "it_messages", "it_buffers"};

// The Q.931 message types that move a call on, and the state after each.
struct call_move {
    std::uint8_t type;
    call_state after;
};
// clang-format off
constexpr call_move call_moves[] = {
    {0x05, call_state::setup},       // SETUP
    {0x02, call_state::proceeding},  // CALL PROCEEDING
    {0x01, call_state::alerting},    // ALERTING
    {0x07, call_state::active},      // CONNECT
    {0x0f, call_state::active},      // CONNECT ACKNOWLEDGE
    {0x45, call_state::clearing},    // DISCONNECT
    {0x4d, call_state::clearing},    // RELEASE
    {0x5a, call_state::cleared},     // RELEASE COMPLETE
};
// clang-format on
constexpr std::uint8_t setup_type = 0x05, release_complete_type = 0x5a;
// The causes of a normal clearing: 16 normal clearing, 31 normal, unspecified.
constexpr std::uint8_t normal_causes[] = {16, 31};

const call_move* move_of(std::uint8_t type) {
    for (const call_move& m : call_moves)
        if (m.type == type) return &m;
    return nullptr;
}

// Link set-ups: this many of one link within the window make a storm. The
// window is 10 s of the trail's time (ticks times the system tick), or
// 10 000 ticks without one.
constexpr std::size_t storm_setups = 5;
constexpr std::uint64_t storm_window = 10000;

// A T200 expiry waits this many elements for the frame sent again; a
// message that ends a call as many for the same message in its frame.
constexpr std::uint64_t resend_wait = 64;
constexpr std::uint64_t twin_wait = 64;

// The timer message of a T200 expiry, by its name.
constexpr std::string_view t200_expiry = "TI_200";

// Bounds of what is followed at once.
constexpr std::size_t max_calls = 1024;      // calls followed at once
constexpr std::size_t max_fragments = 1024;  // calls that began before the first element, held to be stitched
constexpr std::size_t max_links = 256;
constexpr std::size_t max_names = 1024;  // error primitives and unknown codes counted by name

// The categories the summary's run-up passes over.
element_class_set run_up_passes() {
    element_class_set s{};
    for (const element_class_row& r : element_classes()) s[static_cast<std::size_t>(r.category)] = r.passed_over;
    return s;
}

// What an element gives its entry in a run-up; the names are written when
// the run-up is complete.
struct seen_element {
    std::uint64_t n = 0;
    std::uint32_t time = 0;
    element_class category = element_class::primitive;
    std::uint8_t from_code = 0, to_code = 0, code = 0;
    const char* primitive_text = nullptr;
    bool event = false;
    unit_brief brief;
};

// A repeat of an element: the same sender, receiver, primitive and unit.
template <class A, class B>
bool same_element(const A& a, const B& b) {
    return a.from_code == b.from_code && a.to_code == b.to_code && a.code == b.code && a.category == b.category &&
           a.primitive_text == b.primitive_text && a.event == b.event && a.brief == b.brief;
}

template <std::size_t N>
void copy_name(char (&to)[N], std::string_view s) {
    const std::size_t n = std::min(s.size(), N - 1);
    s.copy(to, n);
    to[n] = 0;
}

std::string number_text(std::uint64_t v) { return std::to_string(v); }

// A finding's text from its parts, texts and numbers, made at once.
class text_builder {
public:
    void add(std::string_view s) {
        const std::size_t n = std::min(s.size(), sizeof buf_ - n_);
        s.copy(buf_ + n_, n);
        n_ += n;
    }
    void add(const char* s) { add(std::string_view(s != nullptr ? s : "")); }
    void add(const std::string& s) { add(std::string_view(s)); }
    template <class T>
    requires std::is_integral_v<T>
    void add(T v) {
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, v).ptr;
        add(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    std::string str() const { return {buf_, n_}; }
    void into(std::string& s) const { s.assign(buf_, n_); }

private:
    char buf_[384];
    std::size_t n_ = 0;
};

template <class... Parts>
std::string text_of(const Parts&... parts) {
    text_builder b;
    (b.add(parts), ...);
    return b.str();
}

// The same, written over s (which keeps its storage).
template <class... Parts>
void set_text(std::string& s, const Parts&... parts) {
    text_builder b;
    (b.add(parts), ...);
    b.into(s);
}

// A code as the viewer quotes it: 'c', or (0xNN) for a byte that is no
// printable character.
std::string quoted_code(std::uint8_t c) {
    char buf[16];
    if (c >= 0x20 && c < 0x7f) std::snprintf(buf, sizeof buf, "'%c' (0x%02x)", c, c);
    else std::snprintf(buf, sizeof buf, "(0x%02x)", c);
    return buf;
}

// A duration in the trail's time: seconds with a system tick, else ticks.
std::string duration_text(std::uint64_t ms, std::uint16_t tick) {
    char buf[48];
    if (tick != 0)
        std::snprintf(buf, sizeof buf, "%llu.%03llu s", static_cast<unsigned long long>(ms / 1000),
                      static_cast<unsigned long long>(ms % 1000));
    else std::snprintf(buf, sizeof buf, "%llu ticks", static_cast<unsigned long long>(ms));
    return buf;
}

const char* cut_unit_text(carried_unit k) {
    switch (k) {
    case carried_unit::lapd_frame: return "a LAPD frame";
    case carried_unit::lapb_frame: return "a LAPB frame";
    case carried_unit::ppp_frame: return "a PPP frame";
    case carried_unit::q931_message: return "a Q.931 message";
    case carried_unit::x25_packet: return "an X.25 packet";
    case carried_unit::v5_frame: return "a V5 frame";
    case carried_unit::v5_message: return "a V5 message";
    case carried_unit::none: break;
    }
    return "message data";
}

// A series of the floors of a count: the least value of each window of
// width elements, the windows widened (two merged into one) whenever they
// grow past their room, so that the series stays small however long the
// trail.
class floor_series {
public:
    void add(std::uint32_t v, std::uint64_t n) { absorb(v, n, 1); }
    // Appends the series that follows this one in time order: its windows
    // go on filling this one's, so a short part adds no floor of its own.
    void append(const floor_series& later) {
        while (width_ < later.width_) widen();
        for (std::size_t i = 0; i < later.floors_.size(); ++i) absorb(later.floors_[i], later.at_[i], later.width_);
        absorb(later.open_min_, later.open_at_, later.count_);
    }
    // The open window counts when it is half full at least.
    void close() {
        if (count_ * 2 >= width_ && count_ != 0) push(open_min_, open_at_);
        count_ = 0;
    }
    const std::vector<std::uint32_t>& floors() const { return floors_; }
    const std::vector<std::uint64_t>& at() const { return at_; }
    // Empty again, keeping its storage.
    void clear() {
        width_ = 32;
        count_ = 0;
        open_min_ = 0;
        open_at_ = 0;
        floors_.clear();
        at_.clear();
    }

private:
    static constexpr std::size_t room = 128;
    // count elements whose least value is v, at element n.
    void absorb(std::uint32_t v, std::uint64_t n, std::uint64_t count) {
        if (count == 0) return;
        if (count_ == 0 || v < open_min_) {
            open_min_ = v;
            open_at_ = n;
        }
        count_ += count;
        if (count_ < width_) return;
        push(open_min_, open_at_);
        count_ = 0;
    }
    void push(std::uint32_t v, std::uint64_t n) {
        floors_.push_back(v);
        at_.push_back(n);
        if (floors_.size() >= room) widen();
    }
    void widen() {
        std::size_t k = 0;
        for (std::size_t i = 0; i + 1 < floors_.size(); i += 2, ++k) {
            const bool second = floors_[i + 1] < floors_[i];
            floors_[k] = floors_[i + second];
            at_[k] = at_[i + second];
        }
        if (floors_.size() % 2 != 0) {
            floors_[k] = floors_.back();
            at_[k] = at_.back();
            ++k;
        }
        floors_.resize(k);
        at_.resize(k);
        width_ *= 2;
    }

    std::uint64_t width_ = 32;
    std::uint64_t count_ = 0;
    std::uint32_t open_min_ = 0;
    std::uint64_t open_at_ = 0;
    std::vector<std::uint32_t> floors_;
    std::vector<std::uint64_t> at_;
};

// The stretch at the end of a part of the trail over which a count holds
// near the part's maximum.
struct held_stretch {
    std::uint32_t max = 0;
    std::uint64_t length = 0;
    std::uint32_t least = 0;  // the least value in the stretch
    std::uint64_t first_at_max = 0;
    bool seen = false;

    static std::uint32_t slack(std::uint32_t max) { return max / 64 + 1; }
    void add(std::uint32_t v, std::uint64_t n) {
        if (!seen || v > max) {
            const bool keeps = seen && length != 0 && least + slack(v) >= v;
            max = v;
            seen = true;
            first_at_max = n;
            if (!keeps) {
                length = 0;
                least = v;
            }
        }
        if (v + slack(max) >= max) {
            if (length == 0) least = v;
            ++length;
            least = std::min(least, v);
        } else {
            length = 0;
        }
    }
};

// A run-up: the significant elements in time order, those of the
// categories it passes over counted on the entry before them, a repeated
// element collapsed into one with its count. It keeps a ring of the newest
// entries of this part (the newest at its back), the ring as it stood at
// the last marker, and the rings at the trap of this part and of an earlier
// one, each copied when the ring changes after its trap.
class run_up_track {
public:
    // Where the run-up ends: at the trap of an earlier part, at that of this
    // part, or (without a trap) at the newest element.
    enum class end : std::uint8_t { trap_earlier, trap_this_part, newest };

    run_up_track(const element_class_set& passes, std::size_t length)
        : passes_(passes), ring_(length), before_marker_(length), at_trap_(length), at_trap_earlier_(length) {}

    bool passes(element_class c) const { return passes_[static_cast<std::size_t>(c)]; }
    void passed(element_class c) {
        if (ring_.size == 0) return;
        changes();
        ++ring_.back().passed[static_cast<std::size_t>(c)];
    }
    void significant(const seen_element& x) {
        changes();
        if (ring_.size != 0 && same_element(ring_.back(), x)) {
            ++ring_.back().repeats;
            ring_.back().last = x.n;
            return;
        }
        // Written in its slot: the names stay as they are until written.
        run_up_entry& y = ring_.push_slot();
        y.n = y.last = x.n;
        y.repeats = 1;
        y.time = x.time;
        y.category = x.category;
        y.from_code = x.from_code;
        y.to_code = x.to_code;
        y.code = x.code;
        y.primitive_text = x.primitive_text;
        y.event = x.event;
        y.brief = x.brief;
        y.passed = {};
    }
    // A trap: its run-up is the ring as it stands, until the ring changes.
    void trap() { trap_pending_ = true; }
    // A wrap marker: what stands before it is newer than what follows it.
    // trap_found: this part had a trap, which is now of an earlier part.
    void marker(bool trap_found) {
        changes();
        // The rings change places, keeping their storage.
        std::swap(before_marker_, ring_);
        have_before_marker_ = true;
        ring_.clear();
        if (trap_found) std::swap(at_trap_earlier_, at_trap_);
        at_trap_.clear();
    }
    // The run-up, oldest first, ending where e says.
    std::vector<run_up_entry> entries(end e) {
        changes();
        const ring* r = &ring_;
        bool fill = false;  // the run-up goes on, before the first part, at the end of the file
        if (e == end::trap_earlier) {
            r = &at_trap_earlier_;
            fill = true;
        } else if (e == end::trap_this_part) {
            r = &at_trap_;
        } else if (have_before_marker_) {
            r = &before_marker_;
            fill = true;
        }
        std::vector<run_up_entry> entries = r->entries();
        if (!fill || entries.size() >= ring_.capacity()) return entries;
        // The end of the file holds the elements just older than the first
        // part: they come first, collapsed with it where they repeat.
        std::vector<run_up_entry> older = ring_.entries();
        while (!older.empty() && entries.size() < ring_.capacity()) {
            const run_up_entry o = older.back();
            older.pop_back();
            if (!entries.empty() && same_element(entries.front(), o)) {
                run_up_entry& f = entries.front();
                f.repeats += o.repeats;
                f.n = o.n;
                for (std::size_t k = 0; k < element_class_count; ++k) f.passed[k] += o.passed[k];
                continue;
            }
            entries.insert(entries.begin(), o);
        }
        return entries;
    }

private:
    struct ring {
        explicit ring(std::size_t n) : slots(n) {}
        std::vector<run_up_entry> slots;
        std::size_t head = 0, size = 0;

        std::size_t capacity() const { return slots.size(); }
        std::size_t slot(std::size_t i) const { return head + i < slots.size() ? head + i : head + i - slots.size(); }
        run_up_entry& at(std::size_t i) { return slots[slot(i)]; }
        const run_up_entry& at(std::size_t i) const { return slots[slot(i)]; }
        run_up_entry& back() { return at(size - 1); }
        // The slot of a new newest entry, the oldest given up when full.
        run_up_entry& push_slot() {
            if (size == slots.size()) {
                head = slot(1);
                --size;
            }
            return at(size++);
        }
        void clear() { head = size = 0; }
        std::vector<run_up_entry> entries() const {
            std::vector<run_up_entry> v;
            for (std::size_t i = 0; i < size; ++i) v.push_back(at(i));
            return v;
        }
    };
    void changes() {
        if (!trap_pending_) return;
        at_trap_ = ring_;
        trap_pending_ = false;
    }

    element_class_set passes_;
    ring ring_, before_marker_, at_trap_, at_trap_earlier_;
    bool have_before_marker_ = false;
    bool trap_pending_ = false;
};

// The counters of a part of the trail over time: buckets of width elements,
// two merged into one whenever they fill their room. A part's first
// elements are only kept as they come (a trail may hold many short parts):
// its buckets are made from them when the part grows longer, is appended,
// or is read, as the same buckets it would have made one element at a time.
class counter_series {
public:
    using values = std::array<std::uint32_t, pool_counter_count>;
    void add(const values& v, std::uint64_t n, std::uint32_t time) {
        if (!bucketed_ && staged_ < staged_room) {
            staged& x = staging_[staged_++];
            x.v = v;
            x.n = n;
            x.time = time;
            return;
        }
        unstage();
        add_bucketed(v, n, time);
    }
    // Appends the series that follows this one in time order: its buckets
    // go on filling this one's.
    void append(const counter_series& later) {
        unstage();
        if (!later.bucketed_) {
            // The later part's buckets would all be of its final width, the
            // last with what is left: the open bucket takes as many of them
            // as it needs to be full, at once.
            const std::uint64_t w = staged_width(later.staged_);
            while (width_ < w) widen();
            for (std::size_t i = 0; i < later.staged_;) {
                const std::uint64_t room = (width_ - open_.elements + w - 1) / w * w;
                const std::size_t to = static_cast<std::size_t>(std::min<std::uint64_t>(later.staged_, i + room));
                later.fold(open_, i, to);
                if (open_.elements >= width_) close();
                i = to;
            }
            return;
        }
        while (width_ < later.width_) widen();
        for (const pool_bucket& b : later.buckets_) absorb(b);
        if (later.open_.elements != 0) absorb(later.open_);
    }
    std::vector<pool_bucket> buckets() const {
        if (!bucketed_) {
            counter_series whole = *this;
            whole.unstage();
            return whole.buckets();
        }
        std::vector<pool_bucket> all = buckets_;
        if (open_.elements != 0) all.push_back(open_);
        return all;
    }
    // Empty again, keeping its storage.
    void clear() {
        width_ = 1;
        open_.elements = 0;
        buckets_.clear();
        staged_ = 0;
        bucketed_ = false;
    }

private:
    static constexpr std::size_t staged_room = 256;
    struct staged {
        values v;
        std::uint32_t time;
        std::uint64_t n;
    };
    // The width a series reaches after its first count elements.
    static std::uint64_t staged_width(std::size_t count) {
        std::uint64_t w = 1;
        std::size_t full = 0;
        for (std::size_t left = count; left >= w;) {
            left -= w;
            if (++full >= pool_series_room) {
                full = (full + 1) / 2;
                w *= 2;
            }
        }
        return w;
    }
    // The staged elements [from, to) into bucket b.
    void fold(pool_bucket& b, std::size_t from, std::size_t to) const {
        std::size_t i = from;
        if (b.elements == 0) {
            b.first = staging_[i].n;
            b.first_time = staging_[i].time;
            b.min = b.max = staging_[i].v;
            ++i;
        }
        for (; i < to; ++i)
            for (std::size_t k = 0; k < pool_counter_count; ++k) {
                b.min[k] = std::min(b.min[k], staging_[i].v[k]);
                b.max[k] = std::max(b.max[k], staging_[i].v[k]);
            }
        b.last = staging_[to - 1].n;
        b.last_time = staging_[to - 1].time;
        b.elements += to - from;
    }
    // The staged elements into buckets, as if added one at a time.
    void unstage() {
        if (bucketed_) return;
        bucketed_ = true;
        for (std::size_t i = 0; i < staged_; ++i) add_bucketed(staging_[i].v, staging_[i].n, staging_[i].time);
    }
    void add_bucketed(const values& v, std::uint64_t n, std::uint32_t time) {
        if (open_.elements == 0) {
            open_.first = open_.last = n;
            open_.first_time = open_.last_time = time;
            open_.min = open_.max = v;
        } else {
            open_.last = n;
            open_.last_time = time;
            for (std::size_t k = 0; k < pool_counter_count; ++k) {
                open_.min[k] = std::min(open_.min[k], v[k]);
                open_.max[k] = std::max(open_.max[k], v[k]);
            }
        }
        if (++open_.elements >= width_) close();
    }
    static void merge(pool_bucket& a, const pool_bucket& b) {
        a.last = b.last;
        a.last_time = b.last_time;
        a.elements += b.elements;
        for (std::size_t k = 0; k < pool_counter_count; ++k) {
            a.min[k] = std::min(a.min[k], b.min[k]);
            a.max[k] = std::max(a.max[k], b.max[k]);
        }
    }
    void absorb(const pool_bucket& b) {
        if (open_.elements == 0) open_ = b;
        else merge(open_, b);
        if (open_.elements >= width_) close();
    }
    // The open bucket is empty once it counts no element.
    void close() {
        buckets_.push_back(open_);
        open_.elements = 0;
        if (buckets_.size() >= pool_series_room) widen();
    }
    void widen() {
        std::size_t k = 0;
        for (std::size_t i = 0; i < buckets_.size(); i += 2, ++k) {
            buckets_[k] = buckets_[i];
            if (i + 1 < buckets_.size()) merge(buckets_[k], buckets_[i + 1]);
        }
        buckets_.resize(k);
        width_ *= 2;
    }

    std::uint64_t width_ = 1;
    pool_bucket open_;
    std::vector<pool_bucket> buckets_;
    // The elements kept as they came, until the buckets are made.
    bool bucketed_ = false;
    std::size_t staged_ = 0;
    std::array<staged, staged_room> staging_;
};

// Calls fn(key, value) for each entry of a hash map in the order of its keys,
// so that the findings made from it come out in the same order every run.
template <class Map, class Fn>
void in_key_order(Map& map, Fn fn) {
    std::vector<std::pair<typename Map::key_type, typename Map::mapped_type*>> sorted;
    sorted.reserve(map.size());
    for (auto& [key, value] : map) sorted.emplace_back(key, &value);
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [key, value] : sorted) fn(key, *value);
}

// The pools of one part of the trail.
struct pool_part {
    std::array<floor_series, 2> floors;  // message_alloc, buffer_alloc
    std::array<held_stretch, 2> held;
    counter_series counters;
    std::uint64_t elements = 0;

    // Empty again, keeping its storage: a trail may hold many short parts.
    void clear() {
        for (floor_series& f : floors) f.clear();
        held = {};
        counters.clear();
        elements = 0;
    }
};

}  // namespace

const char* severity_name(finding_severity s) { return severity_names[static_cast<std::size_t>(s)]; }
std::span<const finding_kind_row> finding_kinds() { return kinds; }
const finding_kind_row& finding_kind_of(finding_kind k) { return kinds[static_cast<std::size_t>(k)]; }
const char* call_state_name(call_state s) { return state_names[static_cast<std::size_t>(s)]; }
const char* pool_counter_name(pool_counter c) { return counter_names[static_cast<std::size_t>(c)]; }

bool call_facts::abnormal() const {
    return has_cause && std::find(std::begin(normal_causes), std::end(normal_causes), cause) == std::end(normal_causes);
}

bool call_facts::unanswered() const { return !answered && !messages.empty() && messages.front().type == setup_type; }

// --- The listeners' state ------------------------------------------------------

struct trail_analysis::state {
    state(const run_settings& settings, std::string other, analysis_listener* l, const tail_request& t)
        : st(settings),
          other_build(std::move(other)),
          listener(l),
          whole(l == nullptr || l->wants_summary()),
          check(settings),
          run_up(run_up_passes(), run_up_length) {
        if (t.length != 0) tail.emplace(t.passes, t.length);
    }

    const run_settings& st;
    std::string other_build;
    analysis_listener* listener;
    bool whole;  // the facts only the summary shows are kept
    trail_check check;
    trail_summary sum;
    std::uint64_t seen = 0;  // elements handed on, in file order
    std::uint32_t part = 0;  // wrap markers seen: the part of the trail in file order
    bool finished = false;

    std::uint64_t ms(const trail_element& e) const { return element_ms(e, st.opt.system_tick); }

    // Findings.
    void found(finding f);
    std::array<std::uint64_t, finding_kind_count> kept{};
    // A finding of a kind that many elements make: only counted where no
    // listener hears it and the summary keeps no more of it; else written
    // over the one draft, whose storage stays.
    finding draft;
    finding* draft_of(finding_kind k) {
        if (listener == nullptr && kept[static_cast<std::size_t>(k)] >= max_kept_findings) {
            ++sum.findings_by_kind[static_cast<std::size_t>(k)];
            return nullptr;
        }
        draft.kind = k;
        draft.text.clear();
        draft.elements.clear();
        draft.more_elements = 0;
        draft.pool = std::nullopt;
        return &draft;
    }
    void found_draft() {
        const auto k = static_cast<std::size_t>(draft.kind);
        ++sum.findings_by_kind[k];
        if (listener != nullptr) listener->found(draft);
        if (kept[k] < max_kept_findings) {
            ++kept[k];
            sum.findings.push_back(draft);
        }
    }

    // Counts and span.
    struct timed {
        bool set = false;
        std::uint64_t n = 0;
        std::uint32_t time = 0;
    };
    timed first_any, last_any, last_first_part, first_this_part;
    // The messages by pair of entities: a row of counters by receiver for
    // each sender, made when it first sends.
    using pair_row = std::array<std::uint64_t, 256>;
    std::array<std::unique_ptr<pair_row>, 256> pairs;
    absl::node_hash_map<const char*, std::uint64_t> primitives;  // its counters stay where they are
    struct primitive_slot {
        const char* text = nullptr;
        std::uint64_t* count = nullptr;
    };
    std::array<primitive_slot, 256> primitive_slots{};
    void count(const trail_element& e, const element_display* d, element_class c);

    // The run-up of the summary, and the tail that a caller asked for.
    run_up_track run_up;
    std::optional<run_up_track> tail;
    template <class F>
    void each_track(F f) {
        f(run_up);
        if (tail) f(*tail);
    }
    // The last message each entity sent: in this part, and before the last
    // marker.
    struct entity_slot {
        bool set = false;
        std::uint64_t n = 0;
        std::uint8_t to = 0, code = 0;
        const char* text = nullptr;  // the primitive's, nullptr for a code no table names
    };
    using entity_slots = std::array<entity_slot, 256>;
    entity_slots last_sent{}, last_sent_before{};
    std::vector<std::uint8_t> senders;  // the entities of last_sent that sent in this part
    std::array<std::uint32_t, pool_counter_count> newest{}, newest_before{};
    bool newest_set = false, newest_before_set = false;
    struct trap_kept {
        bool found = false;
        std::uint32_t part = 0;
        std::uint64_t seen = 0;
        trap_facts facts;
        std::array<std::uint32_t, pool_counter_count> counters{};
    };
    trap_kept trap_this_part, trap_earlier;
    void significant(const trail_element& e, const element_display* d, element_class c);
    void name(run_up_entry& x) const;
    void trap_element(const trail_element& e);

    // Pools.
    std::array<std::uint32_t, pool_counter_count> least = {~0u, ~0u, ~0u, ~0u, ~0u}, most{};
    pool_part pools_this, pools_before;
    bool pools_before_set = false;
    void pools(const trail_element& e);

    // Calls.
    // A call followed: its facts, which set-up, clearing and its end touch.
    // What every message of it reads and writes stands in its entry of
    // call_table while it is followed and is settled here when it stops;
    // its messages are kept in the slot's row of kept_messages and written
    // into f.messages then.
    struct call_track {
        std::uint64_t key = 0;
        std::uint32_t kept_count = 0;
        bool fragment = false;  // its first message is no SETUP: it began before
        bool twinned = false;   // a message of it was recorded at both layers
        bool ending = false;
        std::uint32_t part = 0;
        std::uint64_t first_seen = 0;
        bool stack_spoke = false, line_spoke = false;
        int cause_message = -1;     // the index of the message that carried the cause
        std::int16_t last_ns = -1;  // N(S) of the frame of its last message
        std::uint32_t ns_part = 0;  // the part of the trail it was read in: it holds there only
        std::int16_t ns_now(std::uint32_t p) const { return ns_part == p ? last_ns : std::int16_t{-1}; }
        std::uint64_t serial = 0;  // which call the slot holds
        call_facts f;
    };
    std::vector<call_track> calls;
    using message_row = std::array<call_message, max_call_messages>;
    std::vector<message_row> kept_messages;  // by slot
    // The messages kept of the call in slot into its facts.
    void write_messages(std::size_t slot) {
        call_track& t = calls[slot];
        const message_row& row = kept_messages[slot];
        t.f.messages.assign(row.begin(), row.begin() + t.kept_count);
    }
    std::vector<std::size_t> free_calls;
    // The calls followed, by key, open-addressed with linear probing: one
    // cache line each, so that a message touches its entry and the line of
    // its row it writes. Key 0 (no call reference 0 is followed) marks a
    // free entry; the table is twice the bound of calls followed at once.
    struct alignas(64) call_hot {
        std::uint64_t key = 0;
        std::uint64_t last = 0;
        std::uint32_t last_time = 0;
        std::uint32_t slot = 0;  // its call_track and row
        std::uint32_t message_count = 0, kept_count = 0;
        std::uint32_t ns_part = 0;
        std::int16_t last_ns = -1;
        call_state state = call_state::setup;
        bool ending = false, twinned = false, stack_spoke = false, line_spoke = false;
        bool first_from_stack = false;
        // The last message kept: its type, side and the layers it was recorded at.
        std::uint8_t last_type = 0;
        bool last_from_stack = false, last_n = false, last_frame = false;
        std::int16_t ns_now(std::uint32_t p) const { return ns_part == p ? last_ns : std::int16_t{-1}; }
    };
    static constexpr std::size_t call_table_size = 2 * max_calls;
    static_assert((call_table_size & (call_table_size - 1)) == 0);
    std::vector<call_hot> call_table = std::vector<call_hot>(call_table_size);
    std::size_t calls_followed = 0;
    static std::size_t call_home(std::uint64_t key) {
        return static_cast<std::size_t>((key * 0x9e3779b97f4a7c15u) >> 40) & (call_table_size - 1);
    }
    // The entry of the call of key, or that where it would go.
    std::size_t call_entry(std::uint64_t key) const {
        std::size_t i = call_home(key);
        while (call_table[i].key != 0 && call_table[i].key != key) i = (i + 1) & (call_table_size - 1);
        return i;
    }
    // Frees entry i, moving back the entries after it that would no longer
    // be found.
    void free_entry(std::size_t i) {
        for (std::size_t j = (i + 1) & (call_table_size - 1); call_table[j].key != 0;
             j = (j + 1) & (call_table_size - 1)) {
            const std::size_t home = call_home(call_table[j].key);
            const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (stays) continue;
            call_table[i] = call_table[j];
            i = j;
        }
        call_table[i].key = 0;
        --calls_followed;
    }
    // The call in slot stops being followed: its entry settled into its
    // facts and freed, its messages written.
    void unfollow(std::size_t slot) {
        call_track& t = calls[slot];
        const std::size_t i = call_entry(t.key);
        const call_hot& h = call_table[i];
        t.kept_count = h.kept_count;
        t.twinned = h.twinned;
        t.stack_spoke = h.stack_spoke;
        t.line_spoke = h.line_spoke;
        t.last_ns = h.last_ns;
        t.ns_part = h.ns_part;
        t.f.last = h.last;
        t.f.last_time = h.last_time;
        t.f.state = h.state;
        t.f.message_count = h.message_count;
        t.f.answered = h.first_from_stack ? h.line_spoke : h.stack_spoke;
        free_entry(i);
        write_messages(slot);
    }
    // The slots of the calls followed, in the order they began.
    std::vector<std::size_t> followed_calls() const {
        std::vector<std::size_t> open;
        for (const call_hot& h : call_table)
            if (h.key != 0) open.push_back(h.slot);
        std::sort(open.begin(), open.end(),
                  [this](std::size_t a, std::size_t b) { return calls[a].first_seen < calls[b].first_seen; });
        return open;
    }
    // The calls waiting for the twin of their last message, in the order
    // they began to wait; one whose slot went on to another call is passed.
    struct waiting {
        std::uint64_t serial = 0;
        std::size_t slot = 0;
        std::uint64_t since = 0;  // seen when it began to wait
    };
    std::deque<waiting> ending;
    // When the first of them stops waiting: seen past it.
    static constexpr std::uint64_t no_wait = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t ending_due = no_wait;
    std::uint64_t serials = 0;
    // The last messages of calls that ended lately: the frame of one sent
    // again after its end is no new call.
    struct ended_call {
        std::uint64_t key = 0;
        std::uint8_t type = 0;
        std::int16_t ns = -1;
    };
    std::array<ended_call, 64> ended{};
    std::size_t ended_next = 0;
    void close_waiting(const waiting& w) {
        if (calls[w.slot].serial == w.serial && calls[w.slot].ending) close_call(w.slot);
    }
    std::vector<call_track> fragments;  // held to the end
    void q931(const trail_element& e, const element_display& d, const q931_unit& q);
    void close_call(std::size_t slot);
    void call_done(call_track& t);
    void call_findings(const call_track& t);

    // Links: set-ups and storms, T200 expiries and frames sent again.
    struct link_track {
        std::uint16_t nai = 0;
        std::uint8_t tei = 0;
        bool set_up = false;
        std::uint64_t first_setup = 0;
        std::deque<std::pair<std::uint64_t, std::uint64_t>> window;  // (ms, n)
        bool storm = false;
        finding storm_finding;
        std::uint64_t storm_first_ms = 0, storm_last_ms = 0;
        std::size_t storm_count = 0;
        std::int16_t last_ns = -1;
    };
    std::vector<link_track> links;
    absl::flat_hash_map<std::uint32_t, std::size_t> link_of;
    link_track* link(std::uint16_t nai, std::uint8_t tei);
    std::size_t storms_open = 0;
    std::uint64_t storm_deadline = 0;  // no open storm's window ends before
    void frame(const trail_element& e, const element_display& d, element_class c);
    void close_storm(link_track& l);
    struct expiry {
        std::uint16_t nai;
        std::uint64_t n, at;
    };
    std::vector<expiry> expiries;
    // The T200 expiries and frames sent again of a nai, counted over the
    // trail.
    struct resends {
        finding f;
        std::uint64_t expiries = 0, after_expiry = 0, alone = 0;
    };
    absl::flat_hash_map<std::uint16_t, resends> resent;
    resends* resends_of(std::uint16_t nai) {
        auto it = resent.find(nai);
        if (it == resent.end() && resent.size() < max_names) it = resent.emplace(nai, resends{}).first;
        return it != resent.end() ? &it->second : nullptr;
    }

    // Congestion, error primitives, unknown vocabulary, cut data.
    bool congested = false;
    finding congestion;
    std::uint64_t congestion_count = 0, congestion_first = 0, congestion_last = 0;
    void close_congestion();
    struct counted {
        finding f;
        std::uint64_t count = 0;
        std::string what;
    };
    absl::flat_hash_map<std::string, counted> errors;
    absl::flat_hash_map<std::uint32_t, counted> unknown;
    std::array<counted, 8> cut{};
    void count_into(counted& c, std::uint64_t n) {
        ++c.count;
        c.f.add(n);
    }

    // What the classification reads of a primitive's name, kept by the
    // name's text (a table's, which stays; a name without a table is read
    // each time).
    struct name_slot {
        const char* text = nullptr;
        primitive_name_rules rules;
    };
    std::array<name_slot, 256> name_rules{};
    primitive_name_rules rules_of(const element_display& d) {
        if (d.prim_text == nullptr) return rules_of_name(d.prim_name());
        name_slot& slot = name_rules[(reinterpret_cast<std::uintptr_t>(d.prim_text) >> 3) & 0xff];
        if (slot.text != d.prim_text) slot = {d.prim_text, rules_of_name(d.prim_text)};
        return slot.rules;
    }

    void element(const trail_element& e, const element_display* d);
    void marker(std::uint64_t index);
    void finish();
    void finish_span();
    void finish_trap();
    void finish_pools();
    void finish_calls();
    void finish_counts();
};

void trail_analysis::state::found(finding f) {
    const auto k = static_cast<std::size_t>(f.kind);
    ++sum.findings_by_kind[k];
    if (listener != nullptr) listener->found(f);
    if (kept[k] < max_kept_findings) {
        ++kept[k];
        sum.findings.push_back(std::move(f));
    }
}

// --- Counts and span -------------------------------------------------------------

void trail_analysis::state::count(const trail_element& e, const element_display* d, element_class c) {
    ++sum.counts.by_class[static_cast<std::size_t>(c)];
    if (d == nullptr) {
        ++sum.counts.by_event[static_cast<std::size_t>(event_of(e))];
        if (e.trap()) ++sum.counts.traps;
        else ++sum.counts.events;
    } else {
        ++sum.counts.messages;
        std::unique_ptr<pair_row>& row = pairs[e.elem.from];
        if (!row) row = std::make_unique<pair_row>();
        ++(*row)[e.elem.to];
        // nullptr: a primitive without a name. The last counter of each
        // slot is kept at hand, as most messages repeat few primitives.
        primitive_slot& slot = primitive_slots[(reinterpret_cast<std::uintptr_t>(d->prim_text) >> 3) & 0xff];
        if (slot.text != d->prim_text || slot.count == nullptr) slot = {d->prim_text, &primitives[d->prim_text]};
        ++*slot.count;
    }
    // The element that carries a marker has no time of its own.
    if (e.wrap_marker) return;
    const timed t{true, e.index, e.system_time};
    if (!first_any.set) first_any = t;
    last_any = t;
    if (part == 0) last_first_part = t;
    if (!first_this_part.set) first_this_part = t;
}

void trail_analysis::state::finish_span() {
    span_facts& s = sum.span;
    s.wrapped = part != 0;
    timed first = first_any, last = last_any;
    if (s.wrapped) {
        if (first_this_part.set) first = first_this_part;
        if (last_first_part.set) last = last_first_part;
    }
    s.any = first.set;
    s.first = first.n;
    s.first_time = first.time;
    s.last = last.n;
    s.last_time = last.time;
}

void trail_analysis::state::finish_counts() {
    count_facts& c = sum.counts;
    std::vector<count_facts::pair_count> all;
    for (std::size_t from = 0; from < pairs.size(); ++from) {
        if (!pairs[from]) continue;
        for (std::size_t to = 0; to < pairs[from]->size(); ++to) {
            const std::uint64_t n = (*pairs[from])[to];
            if (n == 0) continue;
            const entity_pair p = st.reg.resolve_pair(static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to));
            all.push_back({std::string(p.from_name()), std::string(p.to_name()), n});
        }
    }
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.count > b.count; });
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i < count_facts::max_listed) c.pairs.push_back(all[i]);
        else c.other_pairs += all[i].count;
    }
    // Tables that share a name count as one primitive.
    absl::flat_hash_map<std::string, std::uint64_t> by_name;
    std::uint64_t unnamed = 0;
    for (const auto& [name, n] : primitives) {
        if (name == nullptr) unnamed += n;
        else by_name[name] += n;
    }
    std::vector<count_facts::name_count> names;
    for (const auto& [name, n] : by_name) names.push_back({name, n});
    std::sort(names.begin(), names.end(),
              [](const auto& a, const auto& b) { return a.count != b.count ? a.count > b.count : a.name < b.name; });
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i < count_facts::max_listed) c.primitives.push_back(names[i]);
        else c.other_primitives += names[i].count;
    }
    c.other_primitives += unnamed;
}

// --- Trap and run-up -------------------------------------------------------------

void trail_analysis::state::significant(const trail_element& e, const element_display* d, element_class c) {
    // The names are written when the run-up is complete: here the entry
    // keeps the primitive's text (the table's, or the event's) and the
    // unit's brief.
    if (d != nullptr && !run_up.passes(c)) {
        entity_slot& s = last_sent[e.elem.from];
        if (!s.set) senders.push_back(e.elem.from);
        s.set = true;
        s.n = e.index;
        s.to = e.elem.to;
        s.code = e.elem.code;
        s.text = d->prim_text;
    }
    seen_element x;
    x.n = e.index;
    x.time = e.system_time;
    x.category = c;
    x.from_code = e.elem.from;
    x.to_code = e.elem.to;
    x.code = e.elem.code;
    x.primitive_text = d != nullptr ? d->prim_text : e.event;
    x.event = d == nullptr;
    x.brief = d != nullptr ? brief_of(d->unit) : unit_brief{};
    // A track that passes the element over counts it.
    each_track([&x](run_up_track& t) {
        if (t.passes(x.category)) t.passed(x.category);
        else t.significant(x);
    });
}

// The names of an entry, from the registry and its primitive's text.
void trail_analysis::state::name(run_up_entry& x) const {
    char label[128], fallback[8];
    copy_name(x.unit, unit_label_text(x.brief, label));
    copy_name(x.type, unit_type_text(x.brief, label));
    if (x.event) {
        x.from[0] = x.to[0] = 0;
        copy_name(x.primitive, x.primitive_text != nullptr ? x.primitive_text : "");
        return;
    }
    const entity_pair p = st.reg.resolve_pair(x.from_code, x.to_code);
    copy_name(x.from, p.from_name());
    copy_name(x.to, p.to_name());
    copy_name(x.primitive, x.primitive_text != nullptr ? x.primitive_text : prim_fallback(x.code, fallback));
}

void trail_analysis::state::trap_element(const trail_element& e) {
    trap_kept& t = trap_this_part;
    t.found = true;
    t.part = part;
    t.seen = seen;
    const trap_info info = trap_of(e, st.opt.byte_order);
    t.facts.element = true;
    t.facts.n = e.index;
    t.facts.time = e.system_time;
    t.facts.code = info.code;
    t.facts.text = std::string(info.text);
    each_track([](run_up_track& r) { r.trap(); });
    t.counters = {e.message_alloc, e.buffer_alloc, e.timer_cells, e.it_messages, e.it_buffers};
}

void trail_analysis::state::finish_trap() {
    // The newest trap in time order: the last one before the last marker,
    // else the last one after it. Without one, the TRAP record stands after
    // the newest element.
    const trap_kept* t = trap_earlier.found ? &trap_earlier : trap_this_part.found ? &trap_this_part : nullptr;
    const bool record = sum.trap.record;
    const std::int16_t record_code = sum.trap.record_code;
    const run_up_track::end end = t == &trap_earlier     ? run_up_track::end::trap_earlier
                                  : t == &trap_this_part ? run_up_track::end::trap_this_part
                                                         : run_up_track::end::newest;
    std::vector<run_up_entry> entries = run_up.entries(end);
    if (tail) sum.tail = tail->entries(end);
    const std::array<std::uint32_t, pool_counter_count>* at_trap = nullptr;
    if (t != nullptr) {
        sum.trap = t->facts;
        at_trap = &t->counters;
    } else if (record) {
        at_trap = part != 0 ? &newest_before : &newest;
    }
    sum.trap.record = record;
    sum.trap.record_code = record_code;
    if (at_trap != nullptr)
        for (std::size_t k = 0; k < pool_counter_count; ++k) sum.pools[k].at_trap = (*at_trap)[k];
    sum.run_up = std::move(entries);
    for (run_up_entry& x : sum.run_up) name(x);
    for (run_up_entry& x : sum.tail) name(x);
    for (std::size_t i = 0; i + 1 < sum.run_up.size(); ++i)
        for (std::size_t k = 0; k < element_class_count; ++k) sum.passed_over[k] += sum.run_up[i].passed[k];
    if (!sum.run_up.empty() && sum.trap.element) {
        // After the newest entry only what came before the trap; the trap's
        // own ring stopped there.
        for (std::size_t k = 0; k < element_class_count; ++k) sum.passed_over[k] += sum.run_up.back().passed[k];
    }
    // The last message of each entity in time order: before the last
    // marker, else at the end of the file.
    for (std::size_t c = 0; c < last_sent.size(); ++c) {
        const entity_slot& s = last_sent_before[c].set ? last_sent_before[c] : last_sent[c];
        if (!s.set) continue;
        const entity_pair p = st.reg.resolve_pair(static_cast<std::uint8_t>(c), s.to);
        char fallback[8];
        sum.last_messages.push_back({static_cast<std::uint8_t>(c), std::string(p.from_name()), std::string(p.to_name()),
                                     s.text != nullptr ? s.text : prim_fallback(s.code, fallback), s.n});
    }
}

// --- Pools -----------------------------------------------------------------------

void trail_analysis::state::pools(const trail_element& e) {
    const std::array<std::uint32_t, pool_counter_count> v = {e.message_alloc, e.buffer_alloc, e.timer_cells,
                                                             e.it_messages, e.it_buffers};
    for (std::size_t k = 0; k < pool_counter_count; ++k) {
        least[k] = std::min(least[k], v[k]);
        most[k] = std::max(most[k], v[k]);
    }
    newest = v;
    newest_set = true;
    if (e.wrap_marker) return;
    ++pools_this.elements;
    if (whole) pools_this.counters.add(v, e.index, e.system_time);
    for (std::size_t k = 0; k < 2; ++k) {
        pools_this.floors[k].add(v[k], e.index);
        pools_this.held[k].add(v[k], e.index);
    }
}

void trail_analysis::state::finish_pools() {
    for (std::size_t k = 0; k < pool_counter_count; ++k) {
        pool_facts& p = sum.pools[k];
        p.seen = newest_set;
        p.min = newest_set ? least[k] : 0;
        p.max = most[k];
    }
    // In time order: the part after the last marker, then the one before it.
    pool_part& oldest = pools_this;
    pool_part* newest_part = pools_before_set ? &pools_before : &pools_this;
    const std::uint64_t elements = pools_this.elements + (pools_before_set ? pools_before.elements : 0);
    {
        counter_series series = oldest.counters;
        if (pools_before_set) series.append(pools_before.counters);
        sum.pool_series = series.buckets();
    }
    for (std::size_t k = 0; k < 2; ++k) {
        floor_series series = oldest.floors[k];
        if (pools_before_set) series.append(pools_before.floors[k]);
        series.close();
        pool_facts& p = sum.pools[k];
        const char* name = pool_counter_name(static_cast<pool_counter>(k));
        // A leak: past the first quarter (the start-up, when the pools
        // fill), the floor of the count rises through the rest, in its
        // middle as at its end.
        const std::vector<std::uint32_t>& f = series.floors();
        const std::size_t n = f.size();
        if (n >= 8) {
            const std::size_t begin = n / 4, third = (n - begin) / 3;
            const auto lowest = [&f](std::size_t a, std::size_t b) {
                return *std::min_element(f.begin() + a, f.begin() + b);
            };
            const std::uint32_t early = lowest(begin, begin + third), middle = lowest(begin + third, begin + 2 * third),
                                late = lowest(begin + 2 * third, n);
            const std::uint32_t rise = late > early ? late - early : 0;
            if (rise >= 8 && rise * 8 >= p.max && middle >= early + rise / 4 && late >= middle) {
                p.leak = true;
                finding x{finding_kind::pool_leak, {}, {}, 0};
                x.text = "the floor of " + std::string(name) + " rose from " + number_text(early) + " to " +
                         number_text(late) + " after the start-up";
                const std::size_t at[] = {begin, begin + third, begin + 2 * third, n - 1};
                for (std::size_t i : at) x.add(series.at()[i]);
                x.pool = static_cast<pool_counter>(k);
                found(std::move(x));
            }
        }
        // Exhaustion: the count held at its maximum over the last part of
        // the trail, a thirty-second of it at least.
        const held_stretch& h = newest_part->held[k];
        if (h.seen && h.max == p.max && p.max > 0 && h.length >= std::max<std::uint64_t>(64, elements / 32)) {
            p.exhaustion = true;
            finding x{finding_kind::pool_exhaustion, {}, {}, 0};
            x.text = std::string(name) + " held at its maximum " + number_text(p.max) + " over the last " +
                     number_text(h.length) + " elements";
            x.add(h.first_at_max);
            x.pool = static_cast<pool_counter>(k);
            found(std::move(x));
        }
    }
}

// --- Calls -----------------------------------------------------------------------

namespace {

// N(S) of the frame that carries a message, -1 for a message at layer 3.
std::int16_t ns_of(const element_display& d) { return d.unit.message_in_frame() ? d.unit.frame.ns : std::int16_t{-1}; }

std::uint64_t call_key(std::uint16_t nai, std::uint16_t cr, bool flag) {
    return std::uint64_t{nai} << 17 | std::uint64_t{cr} << 1 | (flag ? 1u : 0u);
}

void take_number(call_number& to, const q931_number& from) {
    if (!from.present) return;
    const std::string_view digits = from.digits.view();
    if (to.present && !(to.cut && (!from.digits.cut || digits.size() > to.digits.size()))) return;
    to.present = true;
    to.digits.assign(digits.data(), digits.size());
    to.cut = from.digits.cut;
}

}  // namespace

void trail_analysis::state::q931(const trail_element& e, const element_display& d, const q931_unit& q) {
    if (!q.has_type() || !q.has_call_reference() || q.dummy_call_reference() || q.cr_value == 0) return;
    const bool from_stack = flow_of(d.pair) != message_flow::inbound;
    const bool in_frame = d.unit.message_in_frame();
    const bool outgoing = from_stack != q.cr_flag;
    const std::uint64_t key = call_key(e.elem.nai, q.cr_value, !outgoing);
    std::size_t at = call_entry(key);
    if (call_table[at].key != 0) {
        const call_hot& h = call_table[at];
        const bool twin = h.kept_count != 0 && h.last_type == q.type && h.last_from_stack == from_stack &&
                          (in_frame ? !h.last_frame && h.last_n : !h.last_n && h.last_frame);
        if (h.ending && !twin) {
            close_call(h.slot);
            at = call_entry(key);
        }
    }
    if (call_table[at].key == 0) {
        if (in_frame && ns_of(d) >= 0) {
            for (const ended_call& x : ended)
                if (x.key == key && x.type == q.type && x.ns == ns_of(d)) return;  // sent again
        }
        if (calls_followed >= max_calls) {
            ++sum.calls_untracked;
            return;
        }
        if (free_calls.empty()) {
            calls.emplace_back();
            kept_messages.emplace_back();
            free_calls.push_back(calls.size() - 1);
        }
        const std::size_t slot = free_calls.back();
        free_calls.pop_back();
        call_track& t = calls[slot];
        // A new call in the slot, which keeps the storage of the last one's
        // messages and numbers.
        std::vector<call_message> messages = std::move(t.f.messages);
        std::string calling = std::move(t.f.calling.digits), called = std::move(t.f.called.digits);
        messages.clear();
        calling.clear();
        called.clear();
        t = call_track{};
        t.f.messages = std::move(messages);
        t.f.calling.digits = std::move(calling);
        t.f.called.digits = std::move(called);
        t.key = key;
        t.serial = ++serials;
        t.part = part;
        t.first_seen = seen;
        t.fragment = q.type != setup_type;
        t.f.nai = e.elem.nai;
        t.f.call_reference = q.cr_value;
        t.f.flag = !outgoing;
        t.f.outgoing = outgoing;
        t.f.first = e.index;
        t.f.first_time = e.system_time;
        call_table[at] = call_hot{};
        call_table[at].key = key;
        call_table[at].slot = static_cast<std::uint32_t>(slot);
        ++calls_followed;
    }
    call_hot& h = call_table[at];
    const std::size_t slot = h.slot;
    h.last = e.index;
    h.last_time = e.system_time;
    if (q.calling.present || q.called.present) {
        call_facts& f = calls[slot].f;
        take_number(f.calling, q.calling);
        take_number(f.called, q.called);
    }
    const std::int16_t ns = ns_of(d);
    message_row& row = kept_messages[slot];
    if (h.kept_count != 0 && h.last_type == q.type && h.last_from_stack == from_stack) {
        if (in_frame && !h.last_frame && h.last_n) {
            row[h.kept_count - 1].frame = static_cast<std::int64_t>(e.index);
            h.last_frame = true;
            h.twinned = true;
            h.last_ns = ns;
            h.ns_part = part;
            if (h.ending) close_call(slot);
            return;
        }
        if (!in_frame && !h.last_n && h.last_frame) {
            row[h.kept_count - 1].n = static_cast<std::int64_t>(e.index);
            h.last_n = true;
            h.twinned = true;
            if (h.ending) close_call(slot);
            return;
        }
        // The frame sent again.
        if (in_frame && h.last_frame && ns >= 0 && ns == h.ns_now(part)) return;
    }
    ++h.message_count;
    if (h.kept_count < max_call_messages) {
        call_message& m = row[h.kept_count++];
        m.type = q.type;
        m.name = q.type_name;
        m.frame = m.n = -1;
        (in_frame ? m.frame : m.n) = static_cast<std::int64_t>(e.index);
        m.from_stack = from_stack;
        if (h.kept_count == 1) h.first_from_stack = from_stack;
        h.last_type = q.type;
        h.last_from_stack = from_stack;
        h.last_n = !in_frame;
        h.last_frame = in_frame;
    }
    h.last_ns = ns;
    h.ns_part = part;
    (from_stack ? h.stack_spoke : h.line_spoke) = true;
    if (const call_move* mv = move_of(q.type)) {
        h.state = mv->after;
        if (mv->after == call_state::clearing || mv->after == call_state::cleared) {
            call_track& t = calls[slot];
            call_facts& f = t.f;
            if (f.cleared_by == nullptr) f.cleared_by = from_stack ? "stack" : "line";
            if (!f.has_cause && q.cause.present && q.cause.has_value) {
                f.has_cause = true;
                f.cause = q.cause.value;
                f.location = q.cause.location;
                f.cause_text = q.cause.text;
                t.cause_message = h.kept_count == h.message_count ? static_cast<int>(h.kept_count) - 1 : -1;
            }
        }
    }
    if (q.type == release_complete_type) {
        call_track& t = calls[slot];
        t.f.ended = true;
        // A call whose messages went at one layer only ends here; else its
        // frame (or its message at layer 3) is still to come.
        if (!h.twinned && h.message_count > 1) {
            close_call(slot);
            return;
        }
        h.ending = t.ending = true;
        ending.push_back({t.serial, slot, seen});
        if (ending.size() == 1) ending_due = seen + twin_wait;
    }
}

void trail_analysis::state::close_call(std::size_t slot) {
    call_track& t = calls[slot];
    unfollow(slot);
    free_calls.push_back(slot);
    t.ending = false;
    if (t.kept_count != 0) {
        ended[ended_next] = {t.key, t.f.messages.back().type, t.ns_now(part)};
        ended_next = (ended_next + 1) % ended.size();
    }
    // Open at the trap: a trap of the same part came after its first element.
    t.f.open_at_trap = trap_this_part.found && trap_this_part.part == t.part && trap_this_part.seen > t.first_seen;
    if (t.fragment && t.part == 0 && fragments.size() < max_fragments) {
        fragments.push_back(std::move(t));
        return;
    }
    call_done(t);
}

void trail_analysis::state::call_findings(const call_track& t) {
    const call_facts& f = t.f;
    if (!f.failed()) return;
    const char* direction = f.outgoing ? " (outgoing)" : " (incoming)";
    finding* x;
    if (f.abnormal() && (x = draft_of(finding_kind::abnormal_clearing)) != nullptr) {
        set_text(x->text, "call nai ", f.nai, " cr ", f.call_reference, direction, " cleared by the ",
                 f.cleared_by != nullptr ? f.cleared_by : "?", " with cause ", f.cause, f.cause_text ? " (" : "",
                 f.cause_text, f.cause_text ? ")" : "", ", location ", f.location);
        if (t.cause_message >= 0) {
            const call_message& m = f.messages[static_cast<std::size_t>(t.cause_message)];
            for (std::int64_t n : {m.n, m.frame})
                if (n >= 0) x->add(static_cast<std::uint64_t>(n));
            std::sort(x->elements.begin(), x->elements.end());
        }
        found_draft();
    }
    if (f.unanswered() && (x = draft_of(finding_kind::unanswered_setup)) != nullptr) {
        set_text(x->text, "call nai ", f.nai, " cr ", f.call_reference, direction, ": its SETUP had no answer before ",
                 f.ended ? "the call was released" : "the end of the trail");
        const call_message& m = f.messages.front();
        for (std::int64_t n : {m.n, m.frame})
            if (n >= 0) x->add(static_cast<std::uint64_t>(n));
        std::sort(x->elements.begin(), x->elements.end());
        found_draft();
    }
}

void trail_analysis::state::call_done(call_track& t) {
    call_facts& f = t.f;
    ++sum.calls_total;
    ++sum.calls_by_state[static_cast<std::size_t>(f.state)];
    if (!f.ended) ++sum.calls_open;
    if (f.failed()) ++sum.calls_failed;
    if (listener != nullptr) listener->call_ended(f);
    call_findings(t);
    if (!f.ended || f.failed()) {
        if (sum.calls.size() < max_shown_calls) sum.calls.push_back(std::move(f));
        else ++sum.calls_not_shown;
    }
}

void trail_analysis::state::finish_calls() {
    // The calls still open at the end of the file: those whose twin did not
    // come first, then those that go on at the start of a wrapped file.
    while (!ending.empty()) {
        close_waiting(ending.front());
        ending.pop_front();
    }
    for (std::size_t slot : followed_calls()) {
        call_track& t = calls[slot];
        unfollow(slot);
        if (part != 0) {
            // Its later messages stand at the start of the file.
            const auto later =
                std::find_if(fragments.begin(), fragments.end(), [&t](const call_track& g) { return g.key == t.key; });
            if (later != fragments.end()) {
                call_facts& f = t.f;
                const call_facts& g = later->f;
                f.last = g.last;
                f.last_time = g.last_time;
                std::size_t from = 0;
                if (!f.messages.empty() && !g.messages.empty()) {
                    // A message recorded at one layer before the marker and
                    // at the other after it.
                    call_message& m = f.messages.back();
                    const call_message& h = g.messages.front();
                    if (m.type == h.type && m.from_stack == h.from_stack && (m.n < 0) != (h.n < 0) &&
                        (m.frame < 0) != (h.frame < 0)) {
                        if (m.n < 0) m.n = h.n;
                        if (m.frame < 0) m.frame = h.frame;
                        from = 1;
                        --f.message_count;
                    }
                }
                // The index in f of the message g's index i names.
                const std::size_t shift = f.messages.size() - from;
                for (std::size_t i = from; i < g.messages.size(); ++i)
                    if (f.messages.size() < max_call_messages) f.messages.push_back(g.messages[i]);
                f.message_count += g.message_count;
                f.state = g.state;
                if (!f.has_cause && g.has_cause) {
                    f.has_cause = true;
                    f.cause = g.cause;
                    f.location = g.location;
                    f.cause_text = g.cause_text;
                    if (later->cause_message >= 0) {
                        const std::size_t at = shift + static_cast<std::size_t>(later->cause_message);
                        t.cause_message = at < f.messages.size() ? static_cast<int>(at) : -1;
                    }
                }
                if (f.cleared_by == nullptr) f.cleared_by = g.cleared_by;
                if (!f.calling.present) f.calling = g.calling;
                if (!f.called.present) f.called = g.called;
                t.stack_spoke = t.stack_spoke || later->stack_spoke;
                t.line_spoke = t.line_spoke || later->line_spoke;
                f.answered = f.messages.front().from_stack ? t.line_spoke : t.stack_spoke;
                f.ended = g.ended;
                f.open_at_trap = g.open_at_trap;
                fragments.erase(later);
                call_done(t);
                continue;
            }
        }
        // Open at the end: open at a trap of its part that came after its
        // first element, or at the TRAP record.
        const trap_kept& trap = trap_earlier.found ? trap_earlier : trap_this_part;
        t.f.open_at_trap =
            trap.found ? (trap.part == t.part ? trap.seen > t.first_seen : trap.part < t.part) : sum.trap.record;
        call_done(t);
    }
    for (call_track& t : fragments) call_done(t);
    fragments.clear();
}

// --- Links -----------------------------------------------------------------------

trail_analysis::state::link_track* trail_analysis::state::link(std::uint16_t nai, std::uint8_t tei) {
    const std::uint32_t key = std::uint32_t{nai} << 8 | tei;
    if (const auto it = link_of.find(key); it != link_of.end()) return &links[it->second];
    if (links.size() >= max_links) return nullptr;
    link_of.emplace(key, links.size());
    links.emplace_back();
    links.back().nai = nai;
    links.back().tei = tei;
    return &links.back();
}

void trail_analysis::state::close_storm(link_track& l) {
    l.storm = false;
    --storms_open;
    char text[160];
    std::snprintf(text, sizeof text, "%zu link set-ups (SABME) of nai %u TEI %u within %s", l.storm_count, l.nai, l.tei,
                  duration_text(l.storm_last_ms - l.storm_first_ms, st.opt.system_tick).c_str());
    l.storm_finding.text = text;
    found(std::move(l.storm_finding));
    l.storm_finding = {};
}

void trail_analysis::state::frame(const trail_element& e, const element_display& d, element_class c) {
    const frame_unit& f = d.unit.frame;
    if (!f.has_address) return;
    const std::uint8_t tei = d.unit.kind == carried_unit::lapd_frame ? f.tei : f.address;
    if (c == element_class::link_setup) {
        link_track* l = link(e.elem.nai, tei);
        if (l == nullptr) return;
        l->last_ns = -1;  // the set-up starts the sequence again at 0
        if (l->set_up) {
            if (finding* x = draft_of(finding_kind::link_reset)) {
                set_text(x->text, "link set-up (SABME) of nai ", l->nai, " TEI ", l->tei,
                         " after its first at element ", l->first_setup);
                x->add(e.index);
                found_draft();
            }
        } else {
            l->set_up = true;
            l->first_setup = e.index;
        }
        const std::uint64_t now = ms(e);
        while (!l->window.empty() && l->window.front().first + storm_window < now) l->window.pop_front();
        l->window.emplace_back(now, e.index);
        if (l->window.size() > 64) l->window.pop_front();
        if (l->window.size() >= storm_setups) {
            if (!l->storm) {
                l->storm = true;
                if (storms_open++ == 0) storm_deadline = now + storm_window;
                storm_deadline = std::min(storm_deadline, now + storm_window);
                l->storm_count = 0;
                l->storm_first_ms = l->window.front().first;
                for (const auto& [t, n] : l->window) {
                    l->storm_finding.kind = finding_kind::link_reset_storm;
                    l->storm_finding.add(n);
                    ++l->storm_count;
                }
            } else {
                l->storm_finding.add(e.index);
                ++l->storm_count;
            }
            l->storm_last_ms = now;
        } else if (l->storm) {
            close_storm(*l);
        }
        return;
    }
    // An I frame the stack sent: N(S) again is the frame sent again.
    if (f.format != frame_format::information || f.ns < 0 || flow_of(d.pair) == message_flow::inbound) return;
    link_track* l = link(e.elem.nai, tei);
    if (l == nullptr) return;
    const bool again = l->last_ns == f.ns;
    l->last_ns = f.ns;
    const auto open =
        std::find_if(expiries.begin(), expiries.end(), [&e](const expiry& x) { return x.nai == e.elem.nai; });
    const bool after_expiry = open != expiries.end();
    if (after_expiry) expiries.erase(open);
    if (!again) return;
    if (resends* r = resends_of(e.elem.nai)) {
        ++(after_expiry ? r->after_expiry : r->alone);
        r->f.add(e.index);
    }
}

// --- Congestion ------------------------------------------------------------------

void trail_analysis::state::close_congestion() {
    congested = false;
    congestion.kind = finding_kind::congestion;
    congestion.text = text_of(congestion_count, " elements recorded under congestion, elements ", congestion_first,
                              " to ", congestion_last);
    found(std::move(congestion));
    congestion = {};
}

// --- The walk --------------------------------------------------------------------

void trail_analysis::state::element(const trail_element& e, const element_display* d) {
    ++seen;
    ++sum.counts.elements;
    check.element(e, d);
    const element_class c = classify(e, d, d != nullptr ? rules_of(*d) : primitive_name_rules{});
    if (whole) count(e, d, c);
    pools(e);

    // Completions that wait: a storm whose window passed, a T200 expiry
    // whose frame did not come, a call whose last message came without its
    // frame.
    if (storms_open != 0 && ms(e) > storm_deadline) {
        const std::uint64_t now = ms(e);
        storm_deadline = std::numeric_limits<std::uint64_t>::max();
        for (link_track& l : links) {
            if (!l.storm) continue;
            if (l.storm_last_ms + storm_window < now) close_storm(l);
            else storm_deadline = std::min(storm_deadline, l.storm_last_ms + storm_window);
        }
    }
    while (!expiries.empty() && expiries.front().at + resend_wait < seen) expiries.erase(expiries.begin());
    if (ending_due < seen) {
        while (!ending.empty() && ending.front().since + twin_wait < seen) {
            close_waiting(ending.front());
            ending.pop_front();
        }
        ending_due = ending.empty() ? no_wait : ending.front().since + twin_wait;
    }

    if (e.congestion != 0) {
        if (!congested) {
            congested = true;
            congestion_count = 0;
            congestion_first = e.index;
        }
        ++congestion_count;
        congestion_last = e.index;
        congestion.add(e.index);
    } else if (congested) {
        close_congestion();
    }

    if (c == element_class::error_indication) {
        // The name is copied only for a new one.
        const std::string_view name = d != nullptr ? d->prim_name() : std::string_view(e.event ? e.event : "");
        auto it = errors.find(absl::string_view(name.data(), name.size()));
        if (it == errors.end() && errors.size() < max_names) it = errors.emplace(std::string(name), counted{}).first;
        if (it != errors.end()) count_into(it->second, e.index);
    }

    if (c == element_class::trap) {
        trap_element(e);
    } else if (whole) {
        if (run_up.passes(c) && (!tail || tail->passes(c))) each_track([c](run_up_track& t) { t.passed(c); });
        else significant(e, d, c);
    }

    if (d == nullptr) return;
    // Unknown vocabulary: an entity code without an entity, or a primitive
    // that no table of its entities names.
    // what() names a code when it is first counted.
    const auto unknown_code = [this, &e](std::uint32_t key, auto what) {
        auto it = unknown.find(key);
        if (it == unknown.end() && unknown.size() < max_names) {
            it = unknown.emplace(key, counted{}).first;
            it->second.what = what();
        }
        if (it != unknown.end()) count_into(it->second, e.index);
    };
    const auto entity_code = [](std::uint8_t code) { return [code] { return "entity code " + quoted_code(code); }; };
    if (d->pair.from_entity == nullptr) unknown_code(1u << 24 | e.elem.from, entity_code(e.elem.from));
    if (d->pair.to_entity == nullptr && e.elem.to != e.elem.from)
        unknown_code(1u << 24 | e.elem.to, entity_code(e.elem.to));
    if (d->prim_text == nullptr && d->pair.from_entity != nullptr && d->pair.to_entity != nullptr) {
        unknown_code(2u << 24 | std::uint32_t{e.elem.from} << 16 | std::uint32_t{e.elem.to} << 8 | e.elem.code,
                     [&e, d] {
                         return "primitive " + quoted_code(e.elem.code) + " of " + std::string(d->pair.from_name()) +
                                "->" + std::string(d->pair.to_name());
                     });
    }
    if (e.message.bytes.size() < d->size) count_into(cut[static_cast<std::size_t>(d->unit.kind)], e.index);

    if (d->unit.is_frame()) frame(e, *d, c);
    if (c == element_class::timer_message && d->prim_name() == t200_expiry) {
        // The I frame sent again after it, if one comes, is the next one.
        const auto open =
            std::find_if(expiries.begin(), expiries.end(), [&e](const expiry& x) { return x.nai == e.elem.nai; });
        if (open != expiries.end()) expiries.erase(open);
        expiries.push_back({e.elem.nai, e.index, seen});
        if (resends* r = resends_of(e.elem.nai)) {
            ++r->expiries;
            r->f.add(e.index);
        }
    }
    if (const q931_unit* q = d->unit.q931_message()) q931(e, *d, *q);
}

void trail_analysis::state::marker(std::uint64_t index) {
    ++sum.counts.wrap_markers;
    if (finding* w = draft_of(finding_kind::wrap)) {
        if (index > 0)
            set_text(w->text, "the buffer wrapped: element ", index, " is the oldest, ", index - 1, " the newest");
        else set_text(w->text, "the buffer wrapped: element ", index, " is the oldest");
        w->add(index);
        found_draft();
    }
    // What stands before this marker is newer than what follows it.
    each_track([this](run_up_track& t) { t.marker(trap_this_part.found); });
    // The elements either side of it are no neighbours in time: a link's
    // sequence and set-ups, a T200 expiry waiting for its frame, a run under
    // congestion and the calls' frames sent again (call_track::ns_part)
    // start afresh after it.
    for (link_track& l : links) {
        if (l.storm) close_storm(l);
        l.window.clear();
        l.last_ns = -1;
    }
    expiries.clear();
    if (congested) close_congestion();
    ended.fill({});
    // A call's last message cannot find its twin past the marker (the first
    // marker parts all the calls, below).
    if (part != 0) {
        while (!ending.empty()) {
            close_waiting(ending.front());
            ending.pop_front();
        }
        ending_due = no_wait;
    }
    for (const std::uint8_t c : senders) {
        last_sent_before[c] = last_sent[c];
        last_sent[c] = {};
    }
    senders.clear();
    if (newest_set) {
        newest_before = newest;
        newest_before_set = true;
    }
    if (trap_this_part.found) trap_earlier = trap_this_part;
    trap_this_part = {};
    if (pools_before_set) {
        for (std::size_t k = 0; k < 2; ++k) pools_before.floors[k].append(pools_this.floors[k]);
        pools_before.counters.append(pools_this.counters);
        pools_before.held = pools_this.held;
        pools_before.elements += pools_this.elements;
    } else {
        pools_before = pools_this;
        pools_before_set = true;
    }
    pools_this.clear();
    first_this_part = {};
    // The calls open before the first marker: those that began before the
    // file's first element wait for their beginning at the end of the
    // file; the others are open at the newest end of the trail. (A trail
    // with more markers has no time order between its later parts: their
    // calls go on as in file order.)
    if (part != 0) {
        ++part;
        return;
    }
    const std::vector<std::size_t> open = followed_calls();
    ending.clear();
    ending_due = no_wait;
    for (std::size_t slot : open) {
        call_track& t = calls[slot];
        unfollow(slot);
        free_calls.push_back(slot);
        t.f.open_at_trap = trap_earlier.found && trap_earlier.part == t.part && trap_earlier.seen > t.first_seen;
        if (t.fragment && fragments.size() < max_fragments) fragments.push_back(std::move(t));
        else call_done(t);
    }
    ++part;
}

void trail_analysis::state::finish() {
    if (congested) close_congestion();
    for (link_track& l : links)
        if (l.storm) close_storm(l);
    expiries.clear();
    finish_trap();
    finish_calls();
    finish_pools();
    finish_span();
    finish_counts();

    in_key_order(errors, [&](const std::string& name, counted& c) {
        c.f.kind = finding_kind::error_primitive;
        c.f.text = number_text(c.count) + " " + name + (c.count == 1 ? " element" : " elements");
        found(std::move(c.f));
    });
    in_key_order(resent, [&](std::uint16_t nai, resends& r) {
        r.f.kind = finding_kind::retransmission;
        r.f.text = text_of("nai ", nai, ": ");
        if (r.expiries != 0)
            r.f.text += text_of("T200 expired ", r.expiries, r.expiries == 1 ? " time, " : " times, ", r.after_expiry,
                                " of them followed by the I frame sent again");
        if (r.alone != 0)
            r.f.text += text_of(r.expiries != 0 ? ", " : "", r.alone, r.alone == 1 ? " I frame was" : " I frames were",
                                " sent again without a T200 expiry");
        std::sort(r.f.elements.begin(), r.f.elements.end());
        found(std::move(r.f));
    });
    in_key_order(unknown, [&](std::uint32_t, counted& c) {
        c.f.kind = finding_kind::unknown_vocabulary;
        c.f.text = c.what + " has no name: " + number_text(c.count) + (c.count == 1 ? " element" : " elements");
        found(std::move(c.f));
    });
    for (std::size_t k = 0; k < cut.size(); ++k) {
        counted& c = cut[k];
        if (c.count == 0) continue;
        c.f.kind = finding_kind::cut_data;
        c.f.text = number_text(c.count) + (c.count == 1 ? " element holds " : " elements hold ") +
                   cut_unit_text(static_cast<carried_unit>(k)) + " cut short";
        found(std::move(c.f));
    }
    const read_doubts doubts = check.doubts();
    if (doubts.other_build) {
        found({finding_kind::wrong_build, other_build_text(doubts) + ": try " + other_build, {}, 0});
    }
    if (doubts.other_byte_order) {
        found({finding_kind::wrong_byte_order,
               other_byte_order_text(doubts) + ": try " + other_byte_order_option(st.opt.byte_order),
               {},
               0});
    }
    // By severity, then kind, then as found.
    std::stable_sort(sum.findings.begin(), sum.findings.end(), [](const finding& a, const finding& b) {
        if (a.severity() != b.severity()) return a.severity() < b.severity();
        return a.kind < b.kind;
    });
}

// --- The analysis ----------------------------------------------------------------

trail_analysis::trail_analysis(const run_settings& st, std::string other_build, analysis_listener* listener,
                               const tail_request& tail)
    : s_(std::make_unique<state>(st, std::move(other_build), listener, tail)) {
    s_->sum.system_tick = st.opt.system_tick;
}

trail_analysis::~trail_analysis() = default;

void trail_analysis::trail_begin(const trail_geometry& g) { s_->check.trail_begin(g); }

void trail_analysis::element(const trail_element& e, const element_display* d) { s_->element(e, d); }

void trail_analysis::wrap_marker(std::uint64_t index) { s_->marker(index); }

void trail_analysis::empty_run(std::uint64_t first, std::uint64_t count) {
    trail_summary& sum = s_->sum;
    sum.counts.elements += count;
    sum.counts.empty_elements += count;
    ++sum.counts.empty_runs;
    finding* f = s_->draft_of(finding_kind::empty_run);
    if (f == nullptr) return;
    set_text(f->text, count, count == 1 ? " empty element" : " empty elements", " from element ", first);
    for (std::uint64_t i = 0; i < count; ++i) {
        if (f->elements.size() == max_finding_elements) {
            f->more_elements = count - i;
            break;
        }
        f->add(first + i);
    }
    s_->found_draft();
}

void trail_analysis::trap_record(std::int16_t code) {
    s_->sum.trap.record = true;
    s_->sum.trap.record_code = code;
}

void trail_analysis::note(const reader_note& n) {
    if (n.kind != note_kind::audit_cut_short) return;
    finding f{finding_kind::dump_cut, {}, {}, 0};
    f.text = "the file ends after " + number_text(n.elements) + " of the " + number_text(n.declared) +
             " elements its audit header declares";
    s_->found(std::move(f));
}

const trail_summary& trail_analysis::finish() {
    if (!s_->finished) {
        s_->finished = true;
        s_->finish();
    }
    return s_->sum;
}

}  // namespace rova
