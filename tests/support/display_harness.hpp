// Runs the data display on one message, the way the audit display hands it
// over: the captured bytes in the element's own data area (or in a buffer
// view), a registry built from a profile, settings that a test may change.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile.hpp"
#include "core/registry.hpp"
#include "core/view_options.hpp"

namespace test_support {

struct shown_message {
    std::uint8_t from = 0, to = 0, code = 0;
    std::vector<std::uint8_t> data;  // the bytes the element holds
    std::uint16_t sapi = 0;
    int size = -1;     // declared data size; -1: the number of bytes held
    int present = -1;  // bytes really held; -1: all of data
    bool in_buffer = false;
    std::uint16_t nai = 0, add = 0;
};

// One message and the whole data-display text expected for it.
struct shown_case {
    const char* what;
    std::uint8_t from, to, code;
    std::vector<std::uint8_t> data;
    const char* expected;
};

class display_harness {
public:
    explicit display_harness(const rova::build_profile& profile);

    // The whole data-display text of m.
    std::string show(const shown_message& m);
    // Expects the display of every case (each a complete message).
    void expect(const std::vector<shown_case>& cases);
    // Defines an entity that aliases target, as the configuration would.
    void alias(const char* name, std::uint8_t code, std::string_view target);

    rova::view_options opt;  // defaults with intel byte order
    rova::registry reg;
    std::uint8_t nai_size = 1;
    std::uint16_t message_alloc = 0;
    std::uint16_t buffer_alloc = 0;
    // The captured bytes as the display left them.
    std::vector<std::uint8_t> data_after;

private:
    const rova::build_profile& profile_;
};

}  // namespace test_support
