// Name tables: a primitive table is a sequence of {code, text} rows closed by
// the row whose code is prim_end. Every lookup table of the system has this
// form and is searched by prim_name: rows in order, the first match wins.
#pragma once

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

// The name shown for a primitive code that no table names: the character
// between single quotes when printable ('A'), else "(0x05)". buf receives the
// text and is returned.
const char* prim_fallback(std::uint8_t code, char (&buf)[8]);

// The number of rows before the closing row.
int prim_count(prim_table table);

}  // namespace rova
