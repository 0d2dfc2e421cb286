// The V5 layer-3, port and link decoders, each through the data display of
// the V5 build: primitive name, columns, decoder text and hexadecimal tail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/prim.hpp"
#include "decoders/v5/v5_layer3_tables.hpp"
#include "profiles/profiles.hpp"
#include "support/display_harness.hpp"

using namespace test_support;

namespace {

// Each call builds a new harness, so a size of nai or a byte order set for one group of cases
// cannot leak into the next. Most groups rely on the defaults, a one-byte nai and intel order.
void expect_displays(const std::vector<display_case>& cases, std::uint8_t nai_size = 1,
                     std::uint8_t order = rova::order_intel) {
    display_harness h(rova::v5_profile());
    h.nai_size = nai_size;
    h.opt.byte_order = order;
    h.expect(cases);
}

}  // namespace

// The counts catch a row lost from a table or added to it, which a display test would notice only
// if it happened to use that row. They say nothing about the texts or codes, so a deliberate
// change to a table has to change its number here too.
TEST(V5Layer3, TablesHoldTheListedRows) {
    using namespace rova::v5;
    const struct {
        rova::prim_table table;
        int rows;
    } tables[] = {
        {smp_messages, 51},
        {port_states, 4},
        {link_states, 8},
        {report_types, 3},
        {error_causes, 38},
        {v5_message_types, 34},
        {short_message_types, 17},
        {control_functions, 36},
        {protection_functions, 13},
        {link_fes, 10},
        {bcc_functions, 19},
        {link_conditions, 3},
        {mph_fes, 14},
        {mps_events, 35},
        {api_errors, 30},
        {ccs_controls, 5},
        {capabilities, 12},
        {rmc_states, 4},
    };
    // The tables carry no name of their own, so a failure shows the text of the first row to tell
    // which one is meant.
    for (const auto& t : tables) EXPECT_EQ(rova::prim_count(t.table), t.rows) << t.table[0].text;
}

