// Signs that a trail was read the wrong way: with the other viewer build or
// in the wrong byte order. The check listens to the elements of one trail.
// The first messages are also read as the other build reads them: when that
// build names more of their primitives and entities, or decodes more
// protocol units in them, the dump is likely of its kind. When most
// counters and sizes read as multiples of 256, as the bytes of small
// numbers do when swapped, the byte order is likely the other one. The
// viewers tell the doubts on their notices; the analysis makes findings of
// them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/data_display.hpp"
#include "core/profile.hpp"
#include "core/registry.hpp"
#include "core/text_buf.hpp"
#include "reader/audit_trail.hpp"
#include "reader/run_settings.hpp"

namespace rova {

// What the check counted, and what it doubts.
struct read_doubts {
    // The first messages (at most trail_check::sample), and of them those
    // that each build names (both entities assigned, the primitive named)
    // and those in which it decodes a protocol unit.
    std::uint64_t messages = 0;
    std::uint64_t named = 0, units = 0;
    std::uint64_t other_named = 0, other_units = 0;
    // The counters and sizes of the first elements that are not 0, and of
    // them the multiples of 256.
    std::uint64_t values = 0;
    std::uint64_t swapped = 0;
    bool other_build = false;
    bool other_byte_order = false;
};

class trail_check {
public:
    // The messages and elements looked at: a wrong reading shows at once.
    static constexpr std::uint64_t sample = 4096;

    // The other viewer build of the run's profile reads the first messages
    // beside the run (a profile without one compares with none).
    explicit trail_check(const run_settings& st);
    ~trail_check();
    trail_check(const trail_check&) = delete;
    trail_check& operator=(const trail_check&) = delete;

    void trail_begin(const trail_geometry& g);
    // An element; d is its data display as this run read it (nullptr for
    // an allocation event).
    void element(const trail_element& e, const element_display* d);
    read_doubts doubts() const;

private:
    struct other_reading;
    void value(std::uint32_t v) {
        if (v == 0) return;
        ++d_.values;
        if ((v & 0xff) == 0) ++d_.swapped;
    }

    const run_settings& st_;
    std::unique_ptr<other_reading> reading_;
    std::uint64_t elements_ = 0;
    read_doubts d_;
};

// The texts of the doubts, empty for none.
std::string other_build_text(const read_doubts& d);
std::string other_byte_order_text(const read_doubts& d);
// The option that reads in the other byte order: "-I" after a motorola
// reading, "-M" after an intel one.
const char* other_byte_order_option(std::uint8_t byte_order);

// Tells the doubts on the notices, each as "program: dump: text: try
// option", where other_build says how to read with the other build.
void tell_read_doubts(const run_settings& st, const run_channels& ch, const read_doubts& d,
                      std::string_view other_build);

}  // namespace rova
