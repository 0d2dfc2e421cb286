// A small entity table for testing the registry and the viewer apart from
// the built-in vocabularies.
#pragma once

#include "core/profile.hpp"

namespace test_support {

// Entities: SM 'z' (to, from, empty timer table), PHD 'D' and MT1 'D' (a
// duplicated code), DL 'l' (decoder test_fct, timer table), NS 'S' (to and
// from), LOW 0x02, TI 'T', nil 'n'.
const rova::build_profile& test_profile();
// The same entities with the V5 build's naming order and formats.
const rova::build_profile& test_profile_v5();

// The decoder of DL: writes "<dec>" and accounts for two data bytes; names
// the primitive from test_renames when data byte 0 is 0xee.
rova::decode_result test_fct(const rova::audit_elem& elem, rova::text_buf& out, const rova::decode_ctx& ctx);

extern const rova::prim_entry test_renames[];

}  // namespace test_support
