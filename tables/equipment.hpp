// The equipment types that #EQUIPMENT names, as the V5 build's settings echo
// shows them, and which side of a user-network interface each stands on.
#pragma once

#include <cstdint>
#include <span>

namespace rova {

struct equipment_type {
    std::uint8_t code;
    const char* name;
    bool network_side;  // the network side of the interface (else the user side)
};

// 13 rows; the first row with a code wins, so a repeated code shows the
// first name.
// clang-format off
inline constexpr equipment_type equipment_types[] = {
    {1, "TE", false},
    {2, "NT1", true},
    {3, "NT2", true},
    {3, "PABX", true},
    {5, "AN", true},
    {6, "LE", true},
    {6, "LT", true},
    {6, "ET", true},
    {7, "NT1_PLUS", true},
    {8, "V5_GW", true},
    {6, "IDT", true},
    {5, "RDT", true},
    {0, "???", false},
};
// clang-format on

// The first row with the code, or nullptr for a code that names no type
// (shown as "?", on the user side).
constexpr const equipment_type* find_equipment(std::uint8_t code) {
    for (const equipment_type& t : equipment_types)
        if (t.code == code) return &t;
    return nullptr;
}

}  // namespace rova
