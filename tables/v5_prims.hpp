// Primitive tables of the V5 build's entities. A table is named after the first entity
// that refers to it and the field through which it does (MDL.to is tbl_MDL_to);
// entities that share a table refer to the one object.
#pragma once

#include "core/prim.hpp"
#include "tables/shared_prims.hpp"

namespace rova::v5_prims {

using shared_prims::tbl_IT_to;
using shared_prims::tbl_MDL_timer;
using shared_prims::tbl_MDL_to;
inline constexpr const prim_entry* tbl_MPD_to = shared_prims::tbl_MPH_to;
inline constexpr const prim_entry* tbl_MPD_timer = shared_prims::tbl_MPH_timer;

extern const prim_entry tbl_SM_to[];
extern const prim_entry tbl_SM_from[];
extern const prim_entry tbl_SM_timer[];
extern const prim_entry tbl_PHD_to[];
extern const prim_entry tbl_PH_to[];
extern const prim_entry tbl_RMC_to[];
extern const prim_entry tbl_RMC_from[];
extern const prim_entry tbl_RMC_timer[];
extern const prim_entry tbl_MPH_to[];
extern const prim_entry tbl_MPH_from[];
extern const prim_entry tbl_PUP_to[];
extern const prim_entry tbl_PUP_from[];
extern const prim_entry tbl_ISI_to[];
extern const prim_entry tbl_ISI_from[];
extern const prim_entry tbl_IRL_to[];
extern const prim_entry tbl_IRL_from[];
extern const prim_entry tbl_PDS_to[];
extern const prim_entry tbl_ML5_to[];
extern const prim_entry tbl_DL5_timer[];
extern const prim_entry tbl_CCS_to[];
extern const prim_entry tbl_CCS_from[];
extern const prim_entry tbl_CCS_timer[];
extern const prim_entry tbl_ROU_to[];
extern const prim_entry tbl_ROU_from[];
extern const prim_entry tbl_RM5_to[];
extern const prim_entry tbl_RM5_timer[];
extern const prim_entry tbl_LFS_to[];
extern const prim_entry tbl_MPS_to[];
extern const prim_entry tbl_MPS_from[];
extern const prim_entry tbl_V5_to[];
extern const prim_entry tbl_V5_from[];
extern const prim_entry tbl_V5_timer[];
extern const prim_entry tbl_UMA_to[];
extern const prim_entry tbl_UMA_from[];

}  // namespace rova::v5_prims