// In an SMP message byte 0 is the message, byte 1 the port state, byte 2 the link state and the
// rest the network access identifier. A state of ee leaves out its label altogether, which is how
// 2a ee 03 shows Lk: without Pt:, whereas an unknown state such as 02 or fe keeps the label and
// prints '?'.
TEST(V5Layer3, SystemManagement) {
    // Reports to SM start with the code of an entity and a letter for the kind: 72 ('r') is Error,
    // 65 ('e') Event and 73 ('s') Status. The third byte is looked up as an error cause when V5 or
    // CCS sends the report; the same bytes from UMA leave it in the hex tail. MPH differs again:
    // its event is in byte 4 and its state in byte 5.
    expect_displays({
        {{'z', 'S', 0x00, {0x0b, 0x01, 0xee, 0x05}},
         "SM -MPS|SMP_MESSAGE    |   0:   0:   0|4:MDU_AI Pt:BLOCKED Na: 05",
         "SMP message, port state, network access identifier in hex"},
        {{'z', 'S', 0x00, {0x2a, 0xee, 0x03}},
         "SM -MPS|SMP_MESSAGE    |   0:   0:   0|3:SMP_MPS_BI Lk:OPRATNAL Na:",
         "SMP message with link state only"},
        {{'z', 'S', 0x00, {0x00, 0x02, 0xfe, 0x07, 0x08}},
         "SM -MPS|SMP_MESSAGE    |   0:   0:   0|5:? Pt:? Lk:? Na: 07 08",
         "SMP message and states unknown"},
        {{'l', 'z', 'c', {0x02}},
         "DL -SM |SM_CONFIG_CO   |   0:   0:   0|1:Config DL OK 02",
         "configuration confirmed"},
        {{'l', 'z', 'c', {0x01, 0x41, 0x6c}},
         "DL -SM |SM_CONFIG_CO   |   0:   0:   0|3:Config DL NOK : cause 41h('A') 01 41 6c",
         "configuration refused, printable cause"},
        {{'l', 'z', 'c', {0x01, 0x07, 0xf0}},
         "DL -SM |SM_CONFIG_CO   |   0:   0:   0|3:Config L0 NOK : cause 07h 01 07 f0",
         "configuration refused by an unknown entity"},
        {{'5', 'z', 'k', {0x35, 0x72, 0x50}},
         "V5 -SM |SM_REPORT_IN   |   0:   0:   0|3:V5-Error:ERR_N_IE_UNKNOWN ",
         "report of V5 with its error cause"},
        {{'C', 'z', 'k', {0x43, 0x72, 0x67, 0x09}},
         "CCS-SM |SM_REPORT_IN   |   0:   0:   0|4:CCS-Error:ERR_BCC_REF_ALREADY_USED  09",
         "report of CCS with its error cause"},
        {{'U', 'z', 'k', {0x35, 0x72, 0x50}},
         "UMA-SM |SM_REPORT_IN   |   0:   0:   0|3:V5-Error : 50",
         "error report of another entity"},
        {{'5', 'z', 'k', {0x35, 0x65, 0x50}},
         "V5 -SM |SM_REPORT_IN   |   0:   0:   0|3:V5-Event : 50",
         "event report of V5"},
        {{'P', 'z', 'k', {0x50, 0x72, 0x00, 0x00, 0x6b, 0x03}},
         "MPH-SM |SM_REPORT_IN   |   0:   0:   0|6:MPH_DI, state=3 50 72 00 00 6b 03",
         "error report of MPH names its event"},
        {{'z', 'P', 'k', {0x7a, 0x73}},
         "SM -MPH|SM_REPORT_IN   |   0:   0:   0|2:SM-Status :",
         "report sent by SM is named SM_REPORT_IN"},
        {{'m', 'z', 'o', {0x62, 0x00, 0x00, 0x00, 0x40, 0x00, 0x01, 0x00}},
         "MDL-SM |SM_DL_DLCI_IN  |   0:   0:   0|8:Rm SAPI 0, TEI 64, CES 1 62 00 00 00 40 00 01 00",
         "data link removed"},
        {{'m', 'z', 'o', {0x61, 0x00, 0x05, 0x00, 0x7f, 0x00, 0x02, 0x00}},
         "MDL-SM |SM_DL_DLCI_IN  |   0:   0:   0|8:As SAPI 5, TEI 127, CES 2 61 00 05 00 7f 00 02 00",
         "data link assigned"},
        {{'0', 'z', 'w', {0x01}}, "STS-SM |'w'            |   0:   0:   0|1: 01", "no renaming of STS primitives"},
        {{'z', 'S', 'C', {0x01}}, "SM -MPS|SM_CONFIG_RQ   |   0:   0:   0|1: 01", "other codes write nothing"},
    });
}

// Bytes 2 and 3 hold the SAPI and bytes 6 and 7 the chani, so 01 01 at the end gives 257. In
// MDL_SAPI_CO byte 0 tells the outcome, 02 for OK and 01 for NOK. For MDL_ERR_IN, 'e' in byte 1
// selects the connection report, with on or off from byte 4 and the TEI from byte 8.
TEST(V5Layer3, DataLinkManagement) {
    expect_displays({
        {{'m', 'l', 'J', {0x00, 0x00, 0x10, 0x00, 0x01, 0x00, 0x05, 0x00}},
         "MDL-DL |MDL_AT_SAPI_RQ |   0:   0:   0|8:sapi 16, ces 1, chani 5 00 00 10 00 01 00 05 00",
         "SAPI assignment"},
        {{'m', 'l', 'K', {0x00, 0x00, 0x3f, 0x00, 0x00, 0x00, 0x01, 0x01}},
         "MDL-DL |MDL_DET_SAPI_RQ|   0:   0:   0|8:sapi 63, ces 0, chani 257 00 00 3f 00 00 00 01 01",
         "SAPI removal"},
        {{'l', 'm', 'j', {0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}},
         "DL -MDL|MDL_SAPI_CO    |   0:   0:   0|8: OKsapi 0, ces 1, chani 0 02 00 00 00 01 00 00 00",
         "SAPI confirmed"},
        {{'l', 'm', 'j', {0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}},
         "DL -MDL|MDL_SAPI_CO    |   0:   0:   0|8:NOKsapi 0, ces 1, chani 0 01 00 00 00 01 00 00 00",
         "SAPI refused"},
        {{'l', 'm', 'm', {0x00, 'e', 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x40, 0x00}},
         "DL -MDL|MDL_ERR_IN     |   0:   0:   0|10:tei=64: DL Connection ON 00 65 00 00 01 00 00 00 40 00",
         "connection on"},
        {{'l', 'm', 'm', {0x00, 'e', 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7f, 0x00}},
         "DL -MDL|MDL_ERR_IN     |   0:   0:   0|10:tei=127: DL Connection OFF 00 65 00 00 00 00 00 00 7f 00",
         "connection off"},
    });
    // Here 00 10 is SAPI 16 and 01 02 is chani 258. The ces is byte 4 alone and does not follow
    // the byte order: read as a 16-bit field, 01 00 would give 256 instead of 1.
    expect_displays({{{'m', 'l', 'J', {0x00, 0x00, 0x00, 0x10, 0x01, 0x00, 0x01, 0x02}},
                      "MDL-DL |MDL_AT_SAPI_RQ |   0:   0:   0|8:sapi 16, ces 1, chani 258 00 00 00 10 01 00 01 02",
                      "16-bit fields in motorola order"}},
                    1, rova::order_motorola);
}

