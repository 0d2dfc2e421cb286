#include "export/html_export.hpp"

#include <array>
#include <charconv>
#include <cstdio>
#include <type_traits>

#include "core/format.hpp"
#include "export/report_page.hpp"
#include "trail_text/dump_texts.hpp"

namespace rova {

namespace {

// Rank of an entity without an entry of its own: after every entity of the
// registry, in the order of their codes.
constexpr std::uint32_t unassigned_rank = 0x10000;

// The page's header shows at most this many messages; the rest are counted.
constexpr std::size_t max_notes = 1000;

// Shared texts beyond this many are written in their rows, so that a trail
// whose counters all differ does not make the exporter hold them all.
constexpr std::size_t max_shared_texts = 65536;

// The trace record's bytes the page shows at most.
constexpr std::size_t max_trace_bytes = 65536;

// The kinds of rows and the names of their fields, in the order a row holds
// them after its kind (the kind's index here). The page reads the rows by
// these names; a row may leave out its last field, "more" (the lines of its
// text after the first).
//   layout     the index of the separators before each piece of the line
//   counters, direction, fields, and the event of an allocation event:
//              pieces of the line, as the index of a shared text or as text
//   pointers, time, rest (the decoder's text and data bytes), and the event
//              of a trap: pieces of the line, as text
//   names      the index of the message's sender, receiver and primitive and
//              of their columns as the line shows them
//   unit       the index of the name of the protocol unit the message
//              carries ("" for none)
//   element    the number of the element that carries a wrap marker (it
//              may stand inside a run of empty elements written before it)
enum row_kind : std::size_t { row_message, row_event, row_trap, row_run, row_wrap };
constexpr std::string_view message_fields[] = {"layout", "counters", "pointers", "time", "direction",
                                               "names",  "unit",     "fields",   "rest", "more"};
constexpr std::string_view event_fields[] = {"layout", "counters", "pointers", "time", "direction", "event"};
constexpr std::string_view trap_fields[] = {"layout", "counters", "pointers", "time", "direction", "event", "more"};
constexpr std::string_view run_fields[] = {"count", "text"};
constexpr std::string_view wrap_fields[] = {"element"};
struct row_schema {
    std::string_view kind;
    std::span<const std::string_view> fields;
};
constexpr row_schema row_kinds[] = {
    {"msg", message_fields}, {"event", event_fields}, {"trap", trap_fields}, {"run", run_fields}, {"wrap", wrap_fields},
};

// The pieces of a line in the page's data, each a group of the line's
// column spans.
enum class piece : std::uint8_t { counters, pointers, time, direction, names, fields, rest, event };
constexpr std::string_view piece_names[] = {"counters", "pointers", "time", "direction",
                                            "names",    "fields",   "rest", "event"};
constexpr piece message_line[] = {piece::counters, piece::pointers, piece::time, piece::direction,
                                  piece::names,    piece::fields,   piece::rest};
constexpr piece event_line[] = {piece::counters, piece::pointers, piece::time, piece::direction, piece::event};

std::string_view first_line(std::string_view s) { return s.substr(0, s.find('\n')); }

column_span joined(column_span first, column_span last) { return {first.begin, last.end}; }

// The pieces of a message's line (or an event's) in their order.
std::span<const piece> line_order(bool message) {
    if (message) return message_line;
    return event_line;
}

std::string_view piece_name(piece p) { return piece_names[static_cast<std::size_t>(p)]; }

// A piece's characters in a line whose first line is first_end long; rest
// and event only as far as that (a message's decoder text and a trap's text
// may go on).
column_span piece_of(piece p, const line_spans& s, std::size_t first_end) {
    const auto on_first_line = [first_end](column_span c) {
        return column_span{c.begin, static_cast<std::uint32_t>(std::min<std::size_t>(c.end, first_end))};
    };
    switch (p) {
    case piece::counters: return s.counters;
    case piece::pointers: return s.pointers;
    case piece::time: return s.time;
    case piece::direction: return joined(s.direction, s.congestion);
    case piece::names: return joined(s.from, s.primitive);
    case piece::fields: return s.fields;
    case piece::rest: return on_first_line(joined(s.text, s.tail));
    case piece::event: return on_first_line(s.event);
    }
    return {};
}

}  // namespace

html_export::html_export(const run_settings& st, const run_channels& channels, writer& out, const export_options&)
    : trail_export(st, channels, true), out_(out) {
    units_.intern("");
}

void html_export::str(std::string_view s) {
    row_ += '"';
    json::escape(row_, s, true);
    row_ += '"';
}

void html_export::num(std::int64_t v) {
    char text[24];
    row_.append(text, std::to_chars(text, text + sizeof text, v).ptr);
}

void html_export::row_begin(std::size_t kind) {
    row_.clear();
    row_ += rows_++ == 0 ? "[" : ",[";
    num(static_cast<std::int64_t>(kind));
}

void html_export::start(std::span<const kept_note> configuration_notes) {
    for (const kept_note& n : configuration_notes) add_note(n.text);
    out_.put(report_page_head);
    row_.clear();
    row_ += "{\"v\":3,\"title\":";
    str(st_.opt.dump_file_name);
    row_ += ",\"program\":";
    str(st_.profile.program);
    row_ += ",\"tick\":";
    num(st_.opt.system_tick);
    row_ += ",\"kinds\":";
    each(
        '[', row_kinds, [this](const row_schema& k) { str(k.kind); }, ']');
    row_ += ",\"fields\":";
    each(
        '{', row_kinds,
        [this](const row_schema& k) {
            str(k.kind);
            row_ += ':';
            each(
                '[', k.fields, [this](std::string_view f) { str(f); }, ']');
        },
        '}');
    row_ += ",\"line\":";
    each(
        '{', std::array{row_message, row_event, row_trap},
        [this](row_kind kind) {
            str(row_kinds[kind].kind);
            row_ += ':';
            each(
                '[', line_order(kind == row_message), [this](piece p) { str(piece_name(p)); }, ']');
        },
        '}');
    // The column header: the viewer's line, and its titles as the pieces of
    // a message's line.
    std::string header;
    const line_spans h = column_header(header, st_.opt, st_.profile);
    row_ += ",\"columns\":";
    str(header);
    row_ += ",\"column_titles\":";
    each(
        '{', line_order(true),
        [&](piece p) {
            str(piece_name(p));
            row_ += ':';
            str(piece_of(p, h, header.size()).of(header));
        },
        '}');
    row_ += ",\"wrap_line\":";
    str(wrap_marker_text);
    row_ += ",\"rows\":[";
    out_.put(row_);
}

// The settings echo, on the diagnostics as the viewer prints it, and kept
// for the page's header.
void html_export::audit_begin() {
    settings_.clear();
    {
        writer w(&settings_);
        echo_options(w, st_.opt, st_.profile);
    }
    channels_.out.put(settings_);
}

// The detected byte order's line follows the settings, as in the viewer.
void html_export::byte_order(std::uint8_t detected) {
    trail_export::byte_order(detected);
    detected_ = true;
    writer w(&settings_);
    write_byte_order_line(w, detected);
}

std::pair<std::size_t, bool> html_export::name_list::intern(std::string_view name) {
    if (const auto it = ids.find(name); it != ids.end()) return {it->second, false};
    ids.emplace(name, names.size());
    names.emplace_back(name);
    return {names.size() - 1, true};
}

// An entity's name follows from its code, so the code finds its lifeline
// once the name has been seen.
std::size_t html_export::entity(std::string_view name, std::uint8_t code) {
    if (lifeline_of_[code] != 0) return lifeline_of_[code] - 1;
    const auto [i, added] = entities_.intern(name);
    if (added) ranks_.push_back(st_.reg.assigned(code) ? st_.reg.by_code(code).order : unassigned_rank + code);
    lifeline_of_[code] = static_cast<std::uint32_t>(i + 1);
    return i;
}

void html_export::shared(std::string_view s) {
    if (const auto it = texts_.ids.find(s); it != texts_.ids.end()) {
        num(static_cast<std::int64_t>(it->second));
    } else if (texts_.names.size() < max_shared_texts) {
        num(static_cast<std::int64_t>(texts_.intern(s).first));
    } else {
        str(s);
    }
}

void html_export::layout(std::string_view line, std::size_t first_end, const line_spans& spans, bool message) {
    std::string& key = layout_key_;
    key.clear();
    std::uint32_t at = 0;
    for (const piece p : line_order(message)) {
        const column_span c = piece_of(p, spans, first_end);
        key.append(line.substr(at, c.begin - at));
        key += '\0';
        at = c.end;
    }
    num(static_cast<std::int64_t>(layouts_.intern(key).first));
}

void html_export::names(const exported_element& x, column_span shown) {
    const entity_pair& p = x.msg->d.pair;
    const std::size_t from = entity(p.from_name(), p.from_code);
    const std::size_t to = entity(p.to_name(), p.to_code);
    const std::size_t prim = prims_.intern(x.msg->d.prim_name()).first;
    const std::uint64_t key = std::uint64_t{from} << 40 | std::uint64_t{to} << 20 | prim;
    const auto [it, added] = names_ids_.try_emplace(key, names_.size());
    if (added) names_.push_back({from, to, prim, std::string(shown.of(x.line))});
    num(static_cast<std::int64_t>(it->second));
}

void html_export::unit(const exported_element& x) {
    char text[128];
    num(static_cast<std::int64_t>(units_.intern(unit_label_text(x.msg->d.unit, text)).first));
}

void html_export::exported(const exported_element& x) {
    const line_spans& s = *x.spans;
    const std::string_view line = x.line;
    const bool message = x.msg != nullptr;
    const bool trap = !message && x.e.trap();
    const std::size_t first_end = first_line(line).size();
    const auto text = [&](piece p) { return piece_of(p, s, first_end).of(line); };
    row_begin(message ? row_message : trap ? row_trap : row_event);
    row_ += ',';
    layout(line, first_end, s, message);
    row_ += ',';
    shared(text(piece::counters));
    row_ += ',';
    str(text(piece::pointers));
    row_ += ',';
    str(text(piece::time));
    row_ += ',';
    shared(text(piece::direction));
    row_ += ',';
    if (message) {
        names(x, piece_of(piece::names, s, first_end));
        row_ += ',';
        unit(x);
        row_ += ',';
        shared(text(piece::fields));
        row_ += ',';
        str(text(piece::rest));
    } else if (trap) {
        str(text(piece::event));
    } else {
        shared(text(piece::event));
    }
    if (first_end < line.size()) {
        row_ += ',';
        str(line.substr(first_end + 1));
    }
    row_ += ']';
    out_.put(row_);
}

void html_export::wrapped(std::uint64_t index) {
    row_begin(row_wrap);
    row_ += ',';
    num(static_cast<std::int64_t>(index));
    row_ += ']';
    out_.put(row_);
}

void html_export::empty_run(std::uint64_t, std::uint64_t count) {
    char text[64];
    row_begin(row_run);
    row_ += ',';
    num(static_cast<std::int64_t>(count));
    row_ += ',';
    str(empty_run_text(text, count));
    row_ += ']';
    out_.put(row_);
}

void html_export::trap(std::int16_t code) { trap_ = std::to_string(code); }

void html_export::exec(std::int16_t version, std::string_view date) {
    char text[16];
    version_ = version_text(version, text);
    date_ = date;
}

void html_export::noted(const told_note& n) { add_note(n.text); }

// The trace's bytes; a large trace arrives in pieces.
void html_export::trace(byte_view bytes, trace_piece) {
    have_trace_ = true;
    trace_size_ += bytes.size();
    const std::size_t n = std::min(max_trace_bytes - std::min(max_trace_bytes, trace_.size()), bytes.size());
    trace_.append(reinterpret_cast<const char*>(bytes.data()), n);
}

void html_export::add_note(std::string_view text) {
    if (notes_.size() < max_notes) notes_.emplace_back(text);
    else ++notes_dropped_;
}

template <class Items, class Write>
void html_export::each(char open, const Items& items, Write write, char close) {
    row_ += open;
    bool first = true;
    for (const auto& item : items) {
        if (!first) row_ += ',';
        first = false;
        write(item);
    }
    row_ += close;
}

template <class List>
void html_export::list(std::string_view key, const List& items) {
    row_ += ",\"";
    row_ += key;
    row_ += "\":";
    each(
        '[', items,
        [this](const auto& item) {
            if constexpr (std::is_integral_v<std::decay_t<decltype(item)>>) num(static_cast<std::int64_t>(item));
            else str(item);
        },
        ']');
}

void html_export::finish() {
    row_.clear();
    row_ += "]";
    list("texts", texts_.names);
    row_ += ",\"layouts\":";
    each(
        '[', layouts_.names,
        [this](std::string_view layout) {
            // The separators, each ended by a NUL.
            row_ += '[';
            for (bool first = true; !layout.empty(); first = false) {
                const std::size_t end = layout.find('\0');
                if (!first) row_ += ',';
                str(layout.substr(0, end));
                layout.remove_prefix(end + 1);
            }
            row_ += ']';
        },
        ']');
    row_ += ",\"names\":";
    each(
        '[', names_,
        [this](const names_entry& n) {
            row_ += '[';
            num(static_cast<std::int64_t>(n.from));
            row_ += ',';
            num(static_cast<std::int64_t>(n.to));
            row_ += ',';
            num(static_cast<std::int64_t>(n.prim));
            row_ += ',';
            str(n.shown);
            row_ += ']';
        },
        ']');
    list("units", units_.names);
    list("entities", entities_.names);
    list("order", ranks_);
    list("prims", prims_.names);
    if (notes_dropped_ != 0) notes_.push_back("... and " + std::to_string(notes_dropped_) + " more messages");
    list("notes", notes_);
    row_ += ",\"settings\":";
    str(settings_);
    row_ += ",\"byte_order\":";
    if (st_.opt.byte_order == order_auto) row_ += "null";
    else str(st_.opt.byte_order == order_intel ? "intel" : "motorola");
    row_ += ",\"byte_order_detected\":";
    row_ += detected_ ? "true" : "false";
    row_ += ",\"trap\":";
    if (trap_.empty()) row_ += "null";
    else row_ += trap_;
    row_ += ",\"version\":";
    if (version_.empty()) row_ += "null";
    else str(version_);
    row_ += ",\"date\":";
    if (version_.empty()) row_ += "null";
    else str(date_);
    row_ += ",\"trace\":";
    if (!have_trace_) {
        row_ += "null";
    } else {
        row_ += "{\"hex\":\"";
        append_hex(row_, byte_view(reinterpret_cast<const std::uint8_t*>(trace_.data()), trace_.size()));
        row_ += "\",\"size\":";
        num(static_cast<std::int64_t>(trace_size_));
        row_ += '}';
    }
    row_ += '}';
    out_.put(row_);
    out_.put(report_page_tail);
}

}  // namespace rova
