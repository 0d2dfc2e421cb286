/*
 * Tells the result of the trail analysis, either as one JSON object or as a screen of text. The
 * constructor asks for the analysis, and finish takes its result from summary() and picks the
 * form. The JSON form leaves the fields to write_summary_fields; the text form sends each line
 * through a screen, whose count becomes the number that written() reports. Both forms read the
 * same trail_summary without changing it, but the text cuts its lists to fixed limits.
 */
#include "export/summary/summary_export.hpp"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "export/export_options.hpp"
#include "export/summary/summary_json.hpp"

namespace rova {

namespace {

// What one screen shows of the lists; the JSON object holds them whole.
constexpr std::size_t shown_findings = 12;
// Calls past this limit are told as a number, while messages and entities past theirs are marked
// by "...".
constexpr std::size_t shown_calls = 8;
constexpr std::size_t shown_messages = 8;
constexpr std::size_t shown_entities = 8;

// The text that counts lines as it goes.
class screen {
public:
    explicit screen(writer& out) : out_(out) {}
    // Formats into a fixed buffer, so a line longer than 1023 bytes is cut there. Text that may
    // grow long, such as the head line, is built as a string and goes through text() instead.
    void line(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
        char buf[1024];
        va_list ap;
        va_start(ap, fmt);
        const int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
        va_end(ap);
        // vsnprintf returns the length the whole text would need, not what it wrote: for 1500 it
        // must be brought down to 1023, or the view would run past the buffer. A negative return,
        // a formatting error, gives an empty line.
        text(std::string_view(buf, n < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buf - 1)));
    }
    // Trailing blanks are dropped because padded columns leave them when the last field is empty.
    // An empty text still writes its newline and counts as a line.
    void text(std::string_view s) {
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        out_.put(s);
        out_.put('\n');
        ++lines_;
    }
    std::uint64_t lines() const { return lines_; }

private:
    writer& out_;
    std::uint64_t lines_ = 0;
};

// A time of the trail: seconds.milliseconds with a system tick, else ticks.
std::string time_text(std::uint64_t time, std::uint16_t tick) {
    char buf[32];
    if (tick != 0) {
        // The tick is the length of one unit of time in milliseconds: time 1234 with tick 10 is
        // 12340 ms and reads "12.340". Tick 0 means that the length is unknown, so the bare number
        // is shown.
        const std::uint64_t ms = time * tick;
        std::snprintf(buf, sizeof buf, "%llu.%03llu", static_cast<unsigned long long>(ms / 1000),
                      static_cast<unsigned long long>(ms % 1000));
    } else {
        std::snprintf(buf, sizeof buf, "%llu", static_cast<unsigned long long>(time));
    }
    return buf;
}

// Must test the tick as time_text does, since the two are printed side by side.
const char* time_unit(std::uint16_t tick) { return tick != 0 ? "s" : "ticks"; }

std::string plural(std::uint64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Lists up to eight element numbers and counts the rest, both those in the list and those the
// finding only counted. With 10 elements and more_elements 5 it shows eight and then "and 7 more".
// A finding without elements gives an empty text, which the caller uses to leave out the colon.
std::string elements_text(const finding& f) {
    std::string t;
    for (std::size_t i = 0; i < f.elements.size() && i < 8; ++i) t += (i ? " " : "") + std::to_string(f.elements[i]);
    const std::uint64_t more = f.elements.size() > 8 ? f.elements.size() - 8 + f.more_elements : f.more_elements;
    if (more != 0) t += " and " + std::to_string(more) + " more";
    return t;
}

}  // namespace

// The analysis has to be asked for here, before the trail is read, because finish dereferences
// summary() and writes nothing but its result.
summary_export::summary_export(const run_settings& st, const run_channels& channels, writer& out,
                               const export_options& opt)
    : trail_export(st, channels, false), out_(out), json_(opt.json) {
    analyse();
}

void summary_export::finish() {
    const trail_summary& s = *summary();
    if (json_) {
        json::object_line l;
        l.begin();
        l.str("type", "summary");
        write_summary_fields(l, s, st_.opt.dump_file_name, st_.profile.program);
        l.end();
        out_.put(l.line());
        // The object counts as one line, whatever its length.
        lines_ = 1;
        return;
    }
    text(s);
}

void summary_export::text(const trail_summary& s) {
    screen sc(out_);
    const std::uint16_t tick = s.system_tick;
    const count_facts& c = s.counts;
    std::string head =
        st_.opt.dump_file_name + ": " + plural(c.elements, "element", "elements") + " read by " + st_.profile.program;
    // Without a span there are no times to tell, and the head line ends after the program's name.
    // The unit is written once, after the second time.
    if (s.span.any) {
        head += ", " + time_text(s.span.first_time, tick) + " to " + time_text(s.span.last_time, tick) + " " +
                time_unit(tick);
        if (s.span.wrapped) head += " from element " + std::to_string(s.span.first) + " on (the buffer wrapped)";
    }
    sc.text(head);

    // The trap and its run-up.
    if (s.trap.element) {
        // A trap element takes precedence, and a TRAP record beside it is only mentioned. The
        // record's own code is shown when there is no trap element to take one from.
        sc.line("Trap: element %llu at %s %s, code %u \"%s\"%s", static_cast<unsigned long long>(s.trap.n),
                time_text(s.trap.time, tick).c_str(), time_unit(tick), s.trap.code, s.trap.text.c_str(),
                s.trap.record ? ", and a TRAP record" : "");
    } else if (s.trap.record) {
        sc.line("Trap: code %d in a TRAP record only, after the newest element", s.trap.record_code);
    } else {
        sc.line("Trap: none recorded; the run-up is that before the newest element");
    }
    std::string passed;
    // Collects the classes that the run-up skips, leaving out those with a count of zero. If none
    // remain, the text stays empty and the run-up line drops the whole parenthesis.
    for (const element_class_row& k : element_classes()) {
        if (!k.passed_over) continue;
        const std::uint64_t n = s.passed_over[static_cast<std::size_t>(k.category)];
        if (n == 0) continue;
        passed += (passed.empty() ? "" : ", ") + std::to_string(n) + " " + k.name;
    }
    sc.line("Run-up: the last %zu significant elements, oldest first%s%s%s", s.run_up.size(),
            passed.empty() ? "" : " (passed over: ", passed.c_str(), passed.empty() ? "" : ")");
    for (const run_up_entry& x : s.run_up) {
        std::string repeat;
        // An entry that stands for several repeated elements shows how many and the number of the
        // last: "x3 to 120" for three that end at element 120. A single element shows neither.
        if (x.repeats > 1) repeat = "  x" + std::to_string(x.repeats) + " to " + std::to_string(x.last);
        sc.line("  %8llu %10s  %-3s->%-3s %-15s %s%s", static_cast<unsigned long long>(x.n),
                time_text(x.time, tick).c_str(), x.from, x.to, x.primitive, x.unit, repeat.c_str());
    }
    if (!s.last_messages.empty()) {
        // The entities that sent last, the newest first.
        std::vector<const entity_last*> newest;
        // Pointers are sorted instead of the entries because the summary is const and the entries
        // need no copy. They stay valid as nothing changes the list meanwhile.
        for (const entity_last& m : s.last_messages) newest.push_back(&m);
        std::stable_sort(newest.begin(), newest.end(),
                         [](const entity_last* a, const entity_last* b) { return a->n > b->n; });
        std::string last = "Last sent:";
        for (std::size_t i = 0; i < newest.size() && i < shown_entities; ++i)
            last +=
                (i ? ", " : " ") + newest[i]->entity + " " + newest[i]->primitive + " " + std::to_string(newest[i]->n);
        if (newest.size() > shown_entities) last += ", ...";
        sc.text(last);
    }

    // The findings, by severity.
    std::array<std::uint64_t, 3> by_severity{};
    std::uint64_t total = 0;
    for (const finding_kind_row& k : finding_kinds()) {
        // The severity is used as an index, so its values must stay 0 for errors, 1 for warnings
        // and 2 for notes, as the line below prints them. The counts come from the table by kind
        // and not from the list of findings, which may hold fewer.
        by_severity[static_cast<std::size_t>(k.severity)] += s.findings_by_kind[static_cast<std::size_t>(k.kind)];
        total += s.findings_by_kind[static_cast<std::size_t>(k.kind)];
    }
    sc.line("Findings: %s, %s, %s", plural(by_severity[0], "error", "errors").c_str(),
            plural(by_severity[1], "warning", "warnings").c_str(), plural(by_severity[2], "note", "notes").c_str());
    std::size_t shown = 0;
    for (const finding& f : s.findings) {
        if (shown++ == shown_findings) break;
        const std::string at = elements_text(f);
        sc.line("  %-7s %-18s %s%s%s", severity_name(f.severity()), f.name(), f.text.c_str(), at.empty() ? "" : ": ",
                at.c_str());
    }
    if (total > shown_findings && total > s.findings.size() - std::min(s.findings.size(), shown_findings)) {
        // The number of findings the loop above printed. With 30 counted and 20 in the list, 12
        // were printed and the line tells of 18 more.
        const std::uint64_t listed = std::min<std::uint64_t>(shown_findings, s.findings.size());
        if (total > listed)
            sc.line("  and %llu more (--json lists them)", static_cast<unsigned long long>(total - listed));
    }

    // The calls open or failed.
    sc.line("Calls: %llu (%llu open at the end, %llu failed)", static_cast<unsigned long long>(s.calls_total),
            static_cast<unsigned long long>(s.calls_open), static_cast<unsigned long long>(s.calls_failed));
    if (!s.calls.empty())
        sc.line("  %5s %5s %-3s %8s %8s %-10s %-8s %-5s %-12s %-12s %s", "nai", "cr", "dir", "first", "last", "state",
                "cause", "by", "calling", "called", "messages");
    for (std::size_t i = 0; i < s.calls.size() && i < shown_calls; ++i) {
        const call_facts& f = s.calls[i];
        // Cause and location are joined as "cause/location"; a dash keeps the column filled when
        // the call has no cause.
        std::string cause = f.has_cause ? std::to_string(f.cause) + "/" + std::to_string(f.location) : "-";
        std::string messages;
        // A message without a name shows as "?" so that its place in the sequence is kept. The
        // "..." after the names depends on message_count, not on the length of the list.
        for (std::size_t k = 0; k < f.messages.size() && k < shown_messages; ++k)
            messages += (k ? " " : "") + std::string(f.messages[k].name ? f.messages[k].name : "?");
        if (f.message_count > shown_messages) messages += " ...";
        // Tells a missing number, "-", from one that was cut, whose known digits are followed by
        // "...".
        const auto number = [](const call_number& n) {
            return n.present ? n.digits + (n.cut ? "..." : "") : std::string("-");
        };
        sc.line("  %5u %5u %-3s %8llu %8llu %-10s %-8s %-5s %-12s %-12s %s%s", f.nai, f.call_reference,
                f.outgoing ? "out" : "in", static_cast<unsigned long long>(f.first),
                static_cast<unsigned long long>(f.last), call_state_name(f.state), cause.c_str(),
                f.cleared_by ? f.cleared_by : "-", number(f.calling).c_str(), number(f.called).c_str(),
                messages.c_str(), f.open_at_trap ? "  (open at the trap)" : "");
    }
    // Adds the calls held but not printed to those the analysis only counted: 11 held and 4 not
    // shown give 3 + 4 = 7. With eight or fewer held, only the counted ones remain.
    const std::uint64_t more_calls =
        s.calls.size() > shown_calls ? s.calls.size() - shown_calls + s.calls_not_shown : s.calls_not_shown;
    if (more_calls != 0) sc.line("  and %llu more open or failed", static_cast<unsigned long long>(more_calls));

    // The pools.
    sc.line("Pools:          %8s %8s %8s", "min", "max", "at trap");
    for (std::size_t k = 0; k < pool_counter_count; ++k) {
        const pool_facts& p = s.pools[k];
        // A counter that was never seen has no least or greatest value to print, so its row is
        // left out.
        if (!p.seen) continue;
        // Without a trap of either sort there is no moment that the value could belong to.
        const std::string at_trap = s.trap.any() ? std::to_string(p.at_trap) : "-";
        sc.line("  %-13s %8u %8u %8s%s%s", pool_counter_name(static_cast<pool_counter>(k)), p.min, p.max,
                at_trap.c_str(), p.leak ? "  leak" : "", p.exhaustion ? "  exhaustion" : "");
    }
    std::string events = "  events:";
    // Starts at 1 to pass over the event with value 0. The trap and bad_message events are left
    // out of this line but stand in the JSON object.
    for (std::size_t k = 1; k < trail_event_count; ++k) {
        const auto e = static_cast<trail_event>(k);
        if (e == trail_event::trap || e == trail_event::bad_message) continue;
        events += " " + std::string(trail_event_name(e)) + " " + std::to_string(c.by_event[k]);
    }
    sc.text(events);

    // The counts.
    std::string counts = "Counts: " + plural(c.messages, "message", "messages") + ", " +
                         plural(c.events, "event", "events") + ", " + plural(c.traps, "trap", "traps");
    // Counts elements and runs apart, as in "40 in 2 runs of empty elements".
    if (c.empty_runs != 0)
        counts += ", " + std::to_string(c.empty_elements) + " in " + plural(c.empty_runs, "run", "runs") +
                  " of empty elements";
    if (c.wrap_markers != 0) counts += ", " + plural(c.wrap_markers, "wrap marker", "wrap markers");
    sc.text(counts);
    std::string kinds = "  by category:";
    for (const element_class_row& k : element_classes()) {
        const std::uint64_t n = c.by_class[static_cast<std::size_t>(k.category)];
        if (n != 0) kinds += " " + std::string(k.name) + " " + std::to_string(n);
    }
    sc.text(kinds);
    std::string pairs = "  pairs:";
    // Only the first eight pairs are shown, in the order the analysis gives them, and the same
    // goes for the primitives below.
    for (std::size_t i = 0; i < c.pairs.size() && i < 8; ++i)
        pairs += " " + c.pairs[i].from + "->" + c.pairs[i].to + " " + std::to_string(c.pairs[i].count);
    sc.text(pairs);
    std::string prims = "  primitives:";
    for (std::size_t i = 0; i < c.primitives.size() && i < 8; ++i)
        prims += " " + c.primitives[i].name + " " + std::to_string(c.primitives[i].count);
    sc.text(prims);
    // Taken last, since any line written after this would be missing from written().
    lines_ = sc.lines();
}

}  // namespace rova