// Byte 2 is the sender of the refused primitive, byte 3 its code and byte 4 the cause. In an
// MDL_ERR_IN, 72 ('r') in byte 1 marks this layout, as opposed to the 'e' of a connection report.
// What has no name is still shown: the sender as a quoted character, the code as (0xc8) and a
// cause of zero as '.'.
TEST(V5Layer3, ErrorReportsNameTheRefusedPrimitiveByBothNamingSteps) {
    expect_displays({
        {{'l', 'm', 'm', {0x00, 0x72, 'h', 'E', 'x'}},
         "DL -MDL|MDL_ERR_IN     |   0:   0:   0|5:from DL5:DL_DA_RQ cause 'x' 00 72 68 45 78",
         "named by the reporting entity's table"},
        {{'l', 'm', 'm', {0x00, 0x72, 'h', 't', 'u'}},
         "DL -MDL|MDL_ERR_IN     |   0:   0:   0|5:from DL5:ML5_BLOCK_CO cause 'u' 00 72 68 74 75",
         "named by the sender's table"},
        {{'w', '5', 'q', {0x00, 0x00, '5', 'L', 'x'}},
         "ML5-V5 |ML5_ERR_IN     |   0:   0:   0|5:from V5:MPH_LK_FE_RQ cause 'x' 00 00 35 4c 78",
         "named by the sender's from table"},
        {{'h', '5', 'q', {0x00, 0x00, 0xf0, 0xc8, 'z'}},
         "DL5-V5 |ML5_ERR_IN     |   0:   0:   0|5:from '\xf0':(0xc8) cause 'z' 00 00 f0 c8 7a",
         "unknown sender and primitive"},
        {{'h', '5', 'q', {0x00, 0x00, 'z', 'C', 0x00}},
         "DL5-V5 |ML5_ERR_IN     |   0:   0:   0|5:from SM:SM_CONFIG_RQ cause '.' 00 00 7a 43 00",
         "a cause that is no character"},
    });
}

// DLX is an alias of DL5, so its base code is 'h' (68h) although messages carry 'A' (41h). The
// name printed is that of the alias, but the hex tail shows 68 where the data hold 41. The alias
// must be defined before the message is shown, since the lookup goes through the registry of this
// harness.
TEST(V5Layer3, ErrorReportShowsTheSendersBaseCode) {
    display_harness h(rova::v5_profile());
    std::string echo;
    rova::writer out(&echo);
    const std::string_view target = "DL5";
    h.reg.entity_define("DLX", 'A', &target, out);
    shown_message m;
    m.from = 'l';
    m.to = 'm';
    m.code = 'm';
    m.data = {0x00, 0x72, 'A', 'E', 'x'};
    EXPECT_EQ(h.show(m), "DL -MDL|MDL_ERR_IN     |   0:   0:   0|5:from DLX:DL_DA_RQ cause 'x' 00 72 68 45 78");
}

