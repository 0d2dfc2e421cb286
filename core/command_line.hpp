// What the programs share about their command lines: the lines they write
// to standard error about an argument or an input, the long options every
// program takes, and the check of a Q.931 detail level.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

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

}  // namespace rova
