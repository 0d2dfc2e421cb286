// Name tables: a primitive table is a sequence of {code, text} rows closed by
// the row whose code is prim_end. Every lookup table of the system has this
// form and is searched by prim_name: rows in order, the first match wins.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rova {

inline constexpr std::uint16_t prim_end = 0x5555;

// A row: the code, its text and the text's length, counted where the row is
// made (at compile time for the built-in tables), so that a writer copies the
// name in one piece.
struct prim_entry {
    std::uint16_t code = prim_end;
    std::uint32_t length = 0;
    const char* text = nullptr;

    constexpr prim_entry() = default;
    constexpr prim_entry(std::uint16_t c, const char* t)
        : code(c), length(t ? static_cast<std::uint32_t>(std::char_traits<char>::length(t)) : 0), text(t) {}

    constexpr std::string_view name() const { return {text, length}; }
};

// A reference to a table; nullptr stands for a missing table, which behaves
// as an empty one.
using prim_table = const prim_entry*;

// The shared default text of a failed lookup. Callers detect a miss by
// comparing the result with this pointer, not by its contents.
extern const char* const prim_default_text;

// The text of the first row whose code equals code, with its length, or
// prim_default_text (whose data() it then is). The one search of the tables.
std::string_view prim_text(std::uint16_t code, prim_table table);

// prim_text as a terminated text.
inline const char* prim_name(std::uint16_t code, prim_table table) { return prim_text(code, table).data(); }

// True when prim_name would find code in table.
inline bool prim_found(std::uint16_t code, prim_table table) { return prim_name(code, table) != prim_default_text; }

// A direct index over a table for the hot paths: for every code below 256
// the text that prim_text gives, found in one step; other codes are searched
// in the table. Built at compile time from a constexpr table.
class prim_index {
public:
    // An index of the missing table: every lookup fails.
    constexpr prim_index() = default;
    template <std::size_t N>
    constexpr explicit prim_index(const prim_entry (&table)[N]) : table_(table) {
        for (std::size_t i = 0; i < N && table[i].code != prim_end; ++i)
            if (table[i].code < texts_.size() && texts_[table[i].code].data() == nullptr)
                texts_[table[i].code] = table[i].name();
    }

    // Whether the index stands for a table (else every lookup fails).
    constexpr bool has_table() const { return table_ != nullptr; }

    std::string_view operator()(std::uint16_t code) const {
        if (code >= texts_.size()) return prim_text(code, table_);
        const std::string_view text = texts_[code];
        return text.data() != nullptr ? text : std::string_view(prim_default_text, 1);
    }

private:
    prim_table table_ = nullptr;
    std::array<std::string_view, 256> texts_{};
};

// The name shown for a primitive code that no table names: the character
// between single quotes when printable ('A'), else "(0x05)". buf receives the
// text and is returned, with its length by prim_fallback_name.
std::string_view prim_fallback_name(std::uint8_t code, char (&buf)[8]);
inline const char* prim_fallback(std::uint8_t code, char (&buf)[8]) { return prim_fallback_name(code, buf).data(); }

// The number of rows before the closing row.
int prim_count(prim_table table);

}  // namespace rova