// The message type is byte 3, and the first entity of the pair decides which table names it. That
// is why 26 is AUDIT between DL5 and CCS but '?' between CCS and ROU. The type is not taken out of
// the hex tail, which repeats the message from byte 0.
TEST(V5Layer3, MessageTypesOfLayer3Messages) {
    expect_displays({
        {{'h', 'C', 'e', {0x48, 0x00, 0x01, 0x26}},
         "DL5-CCS|DL_DA_IN       |   0:   0:   0|4:AUDIT  48 00 01 26",
         "DL5 first: ml5_fct knows AUDIT"},
        {{'w', '5', 'E', {0x48, 0x00, 0x01, 0x1f, 0x99}},
         "ML5-V5 |DL_DA_RQ       |   0:   0:   0|5:RESET_SN_ACK  48 00 01 1f 99",
         "ML5 sends"},
        {{'C', 'O', 'E', {0x48, 0x00, 0x01, 0x26}},
         "CCS-ROU|DL_DA_RQ       |   0:   0:   0|4:?  48 00 01 26",
         "CCS first: the short table has no AUDIT"},
        {{'U', 'C', 'e', {0x48, 0x00, 0x01, 0x00}},
         "UMA-CCS|DL_DA_IN       |   0:   0:   0|4:ESTABLISH  48 00 01 00",
         "CCS receives"},
    });
}

// Byte 0 selects the name, from a table that depends on the entity and the primitive. A function
// code is used up by the decoder, so 10 05 leaves only 05 in the tail, and even an unknown
// function 00 is removed. Function elements such as FE_301 and FE201 stay in the tail as well.
TEST(V5Layer3, FunctionsStatesAndFunctionElements) {
    expect_displays({
        {{'U', '5', '+', {0x10, 0x05}},
         "UMA-V5 |MDU_CTRL_RQ    |   0:   0:   0|2:RESTART_REQUEST  05",
         "V5 control function"},
        {{'5', 'U', '-', {' '}},
         "V5 -UMA|MDU_CTRL_IN    |   0:   0:   0|1:BLOCK_ALL_PSTN_REJ ",
         "V5 control function from V5"},
        {{'5', 'U', 'p', {'q', 0x01}},
         "V5 -UMA|MDU_PROT_IN    |   0:   0:   0|2:MDU_PROT_SWOV_COM_IN  01",
         "V5 protection"},
        {{'U', '5', 'R', {'J'}},
         "UMA-V5 |MDU_PROT_RS    |   0:   0:   0|1:MDU_PROT_SWOV_REJ_RS ",
         "V5 protection response"},
        {{'5', 'U', 'L', {0x04}},
         "V5 -UMA|MPH_LK_FE_RQ   |   0:   0:   0|1:FE_301  04",
         "V5 link function element: first row of a repeated code"},
        {{'5', 'L', 'l', {0x05}}, "V5 -LFS|MPH_LK_FE_IN   |   0:   0:   0|1:FE_303  05", "LFS link function element"},
        {{'U', 'y', 'B', {'A', 0x07}},
         "UMA-RM5|MDU_BCC_RQ     |   0:   0:   0|2:MDU_BCC_ALLOC  07",
         "RM5 bearer-channel function"},
        {{'S', 'U', 0xa3, {0x11}}, "MPS-UMA|MPH_FE_IN      |   0:   0:   0|1:FE201  11", "MPS function element"},
        {{'U', 'S', '2', {0x0b, 0x05}}, "UMA-MPS|MPS_PORT_MPH_RQ|   0:   0:   0|2:MPS_I1  05", "MPS port event"},
        {{'U', 'C', '+', {'R'}},
         "UMA-CCS|MDU_CTRL_RQ    |   0:   0:   0|1:MDU_CTRL_RESTART_REQUEST ",
         "CCS control function"},
        {{'U', 'N', 'b', {'a'}}, "UMA-RMC|MDU_CAP_IN     |   0:   0:   0|1:MDU_CAP_ALLOC_IN ", "RMC capability"},
        {{'U', 'N', 'c', {0x00, 0x01}}, "UMA-RMC|MDU_CAP_CO     |   0:   0:   0|2:?  01", "unknown function"},
    });
}

