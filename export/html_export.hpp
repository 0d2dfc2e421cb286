// The trail as one self-contained HTML page: a message sequence chart beside
// the viewer's lines. The page is a fixed template (export/report) into which
// the trail goes as compact JSON data, written as the walk finds it: what the
// rows hold (their kinds and the names of their fields, the column header),
// the rows, then what is known only at the end (the texts the rows share, the
// lifelines and their display order, the primitive and unit names, the
// records and the reader's messages).
//
// A row holds the pieces of the viewer's line, cut along its column spans,
// and the separators between them as one shared layout, so the page puts the
// viewer's exact line back together and can also set the pieces in aligned
// columns of its own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/writer.hpp"
#include "export/json.hpp"
#include "export/trail_export.hpp"

namespace rova {

class html_export : public trail_export {
public:
    html_export(const run_settings& st, const run_channels& channels, writer& out, const export_options& opt);

    // Writes the page up to its data, and the data's first fields. The
    // notes told while the run was configured are shown in the page's header.
    void start(std::span<const kept_note> configuration_notes) override;
    // Writes the rest of the data and of the page.
    void finish() override;

    void trap(std::int16_t code) override;
    void exec(std::int16_t version, std::string_view date) override;
    void trace(byte_view bytes, trace_piece piece) override;
    void audit_begin() override;
    void byte_order(std::uint8_t detected) override;

    std::uint64_t written() const override { return rows_; }
    const char* written_unit() const override { return "rows"; }

protected:
    void exported(const exported_element& x) override;
    void noted(const told_note& n) override;
    void wrapped(std::uint64_t index) override;
    void empty_run(std::uint64_t first, std::uint64_t count) override;

private:
    // Texts kept once each, in the order first seen, found by their text.
    struct name_hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct name_list {
        std::vector<std::string> names;
        std::unordered_map<std::string, std::size_t, name_hash, std::equal_to<>> ids;
        // The index of name, added when new, and whether it was.
        std::pair<std::size_t, bool> intern(std::string_view name);
    };
    // A message's sender and receiver (lifelines), primitive, and their
    // columns as the line shows them.
    struct names_entry {
        std::size_t from, to, prim;
        std::string shown;
    };

    // The index of an entity's lifeline: entities of one name share one.
    std::size_t entity(std::string_view name, std::uint8_t code);
    void row_begin(std::size_t kind);
    void str(std::string_view s);
    void num(std::int64_t v);
    // A piece of text that many rows share, as the index of the shared text
    // (or as the text itself once the shared texts are many).
    void shared(std::string_view s);
    // The separators of a message's line (or an event's) before each of its
    // pieces, as a shared layout; first_end is the length of its first line.
    void layout(std::string_view line, std::size_t first_end, const line_spans& spans, bool message);
    void names(const exported_element& x, column_span shown);
    void unit(const exported_element& x);
    void add_note(std::string_view text);
    // Writes open, then each item by write with commas between, then close.
    template <class Items, class Write>
    void each(char open, const Items& items, Write write, char close);
    // Writes ,"key": and the list of the items (numbers or texts).
    template <class List>
    void list(std::string_view key, const List& items);

    writer& out_;
    std::string row_;
    std::uint64_t rows_ = 0;
    std::string settings_;
    std::vector<std::string> notes_;
    std::uint64_t notes_dropped_ = 0;
    std::string trap_, version_, date_;
    std::string trace_;             // the trace record's first bytes, as they are
    std::uint64_t trace_size_ = 0;  // and how many it held
    bool have_trace_ = false;
    bool detected_ = false;  // the byte order was detected from the first element

    name_list entities_;
    std::vector<std::uint32_t> ranks_;              // by lifeline
    std::array<std::uint32_t, 256> lifeline_of_{};  // by entity code: lifeline + 1, 0 until seen
    name_list prims_;
    name_list texts_;
    name_list layouts_;  // each the separators, each ended by '\0'
    std::string layout_key_;
    name_list units_;
    std::vector<names_entry> names_;
    std::unordered_map<std::uint64_t, std::size_t> names_ids_;
};

}  // namespace rova
