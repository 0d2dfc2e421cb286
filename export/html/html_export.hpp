// The trail as one self-contained HTML page: a message sequence chart beside
// the viewer's lines. The page is a fixed template (export/html/report) into which
// the trail goes as compact JSON data, written as the walk finds it: what the
// rows hold (their kinds and the names of their fields, the column header),
// the rows, then what is known only at the end (the tables of the texts,
// layouts, names and units the rows share, the lifelines and their display
// order, the primitive names, the records and the reader's messages), each
// table written piece by piece, and last the analysis of the trail, the
// object JSON Lines' summary record holds, for the page's summary pane and
// its header's counts and time span. The tables that grow with the trail
// are bounded, so that the exporter's memory does not grow with the dump.
//
// A row holds the pieces of the viewer's line, cut along its column spans,
// and the separators between them as one shared layout, so the page puts the
// viewer's exact line back together and can also set the pieces in aligned
// columns of its own.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <absl/container/flat_hash_map.h>
#include <absl/strings/string_view.h>

#include "core/writer.hpp"
#include "export/json.hpp"
#include "export/trail_export.hpp"

namespace rova {

struct line_pieces;

// Appends s to out as a JSON string for a page's data, in its quotes.
inline void write_page_string(json::text& out, std::string_view s) {
    out.push_back('"');
    json::escape(out, s, true);
    out.push_back('"');
}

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
    // Texts kept once each, in the order first seen, found by their text. A
    // table holds at most room.count texts of room.bytes in all: a text it
    // has no room for is written in its row. Its memory for the lookup is
    // taken at once, so that the table never grows: a failed allocation can
    // then only fail its making, never leave a table half grown.
    class text_table {
    public:
        static constexpr std::uint32_t none = 0xffffffff;
        struct room {
            std::size_t count, bytes;
        };
        explicit text_table(room r);
        // The index of text, added when it is new and there is room; none
        // when there is not.
        std::uint32_t index(std::string_view text);
        std::size_t size() const { return texts_.size(); }
        const std::deque<std::string>& texts() const { return texts_; }

    private:
        // A text's ends and length pick a slot of recent_, which holds the
        // text last found there, and a bit of kept_, set for each text kept:
        // most texts of a row are found in recent_ (a short one by its ends
        // alone), and most of those not kept are told by a clear bit, both
        // without hashing the text for ids_.
        static constexpr int recent_bits = 8;
        static constexpr std::size_t kept_bits = 32768;
        struct text_ends {
            std::uint64_t head, tail;
        };
        struct recent_text {
            text_ends ends{};
            const char* data = nullptr;
            std::uint32_t size = 0, index = none;
        };
        static text_ends ends_of(std::string_view text);
        std::uint32_t add(std::string_view text);

        std::deque<std::string> texts_;  // never moved: the keys of ids_ are views of them
        // (Abseil's own string view, whose hash is Abseil's: cheaper than the
        // standard library's for short texts.)
        absl::flat_hash_map<absl::string_view, std::uint32_t> ids_;
        std::array<recent_text, std::size_t{1} << recent_bits> recent_{};
        std::array<std::uint64_t, kept_bits / 64> kept_{};
        room left_;
    };
    // A message's sender and receiver (lifelines), primitive, and their
    // columns as the line shows them.
    struct names_entry {
        std::uint32_t from, to, prim;
        std::string shown;
    };

    // The index of an entity's lifeline: entities of one name share one.
    std::uint32_t entity(const entity_pair& p, bool sender);
    void row_begin(std::size_t kind);
    void put(char c) { out_.put(c); }
    // Most texts put are short literals: copied at the writer's room inline.
    void put(std::string_view s) {
        if (char* p = out_.room_for(s.size())) {
            std::char_traits<char>::copy(p, s.data(), s.size());
            out_.commit(s.size());
        } else {
            out_.put(s);
        }
    }
    void str(std::string_view s);
    void num(std::int64_t v);
    // A text of a table, as its index, or as the text itself when the table
    // has no room for it.
    void shared(text_table& table, std::string_view s);
    // The separators of a message's line (or an event's) before each of its
    // pieces, as a shared layout.
    void layout(std::string_view line, const line_pieces& pieces, bool message);
    void separators(std::string_view layout);
    void names(const exported_element& x, column_span shown);
    void names_item(std::uint32_t from, std::uint32_t to, std::uint32_t prim, std::string_view prim_name,
                    std::string_view shown);
    void unit(const exported_element& x);
    void add_note(std::string_view text);
    // Writes open, then each item by write with commas between, then close.
    template <class Items, class Write>
    void each(char open, const Items& items, Write write, char close);
    // Writes ,"key": and the list of the items (numbers or texts).
    template <class List>
    void list(std::string_view key, const List& items);

    // The page is written straight into the writer's buffer.
    writer& out_;
    std::uint64_t rows_ = 0;
    std::string settings_;
    std::vector<std::string> notes_;
    std::uint64_t notes_dropped_ = 0;
    std::string trap_, version_, date_;
    std::string trace_;             // the trace record's first bytes, as they are
    std::uint64_t trace_size_ = 0;  // and how many it held
    bool have_trace_ = false;
    bool detected_ = false;  // the byte order was detected from the first element

    text_table entities_;
    std::vector<std::uint32_t> ranks_;              // by lifeline
    std::array<std::uint32_t, 256> lifeline_of_{};  // by entity code: lifeline + 1, 0 until seen
    text_table prims_;
    text_table texts_;
    text_table layouts_;  // each the separators, each ended by '\0'
    // The layout of the last message's line and of the last event's (none:
    // the layouts had no room for it), and its separators: most lines have
    // the layout of the line before.
    std::array<std::uint32_t, 2> last_layout_{text_table::none, text_table::none};
    std::array<std::string, 2> last_separators_;
    text_table units_;
    std::vector<names_entry> names_;
    absl::flat_hash_map<std::uint64_t, std::uint32_t> names_ids_;
    // The entries of names last found for a primitive's text in its table
    // and the codes of a sender and receiver, in a slot they pick.
    struct seen_names {
        const char* prim_text = nullptr;
        std::uint32_t index = 0;
        std::uint8_t from = 0, to = 0;
    };
    static constexpr int seen_names_bits = 8;
    std::array<seen_names, std::size_t{1} << seen_names_bits> seen_names_{};
};

}  // namespace rova
