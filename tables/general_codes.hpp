// The named codes of the general build (audscope): the code of every entity of its
// built-in table, in the table's order (the profile's rows take their codes
// from here, so each code is written once), and the primitive codes that
// its decoders test.
#pragma once

#include <cstdint>

#include "tables/named_code.hpp"

namespace rova::general_codes {

namespace entity_code {
// The value is the number 0, not the character: STS further on takes '0', which is 0x30. As zero
// is a real code here, a zero byte cannot double as a mark for "no entity".
inline constexpr std::uint8_t L0 = 0;
inline constexpr std::uint8_t SM = 'z';
inline constexpr std::uint8_t STS = '0';
inline constexpr std::uint8_t IT = 'q';
inline constexpr std::uint8_t DIT = 'r';
inline constexpr std::uint8_t IBI = '8';
// The codes written as small numbers form one run from 0 to 0x12 across this namespace, and the ML
// and L rows alternate in it: 0x02 here, 0x03 for L1, 0x04 for ML2, 0x05 for L2. The other rows
// take character codes.
inline constexpr std::uint8_t ML1 = 0x02;
inline constexpr std::uint8_t MCP = '5';
inline constexpr std::uint8_t MPH = 'P';
inline constexpr std::uint8_t MPD = 'W';
inline constexpr std::uint8_t MPB = 'Q';
inline constexpr std::uint8_t L1 = 0x03;
inline constexpr std::uint8_t PH = 'p';
inline constexpr std::uint8_t PHD = 'D';
// The same value as PHD just above, so the code alone does not tell the two apart. A switch that
// lists both as cases does not compile.
inline constexpr std::uint8_t MT1 = 'D';
inline constexpr std::uint8_t PHB = 'c';
inline constexpr std::uint8_t MDM = 'H';
inline constexpr std::uint8_t MGS = '=';
inline constexpr std::uint8_t GST = 'G';
inline constexpr std::uint8_t ACP = 'U';
inline constexpr std::uint8_t SMI = '6';
inline constexpr std::uint8_t ML2 = 0x04;
inline constexpr std::uint8_t MDL = 'm';
inline constexpr std::uint8_t MAL = 'h';
inline constexpr std::uint8_t L2 = 0x05;
inline constexpr std::uint8_t DL = 'l';
// Shares 'l' with DL, the second repeated value in this namespace after 'D'. Code that compares an
// entity code with either constant matches both.
inline constexpr std::uint8_t MT2 = 'l';
inline constexpr std::uint8_t DLD = 'd';
inline constexpr std::uint8_t LCR = '+';
inline constexpr std::uint8_t DLB = 'b';
inline constexpr std::uint8_t DL2 = '2';
inline constexpr std::uint8_t DLR = 'g';
inline constexpr std::uint8_t DLF = ']';
inline constexpr std::uint8_t DL4 = 'k';
inline constexpr std::uint8_t AAL = 'y';
inline constexpr std::uint8_t MNP = '4';
inline constexpr std::uint8_t DLM = 'v';
inline constexpr std::uint8_t PHR = 'R';
inline constexpr std::uint8_t STC = '?';
// A C++ identifier cannot begin with a digit, hence the leading E. The value is the character '7'
// (0x37), not the number 7, which belongs to ML4.
inline constexpr std::uint8_t E120 = '7';  // "120"
inline constexpr std::uint8_t ML3 = 0x06;
// Case matters in these codes: 'X' here and 'x' for X25 are different entities, as are 'E' and 'e'
// for M30 and T30. Folding the case of a code before comparing it would merge them.
inline constexpr std::uint8_t M25 = 'X';
inline constexpr std::uint8_t MNS = 'M';
inline constexpr std::uint8_t MAS = 'w';
inline constexpr std::uint8_t MA2 = ',';
// Breaks the run of small numbers: the value is the character '3' (0x33), while the number 0x03 is
// L1. The run has no gap for it, since ML3 is 0x06 and ML4 follows with 0x07.
inline constexpr std::uint8_t L3 = '3';
inline constexpr std::uint8_t ANS = 'Y';
inline constexpr std::uint8_t NS = 'S';
inline constexpr std::uint8_t X25 = 'x';
// Fills the place between L0 (0) and ML1 (0x02) in the small numbers although it stands much later
// here. The order of the rows is that of the table, so it cannot be derived from the values.
inline constexpr std::uint8_t MLP = 0x01;
inline constexpr std::uint8_t A2P = '$';
inline constexpr std::uint8_t ML4 = 0x07;
inline constexpr std::uint8_t L4 = 0x08;
inline constexpr std::uint8_t BL = 'B';
inline constexpr std::uint8_t ACC = '9';
inline constexpr std::uint8_t CC = 'C';
inline constexpr std::uint8_t ACU = 'u';
inline constexpr std::uint8_t A2N = '}';
inline constexpr std::uint8_t ML5 = 0x09;
inline constexpr std::uint8_t L5 = 0x0a;
inline constexpr std::uint8_t CCE = '[';
inline constexpr std::uint8_t MPP = '!';
inline constexpr std::uint8_t MIP = 'j';
inline constexpr std::uint8_t ES = 'J';
inline constexpr std::uint8_t IS = 'K';
inline constexpr std::uint8_t IP = 'I';
inline constexpr std::uint8_t MFM = 'F';
inline constexpr std::uint8_t FM = 'f';
inline constexpr std::uint8_t M30 = 'E';
inline constexpr std::uint8_t T30 = 'e';
inline constexpr std::uint8_t DC = 'V';
inline constexpr std::uint8_t ILM = '<';
inline constexpr std::uint8_t ML6 = 0x0b;
inline constexpr std::uint8_t L6 = 0x0c;
inline constexpr std::uint8_t CF = 's';
inline constexpr std::uint8_t FS = 'L';
inline constexpr std::uint8_t FT = 'N';
// In ASCII 0x27 is the apostrophe, so this is a character code like its neighbours and not part of
// the run that ends at 0x12.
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
inline constexpr std::uint8_t APP = 'A';
inline constexpr std::uint8_t ML8 = 0x0f;
inline constexpr std::uint8_t L8 = 0x10;
inline constexpr std::uint8_t ML9 = 0x11;
inline constexpr std::uint8_t L9 = 0x12;
inline constexpr std::uint8_t TI = 'T';
// An ordinary character code, 0x6e. It is neither zero nor a null value, and 0 is L0.
inline constexpr std::uint8_t nil = 'n';
}  // namespace entity_code

// Primitive codes that the decoders of the general build test, by the
// entity family whose table names them.
namespace prim_code {
// SM
inline constexpr std::uint8_t SM_CONFIG_CO = 'c';
// The SM tables list 'k' under this name in both directions, to and from, so the code by itself
// does not show which way the message went.
inline constexpr std::uint8_t SM_REPORT_IN = 'k';
inline constexpr std::uint8_t SM_DL_DLCI_IN = 'o';
// MDL
inline constexpr std::uint8_t MDL_AT_SAPI_RQ = 'J';
inline constexpr std::uint8_t MDL_DET_SAPI_RQ = 'K';
// One confirmation stands beside two requests here, 'J' and 'K'. Its letter pairs with 'J' only,
// so lowering the case of a request's code does not give its answer in general.
inline constexpr std::uint8_t MDL_SAPI_CO = 'j';
// Error reports have no common code: this one is 'm', while those of CC, NS and MNS below are '?'.
inline constexpr std::uint8_t MDL_ERR_IN = 'm';
// PH, PHB, MDM
inline constexpr std::uint8_t PH_ACT_RQ = 'A';
// Primitive codes have a meaning only together with the entity. 'a' is PH_ACT_IN here and
// ACU_CONN_IN below, so test the entity before the primitive.
inline constexpr std::uint8_t PH_ACT_IN = 'a';
inline constexpr std::uint8_t PH_DA_RQ = 'C';
inline constexpr std::uint8_t PH_DA_IN = 'c';
inline constexpr std::uint8_t PH_CLEAR_RQ = 'E';
// The pair is told apart by the direction of the bracket, not by upper and lower case: '>' is the
// request and '<' the indication.
inline constexpr std::uint8_t PH_V25_RQ = '>';
inline constexpr std::uint8_t PH_V25_IN = '<';
// Of the tables for PH, PHB and MDM, only the one for MDM has a row for 'p'.
inline constexpr std::uint8_t PH_PROGRESS_IN = 'p';
// The B-channel setting of the physical layer: B channel and channel type.
inline constexpr std::uint8_t PH_B_CHANNEL = 'S';
// MPH
inline constexpr std::uint8_t MPH_INIT_RQ = 'H';
// The same value as PH_B_CHANNEL above, and the MDM table names 'S' PH_CONN_RQ. Which of the three
// applies depends on the entity.
inline constexpr std::uint8_t MPH_B_SWITCH_RQ = 'S';
// The interrupt handler's reports
inline constexpr std::uint8_t PH_IT_STATUS_IN = 'f';
// This value and the 'f' above it also occur in the MDM table, as PH_SIGNAL_CO and MPH_CONFIG_CO.
inline constexpr std::uint8_t PH_IT_EVENT_IN = 'g';
// The channel primitives between the modem entities and CF (named by the
// modem decoder's own table)
inline constexpr std::uint8_t MPH_G_INIT_RQ = 'H';
// The five MPH_G codes have no row in named_prims below. The MDM table gives 'H', 'h', 'I' and 'i'
// the names MPH_B_INIT and MPH_B_STOP, so a lookup there would show another name than the
// constant's.
inline constexpr std::uint8_t MPH_G_INIT_CO = 'h';
inline constexpr std::uint8_t MPH_G_STOP_RQ = 'I';
inline constexpr std::uint8_t MPH_G_STOP_CO = 'i';
inline constexpr std::uint8_t MPH_G_ERROR_IN = 'l';
// DTE
inline constexpr std::uint8_t DTE_DA_RQ = 'A';
inline constexpr std::uint8_t DTE_AT_RQ = 'Z';
inline constexpr std::uint8_t DTE_AT_IN = 'z';
// DL
inline constexpr std::uint8_t DL_DA_RQ = 'E';
// Data requests differ in code from family to family: 'E' and 'F' here, 'C' for PH and 'A' for
// DTE. In the PH family 'E' is PH_CLEAR_RQ.
inline constexpr std::uint8_t DL_U_DA_RQ = 'F';
inline constexpr std::uint8_t DL_DA_IN = 'e';
inline constexpr std::uint8_t DL_U_DA_IN = 'f';
// ACU
inline constexpr std::uint8_t ACU_CONN_RQ = 'A';
inline constexpr std::uint8_t ACU_CONN_IN = 'a';
inline constexpr std::uint8_t ACU_CLEAR_IN = 'c';
inline constexpr std::uint8_t ACU_CLEAR_CO = 'd';
inline constexpr std::uint8_t ACU_FACILITY_RQ = 'O';
// The confirmation is 'p' because 'o', the lower case of the request's 'O', is ACU_FACILITY_IN in
// the ACU table.
inline constexpr std::uint8_t ACU_FACILITY_CO = 'p';
// CC
inline constexpr std::uint8_t CC_ERR_IN = '?';
inline constexpr std::uint8_t CC_DIAL_RQ = 'D';
// Not the answer to CC_DIAL_RQ, although the two differ only in case: 'D' and 'd' are unrelated
// names in the CC table.
inline constexpr std::uint8_t CC_AS_CHAN_IN = 'd';
inline constexpr std::uint8_t CC_RING_IN = 'r';
// NS, MNS
inline constexpr std::uint8_t NS_ERR_IN = '?';
// Equal to NS_ERR_IN and CC_ERR_IN, so a test for '?' identifies the reporting family only once
// the entity is known.
inline constexpr std::uint8_t MNS_ERR_IN = '?';
// CF
inline constexpr std::uint8_t CF_INIT_RQ = 'B';
inline constexpr std::uint8_t CF_INIT_CO = 'b';
inline constexpr std::uint8_t CF_CONN_IN = 'f';
// The request in the CF table is 'F', whose lower case is taken by the indication 'f', and the
// confirmation gets the next letter. CF_INIT has no indication there, so its confirmation keeps
// the matching 'b'.
inline constexpr std::uint8_t CF_CONN_CO = 'g';
// SM configuration request (used by the tools)
inline constexpr std::uint8_t SM_CONFIG_RQ = 'C';
}  // namespace prim_code

// The primitive codes above that the build's entity tables name, with
// their names.
// clang-format off
inline constexpr named_code named_prims[] = {
    {prim_code::SM_CONFIG_CO, "SM_CONFIG_CO"},
    {prim_code::SM_REPORT_IN, "SM_REPORT_IN"},
    {prim_code::SM_DL_DLCI_IN, "SM_DL_DLCI_IN"},
    {prim_code::MDL_AT_SAPI_RQ, "MDL_AT_SAPI_RQ"},
    {prim_code::MDL_DET_SAPI_RQ, "MDL_DET_SAPI_RQ"},
    {prim_code::MDL_SAPI_CO, "MDL_SAPI_CO"},
    {prim_code::MDL_ERR_IN, "MDL_ERR_IN"},
    {prim_code::PH_ACT_RQ, "PH_ACT_RQ"},
    {prim_code::PH_ACT_IN, "PH_ACT_IN"},
    {prim_code::PH_DA_RQ, "PH_DA_RQ"},
    {prim_code::PH_DA_IN, "PH_DA_IN"},
    {prim_code::PH_CLEAR_RQ, "PH_CLEAR_RQ"},
    {prim_code::PH_V25_RQ, "PH_V25_RQ"},
    {prim_code::PH_V25_IN, "PH_V25_IN"},
    {prim_code::PH_PROGRESS_IN, "PH_PROGRESS_IN"},
    {prim_code::MPH_INIT_RQ, "MPH_INIT_RQ"},
    {prim_code::MPH_B_SWITCH_RQ, "MPH_B_SWITCH_RQ"},
    {prim_code::PH_IT_STATUS_IN, "PH_IT_STATUS_IN"},
    {prim_code::PH_IT_EVENT_IN, "PH_IT_EVENT_IN"},
    {prim_code::DTE_DA_RQ, "DTE_DA_RQ"},
    {prim_code::DTE_AT_RQ, "DTE_AT_RQ"},
    {prim_code::DTE_AT_IN, "DTE_AT_IN"},
    {prim_code::DL_DA_RQ, "DL_DA_RQ"},
    {prim_code::DL_U_DA_RQ, "DL_U_DA_RQ"},
    {prim_code::DL_DA_IN, "DL_DA_IN"},
    {prim_code::DL_U_DA_IN, "DL_U_DA_IN"},
    {prim_code::ACU_CONN_RQ, "ACU_CONN_RQ"},
    {prim_code::ACU_CONN_IN, "ACU_CONN_IN"},
    {prim_code::ACU_CLEAR_IN, "ACU_CLEAR_IN"},
    {prim_code::ACU_CLEAR_CO, "ACU_CLEAR_CO"},
    {prim_code::ACU_FACILITY_RQ, "ACU_FACILITY_RQ"},
    {prim_code::ACU_FACILITY_CO, "ACU_FACILITY_CO"},
    {prim_code::CC_ERR_IN, "CC_ERR_IN"},
    {prim_code::CC_DIAL_RQ, "CC_DIAL_RQ"},
    {prim_code::CC_AS_CHAN_IN, "CC_AS_CHAN_IN"},
    {prim_code::CC_RING_IN, "CC_RING_IN"},
    {prim_code::NS_ERR_IN, "NS_ERR_IN"},
    {prim_code::MNS_ERR_IN, "MNS_ERR_IN"},
    {prim_code::CF_INIT_RQ, "CF_INIT_RQ"},
    {prim_code::CF_INIT_CO, "CF_INIT_CO"},
    {prim_code::CF_CONN_IN, "CF_CONN_IN"},
    {prim_code::CF_CONN_CO, "CF_CONN_CO"},
    {prim_code::SM_CONFIG_RQ, "SM_CONFIG_RQ"},
};
// clang-format on

}  // namespace rova::general_codes
