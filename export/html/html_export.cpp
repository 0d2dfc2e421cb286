#include "export/html/html_export.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "core/format.hpp"
#include "export/html/report_page.hpp"
#include "export/summary/summary_json.hpp"
#include "trail_text/dump_texts.hpp"

namespace rova {

// Where the pieces of a line lie, in the order of its kind's line (at most
// the seven of a message's).
struct line_pieces {
    std::array<column_span, 7> at;
    std::size_t count = 0;
};

namespace {

// Rank of an entity without an entry of its own: after every entity of the
// registry, in the order of their codes.
constexpr std::uint32_t unassigned_rank = 0x10000;

// The page's header shows at most this many messages; the rest are counted.
constexpr std::size_t max_notes = 1000;

// The room of the tables the rows refer to: texts (counters, direction,
// nai to size, allocation events), units, and names of messages (sender,
// receiver, primitive), which grow with the trail; and primitives, line
// layouts (separators) and entities, of which a run has few (its
// vocabulary, its column layout, one entity a code). Together they hold some
// three megabytes at most, whatever the trail.
constexpr std::size_t max_texts = 16384, max_text_bytes = 512 * 1024;
constexpr std::size_t max_units = 4096, max_unit_bytes = 128 * 1024;
constexpr std::size_t max_names = 4096;
constexpr std::size_t max_prims = 4096, max_prim_bytes = 128 * 1024;
constexpr std::size_t max_layouts = 64, max_layout_bytes = 4096;
constexpr std::size_t max_entities = 256, max_entity_bytes = SIZE_MAX;

// The capacity of a lookup table for n entries that it takes without
// growing (a table grows once it is 7/8 full).
constexpr std::size_t capacity_for(std::size_t n) { return n + n / 7 + 1; }

// The trace record's bytes the page shows at most.
constexpr std::size_t max_trace_bytes = 65536;

// The kinds of rows and the names of their fields, in the order a row holds
// them after its kind (the kind's index here). The page reads the rows by
// these names; a row may leave out its last field, "more" (the lines of its
// text after the first).
//   layout     the separators before each piece of the line (an index of
//              layouts)
//   counters, direction, fields, and the event of an allocation event:
//              pieces of the line (an index of texts)
//   pointers, time, rest (the decoder's text and data bytes), and the event
//              of a trap: pieces of the line, as text
//   names      an index of names, whose entry holds the message's sender and
//              receiver (indices of entities), its primitive (an index of
//              prims) and these columns as the line shows them
//   unit       the name of the protocol unit the message carries, "" for
//              none (an index of units)
//   element    the number of the element that carries a wrap marker (it
//              may stand inside a run of empty elements written before it)
// Where a table has no room for an entry, the row (or the entry of names)
// holds the entry itself in place of its index: a text, a list of
// separators, or the list of sender, receiver, primitive and columns.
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

// A piece's place in its line: in a message's, or for the event, the last
// of an event's (whose pieces before it are a message's first).
constexpr std::size_t place_of(piece p) {
    for (std::size_t i = 0; i < std::size(message_line); ++i)
        if (message_line[i] == p) return i;
    return std::size(event_line) - 1;
}
static_assert(event_line[place_of(piece::event)] == piece::event &&
              std::equal(std::begin(event_line), std::end(event_line) - 1, std::begin(message_line)));

line_pieces pieces_of(const line_spans& s, std::size_t first_end, bool message) {
    static_assert(std::size(message_line) == std::tuple_size_v<decltype(line_pieces::at)>);
    line_pieces p;
    for (const piece q : line_order(message)) p.at[p.count++] = piece_of(q, s, first_end);
    return p;
}

// Whether key holds the separators of the line before each of its pieces,
// each ended by a NUL.
bool same_separators(std::string_view key, std::string_view line, const line_pieces& pieces) {
    std::size_t at = 0, k = 0;
    for (std::size_t i = 0; i < pieces.count; ++i) {
        const std::string_view sep = line.substr(at, pieces.at[i].begin - at);
        if (key.size() - k <= sep.size() || key[k + sep.size()] != '\0') return false;
        for (const char c : sep)
            if (key[k++] != c) return false;
        ++k;
        at = pieces.at[i].end;
    }
    return k == key.size();
}

}  // namespace

html_export::html_export(const run_settings& st, const run_channels& channels, writer& out, const export_options&)
    : trail_export(st, channels, true),
      out_(out),
      entities_({max_entities, max_entity_bytes}),
      prims_({max_prims, max_prim_bytes}),
      texts_({max_texts, max_text_bytes}),
      layouts_({max_layouts, max_layout_bytes}),
      units_({max_units, max_unit_bytes}),
      names_ids_(capacity_for(max_names)) {
    units_.index("");
    analyse();
}

// Straight into the writer's buffer; a text too long for it even when
// empty (at six characters a byte) is made aside first.
void html_export::str(std::string_view s) {
    const std::size_t room = json::escaped_room(s.size()) + 2;
    if (char* const start = out_.room_for(room)) {
        char* p = start;
        *p++ = '"';
        p = json::escape_at(p, s, true);
        *p++ = '"';
        return out_.commit(static_cast<std::size_t>(p - start));
    }
    json::text aside;
    write_page_string(aside, s);
    out_.put(aside.view());
}

void html_export::num(std::int64_t v) {
    if (v >= 0 && v < 10) return put(static_cast<char>('0' + v));
    constexpr std::size_t room = 24;
    if (char* p = out_.room_for(room))
        return out_.commit(static_cast<std::size_t>(std::to_chars(p, p + room, v).ptr - p));
    char digits[room];
    put(std::string_view(digits, static_cast<std::size_t>(std::to_chars(digits, digits + room, v).ptr - digits)));
}

void html_export::row_begin(std::size_t kind) {
    put(rows_++ == 0 ? "[" : ",[");
    num(static_cast<std::int64_t>(kind));
}

void html_export::start(std::span<const kept_note> configuration_notes) {
    for (const kept_note& n : configuration_notes) add_note(n.text);
    out_.put(report_page_head);
    put("{\"v\":4,\"title\":");
    str(st_.opt.dump_file_name);
    put(",\"program\":");
    str(st_.profile.program);
    put(",\"tick\":");
    num(st_.opt.system_tick);
    put(",\"kinds\":");
    each(
        '[', row_kinds, [this](const row_schema& k) { str(k.kind); }, ']');
    put(",\"fields\":");
    each(
        '{', row_kinds,
        [this](const row_schema& k) {
            str(k.kind);
            put(':');
            each(
                '[', k.fields, [this](std::string_view f) { str(f); }, ']');
        },
        '}');
    put(",\"line\":");
    each(
        '{', std::array{row_message, row_event, row_trap},
        [this](row_kind kind) {
            str(row_kinds[kind].kind);
            put(':');
            each(
                '[', line_order(kind == row_message), [this](piece p) { str(piece_name(p)); }, ']');
        },
        '}');
    // The column header: the viewer's line, and its titles as the pieces of
    // a message's line.
    std::string header;
    const line_spans h = column_header(header, st_.opt, st_.profile);
    put(",\"columns\":");
    str(header);
    put(",\"column_titles\":");
    each(
        '{', line_order(true),
        [&](piece p) {
            str(piece_name(p));
            put(':');
            str(piece_of(p, h, header.size()).of(header));
        },
        '}');
    put(",\"wrap_line\":");
    str(wrap_marker_text);
    put(",\"rows\":[");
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

html_export::text_table::text_table(room r) : ids_(capacity_for(r.count)), left_(r) {}

// A text's ends: its first and its last eight bytes (four, or three single
// ones, for a shorter text), which for a text of at most sixteen bytes are
// all of them.
html_export::text_table::text_ends html_export::text_table::ends_of(std::string_view text) {
    const auto load = [&text](std::size_t at, std::size_t n) {
        std::uint64_t v = 0;
        std::memcpy(&v, text.data() + at, n);
        return v;
    };
    const std::size_t n = text.size();
    if (n >= 8) return {load(0, 8), load(n - 8, 8)};
    if (n >= 4) return {load(0, 4), load(n - 4, 4)};
    if (n > 0) return {load(0, 1) | load(n / 2, 1) << 8, load(n - 1, 1)};
    return {0, 0};
}

std::uint32_t html_export::text_table::index(std::string_view text) {
    // The ends and the length, mixed so that the top bits depend on all of
    // them: they pick the slot of recent_, and the bits below them the bit
    // of kept_. Texts that share them only share the slot or the bit.
    const text_ends ends = ends_of(text);
    const std::uint64_t quick =
        (ends.head * 0x9e3779b97f4a7c15u ^ std::rotl(ends.tail, 32) ^ text.size()) * 0xff51afd7ed558ccdu;
    recent_text& r = recent_[quick >> (64 - recent_bits)];
    if (r.index != none && r.size == text.size() && r.ends.head == ends.head && r.ends.tail == ends.tail &&
        (text.size() <= 16 || std::char_traits<char>::compare(r.data + 8, text.data() + 8, text.size() - 16) == 0))
        return r.index;
    const std::size_t bit = (quick >> (64 - recent_bits - std::bit_width(kept_bits - 1))) % kept_bits;
    std::uint32_t i = none;
    if ((kept_[bit / 64] >> bit % 64 & 1) == 0) {
        i = add(text);
        if (i == none) return none;
        kept_[bit / 64] |= std::uint64_t{1} << bit % 64;
    } else if (const auto it = ids_.find(absl::string_view(text.data(), text.size())); it != ids_.end()) {
        i = it->second;
    } else if (i = add(text); i == none) {
        return none;
    }
    r = {ends, texts_[i].data(), static_cast<std::uint32_t>(text.size()), i};
    return i;
}

// Keeps a text that is not kept yet, when there is room for it.
std::uint32_t html_export::text_table::add(std::string_view text) {
    if (left_.count == 0 || text.size() > left_.bytes) return none;
    --left_.count;
    left_.bytes -= text.size();
    const auto i = static_cast<std::uint32_t>(texts_.size());
    const std::string& kept = texts_.emplace_back(text);
    ids_.emplace(absl::string_view(kept.data(), kept.size()), i);
    return i;
}

// An entity's name follows from its code, so the code finds its lifeline
// once the name has been seen. (The table has room for a name of each code.)
std::uint32_t html_export::entity(const entity_pair& p, bool sender) {
    const std::uint8_t code = sender ? p.from_code : p.to_code;
    if (lifeline_of_[code] != 0) return lifeline_of_[code] - 1;
    const std::size_t known = entities_.size();
    const std::uint32_t i = entities_.index(sender ? p.from_name() : p.to_name());
    if (entities_.size() > known)
        ranks_.push_back(st_.reg.assigned(code) ? st_.reg.by_code(code).order : unassigned_rank + code);
    lifeline_of_[code] = i + 1;
    return i;
}

void html_export::shared(text_table& table, std::string_view s) {
    if (const std::uint32_t i = table.index(s); i != text_table::none) num(i);
    else str(s);
}

void html_export::layout(std::string_view line, const line_pieces& pieces, bool message) {
    // Most lines have the separators of the last line of their kind: the
    // layout is looked up only when they differ.
    std::uint32_t& last = last_layout_[message];
    std::string& key = last_separators_[message];
    if (!same_separators(key, line, pieces)) {
        key.clear();
        std::size_t at = 0;
        for (std::size_t i = 0; i < pieces.count; ++i) {
            key.append(line.substr(at, pieces.at[i].begin - at));
            key += '\0';
            at = pieces.at[i].end;
        }
        last = layouts_.index(key);
    }
    if (last != text_table::none) num(last);
    else separators(key);
}

// A layout's separators, each ended by a NUL, as a list.
void html_export::separators(std::string_view layout) {
    put('[');
    for (bool first = true; !layout.empty(); first = false) {
        const std::size_t end = layout.find('\0');
        if (!first) put(',');
        str(layout.substr(0, end));
        layout.remove_prefix(end + 1);
    }
    put(']');
}

// A primitive that a table names has its text where the table keeps it for
// the run: with the codes of the sender and receiver, the place of that text
// finds their entry of names once it has been made.
void html_export::names(const exported_element& x, column_span shown) {
    const element_display& d = x.msg->d;
    const entity_pair& p = d.pair;
    const std::uint64_t place =
        reinterpret_cast<std::uintptr_t>(d.prim_text) ^ p.from_code ^ std::uint64_t{p.to_code} << 8;
    seen_names& seen = seen_names_[(place * 0x9e3779b97f4a7c15u) >> (64 - seen_names_bits)];
    if (d.prim_text != nullptr && seen.prim_text == d.prim_text && seen.from == p.from_code && seen.to == p.to_code)
        return num(seen.index);
    const std::uint32_t from = entity(p, true), to = entity(p, false);
    const std::string_view prim_name = d.prim_name();
    const std::uint32_t prim = prims_.index(prim_name);
    if (prim != text_table::none) {
        const std::uint64_t key = std::uint64_t{from} << 40 | std::uint64_t{to} << 32 | prim;
        std::uint32_t i = text_table::none;
        if (const auto it = names_ids_.find(key); it != names_ids_.end()) {
            i = it->second;
        } else if (names_.size() < max_names) {
            i = static_cast<std::uint32_t>(names_.size());
            names_.push_back({from, to, prim, std::string(shown.of(x.line))});
            names_ids_.emplace(key, i);
        }
        if (i != text_table::none) {
            if (d.prim_text != nullptr) seen = {d.prim_text, i, p.from_code, p.to_code};
            return num(i);
        }
    }
    names_item(from, to, prim, prim_name, shown.of(x.line));
}

// An entry of names; its primitive as its name when the primitives have no
// room for it.
void html_export::names_item(std::uint32_t from, std::uint32_t to, std::uint32_t prim, std::string_view prim_name,
                             std::string_view shown) {
    put('[');
    num(from);
    put(',');
    num(to);
    put(',');
    if (prim != text_table::none) num(prim);
    else str(prim_name);
    put(',');
    str(shown);
    put(']');
}

void html_export::unit(const exported_element& x) {
    char text[128];
    shared(units_, unit_label_text(x.msg->d.unit, text));
}

void html_export::exported(const exported_element& x) {
    const std::string_view line = x.line;
    const bool message = x.msg != nullptr;
    const bool trap = !message && x.e.trap();
    const std::size_t first_end = first_line(line).size();
    const line_pieces pieces = pieces_of(*x.spans, first_end, message);
    const auto text = [&](piece p) { return pieces.at[place_of(p)].of(line); };
    row_begin(message ? row_message : trap ? row_trap : row_event);
    put(',');
    layout(line, pieces, message);
    put(',');
    shared(texts_, text(piece::counters));
    put(',');
    str(text(piece::pointers));
    put(',');
    str(text(piece::time));
    put(',');
    shared(texts_, text(piece::direction));
    put(',');
    if (message) {
        names(x, pieces.at[place_of(piece::names)]);
        put(',');
        unit(x);
        put(',');
        shared(texts_, text(piece::fields));
        put(',');
        str(text(piece::rest));
    } else if (trap) {
        str(text(piece::event));
    } else {
        shared(texts_, text(piece::event));
    }
    if (first_end < line.size()) {
        put(',');
        str(line.substr(first_end + 1));
    }
    put(']');
}

void html_export::wrapped(std::uint64_t index) {
    row_begin(row_wrap);
    put(',');
    num(static_cast<std::int64_t>(index));
    put(']');
}

void html_export::empty_run(std::uint64_t, std::uint64_t count) {
    char text[64];
    row_begin(row_run);
    put(',');
    num(static_cast<std::int64_t>(count));
    put(',');
    str(empty_run_text(text, count));
    put(']');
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
    put(open);
    bool first = true;
    for (const auto& item : items) {
        if (!first) put(',');
        first = false;
        write(item);
    }
    put(close);
}

template <class List>
void html_export::list(std::string_view key, const List& items) {
    put(",\"");
    put(key);
    put("\":");
    each(
        '[', items,
        [this](const auto& item) {
            if constexpr (std::is_integral_v<std::decay_t<decltype(item)>>) num(static_cast<std::int64_t>(item));
            else str(item);
        },
        ']');
}

// The tables, each written as it is read, so that none is held whole as text.
void html_export::finish() {
    put("]");
    list("texts", texts_.texts());
    put(",\"layouts\":");
    each(
        '[', layouts_.texts(), [this](std::string_view layout) { separators(layout); }, ']');
    put(",\"names\":");
    each(
        '[', names_, [this](const names_entry& n) { names_item(n.from, n.to, n.prim, {}, n.shown); }, ']');
    list("units", units_.texts());
    list("entities", entities_.texts());
    list("order", ranks_);
    list("prims", prims_.texts());
    if (notes_dropped_ != 0) notes_.push_back("... and " + std::to_string(notes_dropped_) + " more messages");
    list("notes", notes_);
    put(",\"settings\":");
    str(settings_);
    put(",\"byte_order\":");
    if (st_.opt.byte_order == order_auto) put("null");
    else str(st_.opt.byte_order == order_intel ? "intel" : "motorola");
    put(",\"byte_order_detected\":");
    put(detected_ ? "true" : "false");
    put(",\"trap\":");
    if (trap_.empty()) put("null");
    else put(trap_);
    put(",\"version\":");
    if (version_.empty()) put("null");
    else str(version_);
    put(",\"date\":");
    if (version_.empty()) put("null");
    else str(date_);
    put(",\"trace\":");
    if (!have_trace_) {
        put("null");
    } else {
        std::string hex;
        append_hex(hex, byte_view(reinterpret_cast<const std::uint8_t*>(trace_.data()), trace_.size()));
        put("{\"hex\":\"");
        put(hex);
        put("\",\"size\":");
        num(static_cast<std::int64_t>(trace_size_));
        put('}');
    }
    // The analysis of the trail, as JSON Lines' summary record states it.
    put(",\"summary\":");
    json::object_line facts(true);
    facts.begin();
    facts.str("type", "summary");
    write_summary_fields(facts, *summary(), st_.opt.dump_file_name, st_.profile.program);
    facts.end();
    std::string_view object = facts.line();
    object.remove_suffix(1);  // its line end
    out_.put(object);
    out_.put('}');
    out_.put(report_page_tail);
}

}  // namespace rova
