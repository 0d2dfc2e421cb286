// What the programs share about their command lines: the lines they write
// to standard error about an argument or an input, the long options every
// program takes, the check of a Q.931 detail level, and the ranges and
// words of the lines about a number read otherwise than written, which the
// configuration file's lines share.
#pragma once

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "core/view_options.hpp"

namespace rova {

// Writes the line "program: subject: text" to the stream (standard error).
void tell(std::FILE* to, const char* program, std::string_view subject, std::string_view text);
// Writes the line "program: text".
void tell(std::FILE* to, const char* program, std::string_view text);

// True when one of argv[1..argc-1] is exactly text ("--help").
bool has_argument(int argc, const char* const* argv, std::string_view text);

// What a warning says about the value of a -Q option when it is not exactly
// one of the digits 0 to 2: that the level given was used instead. Empty for
// a good value.
std::string q931_level_note(std::string_view value, std::uint8_t level);

// The range of a number setting, and the words that name it in a line
// about a value outside it.
struct number_range {
    const char* noun;    // "a tick"
    const char* unit;    // " ms", or ""
    const char* name;    // "tick", as in "tick 10 used"
    std::uint32_t high;  // the largest value; the smallest is 0
};

// The largest value a member holds (a setting of view_options).
template <class T, class C>
constexpr std::uint32_t largest(T C::*) {
    return std::numeric_limits<T>::max();
}

inline constexpr number_range tick_range{"a tick", " ms", "tick", largest(&view_options::system_tick)};

// What a line says of a value outside the range: that the one given was
// used instead ("not a tick of 0 to 65535 ms, tick 10 used").
std::string out_of_range_note(const number_range& range, std::uint32_t used);

// What a line says of a field size read otherwise than written: the size
// used ("read as size 4").
std::string field_size_note(unsigned size);

}  // namespace rova
