// Primitive tables that both builds list alike: one object each, named as
// the general build names them (the V5 build's MPD.to and MPD.timer are
// MPH.to and MPH.timer here).
#pragma once

#include "core/prim.hpp"

namespace rova::shared_prims {

extern const prim_entry tbl_IT_to[];
extern const prim_entry tbl_MPH_to[];
extern const prim_entry tbl_MPH_timer[];
extern const prim_entry tbl_MDL_to[];
extern const prim_entry tbl_MDL_timer[];

}  // namespace rova::shared_prims
