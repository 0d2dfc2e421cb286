// The built-in vocabularies of both viewer builds: table sizes, the shared
// and duplicated entries, the start-up listing and table checks, and the
// naming of primitives between built-in entities.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "core/prim.hpp"
#include "core/registry.hpp"
#include "core/writer.hpp"
#include "profiles/profiles.hpp"
#include "tables/general_prims.hpp"
#include "tables/v5_prims.hpp"

using namespace rova;

namespace {

struct table_rows {
    const char* ident;
    prim_table table;
    int rows;
};

// Rows per table as the vocabulary lists them.
const table_rows listed_rows[] = {
    {"general SM.to", general_prims::tbl_SM_to, 26},
    {"general SM.from", general_prims::tbl_SM_from, 26},
    {"general SM.timer", general_prims::tbl_SM_timer, 0},
    {"general STS.to", general_prims::tbl_STS_to, 6},
    {"general STS.timer", general_prims::tbl_STS_timer, 2},
    {"general IT.to", general_prims::tbl_IT_to, 7},
    {"general MPH.to", general_prims::tbl_MPH_to, 18},
    {"general MPH.timer", general_prims::tbl_MPH_timer, 9},
    {"general MPB.to", general_prims::tbl_MPB_to, 12},
    {"general PH.to", general_prims::tbl_PH_to, 25},
    {"general MT1.to", general_prims::tbl_MT1_to, 19},
    {"general PHB.to", general_prims::tbl_PHB_to, 22},
    {"general MDM.to", general_prims::tbl_MDM_to, 38},
    {"general MDM.timer", general_prims::tbl_MDM_timer, 17},
    {"general ACP.to", general_prims::tbl_ACP_to, 13},
    {"general MDL.to", general_prims::tbl_MDL_to, 44},
    {"general MDL.timer", general_prims::tbl_MDL_timer, 5},
    {"general MAL.to", general_prims::tbl_MAL_to, 20},
    {"general MT2.to", general_prims::tbl_MT2_to, 30},
    {"general MT2.timer", general_prims::tbl_MT2_timer, 7},
    {"general AAL.to", general_prims::tbl_AAL_to, 32},
    {"general AAL.timer", general_prims::tbl_AAL_timer, 10},
    {"general MNP.to", general_prims::tbl_MNP_to, 36},
    {"general MNP.timer", general_prims::tbl_MNP_timer, 4},
    {"general PHR.to", general_prims::tbl_PHR_to, 11},
    {"general PHR.timer", general_prims::tbl_PHR_timer, 1},
    {"general STC.to", general_prims::tbl_STC_to, 4},
    {"general STC.timer", general_prims::tbl_STC_timer, 1},
    {"general 120.to", general_prims::tbl_120_to, 14},
    {"general M25.to", general_prims::tbl_M25_to, 12},
    {"general MNS.to", general_prims::tbl_MNS_to, 18},
    {"general MAS.to", general_prims::tbl_MAS_to, 12},
    {"general MA2.to", general_prims::tbl_MA2_to, 9},
    {"general ANS.to", general_prims::tbl_ANS_to, 42},
    {"general ANS.timer", general_prims::tbl_ANS_timer, 15},
    {"general NS.to", general_prims::tbl_NS_to, 32},
    {"general NS.from", general_prims::tbl_NS_from, 37},
    {"general NS.timer", general_prims::tbl_NS_timer, 32},
    {"general X25.to", general_prims::tbl_X25_to, 41},
    {"general X25.timer", general_prims::tbl_X25_timer, 15},
    {"general A2P.to", general_prims::tbl_A2P_to, 33},
    {"general A2P.timer", general_prims::tbl_A2P_timer, 8},
    {"general ACC.to", general_prims::tbl_ACC_to, 29},
    {"general CC.to", general_prims::tbl_CC_to, 13},
    {"general ACU.to", general_prims::tbl_ACU_to, 37},
    {"general ACU.timer", general_prims::tbl_ACU_timer, 5},
    {"general MPP.to", general_prims::tbl_MPP_to, 14},
    {"general MPP.timer", general_prims::tbl_MPP_timer, 4},
    {"general MFM.to", general_prims::tbl_MFM_to, 15},
    {"general FM.timer", general_prims::tbl_FM_timer, 12},
    {"general M30.to", general_prims::tbl_M30_to, 22},
    {"general T30.timer", general_prims::tbl_T30_timer, 12},
    {"general DC.to", general_prims::tbl_DC_to, 23},
    {"general ILM.to", general_prims::tbl_ILM_to, 22},
    {"general ILM.timer", general_prims::tbl_ILM_timer, 4},
    {"general CF.to", general_prims::tbl_CF_to, 37},
    {"general CF.timer", general_prims::tbl_CF_timer, 5},
    {"general FS.to", general_prims::tbl_FS_to, 22},
    {"general FT.to", general_prims::tbl_FT_to, 2},
    {"general MGC.to", general_prims::tbl_MGC_to, 41},
    {"general MGC.timer", general_prims::tbl_MGC_timer, 0},
    {"general DTE.to", general_prims::tbl_DTE_to, 30},
    {"general DTE.timer", general_prims::tbl_DTE_timer, 19},
    {"general LTC.to", general_prims::tbl_LTC_to, 8},
    {"general POT.to", general_prims::tbl_POT_to, 3},
    {"general POT.timer", general_prims::tbl_POT_timer, 12},
    {"general ATV.timer", general_prims::tbl_ATV_timer, 2},
    {"v5 SM.to", v5_prims::tbl_SM_to, 13},
    {"v5 SM.from", v5_prims::tbl_SM_from, 13},
    {"v5 SM.timer", v5_prims::tbl_SM_timer, 28},
    {"v5 IT.to", v5_prims::tbl_IT_to, 7},
    {"v5 MPD.to", v5_prims::tbl_MPD_to, 18},
    {"v5 MPD.timer", v5_prims::tbl_MPD_timer, 9},
    {"v5 PHD.to", v5_prims::tbl_PHD_to, 21},
    {"v5 PH.to", v5_prims::tbl_PH_to, 9},
    {"v5 MDL.to", v5_prims::tbl_MDL_to, 44},
    {"v5 MDL.timer", v5_prims::tbl_MDL_timer, 5},
    {"v5 RMC.to", v5_prims::tbl_RMC_to, 10},
    {"v5 RMC.from", v5_prims::tbl_RMC_from, 10},
    {"v5 RMC.timer", v5_prims::tbl_RMC_timer, 1},
    {"v5 MPH.to", v5_prims::tbl_MPH_to, 8},
    {"v5 MPH.from", v5_prims::tbl_MPH_from, 11},
    {"v5 PUP.to", v5_prims::tbl_PUP_to, 12},
    {"v5 PUP.from", v5_prims::tbl_PUP_from, 12},
    {"v5 ISI.to", v5_prims::tbl_ISI_to, 9},
    {"v5 ISI.from", v5_prims::tbl_ISI_from, 6},
    {"v5 IRL.to", v5_prims::tbl_IRL_to, 13},
    {"v5 IRL.from", v5_prims::tbl_IRL_from, 7},
    {"v5 PDS.to", v5_prims::tbl_PDS_to, 4},
    {"v5 ML5.to", v5_prims::tbl_ML5_to, 30},
    {"v5 DL5.timer", v5_prims::tbl_DL5_timer, 2},
    {"v5 CCS.to", v5_prims::tbl_CCS_to, 10},
    {"v5 CCS.from", v5_prims::tbl_CCS_from, 6},
    {"v5 CCS.timer", v5_prims::tbl_CCS_timer, 7},
    {"v5 ROU.to", v5_prims::tbl_ROU_to, 14},
    {"v5 ROU.from", v5_prims::tbl_ROU_from, 14},
    {"v5 RM5.to", v5_prims::tbl_RM5_to, 14},
    {"v5 RM5.timer", v5_prims::tbl_RM5_timer, 1},
    {"v5 LFS.to", v5_prims::tbl_LFS_to, 10},
    {"v5 MPS.to", v5_prims::tbl_MPS_to, 11},
    {"v5 MPS.from", v5_prims::tbl_MPS_from, 11},
    {"v5 V5.to", v5_prims::tbl_V5_to, 10},
    {"v5 V5.from", v5_prims::tbl_V5_from, 5},
    {"v5 V5.timer", v5_prims::tbl_V5_timer, 8},
    {"v5 UMA.to", v5_prims::tbl_UMA_to, 42},
    {"v5 UMA.from", v5_prims::tbl_UMA_from, 41},
};

// What f writes to a writer.
template <class F>
std::string collect(F f) {
    std::string text;
    writer out(&text);
    f(out);
    out.flush();
    return text;
}

std::string build_output(const build_profile& profile, bool debug) {
    return collect([&](writer& out) { registry().build(profile.entities, debug, out); });
}

registry make_registry(const build_profile& profile) {
    registry reg;
    collect([&](writer& out) { reg.build(profile.entities, false, out); });
    return reg;
}

// A registry built once per profile.
const registry& built(const build_profile& profile) {
    static const registry general_reg = make_registry(general_profile());
    static const registry v5_reg = make_registry(v5_profile());
    return &profile == &general_profile() ? general_reg : v5_reg;
}

std::string check_output(const build_profile& profile) {
    return collect([&](writer& out) { built(profile).check_prims(out); });
}

std::string too_long(const char* text, const char* label, const char* entity) {
    return std::string("\n!!! WARNING: primitive text \"") + text + "\" is too long (max. 15 chars) in the " + label +
           "table for \"" + entity + "\" entity\n";
}

}  // namespace

