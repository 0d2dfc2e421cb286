// The one small entity table of the tests: the registry, the configuration
// and the viewer are tested with it apart from the built-in vocabularies.
#pragma once

#include "core/profile.hpp"

namespace test_support {

// Entities, in display order: SM 'z' (to, from, empty timer table), PHD 'D'
// and MT1 'D' (a duplicated code), DL 'l' (decoder test_fct, to and timer
// tables), NS 'S' (to and from), LOW 0x02, TI 'T', nil 'n', and MPB 'Q'
// (NS's to table, shared).
const rova::build_profile& test_profile();
// The same entities with the V5 build's naming order and formats.
const rova::build_profile& test_profile_v5();

// The decoder of DL: writes "<dec>" and accounts for two data bytes; names
// the primitive from test_renames when data byte 0 is 0xee.
rova::decode_result test_fct(const rova::audit_elem& elem, rova::text_buf& out, const rova::decode_ctx& ctx);

extern const rova::prim_entry test_renames[];

// Tables of the test entities, for tests that check which table an entity
// refers to.
extern const rova::prim_entry sm_to_prims[];
extern const rova::prim_entry dl_prims[];
extern const rova::prim_entry ns_to_prims[];

// The number of entities of the table, the default entity included.
int test_entity_count();

}  // namespace test_support
