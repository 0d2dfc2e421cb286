// The trail as one self-contained HTML page: a message sequence chart beside
// the viewer's lines. The page is a fixed template (export/report) into which
// the trail goes as compact JSON data, written as the walk finds it: rows
// first, then what is known only at the end (the lifelines and their display
// order, the primitive names, the records and the reader's messages).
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
    // st.out receives the diagnostics; out the page. program names the build.
    html_export(viewer_state& st, writer& out, const char* program);

    // Writes the page up to its data, and the data's first fields. The
    // notes told while the run was configured are shown in the page's header.
    void start(std::span<const kept_note> configuration_notes = {});
    // Writes the rest of the data and of the page.
    void finish();

    void trap(std::int16_t code) override;
    void exec(std::int16_t version, std::string_view date) override;
    void audit_begin() override;

    std::uint64_t written() const override { return rows_; }
    const char* written_unit() const override { return "rows"; }

protected:
    void exported(const exported_element& x) override;
    void noted(const told_note& n) override;
    void wrapped(std::uint64_t index) override;
    void empty_run(std::uint64_t first, std::uint64_t count) override;

private:
    // Names kept once each, in the order first seen, found by their text.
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

    // The index of an entity's lifeline: entities of one name share one.
    std::size_t entity(std::string_view name, std::uint8_t code);
    std::size_t primitive(std::string_view name);
    void row_begin();
    void str(std::string_view s);
    void num(std::int64_t v);
    void add_note(std::string_view text);

    writer& out_;
    const char* program_;
    std::string row_;
    std::uint64_t rows_ = 0;
    std::string settings_;
    std::vector<std::string> notes_;
    std::uint64_t notes_dropped_ = 0;
    std::string trap_, version_, date_;

    name_list entities_;
    std::vector<std::uint32_t> ranks_;                // by lifeline
    std::array<std::uint32_t, 256> lifeline_of_{};  // by entity code: lifeline + 1, 0 until seen
    name_list prims_;
};

}  // namespace rova
