// Primitive tables of the general build's entities. A table is named after the first entity
// that refers to it and the field through which it does (MDL.to is tbl_MDL_to);
// entities that share a table refer to the one object.
#pragma once

#include "core/prim.hpp"
#include "tables/shared_prims.hpp"

namespace rova::general_prims {

using shared_prims::tbl_IT_to;
using shared_prims::tbl_MDL_timer;
using shared_prims::tbl_MDL_to;
using shared_prims::tbl_MPH_timer;
using shared_prims::tbl_MPH_to;

// The bounds are left open, so sizeof and range-for do not work on these names in a file that sees
// only this header; a reader has to learn where a table ends some other way. The extern matters
// too: a const array at namespace scope otherwise has internal linkage, so the defining source
// must see these declarations or repeat extern.
extern const prim_entry tbl_SM_to[];
extern const prim_entry tbl_SM_from[];
extern const prim_entry tbl_SM_timer[];
extern const prim_entry tbl_STS_to[];
extern const prim_entry tbl_STS_timer[];
extern const prim_entry tbl_MPB_to[];
extern const prim_entry tbl_PH_to[];
extern const prim_entry tbl_MT1_to[];
extern const prim_entry tbl_PHB_to[];
extern const prim_entry tbl_MDM_to[];
extern const prim_entry tbl_MDM_timer[];
extern const prim_entry tbl_ACP_to[];
extern const prim_entry tbl_MAL_to[];
extern const prim_entry tbl_MT2_to[];
extern const prim_entry tbl_MT2_timer[];
extern const prim_entry tbl_AAL_to[];
extern const prim_entry tbl_AAL_timer[];
extern const prim_entry tbl_MNP_to[];
extern const prim_entry tbl_MNP_timer[];
extern const prim_entry tbl_PHR_to[];
extern const prim_entry tbl_PHR_timer[];
extern const prim_entry tbl_STC_to[];
extern const prim_entry tbl_STC_timer[];
// The tbl_ prefix is what lets an entity name that begins with a digit form a valid identifier.
extern const prim_entry tbl_120_to[];
extern const prim_entry tbl_M25_to[];
extern const prim_entry tbl_MNS_to[];
extern const prim_entry tbl_MAS_to[];
extern const prim_entry tbl_MA2_to[];
extern const prim_entry tbl_ANS_to[];
extern const prim_entry tbl_ANS_timer[];
extern const prim_entry tbl_NS_to[];
// Only SM and NS give their names to from tables; the other names here end in to or timer.
extern const prim_entry tbl_NS_from[];
extern const prim_entry tbl_NS_timer[];
extern const prim_entry tbl_X25_to[];
extern const prim_entry tbl_X25_timer[];
extern const prim_entry tbl_A2P_to[];
extern const prim_entry tbl_A2P_timer[];
extern const prim_entry tbl_ACC_to[];
extern const prim_entry tbl_CC_to[];
extern const prim_entry tbl_ACU_to[];
extern const prim_entry tbl_ACU_timer[];
extern const prim_entry tbl_MPP_to[];
extern const prim_entry tbl_MPP_timer[];
extern const prim_entry tbl_MFM_to[];
// There is no tbl_FM_to beside this, just as tbl_MFM_to has no timer partner. Since a table
// carries the name of its first user, do not build a name from an entity and a field and expect it
// to exist.
extern const prim_entry tbl_FM_timer[];
extern const prim_entry tbl_M30_to[];
// The same holds here: M30 names a to table and T30 a timer table.
extern const prim_entry tbl_T30_timer[];
extern const prim_entry tbl_DC_to[];
extern const prim_entry tbl_ILM_to[];
extern const prim_entry tbl_ILM_timer[];
extern const prim_entry tbl_CF_to[];
extern const prim_entry tbl_CF_timer[];
extern const prim_entry tbl_FS_to[];
extern const prim_entry tbl_FT_to[];
extern const prim_entry tbl_MGC_to[];
extern const prim_entry tbl_MGC_timer[];
extern const prim_entry tbl_DTE_to[];
extern const prim_entry tbl_DTE_timer[];
extern const prim_entry tbl_LTC_to[];
extern const prim_entry tbl_POT_to[];
extern const prim_entry tbl_POT_timer[];
// ATV names a timer table only.
extern const prim_entry tbl_ATV_timer[];

}  // namespace rova::general_prims
