// How the V5 build names a primitive and picks the decoder: the other
// entity's table as a second step (whose decoder then runs), naming before
// decoding, and names cut to the fifteen places of the column.
#include <gtest/gtest.h>

#include <string>

#include "profiles/profiles.hpp"
#include "support/display_harness.hpp"
#include "support/test_profile.hpp"

using namespace test_support;

TEST(V5Naming, TheTableThatNamesThePrimitivePicksTheDecoder) {
    v5_display().expect({
        {{'C', '5', '+', {0x10}},
         "CCS-V5 |MDU_CTRL_RQ    |   0:   0:   0|1:RESTART_REQUEST ",
         "CCS first, named by V5.to: V5's control functions"},
        {{'5', 'C', '+', {0x10}},
         "V5 -CCS|MDU_CTRL_RQ    |   0:   0:   0|1:? ",
         "CCS receives: its own control functions"},
        {{'z', 'U', 0x1d, {0x35, 0x65}},
         "SM -UMA|API_REPORT_IN  |   0:   0:   0|2:V5-Event ",
         "SM first, named by UMA.to: UMA's report"},
        {{'z', 'U', 0x12, {0x35, 0x65}},
         "SM -UMA|API_PORT_MFY_RQ|   0:   0:   0|2: 35 65",
         "named by the first table: the first entity's decoder"},
        {{'U', '5', 0x1d, {0x35, 0x65}},
         "UMA-V5 |(0x1d)         |   0:   0:   0|2: 35 65",
         "named by neither: the first entity's decoder"},
        {{'S', 'y', 0xa3, {0x11}},
         "MPS-RM5|MPH_FE_IN      |   0:   0:   0|1:FE201  11",
         "the sender's from table in the second step"},
        {{'y', 'S', 0xa3, {0x11}},
         "RM5-MPS|(0xa3)         |   0:   0:   0|1: 11",
         "the receiver's to table in the second step only"},
        {{'T', 'z', '3', {0x05, 0x00}},
         "TI -SM |TC1_CT_REL_1   |   0:   0:   0|2:Seq nb = 5 05 00",
         "a timer is named by the receiver's timer table"},
        {{'p', 'J', 'l', {}}, "PUP-ISI|PH_FE_LINE_INFO|   0:   0:   0|0:", "a long name is cut to fifteen places"},
        {{'T', '5', '5', {}}, "TI -V5 |TSO5_dly_rset_s|   0:   0:   0|0:Seq nb = 0", "a long timer name too"},
    });
}

TEST(V5Naming, DecoderCannotRenameAPrimitiveNamedBeforeIt) {
    // test_fct returns a table naming 'e' RENAMED_DA_IN when data byte 0 is
    // 0xee.
    shown_message m;
    m.from = 'l';
    m.to = 'S';
    m.code = 'e';
    m.data = {0xee, 0x01, 0x02};
    display_harness general(test_profile());
    EXPECT_EQ(general.show(m), "DL -NS |RENAMED_DA_IN  |   0: 0:   0|3:<dec> 02");
    display_harness v5(test_profile_v5());
    EXPECT_EQ(v5.show(m), "DL -NS |DL_DA_IN       |   0:   0:   0|3:<dec> 02");
}
