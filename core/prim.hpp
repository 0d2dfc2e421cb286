// Name tables: a primitive table is a sequence of {code, text} rows closed by
// the row whose code is prim_end. Every lookup table of the system has this
// form and is searched by prim_name: rows in order, the first match wins.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace rova {

struct prim_entry {
    std::uint16_t code;
    const char* text;
};

inline constexpr std::uint16_t prim_end = 0x5555;

// A reference to a table; nullptr stands for a missing table, which behaves
// as an empty one.
using prim_table = const prim_entry*;

// The shared default text of a failed lookup. Callers detect a miss by
// comparing the result with this pointer, not by its contents.
extern const char* const prim_default_text;

// The text of the first row whose code equals code, or prim_default_text.
const char* prim_name(std::uint16_t code, prim_table table);

// True when prim_name would find code in table.
inline bool prim_found(std::uint16_t code, prim_table table) { return prim_name(code, table) != prim_default_text; }

// A direct index over a table for the hot paths: for every code below 256
// the text that prim_name gives, found in one step; other codes are searched
// in the table. Built at compile time from a constexpr table.
class prim_index {
public:
    // An index of the missing table: every lookup fails.
    constexpr prim_index() = default;
    template <std::size_t N>
    constexpr explicit prim_index(const prim_entry (&table)[N]) : table_(table) {
        for (std::size_t i = 0; i < N && table[i].code != prim_end; ++i)
            if (table[i].code < texts_.size() && texts_[table[i].code] == nullptr)
                texts_[table[i].code] = table[i].text;
    }

    const char* operator()(std::uint16_t code) const {
        if (code >= texts_.size()) return prim_name(code, table_);
        const char* text = texts_[code];
        return text ? text : prim_default_text;
    }

private:
    prim_table table_ = nullptr;
    std::array<const char*, 256> texts_{};
};

// The name shown for a primitive code that no table names: the character
// between single quotes when printable ('A'), else "(0x05)". buf receives the
// text and is returned.
const char* prim_fallback(std::uint8_t code, char (&buf)[8]);

// The number of rows before the closing row.
int prim_count(prim_table table);

}  // namespace rova
