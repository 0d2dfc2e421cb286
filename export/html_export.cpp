#include "export/html_export.hpp"

#include <charconv>
#include <cstdio>

#include "export/report_page.hpp"

namespace rova {

namespace {

// Rank of an entity without an entry of its own: after every entity of the
// registry, in the order of their codes.
constexpr std::uint32_t unassigned_rank = 0x10000;

// The page's header shows at most this many messages; the rest are counted.
constexpr std::size_t max_notes = 1000;

enum row_kind { row_message = 0, row_event = 1, row_trap = 2, row_run = 3, row_wrap = 4 };

std::string_view first_line(std::string_view s) { return s.substr(0, s.find('\n')); }

}  // namespace

html_export::html_export(viewer_state& st, writer& out, const char* program)
    : trail_export(st), out_(out), program_(program) {}

void html_export::str(std::string_view s) {
    row_ += '"';
    json::escape(row_, s, true);
    row_ += '"';
}

void html_export::num(std::int64_t v) {
    char text[24];
    row_.append(text, std::to_chars(text, text + sizeof text, v).ptr);
}

void html_export::row_begin() {
    row_.clear();
    row_ += rows_++ == 0 ? "[" : ",[";
}

void html_export::start(std::span<const kept_note> configuration_notes) {
    for (const kept_note& n : configuration_notes) add_note(n.text);
    out_.put(report_page_head);
    row_.clear();
    row_ += "{\"v\":2,\"title\":";
    str(st_.opt.dump_file_name);
    row_ += ",\"program\":";
    str(program_);
    row_ += ",\"tick\":";
    num(st_.opt.system_tick);
    const bool graphic = st_.opt.graphic_characters;
    row_ += graphic ? ",\"sep\":\"-\",\"col\":\"|\",\"csep\":" : ",\"sep\":\",\",\"col\":\",\",\"csep\":";
    str(std::string_view(&st_.opt.column_separator, 1));
    std::string header;
    {
        writer w(&header);
        write_column_header(w, st_.opt, st_.profile);
    }
    row_ += ",\"columns\":";
    str(first_line(header));
    // The time column follows the counters and pointers, when shown (a
    // counter wider than its column moves it right; the page then finds it
    // after the next separator).
    row_ += ",\"time_at\":";
    num(st_.opt.system_info ? (st_.opt.fixed_length_display ? 38 : 33) : 0);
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
    st_.out.put(settings_);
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

std::size_t html_export::primitive(std::string_view name) { return prims_.intern(name).first; }

void html_export::exported(const exported_element& x) {
    row_begin();
    if (x.msg == nullptr) {
        num(x.e.direction == 'T' ? row_trap : row_event);
        row_ += ',';
        str(x.line);
        row_ += ']';
        out_.put(row_);
        return;
    }
    const entity_pair& p = x.msg->d.pair;
    num(row_message);
    for (const std::size_t v : {entity(p.from_name(), p.from_code), entity(p.to_name(), p.to_code),
                                primitive(x.msg->d.prim_name())}) {
        row_ += ',';
        num(static_cast<std::int64_t>(v));
    }
    // The first line is the head, the names (rebuilt by the page from the
    // lifelines and the primitive) and the tail; the rest of a multi-line
    // text follows apart, folded in the page.
    const std::string_view line = first_line(x.line);
    const std::size_t names = x.msg->names_begin;
    const std::size_t names_len = std::max<std::size_t>(3, p.from_name().size()) + 1 +
                                  std::max<std::size_t>(3, p.to_name().size()) + 1 + 16;
    row_ += ',';
    if (names + names_len <= line.size()) {
        str(line.substr(0, names));
        row_ += ',';
        str(line.substr(names + names_len));
    } else {
        str(line);
        row_ += ",null";
    }
    if (x.line.size() > line.size()) {
        row_ += ',';
        str(x.line.substr(line.size() + 1));
    }
    row_ += ']';
    out_.put(row_);
}

void html_export::wrapped(std::uint64_t) {
    row_begin();
    num(row_wrap);
    row_ += ']';
    out_.put(row_);
}

void html_export::empty_run(std::uint64_t, std::uint64_t count) {
    char text[64];
    row_begin();
    num(row_run);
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
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(int{version}));
    version_ = text;
    date_ = date;
}

void html_export::noted(const told_note& n) { add_note(n.text); }

void html_export::add_note(std::string_view text) {
    if (notes_.size() < max_notes) notes_.emplace_back(text);
    else ++notes_dropped_;
}

void html_export::finish() {
    row_.clear();
    row_ += "],\"entities\":[";
    for (std::size_t i = 0; i < entities_.names.size(); ++i) {
        if (i) row_ += ',';
        str(entities_.names[i]);
    }
    row_ += "],\"order\":[";
    for (std::size_t i = 0; i < ranks_.size(); ++i) {
        if (i) row_ += ',';
        num(ranks_[i]);
    }
    row_ += "],\"prims\":[";
    for (std::size_t i = 0; i < prims_.names.size(); ++i) {
        if (i) row_ += ',';
        str(prims_.names[i]);
    }
    if (notes_dropped_ != 0) notes_.push_back("... and " + std::to_string(notes_dropped_) + " more messages");
    row_ += "],\"notes\":[";
    for (std::size_t i = 0; i < notes_.size(); ++i) {
        if (i) row_ += ',';
        str(notes_[i]);
    }
    row_ += "],\"settings\":";
    str(settings_);
    row_ += ",\"trap\":";
    if (trap_.empty()) row_ += "null";
    else row_ += trap_;
    row_ += ",\"version\":";
    if (version_.empty()) row_ += "null";
    else str(version_);
    row_ += ",\"date\":";
    if (version_.empty()) row_ += "null";
    else str(date_);
    row_ += '}';
    out_.put(row_);
    out_.put(report_page_tail);
}

}  // namespace rova