// A report of SM with an error takes its API error from byte 2 and accounts for 7 bytes, so in the
// first case the tail starts at byte 7 with 08. With three bytes the tail must come out empty, not
// with a negative length. Reports of other entities account for two bytes, which leaves 01 after
// V5-Event.
TEST(V5Layer3, ReportsToTheUser) {
    expect_displays({
        {{'5', 'U', 0x1d, {0x7a, 0x72, 0x33, 0, 0, 0, 0, 0x08}},
         "V5 -UMA|API_REPORT_IN  |   0:   0:   0|8:SM-Error:API_ERR_L2_START_NOK 08",
         "report of SM with its API error"},
        {{'5', 'U', 0x1d, {0x7a, 0x72, 0x33}},
         "V5 -UMA|API_REPORT_IN  |   0:   0:   0|3:SM-Error:API_ERR_L2_START_NOK",
         "the report accounts for 7 bytes, more than the message holds"},
        {{'5', 'U', 0x1d, {0x35, 0x65, 0x01}},
         "V5 -UMA|API_REPORT_IN  |   0:   0:   0|3:V5-Event  01",
         "report of another entity"},
        {{'z', 'U', 0x1d, {0x43, 0x00}},
         "SM -UMA|API_REPORT_IN  |   0:   0:   0|2:CCS-? ",
         "SM first: named and decoded by UMA"},
    });
}

TEST(V5Layer3, FaultFieldsFollowTheSizeOfNai) {
    // RM_AN_FAULT_IN: port (s bytes), byte s, link (s bytes), byte 2s+1,
    // link condition; RM_CAP_FAULT_IN: port, byte s, channel, RMC state.
    expect_displays({
        {{'U', 'y', 'n', {0x12, 0x00, 0x03, 0x01, 0x02}},
         "UMA-RM5|RM_AN_FAULT_IN |   0:   0:   0|5:Pt:12,0 Lk:3,1 FAILURE",
         "s = 1"},
        {{'U', 'N', 'n', {0x07, 0x00, 0x1f, 0x03}},
         "UMA-RMC|RM_CAP_FAULT_IN|   0:   0:   0|4:Pt:7,0 Cid:1f FAULT",
         "s = 1, capability"},
    });
    // With s = 2 the port is 12 01, low byte first, so 112h; byte 2 is 07, the link is 03 00 in
    // bytes 3 and 4, byte 5 is 01 and byte 6 the condition. The aa after them is left for the
    // tail.
    expect_displays(
        {
            {{'U', 'y', 'n', {0x12, 0x01, 0x07, 0x03, 0x00, 0x01, 0x02, 0xaa}},
             "UMA-RM5|RM_AN_FAULT_IN |   0:   0:   0|8:Pt:112,7 Lk:3,1 FAILURE aa",
             "s = 2"},
            {{'U', 'N', 'n', {0x07, 0x00, 0x00, 0x1f, 0x03}},
             "UMA-RMC|RM_CAP_FAULT_IN|   0:   0:   0|5:Pt:7,0 Cid:1f FAULT",
             "s = 2, capability"},
        },
        2);
    expect_displays(
        {
            {{'U', 'y', 'n', {0x01, 0x12, 0x07, 0x00, 0x03, 0x01, 0x00}},
             "UMA-RM5|RM_AN_FAULT_IN |   0:   0:   0|7:Pt:112,7 Lk:3,1 BLOCKED",
             "s = 2 in motorola order"},
        },
        2, rova::order_motorola);
    // A three-byte nai is read as a 32-bit value, so its top byte is the byte that follows it. The
    // port 12 00 00 05 prints as 5000012 and the 05 is printed again after the comma; the link 03
    // 00 00 01 likewise gives 1000003.
    expect_displays(
        {
            {{'U', 'y', 'n', {0x12, 0x00, 0x00, 0x05, 0x03, 0x00, 0x00, 0x01, 0x02}},
             "UMA-RM5|RM_AN_FAULT_IN |   0:   0:   0|9:Pt:5000012,5 Lk:1000003,1 FAILURE",
             "s = 3: 32-bit fields"},
            {{'U', 'N', 'n', {0x07, 0x00, 0x00, 0x09, 0x1f, 0x00}},
             "UMA-RMC|RM_CAP_FAULT_IN|   0:   0:   0|6:Pt:9000007,9 Cid:1f BLOCKED",
             "s = 3, capability"},
        },
        3);
    // With s = 0 the fields overlap: the port is read from byte 0 as 12 03 01 00, giving 10312,
    // the link from byte 1 as 03 01 00 00, giving 103, and the condition is byte 2. The tail
    // therefore starts at byte 3, although the link was read up to byte 4.
    expect_displays(
        {
            {{'U', 'y', 'n', {0x12, 0x03, 0x01, 0x00, 0x00}},
             "UMA-RM5|RM_AN_FAULT_IN |   0:   0:   0|5:Pt:10312,12 Lk:103,3 OPERATIONAL 00 00",
             "s = 0: 32-bit fields"},
        },
        0);
}

