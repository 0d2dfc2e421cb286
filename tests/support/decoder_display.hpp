// The data display of single messages with the general build's vocabulary
// and decoders, for the decoder tests.
#pragma once

#include <string>
#include <vector>

#include "support/display_harness.hpp"

namespace test_support {

class general_display : public display_harness {
public:
    general_display();
};

// A message and its whole data display.
struct display_case {
    shown_message msg;
    std::string expected;
};

// Checks the display of every case.
void expect_all(display_harness& d, const std::vector<display_case>& cases);

// The bytes as the hexadecimal tail shows them: " %02x" each.
std::string hex_of(const std::vector<std::uint8_t>& data);

// The head of a display line: names, primitive column and the nai, sapi, add
// and size columns (nai and add 0, data in the element).
std::string head(const char* from, const char* to, const char* prim, int size, unsigned sapi = 0);

}  // namespace test_support
