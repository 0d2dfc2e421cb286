// The one harness of the decoder and data-display tests of both builds: it
// runs the data display on one message the way the audit display hands it
// over (the captured bytes in the element's own data area or in a buffer
// view), with a registry built from a profile and settings that a test may
// change; and it checks tables of display cases.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_display.hpp"
#include "core/profile.hpp"
#include "core/registry.hpp"
#include "core/view_options.hpp"

namespace test_support {

// One message as an element records it.
struct shown_message {
    std::uint8_t from = 0, to = 0, code = 0;
    std::vector<std::uint8_t> data;  // the bytes the element holds
    std::uint16_t sapi = 0;
    int size = -1;     // declared data size; -1: the number of bytes held
    int present = -1;  // bytes really held; -1: all of data
    bool in_buffer = false;
    std::uint16_t nai = 0, add = 0;
};

// A message and its whole data display; `what` names the case in a failure
// (the expected text does when it is absent).
struct display_case {
    shown_message msg;
    std::string expected;
    const char* what = nullptr;
};

class display_harness {
public:
    explicit display_harness(const rova::build_profile& profile);

    // The whole data-display text of m; room bounds the hexadecimal tail (0:
    // room for every byte).
    std::string show(const shown_message& m, std::size_t room = 0);
    // The names, the primitive and the decoder's text of m without the
    // columns; text() gives the decoder's text.
    rova::element_display describe(const shown_message& m);
    std::string text() const { return text_; }
    // Expects the display of every case.
    void expect(const std::vector<display_case>& cases);
    // Defines an entity that aliases target, as the configuration would.
    void alias(const char* name, std::uint8_t code, std::string_view target);

    rova::view_options opt;  // defaults with intel byte order
    rova::registry reg;
    std::uint8_t nai_size = 1;
    std::uint16_t message_alloc = 0;
    std::uint16_t buffer_alloc = 0;
    // The context of the last display.
    rova::decode_ctx ctx;

private:
    // The element of m, over area (which holds m's bytes).
    rova::audit_elem element(const shown_message& m, std::vector<std::uint8_t>& area);
    std::uint16_t present(const shown_message& m) const;
    // The decoders' input for elem, which holds present bytes of its message.
    rova::decode_ctx ctx_for(const rova::audit_elem& elem, std::uint16_t present) const;

    const rova::build_profile& profile_;
    rova::buffer_view view_;
    std::string text_;
};

// The display harnesses of the two builds.
display_harness general_display();
display_harness v5_display();

// The bytes as the hexadecimal tail shows them: " %02x" each.
std::string hex_of(const std::vector<std::uint8_t>& data);

// The head of a general-build display line: names, primitive column and the
// nai, sapi, add and size columns (nai and add 0, data in the element).
std::string head(const char* from, const char* to, const char* prim, int size, unsigned sapi = 0);

}  // namespace test_support
