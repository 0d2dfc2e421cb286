// The named codes of the V5 build (audscope-v5): the code of every entity of its
// built-in table, in the table's order (the profile's rows take their codes
// from here, so each code is written once), and the primitive codes that
// its decoders test.
#pragma once

#include <cstdint>

#include "tables/general_codes.hpp"

namespace rova::v5_codes {

namespace entity_code {
// Every value in this namespace is different, and a new entity must keep it so, or one code would
// stand for two entities. Zero is a real code here, so it cannot double as a mark for "no entity".
inline constexpr std::uint8_t L0 = 0;
inline constexpr std::uint8_t SM = 'z';
// The character '0' is 0x30, so it does not clash with L0, whose code is the number 0.
inline constexpr std::uint8_t STS = '0';
inline constexpr std::uint8_t IT = 'q';
inline constexpr std::uint8_t DIT = 'r';
inline constexpr std::uint8_t IBI = '8';
inline constexpr std::uint8_t ML1 = 0x02;
// Its to and timer tables are the shared MPH ones, not the tbl_MPH_to of v5_prims. The same byte
// can therefore read differently for MPD and MPH: 'j' is MPH_ACT_IN in the first table and MPH_AI
// in the second.
inline constexpr std::uint8_t MPD = 'W';
inline constexpr std::uint8_t MPB = 'Q';
inline constexpr std::uint8_t L1 = 0x03;
inline constexpr std::uint8_t PHD = 'D';
// Case matters: 'c' is PH and 'C' is CCS. Each code in PH.to has the same name in PHD.to, which
// lists more.
inline constexpr std::uint8_t PH = 'c';
inline constexpr std::uint8_t MDM = 'H';
inline constexpr std::uint8_t MGS = '=';
inline constexpr std::uint8_t GST = 'G';
inline constexpr std::uint8_t SMI = '6';
inline constexpr std::uint8_t ML2 = 0x04;
inline constexpr std::uint8_t MDL = 'm';
inline constexpr std::uint8_t L2 = 0x05;
inline constexpr std::uint8_t DL = 'l';
inline constexpr std::uint8_t DLD = 'd';
inline constexpr std::uint8_t LCR = '+';
inline constexpr std::uint8_t DLB = 'b';
inline constexpr std::uint8_t DL2 = '2';
inline constexpr std::uint8_t DLR = 'g';
inline constexpr std::uint8_t DLF = ']';
inline constexpr std::uint8_t DL4 = 'k';
inline constexpr std::uint8_t MNP = '4';
inline constexpr std::uint8_t DLM = 'v';
inline constexpr std::uint8_t PHR = 'R';
inline constexpr std::uint8_t RMC = 'N';
inline constexpr std::uint8_t MPH = 'P';
inline constexpr std::uint8_t PUP = 'p';
inline constexpr std::uint8_t ISI = 'J';
inline constexpr std::uint8_t IRL = 'K';
inline constexpr std::uint8_t PDS = '*';
inline constexpr std::uint8_t ML5 = 'w';
// The DL5 timer table names only '0' and '3', while the MDL one runs from '0' to '4', so the two
// cannot be swapped without losing names.
inline constexpr std::uint8_t DL5 = 'h';
inline constexpr std::uint8_t CCS = 'C';
// Direction decides the name for this entity: 'c' is PH_DA_IN in ROU.to but DL_REL_IN in ROU.from.
inline constexpr std::uint8_t ROU = 'O';
inline constexpr std::uint8_t RM5 = 'y';
inline constexpr std::uint8_t LFS = 'L';
inline constexpr std::uint8_t MPS = 'S';
// The V5 and CCS timer tables are close but not equal: '&' is Tbcc5 here and Tcap5 for CCS, and
// only V5 names a timer '5'.
inline constexpr std::uint8_t V5 = '5';
inline constexpr std::uint8_t UMA = 'U';
inline constexpr std::uint8_t STC = '?';
// A C++ identifier cannot start with a digit, hence the leading letter; the name in the trailing
// comment is the bare number.
inline constexpr std::uint8_t E120 = '7';  // "120"
inline constexpr std::uint8_t ML3 = 0x06;
inline constexpr std::uint8_t M25 = 'X';
inline constexpr std::uint8_t MNS = 'M';
inline constexpr std::uint8_t MA2 = ',';
// This is the character 0x33, not a small number like its neighbours in the series. ML3 is 6 and
// ML4 is 7, so no gap is left for L3, and a code cannot be computed from the layer number by one
// formula.
inline constexpr std::uint8_t L3 = '3';
inline constexpr std::uint8_t ANS = 'Y';
inline constexpr std::uint8_t X25 = 'x';
// The lines follow the table's order, not the numeric one, so 0x01 comes this late. Sorting them
// by value would break the match with the table.
inline constexpr std::uint8_t MLP = 0x01;
inline constexpr std::uint8_t A2P = '$';
inline constexpr std::uint8_t ML4 = 0x07;
inline constexpr std::uint8_t L4 = 0x08;
inline constexpr std::uint8_t BL = 'B';
inline constexpr std::uint8_t ACC = '9';
inline constexpr std::uint8_t ACU = 'u';
inline constexpr std::uint8_t A2N = '}';
// The suffix keeps this constant apart from ML5 above, whose code is 'w'. Both entities bear the
// same name, so only the code tells them apart.
inline constexpr std::uint8_t ML5_layer = 0x09;  // "ML5"
inline constexpr std::uint8_t L5 = 0x0a;
inline constexpr std::uint8_t CCE = '[';
inline constexpr std::uint8_t MPP = '!';
inline constexpr std::uint8_t MFM = 'F';
inline constexpr std::uint8_t FM = 'f';
inline constexpr std::uint8_t M30 = 'E';
inline constexpr std::uint8_t T30 = 'e';
inline constexpr std::uint8_t DC = 'V';
inline constexpr std::uint8_t ILM = '<';
inline constexpr std::uint8_t ML6 = 0x0b;
inline constexpr std::uint8_t L6 = 0x0c;
inline constexpr std::uint8_t CF = 's';
// 0x27 is the ASCII apostrophe, which would need a backslash as a character literal.
inline constexpr std::uint8_t MGC = 0x27;
inline constexpr std::uint8_t EF = 'Z';
inline constexpr std::uint8_t ECL = ':';
inline constexpr std::uint8_t PAD = 'a';
inline constexpr std::uint8_t ML7 = 0x0d;
inline constexpr std::uint8_t L7 = 0x0e;
inline constexpr std::uint8_t DTE = 'i';
inline constexpr std::uint8_t RC = '>';
inline constexpr std::uint8_t PHZ = '/';
inline constexpr std::uint8_t LTC = '-';
inline constexpr std::uint8_t POT = '.';
inline constexpr std::uint8_t ATE = '_';
inline constexpr std::uint8_t ATV = '@';
inline constexpr std::uint8_t API = '1';
inline constexpr std::uint8_t ML8 = 0x0f;
inline constexpr std::uint8_t L8 = 0x10;
inline constexpr std::uint8_t ML9 = 0x11;
inline constexpr std::uint8_t L9 = 0x12;
inline constexpr std::uint8_t TI = 'T';
inline constexpr std::uint8_t nil = 'n';
}  // namespace entity_code

// Primitive codes that the decoders of the V5 build test, by the entity
// family whose table names them. The V5 build shares the general build's
// physical-layer, interrupt and data-link management decoders, and with them
// their codes.
namespace prim_code {
using general_codes::prim_code::MDL_AT_SAPI_RQ;
using general_codes::prim_code::MDL_DET_SAPI_RQ;
using general_codes::prim_code::MDL_ERR_IN;
using general_codes::prim_code::MDL_SAPI_CO;
using general_codes::prim_code::PH_B_CHANNEL;
using general_codes::prim_code::PH_CLEAR_RQ;
using general_codes::prim_code::PH_DA_IN;
using general_codes::prim_code::PH_DA_RQ;
using general_codes::prim_code::PH_IT_EVENT_IN;
using general_codes::prim_code::PH_IT_STATUS_IN;
using general_codes::prim_code::SM_CONFIG_CO;
using general_codes::prim_code::SM_DL_DLCI_IN;
using general_codes::prim_code::SM_REPORT_IN;
// SM
inline constexpr std::uint8_t SMP_MESSAGE = 0x00;
// ML5, DL5, CCS
inline constexpr std::uint8_t DL_DA_RQ = 'E';
// For CCS this code is in the to table and DL_DA_RQ in the from table. In CCS.to, 'E' means
// MDU_START_RQ instead, so a test for 'E' must also know the direction; ML5.to lists both data
// codes.
inline constexpr std::uint8_t DL_DA_IN = 'e';
// Holds for ML5 only: in CCS.from the same 'q' is CCS_DL_EST_IN.
inline constexpr std::uint8_t ML5_ERR_IN = 'q';
// V5, CCS
inline constexpr std::uint8_t MDU_CTRL_RQ = '+';
// V5 and CCS both list '-' in their from tables and '+' in their to tables. In ML5.to the same two
// bytes are DL_INT_SYNC_CO and DL_INT_SYNC_RQ.
inline constexpr std::uint8_t MDU_CTRL_IN = '-';
// Of the two families only V5 lists the four MDU_PROT codes: RQ and RS in its to table, IN and CO
// in its from table.
inline constexpr std::uint8_t MDU_PROT_RQ = 'P';
inline constexpr std::uint8_t MDU_PROT_RS = 'R';
inline constexpr std::uint8_t MDU_PROT_IN = 'p';
// Test this only for V5, since 'r' in CCS.from is CCS_DL_REL_IN.
inline constexpr std::uint8_t MDU_PROT_CO = 'r';
// V5, LFS
inline constexpr std::uint8_t MPH_LK_FE_RQ = 'L';
// V5 receives this in its to table and has the request in its from table, whereas LFS.to holds
// both. In MPH.from, 'l' is MPH_EIB.
inline constexpr std::uint8_t MPH_LK_FE_IN = 'l';
// RM5
inline constexpr std::uint8_t MDU_BCC_RQ = 'B';
// Upper case marks the request and response, lower case the indication and confirmation, so
// folding case would merge MDU_BCC_RS with MDU_BCC_CO.
inline constexpr std::uint8_t MDU_BCC_RS = 'C';
inline constexpr std::uint8_t MDU_BCC_IN = 'b';
inline constexpr std::uint8_t MDU_BCC_CO = 'c';
// ISI.to lists this code under the same name, but in RMC.to 'n' is RM_CAP_FAULT_IN.
inline constexpr std::uint8_t RM_AN_FAULT_IN = 'n';
// MPS
inline constexpr std::uint8_t MPH_FE_RQ = '$';
// This value is above 0x7f, so compare it as an unsigned byte. Where plain char is signed, the
// byte 0xa3 reads as -93 and would not equal 163.
inline constexpr std::uint8_t MPH_FE_IN = 0xa3;
// The character 0x32, not the number 2; it belongs to MPS.to, and its counterpart '3' to MPS.from.
inline constexpr std::uint8_t MPS_PORT_MPH_RQ = '2';
inline constexpr std::uint8_t MPS_PORT_MPH_IN = '3';
// UMA
inline constexpr std::uint8_t API_REPORT_IN = 0x1d;
// RMC
inline constexpr std::uint8_t MDU_CAP_RQ = 'B';
// The RMC codes repeat the RM5 values one for one: 'C' is MDU_CAP_RS here and MDU_BCC_RS there.
// Since named_prims holds both names, a search of it by code alone cannot tell which is meant; the
// entity must be known first.
inline constexpr std::uint8_t MDU_CAP_RS = 'C';
inline constexpr std::uint8_t MDU_CAP_IN = 'b';
inline constexpr std::uint8_t MDU_CAP_CO = 'c';
inline constexpr std::uint8_t RM_CAP_FAULT_IN = 'n';
}  // namespace prim_code

// The primitive codes above that the build's entity tables name, with
// their names.
// clang-format off
inline constexpr named_code named_prims[] = {
    {prim_code::SMP_MESSAGE, "SMP_MESSAGE"},
    {prim_code::DL_DA_RQ, "DL_DA_RQ"},
    {prim_code::DL_DA_IN, "DL_DA_IN"},
    {prim_code::ML5_ERR_IN, "ML5_ERR_IN"},
    {prim_code::MDU_CTRL_RQ, "MDU_CTRL_RQ"},
    {prim_code::MDU_CTRL_IN, "MDU_CTRL_IN"},
    {prim_code::MDU_PROT_RQ, "MDU_PROT_RQ"},
    {prim_code::MDU_PROT_RS, "MDU_PROT_RS"},
    {prim_code::MDU_PROT_IN, "MDU_PROT_IN"},
    {prim_code::MDU_PROT_CO, "MDU_PROT_CO"},
    {prim_code::MPH_LK_FE_RQ, "MPH_LK_FE_RQ"},
    {prim_code::MPH_LK_FE_IN, "MPH_LK_FE_IN"},
    {prim_code::MDU_BCC_RQ, "MDU_BCC_RQ"},
    {prim_code::MDU_BCC_RS, "MDU_BCC_RS"},
    {prim_code::MDU_BCC_IN, "MDU_BCC_IN"},
    {prim_code::MDU_BCC_CO, "MDU_BCC_CO"},
    {prim_code::RM_AN_FAULT_IN, "RM_AN_FAULT_IN"},
    {prim_code::MPH_FE_RQ, "MPH_FE_RQ"},
    {prim_code::MPH_FE_IN, "MPH_FE_IN"},
    {prim_code::MPS_PORT_MPH_RQ, "MPS_PORT_MPH_RQ"},
    {prim_code::MPS_PORT_MPH_IN, "MPS_PORT_MPH_IN"},
    {prim_code::API_REPORT_IN, "API_REPORT_IN"},
    {prim_code::MDU_CAP_RQ, "MDU_CAP_RQ"},
    {prim_code::MDU_CAP_RS, "MDU_CAP_RS"},
    {prim_code::MDU_CAP_IN, "MDU_CAP_IN"},
    {prim_code::MDU_CAP_CO, "MDU_CAP_CO"},
    {prim_code::RM_CAP_FAULT_IN, "RM_CAP_FAULT_IN"},
    {prim_code::MDL_AT_SAPI_RQ, "MDL_AT_SAPI_RQ"},
    {prim_code::MDL_DET_SAPI_RQ, "MDL_DET_SAPI_RQ"},
    {prim_code::MDL_ERR_IN, "MDL_ERR_IN"},
    {prim_code::MDL_SAPI_CO, "MDL_SAPI_CO"},
    {prim_code::PH_CLEAR_RQ, "PH_CLEAR_RQ"},
    {prim_code::PH_DA_IN, "PH_DA_IN"},
    {prim_code::PH_DA_RQ, "PH_DA_RQ"},
    {prim_code::PH_IT_EVENT_IN, "PH_IT_EVENT_IN"},
    {prim_code::PH_IT_STATUS_IN, "PH_IT_STATUS_IN"},
    {prim_code::SM_CONFIG_CO, "SM_CONFIG_CO"},
    {prim_code::SM_DL_DLCI_IN, "SM_DL_DLCI_IN"},
    {prim_code::SM_REPORT_IN, "SM_REPORT_IN"},
};
// clang-format on

}  // namespace rova::v5_codes
