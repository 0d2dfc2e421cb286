// The fixed viewer settings the dump target runs under, chosen by the first
// byte of each input, and the odd target layouts among them. The seed
// generator writes its dumps with the same layouts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/layout.hpp"
#include "core/view_options.hpp"
#include "core/writer.hpp"

namespace fuzz {

// Bits of an input's first byte: the settings (low 3 bits), a raw dump
// instead of a record file, the V5 build, and (top 3 bits) the size of the
// pieces in which the pipe run receives the dump.
inline constexpr std::uint8_t run_settings_mask = 7, run_raw = 8, run_v5 = 16, run_piece_shift = 5;

// 1, 10, 19, ... 64 bytes per read.
inline std::size_t pipe_piece_size(std::uint8_t run) {
    const std::size_t step = run >> run_piece_shift;
    return step == 7 ? 64 : 1 + 9 * step;
}

inline constexpr std::uint8_t settings_default = 0;
inline constexpr std::uint8_t settings_data_only = 1;      // -O
inline constexpr std::uint8_t settings_motorola = 2;       // -M
inline constexpr std::uint8_t settings_comma = 3;          // -G- -F -D
inline constexpr std::uint8_t settings_tick = 4;           // -T10 -N -I -Q1
inline constexpr std::uint8_t settings_wide_fields = 5;    // alignment 4, wider identifiers and sizes
inline constexpr std::uint8_t settings_packed_fields = 6;  // alignment 1, 3- and 5-byte fields
inline constexpr std::uint8_t settings_no_alignment = 7;   // alignment 0: every field at offset 0

struct odd_layout {
    std::uint16_t element_size;
    std::uint16_t alignment;
    struct size_change {
        const char* field;
        int size;
    } changes[8];
};

inline constexpr odd_layout wide_fields{
    96,
    4,
    {{"from", 2}, {"to", 2}, {"code", 2}, {"sapi", 2}, {"nai", 4}, {"data_size", 4}, {"system_time", 2}, {"data", 2}}};
inline constexpr odd_layout packed_fields{41,
                                          1,
                                          {{"from", 3},
                                           {"p_msg", 2},
                                           {"add", 5},
                                           {"direction", 2},
                                           {"data_offset", 4},
                                           {"first_data", 1},
                                           {"data2", 3},
                                           {nullptr, 0}}};
inline constexpr odd_layout no_alignment{20, 0, {{nullptr, 0}}};

inline const odd_layout* layout_of(std::uint8_t settings) {
    switch (settings & run_settings_mask) {
    case settings_wide_fields: return &wide_fields;
    case settings_packed_fields: return &packed_fields;
    case settings_no_alignment: return &no_alignment;
    default: return nullptr;
    }
}

// Applies the settings as the configuration file and the command line would.
inline void apply_settings(std::uint8_t settings, rova::view_options& opt, rova::struct_layouts& layouts,
                           rova::writer& out) {
    switch (settings & run_settings_mask) {
    case settings_data_only: opt.message_audit_data_only = true; break;
    case settings_motorola: opt.byte_order = rova::order_motorola; break;
    case settings_comma:
        opt.set_graphic(false);
        opt.fixed_length_display = true;
        opt.time_modulus = 9999;
        opt.display_delta = true;
        break;
    case settings_tick:
        opt.system_tick = 10;
        opt.system_info = false;
        opt.byte_order = rova::order_intel;
        opt.q931_detail_level = 1;
        break;
    default: break;
    }
    if (const odd_layout* l = layout_of(settings)) {
        opt.msg_audit_element_size = l->element_size;
        opt.alignment = l->alignment;
        for (const auto& c : l->changes)
            if (c.field) layouts.set_field_size(c.field, c.size, false, out);
    }
}

}  // namespace fuzz
