// Runs the data display of single messages with the general build's
// vocabulary and decoders, for the decoder tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/decode.hpp"
#include "core/registry.hpp"
#include "core/view_options.hpp"
#include "core/writer.hpp"

namespace test_support {

// One message as an audit element holds it.
struct message {
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    std::uint8_t code = 0;
    std::vector<std::uint8_t> data;  // the bytes the element holds
    std::uint16_t sapi = 0;
    int size = -1;     // declared data size; -1: the number of bytes held
    int present = -1;  // bytes really held; -1: all of data
};

class general_display {
public:
    general_display();

    // The whole data display of the message.
    std::string show(const message& m);
    // Defines an entity that aliases target, as the configuration would.
    void alias(const char* name, std::uint8_t code, std::string_view target);
    // The message data as the display left it (a decoder may rewrite bytes).
    const std::vector<std::uint8_t>& data_after() const { return data_; }

    rova::view_options opt;  // intel order, graphic characters, Q.931 level 2
    rova::registry reg;
    std::uint16_t message_alloc = 0;
    std::uint16_t buffer_alloc = 0;

private:
    std::vector<std::uint8_t> data_;
};

// A message and its whole data display.
struct display_case {
    message msg;
    std::string expected;
};

// Checks the display of every case.
void expect_all(general_display& d, const std::vector<display_case>& cases);

// The bytes as the hexadecimal tail shows them: " %02x" each.
std::string hex_of(const std::vector<std::uint8_t>& data);

// The head of a display line: names, primitive column and the nai, sapi, add
// and size columns (nai and add 0, data in the element).
std::string head(const char* from, const char* to, const char* prim, int size, unsigned sapi = 0);

}  // namespace test_support
