// What differs between the two viewer builds. Each program's main picks one
// build profile; the shared core reads these fields instead of asking which
// build it is.
#pragma once

#include <cstdint>
#include <span>

#include "core/decode.hpp"
#include "core/prim.hpp"

namespace rova {

// The decoder and primitive tables of an entity.
struct entity_tables {
    rova_fct fct = nullptr;
    prim_table to_prims = nullptr;
    prim_table from_prims = nullptr;
    prim_table timer_prims = nullptr;
};

// One row of a built-in entity table. Row 0 is the default entity "L0".
struct entity_row {
    std::uint8_t code;
    const char* name;
    entity_tables tables;
};

struct build_profile {
    std::span<const entity_row> entities;  // built-in entity table, default entity first

    // sapi kept in 16 bits, titled "sapi" and shown with "%4x".
    bool wide_sapi = false;
    // timer_cell_alloc kept in its low 16 bits.
    bool narrow_timer_cells = false;
    // Names the primitive before the decoder runs, trying the other entity's
    // table when the first entity's does not name it (and then running the
    // other entity's decoder).
    bool name_before_decode = false;

    // The settings echo has the #EQUIPMENT, #release and #V5_INTERF lines,
    // the interface type named by the table below (which a build with these
    // lines has).
    bool echo_equipment = false;
    prim_table v5_interf_names = nullptr;

    // The viewer program of this build ("audscope", "audscope-v5"), which
    // names it on its version line and in audscope-export's output.
    const char* program = nullptr;

    // The other viewer build, which a dump of the wrong kind may belong to
    // (nullptr: none to compare with).
    const build_profile& (*other)() = nullptr;
    // The option that has audscope-export read with this build ("" for the
    // default build).
    const char* export_option = "";
};

}  // namespace rova