TEST(Vocabulary, TablesHoldTheListedRows) {
    for (const table_rows& t : listed_rows) {
        ASSERT_NE(t.table, nullptr) << t.ident;
        EXPECT_EQ(prim_count(t.table), t.rows) << t.ident;
    }
    EXPECT_EQ(general_profile().entities.size(), 98u);
    EXPECT_EQ(v5_profile().entities.size(), 95u);
    EXPECT_EQ(built(general_profile()).entity_count(), 98);
    EXPECT_EQ(built(v5_profile()).entity_count(), 95);
}

TEST(Vocabulary, DefaultEntityLeadsBothTables) {
    for (const build_profile* p : {&general_profile(), &v5_profile()}) {
        const entity_row& row = p->entities[0];
        EXPECT_EQ(row.code, 0);
        EXPECT_STREQ(row.name, "L0");
        EXPECT_EQ(row.tables.to_prims, nullptr);
        EXPECT_EQ(row.tables.from_prims, nullptr);
        EXPECT_EQ(row.tables.timer_prims, nullptr);
    }
}

TEST(Vocabulary, ProfileSettingsDifferOnlyForV5) {
    const build_profile& g = general_profile();
    EXPECT_FALSE(g.wide_sapi);
    EXPECT_FALSE(g.narrow_timer_cells);
    EXPECT_FALSE(g.name_before_decode);
    EXPECT_EQ(g.equipment_names, nullptr);
    EXPECT_EQ(g.v5_interf_names, nullptr);

    const build_profile& v = v5_profile();
    EXPECT_TRUE(v.wide_sapi);
    EXPECT_TRUE(v.narrow_timer_cells);
    EXPECT_TRUE(v.name_before_decode);
    EXPECT_EQ(prim_count(v.equipment_names), 13);
    EXPECT_EQ(prim_count(v.v5_interf_names), 4);
}

