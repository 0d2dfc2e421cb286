/*
 * Turns the facts of the trail analysis into JSON fields on an object_line that the caller owns.
 * The functions for fields add to an object that is already open, so one set of call or finding
 * fields serves both a record of its own and an entry in the summary's lists. The functions for
 * records begin and end the line themselves. A value that is absent is mostly written as null, so
 * that its key is still there for the reader.
 */
#include "export/summary/summary_json.hpp"

namespace rova {

namespace {

void seconds_or_null(json::object_line& l, std::string_view key, std::uint64_t ticks, std::uint16_t tick) {
    // The product is in milliseconds, as in the text form. Without a tick the length of a time is
    // unknown, and null says so where 0 would read as a real time.
    if (tick != 0) l.seconds(key, ticks * tick);
    else l.null(key);
}

// Writes only the digits that are known; whether the number was cut is told by the separate
// boolean the caller writes next to it.
void number_or_null(json::object_line& l, std::string_view key, const call_number& n) {
    if (n.present) l.str(key, n.digits);
    else l.null(key);
}

void element_or_null(json::object_line& l, std::string_view key, std::int64_t n) {
    // A negative number means that there is none, while 0 is a valid value and is written.
    if (n >= 0) l.num(key, n);
    else l.null(key);
}

// The counts are unsigned but go to the writer as signed numbers, so they must stay below 2^63 to
// keep their value.
std::int64_t as_number(std::uint64_t v) { return static_cast<std::int64_t>(v); }

}  // namespace

// Expects an open object and leaves it open. The tick is needed only for the duration in seconds;
// the other times stay in the trail's own units.
void write_call_fields(json::object_line& l, const call_facts& c, std::uint16_t tick) {
    l.num("nai", c.nai);
    l.num("call_reference", c.call_reference);
    l.num("flag", c.flag ? 1 : 0);
    l.str("direction", c.outgoing ? "outgoing" : "incoming");
    l.num("first", as_number(c.first));
    l.num("last", as_number(c.last));
    l.num("first_time", c.first_time);
    l.num("last_time", c.last_time);
    // A last time before the first gives 0, as the unsigned difference would otherwise wrap to a
    // huge number. From 500 to 620 the duration is 120, and with tick 10 that is 1200 ms in the
    // seconds field.
    const std::uint64_t duration = c.last_time >= c.first_time ? c.last_time - c.first_time : 0;
    l.num("duration", as_number(duration));
    seconds_or_null(l, "duration_seconds", duration, tick);
    l.str("state", call_state_name(c.state));
    if (c.has_cause) {
        l.num("cause", c.cause);
        l.num("location", c.location);
        // A cause may be known by number without having a text, so the text has a null of its own.
        if (c.cause_text != nullptr) l.str("cause_text", c.cause_text);
        else l.null("cause_text");
    } else {
        l.null("cause");
        l.null("location");
        l.null("cause_text");
    }
    if (c.cleared_by != nullptr) l.str("cleared_by", c.cleared_by);
    else l.null("cleared_by");
    number_or_null(l, "calling", c.calling);
    l.boolean("calling_cut", c.calling.cut);
    number_or_null(l, "called", c.called);
    l.boolean("called_cut", c.called.cut);
    l.open_list("messages");
    for (const call_message& m : c.messages) {
        l.open_item();
        l.num("type", m.type);
        // The type is always written, so a message without a name can still be told by it.
        if (m.name != nullptr) l.str("name", m.name);
        else l.null("name");
        element_or_null(l, "n", m.n);
        element_or_null(l, "frame", m.frame);
        l.str("from", m.from_stack ? "stack" : "line");
        l.close();
    }
    l.close_list();
    // A count held by the call itself, not the length of the list above; the text form uses it to
    // tell that there are more messages.
    l.num("message_count", c.message_count);
    l.boolean("ended", c.ended);
    l.boolean("open_at_trap", c.open_at_trap);
}

// Also expects an open object. Unlike the fields of a call, the pool is left out altogether when
// the finding concerns none, so a reader must allow for a missing key.
void write_finding_fields(json::object_line& l, const finding& f) {
    l.str("kind", f.name());
    l.str("severity", severity_name(f.severity()));
    l.long_str("text", f.text);
    l.open_list("elements");
    for (std::uint64_t n : f.elements) l.num_item(as_number(n));
    l.close_list();
    // Counts elements that are not in the list above, so the finding's full number is the list's
    // length plus this.
    l.num("more_elements", as_number(f.more_elements));
    if (f.pool) l.str("pool", pool_counter_name(*f.pool));
}

// Makes a complete line, with begin and end, and must not be used inside an object that is already
// open. The type field lets a reader tell it from other records.
void write_call_record(json::object_line& l, const call_facts& c, std::uint16_t system_tick) {
    l.begin();
    l.str("type", "call");
    write_call_fields(l, c, system_tick);
    l.end();
}

void write_finding_record(json::object_line& l, const finding& f) {
    l.begin();
    l.str("type", "finding");
    write_finding_fields(l, f);
    l.end();
}

// The caller begins the line, writes its type, and ends it afterwards. Each open, open_list and
// open_item here needs its own close in the reverse order, or the fields that follow land in the
// wrong object.
void write_summary_fields(json::object_line& l, const trail_summary& s, std::string_view dump,
                          std::string_view program) {
    const std::uint16_t tick = s.system_tick;
    l.str("dump", dump);
    l.str("program", program);
    l.num("system_tick", tick);

    l.open("trap");
    // The code comes from the trap element if there is one, else from the TRAP record, else it is
    // null. The record's code also has a field of its own, so with 5 in the element and 7 in the
    // record, code is 5 and record_code is 7.
    if (s.trap.element) {
        l.num("element", as_number(s.trap.n));
        l.num("code", s.trap.code);
        l.str("text", s.trap.text);
        l.num("time", s.trap.time);
    } else {
        l.null("element");
        if (s.trap.record) l.num("code", s.trap.record_code);
        else l.null("code");
        l.null("text");
        l.null("time");
    }
    l.boolean("record", s.trap.record);
    if (s.trap.record) l.num("record_code", s.trap.record_code);
    else l.null("record_code");
    l.close();

    l.open_list("run_up");
    // The bare element numbers; the list after it describes the same entries in the same order.
    for (const run_up_entry& x : s.run_up) l.num_item(as_number(x.n));
    l.close_list();
    l.open_list("run_up_detail");
    for (const run_up_entry& x : s.run_up) {
        l.open_item();
        l.num("n", as_number(x.n));
        l.num("last", as_number(x.last));
        l.num("repeats", x.repeats);
        l.num("time", x.time);
        l.str("category", element_class_name(x.category));
        l.str("from", x.from);
        l.str("to", x.to);
        l.str("primitive", x.primitive);
        l.str("unit", x.unit);
        l.close();
    }
    l.close_list();
    l.open("passed_over");
    // Classes with a count of zero are written too, unlike in the text, but those that the run-up
    // never passes over have no key.
    for (const element_class_row& c : element_classes())
        if (c.passed_over) l.num(c.name, as_number(s.passed_over[static_cast<std::size_t>(c.category)]));
    l.close();
    l.open_list("last_messages");
    // Keeps the order of the analysis; only the text form sorts these by the newest.
    for (const entity_last& m : s.last_messages) {
        l.open_item();
        l.str("entity", m.entity);
        l.str("to", m.to);
        l.str("primitive", m.primitive);
        l.num("n", as_number(m.n));
        l.close();
    }
    l.close_list();

    l.open_list("calls");
    for (const call_facts& c : s.calls) {
        l.open_item();
        write_call_fields(l, c, tick);
        l.close();
    }
    l.close_list();
    l.open("call_counts");
    l.num("total", as_number(s.calls_total));
    l.num("open", as_number(s.calls_open));
    l.num("failed", as_number(s.calls_failed));
    l.num("not_shown", as_number(s.calls_not_shown));
    l.num("untracked", as_number(s.calls_untracked));
    l.open("by_state");
    // The index is cast to the state whose name becomes the key, so the table must follow the
    // values of call_state.
    for (std::size_t k = 0; k < s.calls_by_state.size(); ++k)
        l.num(call_state_name(static_cast<call_state>(k)), as_number(s.calls_by_state[k]));
    l.close();
    l.close();

    l.open_list("findings");
    for (const finding& f : s.findings) {
        l.open_item();
        write_finding_fields(l, f);
        l.close();
    }
    l.close_list();
    l.open("finding_counts");
    // Kinds without findings are left out, so a missing key here means zero. The counts by
    // category further down do write their zeros.
    for (const finding_kind_row& k : finding_kinds())
        if (s.findings_by_kind[static_cast<std::size_t>(k.kind)] != 0)
            l.num(k.name, as_number(s.findings_by_kind[static_cast<std::size_t>(k.kind)]));
    l.close();

    l.open("pools");
    for (std::size_t k = 0; k < pool_counter_count; ++k) {
        const pool_facts& p = s.pools[k];
        l.open(pool_counter_name(static_cast<pool_counter>(k)));
        // A counter that was never seen keeps its object, with null for its values, so that the
        // keys are the same for each dump.
        if (p.seen) {
            l.num("min", p.min);
            l.num("max", p.max);
        } else {
            l.null("min");
            l.null("max");
        }
        // Needs both a value that was seen and a trap at which to take it.
        if (p.seen && s.trap.any()) l.num("at_trap", p.at_trap);
        else l.null("at_trap");
        l.boolean("leak", p.leak);
        l.boolean("exhaustion", p.exhaustion);
        l.close();
    }
    l.close();
    // The counters over time: each bucket's least and greatest values, in
    // the order of counters.
    l.open("pool_series");
    l.open_list("counters");
    // These names are the key to the buckets: the value at a position in min or max belongs to the
    // name at the same position here.
    for (std::size_t k = 0; k < pool_counter_count; ++k) l.str_item(pool_counter_name(static_cast<pool_counter>(k)));
    l.close_list();
    l.open_list("buckets");
    for (const pool_bucket& b : s.pool_series) {
        l.open_item();
        l.num("first", as_number(b.first));
        l.num("last", as_number(b.last));
        l.num("elements", as_number(b.elements));
        l.num("first_time", b.first_time);
        l.num("last_time", b.last_time);
        l.open_list("min");
        for (std::uint32_t v : b.min) l.num_item(v);
        l.close_list();
        l.open_list("max");
        for (std::uint32_t v : b.max) l.num_item(v);
        l.close_list();
        l.close();
    }
    l.close_list();
    l.close();
    l.open("events");
    // Value 0 is passed over as in the text, but trap and bad_message are included here.
    for (std::size_t k = 1; k < trail_event_count; ++k)
        l.num(trail_event_name(static_cast<trail_event>(k)), as_number(s.counts.by_event[k]));
    l.close();

    const count_facts& c = s.counts;
    l.open("counts");
    l.num("elements", as_number(c.elements));
    l.num("messages", as_number(c.messages));
    l.num("events", as_number(c.events));
    l.num("traps", as_number(c.traps));
    l.num("empty_runs", as_number(c.empty_runs));
    l.num("empty_elements", as_number(c.empty_elements));
    l.num("wrap_markers", as_number(c.wrap_markers));
    l.open("by_category");
    for (const element_class_row& k : element_classes())
        l.num(k.name, as_number(c.by_class[static_cast<std::size_t>(k.category)]));
    l.close();
    l.open_list("pairs");
    for (const count_facts::pair_count& p : c.pairs) {
        l.open_item();
        l.str("from", p.from);
        l.str("to", p.to);
        l.num("count", as_number(p.count));
        l.close();
    }
    l.close_list();
    l.num("other_pairs", as_number(c.other_pairs));
    l.open_list("primitives");
    for (const count_facts::name_count& p : c.primitives) {
        l.open_item();
        l.str("name", p.name);
        l.num("count", as_number(p.count));
        l.close();
    }
    l.close_list();
    l.num("other_primitives", as_number(c.other_primitives));
    l.close();

    // An empty trail has no first or last element, so the whole span is null instead of an object
    // of zeros.
    if (s.span.any) {
        l.open("span");
        l.num("first", as_number(s.span.first));
        l.num("last", as_number(s.span.last));
        l.num("first_time", s.span.first_time);
        l.num("last_time", s.span.last_time);
        seconds_or_null(l, "first_seconds", s.span.first_time, tick);
        seconds_or_null(l, "last_seconds", s.span.last_time, tick);
        l.boolean("wrapped", s.span.wrapped);
        l.close();
    } else {
        l.null("span");
    }
}

}  // namespace rova