TEST(V5Layer3, FieldsBeyondTheCapturedDataShowTheTruncationMark) {
    // Unlike the V5 frame decoders, these leave no partial text: one missing field replaces the
    // whole decoded part with the mark, even where earlier fields are complete. The hex tail then
    // shows the captured bytes from the first one.
    const std::vector<display_case> short_cases = {
        {{'U', '5', '+', {}}, "UMA-V5 |MDU_CTRL_RQ    |   0:   0:   0|0:...", "no data"},
        {{'z', 'S', 0x00, {0x0b, 0x01}},
         "SM -MPS|SMP_MESSAGE    |   0:   0:   0|2:... 0b 01",
         "SMP message without its link state"},
        {{'l', 'z', 'c', {0x01, 0x41}},
         "DL -SM |SM_CONFIG_CO   |   0:   0:   0|2:... 01 41",
         "refusal without its entity"},
        {{'P', 'z', 'k', {0x50, 0x72, 0x00, 0x00, 0x6b}},
         "MPH-SM |SM_REPORT_IN   |   0:   0:   0|5:... 50 72 00 00 6b",
         "report of MPH without its state"},
        {{'m', 'z', 'o', {0x62, 0x00, 0x00, 0x00, 0x40, 0x00, 0x01}},
         "MDL-SM |SM_DL_DLCI_IN  |   0:   0:   0|7:... 62 00 00 00 40 00 01",
         "data link identifiers cut"},
        {{'l', 'm', 'm', {0x00, 'e', 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x40}},
         "DL -MDL|MDL_ERR_IN     |   0:   0:   0|9:... 00 65 00 00 01 00 00 00 40",
         "connection report without its TEI"},
        {{'l', 'm', 'm', {0x00, 0x72, 'h', 'E'}},
         "DL -MDL|MDL_ERR_IN     |   0:   0:   0|4:... 00 72 68 45",
         "error report without its cause"},
        {{'h', 'C', 'e', {0x48, 0x00, 0x01}},
         "DL5-CCS|DL_DA_IN       |   0:   0:   0|3:... 48 00 01",
         "layer-3 message without its type"},
        {{'5', 'U', 0x1d, {0x7a, 0x72}},
         "V5 -UMA|API_REPORT_IN  |   0:   0:   0|2:... 7a 72",
         "report of SM without its error"},
        {{'U', 'y', 'n', {0x12, 0x00, 0x03, 0x01}},
         "UMA-RM5|RM_AN_FAULT_IN |   0:   0:   0|4:... 12 00 03 01",
         "fault without its link condition"},
    };
    expect_displays(short_cases);

    // Whatever the size of nai, no field is read beyond the captured bytes
    // (the harness holds exactly the captured bytes, under the sanitizers).
    const struct {
        std::uint8_t s;
        std::uint8_t to;
        // The pairs sit on both sides of the shortest length that decodes. RM_AN_FAULT_IN needs 2s
        // + 3 bytes, 11 for s = 4, but at least 5 for s = 0, because the 32-bit link starts at
        // byte 1. RM_CAP_FAULT_IN needs s + 3, or 4 for s = 0. With s = 255 the condition is at
        // offset 512, which an 8-bit sum would wrap to 0.
        std::size_t captured;
        const char* expected;
    } nai_cases[] = {
        {0, 'y', 4, "UMA-RM5|RM_AN_FAULT_IN |   0:   0:   0|4:... 11 11 11 11"},
        {0, 'y', 5, "UMA-RM5|RM_AN_FAULT_IN |   0:   0:   0|5:Pt:11111111,11 Lk:11111111,11 ? 11 11"},
        {2, 'y', 6, "UMA-RM5|RM_AN_FAULT_IN |   0:   0:   0|6:... 11 11 11 11 11 11"},
        {4, 'y', 10, "UMA-RM5|RM_AN_FAULT_IN |   0:   0:   0|10:... 11 11 11 11 11 11 11 11 11 11"},
        {4, 'y', 11, "UMA-RM5|RM_AN_FAULT_IN |   0:   0:   0|11:Pt:11111111,11 Lk:11111111,11 ?"},
        {255, 'y', 12, "UMA-RM5|RM_AN_FAULT_IN |   0:   0:   0|12:... 11 11 11 11 11 11 11 11 11 11 11 11"},
        {0, 'N', 3, "UMA-RMC|RM_CAP_FAULT_IN|   0:   0:   0|3:... 11 11 11"},
        {0, 'N', 4, "UMA-RMC|RM_CAP_FAULT_IN|   0:   0:   0|4:Pt:11111111,11 Cid:11 ? 11"},
        {3, 'N', 5, "UMA-RMC|RM_CAP_FAULT_IN|   0:   0:   0|5:... 11 11 11 11 11"},
        {3, 'N', 6, "UMA-RMC|RM_CAP_FAULT_IN|   0:   0:   0|6:Pt:11111111,11 Cid:11 ?"},
        {200, 'N', 12, "UMA-RMC|RM_CAP_FAULT_IN|   0:   0:   0|12:... 11 11 11 11 11 11 11 11 11 11 11 11"},
    };
    for (const auto& c : nai_cases) {
        display_harness h(rova::v5_profile());
        h.nai_size = c.s;
        shown_message m;
        m.from = 'U';
        m.to = c.to;
        m.code = 'n';
        // With the same byte everywhere the expected text does not depend on byte order or on
        // where a field starts; only the length matters. 11h names no condition or state, hence
        // the '?'.
        m.data.assign(c.captured, 0x11);
        // The size is a std::uint8_t, which a stream would print as a character, so it is
        // converted to int.
        EXPECT_EQ(h.show(m), c.expected) << "s = " << int{c.s} << ", " << c.captured << " bytes";
    }
}

// The size column gives the length of the message, 10, while the decoder works from the two bytes
// held. The first mark stands for the missing link state, the one at the end for message bytes
// that were not captured.
TEST(V5Layer3, OnlyCapturedBytesAreDecodedWhenTheMessageIsLonger) {
    display_harness h(rova::v5_profile());
    shown_message m;
    m.from = 'z';
    m.to = 'S';
    m.code = 0x00;
    m.data = {0x0b, 0x01};
    m.size = 10;
    EXPECT_EQ(h.show(m), "SM -MPS|SMP_MESSAGE    |   0:   0:   0|10:... 0b 01...");
    // The size of 10 carries over from above. Four bytes are enough for both states, so the
    // decoder's mark disappears and only the one at the end remains. Setting in_buffer changes the
    // ':' before the size to '#'.
    m.data = {0x0b, 0x01, 0xee, 0x05};
    m.in_buffer = true;
    EXPECT_EQ(h.show(m), "SM -MPS|SMP_MESSAGE    |   0:   0:   0#10:MDU_AI Pt:BLOCKED Na: 05...");
}