TEST(Vocabulary, EchoTablesNameTheFirstMatchingRow) {
    const build_profile& v = v5_profile();
    const struct {
        prim_table table;
        int value;
        const char* text;
    } cases[] = {
        {v.equipment_names, 1, "TE"},     {v.equipment_names, 3, "NT2"}, {v.equipment_names, 5, "AN"},
        {v.equipment_names, 6, "LE"},     {v.equipment_names, 8, "V5_GW"}, {v.equipment_names, 0, "???"},
        {v.equipment_names, 4, "?"},      {v.equipment_names, 9, "?"},   {v.v5_interf_names, 3, "V5_1_2"},
        {v.v5_interf_names, 0, "???"},    {v.v5_interf_names, 4, "?"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(prim_name(static_cast<std::uint16_t>(c.value), c.table), c.text) << c.value;
}

TEST(Vocabulary, OnlyTheListedEntitiesHaveFromTables) {
    auto with_from = [](const build_profile& profile) {
        std::string names;
        for (const entity_row& row : profile.entities)
            if (row.tables.from_prims) names += std::string(row.name) + " ";
        return names;
    };
    EXPECT_EQ(with_from(general_profile()), "SM NS ");
    EXPECT_EQ(with_from(v5_profile()), "SM RMC MPH PUP ISI IRL CCS ROU MPS V5 UMA ");
}

TEST(GeneralVocabulary, DataLinkEntitiesShareTheMdlTables) {
    const registry& reg = built(general_profile());
    for (std::uint8_t code : {'l', 'd', '+', 'b', '2', '\x01', 'm'}) {
        EXPECT_EQ(reg.by_code(code).tables.to_prims, general_prims::tbl_MDL_to) << reg.by_code(code).name;
        EXPECT_EQ(reg.by_code(code).tables.timer_prims, general_prims::tbl_MDL_timer) << reg.by_code(code).name;
    }
    EXPECT_EQ(reg.by_code('6').tables.to_prims, general_prims::tbl_PH_to);  // SMI
    EXPECT_EQ(reg.by_code('e').tables.to_prims, general_prims::tbl_M30_to);  // T30
}

TEST(GeneralVocabulary, DuplicatedCodesBelongToTheirFirstEntity) {
    const registry& reg = built(general_profile());
    EXPECT_STREQ(reg.by_code('D').name, "PHD");
    EXPECT_STREQ(reg.by_code('l').name, "DL");
    // The later entries stay in the table, reachable only as alias targets.
    for (const char* name : {"MT1", "MT2"}) {
        EXPECT_EQ(reg.find_by_name(name), -1) << name;
        ASSERT_GT(reg.find_alias_target(name), 0) << name;
    }
    EXPECT_EQ(reg.entry(reg.find_alias_target("MT2")).tables.to_prims, general_prims::tbl_MT2_to);

    std::uint8_t from = 'D', to = 'l';
    entity_pair pair = reg.resolve_pair(from, to);
    EXPECT_EQ(pair.from_name(), "PHD");
    EXPECT_EQ(pair.to_name(), "DL");
}

TEST(GeneralVocabulary, TimerStandsBeforeOnlyNil) {
    const registry& reg = built(general_profile());
    EXPECT_EQ(reg.by_code('z').order, 0);
    EXPECT_EQ(reg.by_code('T').order, 95);
    EXPECT_EQ(reg.by_code('n').order, 96);
    EXPECT_STREQ(reg.by_code('n').name, "nil");
}

TEST(GeneralVocabulary, StartUpPrintsOneEmptyLineWithoutDebug) {
    EXPECT_EQ(build_output(general_profile(), false), "\n");
}

TEST(GeneralVocabulary, DebugListingWarnsBeforeTheDuplicates) {
    std::string expected = "\n//List of entities:\n//\tcode\tname";
    for (std::size_t i = 1; i < general_profile().entities.size(); ++i) {
        const entity_row& row = general_profile().entities[i];
        const std::string_view name = row.name;
        if (name == "MT1") expected += "\n!!! WARNING:  Entity code 'D' is duplicated (\"MT1\" and \"PHD\");";
        if (name == "MT2") expected += "\n!!! WARNING:  Entity code 'l' is duplicated (\"MT2\" and \"DL\");";
        char line[32];
        if (row.code >= 32 && row.code <= 126) std::snprintf(line, sizeof line, "\n\t%c\t%s", row.code, row.name);
        else std::snprintf(line, sizeof line, "\n\t0x%02x\t%s", row.code, row.name);
        expected += line;
    }
    expected += "\n\n//End of list of entities\n";

    const std::string got = build_output(general_profile(), true);
    EXPECT_EQ(got, expected);
    EXPECT_NE(got.find("\n\t0x02\tML1\n\t5\tMCP"), std::string::npos);
    EXPECT_NE(got.find("\n\t'\tMGC"), std::string::npos);
}

TEST(GeneralVocabulary, TableCheckFindsNothing) { EXPECT_EQ(check_output(general_profile()), ""); }

TEST(V5Vocabulary, StartUpPrintsNothingWithoutDebug) {
    EXPECT_EQ(build_output(v5_profile(), false), "");
    const std::string listing = build_output(v5_profile(), true);
    EXPECT_EQ(listing.find("WARNING"), std::string::npos);
    EXPECT_NE(listing.find("\n\tw\tML5\n\th\tDL5\n\tC\tCCS"), std::string::npos);
}

TEST(V5Vocabulary, TableCheckReportsTheDuplicateAndTheLongTexts) {
    const std::string expected =
        "\n!!! WARNING: primitive code \"k\" is duplicated in the FROM table for \"SM\" entity\n" +
        too_long("PS_FE_EST_ACK_CO", "", "PUP") + too_long("PH_FE_LINE_INFO_IN", "FROM ", "PUP") +
        too_long("PH_FE_SUB_SEIZ_IN", "FROM ", "PUP") + too_long("PH_FE_SUB_REL_IN", "FROM ", "PUP") +
        too_long("PS_FE_EST_ACK_RS", "FROM ", "PUP") + too_long("PS_FE_PRT_PAR_RQ", "FROM ", "PUP") +
        too_long("RM_BCC_DE_ALLOC_CO", "", "ISI") + too_long("RM_BCC_DE_ALLOC_IN", "", "ISI") +
        too_long("RM_BCC_DE_ALLOC_RQ", "FROM ", "ISI") + too_long("ROUT_PORT_STATE_IN", "", "ROU") +
        too_long("RM_BCC_DE_ALLOC_RQ", "", "RM5") + too_long("RM_BCC_DE_ALLOC_CO", "", "RM5") +
        too_long("RM_BCC_DE_ALLOC_IN", "", "RM5") + too_long("TSO5_dly_rset_sn", "TI ", "V5");
    EXPECT_EQ(check_output(v5_profile()), expected);
}

TEST(V5Vocabulary, Ml5NameLookupsReachDifferentEntities) {
    const registry& reg = built(v5_profile());
    const int by_name = reg.find_by_name("ML5");
    const int alias = reg.find_alias_target("ML5");
    ASSERT_GT(by_name, 0);
    ASSERT_GT(alias, 0);
    EXPECT_EQ(reg.entry(by_name).code, 0x09);
    EXPECT_EQ(reg.entry(by_name).tables.to_prims, nullptr);
    EXPECT_EQ(reg.entry(alias).code, 'w');
    EXPECT_EQ(reg.entry(alias).tables.to_prims, v5_prims::tbl_ML5_to);
    EXPECT_EQ(reg.entry(alias).order, 35);
    EXPECT_EQ(reg.entry(by_name).order, 61);
}

TEST(V5Vocabulary, SharedTablesAreOneObject) {
    const registry& reg = built(v5_profile());
    for (std::uint8_t code : {'m', 'l', 'd', '+', '2', '\x01'}) {
        EXPECT_EQ(reg.by_code(code).tables.to_prims, v5_prims::tbl_MDL_to) << reg.by_code(code).name;
        EXPECT_EQ(reg.by_code(code).tables.timer_prims, v5_prims::tbl_MDL_timer) << reg.by_code(code).name;
    }
    EXPECT_EQ(reg.by_code('b').tables.to_prims, nullptr);  // DLB has no tables here
    EXPECT_EQ(reg.by_code('h').tables.to_prims, v5_prims::tbl_ML5_to);
    for (std::uint8_t code : {'W', 'D', 'P'}) EXPECT_EQ(reg.by_code(code).tables.timer_prims, v5_prims::tbl_MPD_timer);
    EXPECT_EQ(reg.by_code('T').order, 92);
}

TEST(VocabularyNaming, PrimitivesBetweenBuiltInEntities) {
    const build_profile& g = general_profile();
    const build_profile& v = v5_profile();
    const struct {
        const build_profile* profile;
        std::uint8_t from, to, code;
        const char* text;  // nullptr: no table names the code
    } cases[] = {
        {&g, 'z', 'm', 'C', "SM_CONFIG_RQ"},     // SM sends: SM.from
        {&g, 'm', 'z', 'c', "SM_CONFIG_CO"},     // SM receives: SM.to
        {&g, 'z', 'S', 'k', "SM_REPORT_IN"},
        {&g, 'S', 'u', 'a', "NS_CONN_IN"},       // NS sends: NS.from
        {&g, 'u', 'S', 'A', "NS_CONN_RQ"},       // NS receives: NS.to
        {&g, 'S', 'u', 0xce, "NS_HOLD_IN"},
        {&g, 'S', 'u', 'A', nullptr},            // NS.from only, when NS sends
        {&g, 'l', 'S', 'e', "DL_DA_IN"},         // DL first, no from table
        {&g, 'T', 'S', '|', "TI_303"},
        {&g, 'T', 'x', ']', "TI_RAND"},
        {&g, 'T', 'l', '0', "TI_200"},
        {&g, 'T', 'f', 0x00, "TO_75MS"},
        {&g, 'T', 'z', '0', nullptr},            // SM.timer is empty
        {&g, 'f', 'e', 'C', "FM_CONN_RQ"},       // FM before T30: MFM.to
        {&g, 'D', 'l', 'A', "PH_ACT_RQ"},        // 'D' is PHD, not MT1
        {&g, 'g', 'S', 'A', nullptr},            // DLR first, no table, no second try
        {&v, 'z', 'U', 0x12, "API_PORT_MFY_RQ"},
        {&v, 'U', 'z', 0x13, "API_PORT_MFY_CO"},
        {&v, 'z', 'P', 'k', "SM_REPORT_IN"},     // never MPH_DI
        {&v, 'z', 'P', 0x00, "SMP_MESSAGE"},
        {&v, 'T', 'z', '3', "TC1_CT_REL_1"},
        {&v, 'T', '5', '5', "TSO5_dly_rset_sn"},
        {&v, '5', 'U', 0x1d, "API_REPORT_IN"},   // the receiver's UMA.to
        {&v, 'U', '5', 0x01, "API_SET_CONF_RQ"}, // the sender's UMA.from
        {&v, 'S', 'U', 0xa3, "MPH_FE_IN"},
        {&v, '5', 'U', 0x60, nullptr},
        {&v, 'c', 'D', 'A', "PH_ACT_RQ"},        // PHD first, PHD.to
    };
    for (const auto& c : cases) {
        std::uint8_t from = c.from, to = c.to;
        entity_pair pair = built(*c.profile).resolve_pair(from, to);
        const char* text = registry::name_code(pair, c.code, c.profile->name_before_decode).text;
        const std::string where = std::string(c.profile == &g ? "general " : "v5 ") + std::string(pair.from_name()) + "->" +
                                  std::string(pair.to_name()) + " code " + std::to_string(c.code);
        if (c.text) EXPECT_STREQ(text, c.text) << where;
        else EXPECT_EQ(text, prim_default_text) << where << " named " << text;
    }
}
