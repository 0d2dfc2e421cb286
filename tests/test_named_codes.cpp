// The named codes of each build: every primitive code that the decoders
// test by name is the code that the build's tables give that name. (The
// entity codes are checked against the entity tables by the compiler.)
#include <gtest/gtest.h>

#include <span>
#include <string_view>

#include "core/profile.hpp"
#include "profiles/profiles.hpp"
#include "tables/general_codes.hpp"
#include "tables/v5_codes.hpp"

using namespace rova;

namespace {

// True when some table of the profile's entities has the row {code, name}.
bool named_in_tables(const build_profile& profile, const named_code& prim) {
    for (const entity_row& row : profile.entities)
        for (prim_table table : {row.tables.to_prims, row.tables.from_prims, row.tables.timer_prims})
            for (const prim_entry* r = table; r != nullptr && r->code != prim_end; ++r)
                if (r->code == prim.code && r->text != nullptr && std::string_view(r->text) == prim.name) return true;
    return false;
}

void expect_named(const build_profile& profile, std::span<const named_code> prims) {
    for (const named_code& prim : prims) EXPECT_TRUE(named_in_tables(profile, prim)) << prim.name;
}

}  // namespace

TEST(NamedCodes, GeneralPrimitiveCodesAreTheTablesCodes) {
    expect_named(general_profile(), general_codes::named_prims);
}

TEST(NamedCodes, V5PrimitiveCodesAreTheTablesCodes) { expect_named(v5_profile(), v5_codes::named_prims); }
