// The settings of a viewer run: start-up defaults, then the configuration
// file, then the command line, then the dump's own audit header.
#pragma once

#include <cstdint>
#include <string>

namespace rova {

enum byte_order_t : std::uint8_t { order_auto = 0, order_intel = 1, order_motorola = 2 };

// The element count that sets no limit: the trail goes on to the end of the
// input.
inline constexpr std::uint16_t element_count_unbounded = 0xFFFF;

struct view_options {
    bool binary_file = false;
    bool system_info = true;
    std::uint8_t byte_order = order_auto;
    std::uint16_t msg_audit_element_size = 64;
    std::uint16_t alignment = 2;
    bool display_delta = false;
    bool fixed_length_display = false;
    std::uint32_t time_modulus = 999999999;
    bool graphic_characters = true;
    char column_separator = '|';
    bool message_audit_data_only = false;
    std::uint8_t q931_detail_level = 2;
    std::uint16_t system_tick = 0;
    std::uint8_t EQUIPMENT = 0;
    std::uint8_t release = 0;
    std::uint8_t V5_INTERF = 0;
    bool debug = false;
    std::uint16_t audit_element_count = element_count_unbounded;
    std::string dump_file_name;
    bool dump_file_given = false;
    std::string config_file_name;
    bool config_file_given = false;

    // Sets every field to its start-up default, keeping debug and the file
    // names (taken by the first pass over the command line).
    void set_defaults();

    bool operator==(const view_options&) const = default;

    void set_graphic(bool on) {
        graphic_characters = on;
        column_separator = on ? '|' : ',';
    }
};

// The Q.931 detail level that the option -Q<c> sets: c - '0' taken as an
// unsigned 8-bit number, 2 when that is above 2.
inline std::uint8_t q931_level_option(char c) {
    const auto level = static_cast<std::uint8_t>(c - '0');
    return level > 2 ? 2 : level;
}

// Converts a 16-bit or 32-bit dump field, read in little-endian order, to the
// target's value: unchanged for intel, byte-swapped otherwise.
inline std::uint16_t dump_u16(std::uint8_t order, std::uint16_t raw) {
    return order == order_intel ? raw : static_cast<std::uint16_t>((raw >> 8) | (raw << 8));
}
inline std::uint32_t dump_u32(std::uint8_t order, std::uint32_t raw) {
    if (order == order_intel) return raw;
    return (raw >> 24) | ((raw >> 8) & 0xff00u) | ((raw << 8) & 0xff0000u) | (raw << 24);
}

}  // namespace rova
