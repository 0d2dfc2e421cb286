// The entity registry: start-up build, lookups, pair resolution and the
// code-naming rule, on a small entity table.
#include <gtest/gtest.h>

#include <string>

#include "core/registry.hpp"
#include "support/test_profile.hpp"

using namespace rova;
using test_support::test_profile;

namespace {

registry built(bool debug = false, std::string* out_text = nullptr) {
    std::string sink;
    registry reg;
    {
        writer out(out_text ? out_text : &sink);
        reg.build(test_profile().entities, debug, out);
    }
    return reg;
}

}  // namespace

TEST(Registry, StartupBuildPrintsOneLineForDuplicatesWithoutDebug) {
    std::string text;
    registry reg = built(false, &text);
    EXPECT_EQ(text, "\n");
    EXPECT_EQ(reg.entity_count(), 9);
    EXPECT_STREQ(reg.by_code('D').name, "PHD");  // the first owner keeps the code
    EXPECT_STREQ(reg.by_code('?').name, "L0");
    EXPECT_FALSE(reg.assigned('?'));
    // Display order follows the table; the default entity has order 0.
    EXPECT_EQ(reg.by_code('z').order, 0);
    EXPECT_EQ(reg.entry(3).order, 2);  // MT1 keeps its place although unreachable by code
    EXPECT_EQ(reg.by_code('n').order, 7);
}

TEST(Registry, NameLookups) {
    registry reg = built();
    EXPECT_EQ(reg.find_by_name("MT1"), -1);  // its code belongs to PHD
    EXPECT_EQ(reg.find_alias_target("MT1"), 3);
    EXPECT_EQ(reg.find_by_name("NS"), 5);
    EXPECT_EQ(reg.find_by_name("ns"), -1);  // exact, case-sensitive
    EXPECT_EQ(reg.find_by_name("L0"), 0);   // unassigned slots stand for the default entity
}

TEST(Registry, ResolvePairNamesFirstEntityAndTables) {
    registry reg = built();
    std::uint8_t from = 'l', to = 'S';
    entity_pair p = reg.resolve_pair(from, to);
    EXPECT_EQ(p.from_name(), "DL");
    EXPECT_EQ(p.to_name(), "NS");
    EXPECT_EQ(p.first_code, 'l');  // DL stands before NS
    EXPECT_EQ(p.first_fct, &test_support::test_fct);
    EXPECT_EQ(p.run_fct, p.first_fct);
    EXPECT_EQ(p.other_from_prims, reg.by_code('S').from_prim_list);
    EXPECT_STREQ(registry::name_code(p, 'e', false), "DL_DA_IN");
    EXPECT_EQ(registry::name_code(p, 'a', false), prim_default_text);  // NS's table is not consulted

    // The sender first with a from-table: what it sends is named by that table.
    from = 'z', to = 'S';
    p = reg.resolve_pair(from, to);
    EXPECT_STREQ(registry::name_code(p, 'C', false), "SM_CONFIG_RQ");
    EXPECT_STREQ(registry::name_code(p, 'k', false), "SM_REPORT_IN");
    from = 'S', to = 'z';
    p = reg.resolve_pair(from, to);
    EXPECT_STREQ(registry::name_code(p, 'c', false), "SM_CONFIG_CO");
    EXPECT_EQ(registry::name_code(p, 'C', false), prim_default_text);
}

TEST(Registry, UnassignedCodesAreQuotedAndKeptAsRecorded) {
    registry reg = built();
    std::uint8_t from = 'x', to = 'y';
    entity_pair p = reg.resolve_pair(from, to);
    EXPECT_EQ(p.from_name(), "'x'");
    EXPECT_EQ(p.to_name(), "'y'");
    EXPECT_EQ(from, 'x');
    EXPECT_EQ(p.first_code, 'y');  // equal orders: the receiver is first
    EXPECT_EQ(p.first_fct, nullptr);
    EXPECT_EQ(registry::name_code(p, 'e', false), prim_default_text);
}

TEST(Registry, TimerMessagesUseTheReceiversTimerTable) {
    registry reg = built();
    std::uint8_t from = 'T', to = 'l';
    entity_pair p = reg.resolve_pair(from, to);
    EXPECT_EQ(p.first_code, 'l');
    EXPECT_EQ(p.run_fct, &seq_nb_fct);
    EXPECT_STREQ(registry::name_code(p, '0', false), "TI_200");
    EXPECT_EQ(registry::name_code(p, 'e', false), prim_default_text);
}

TEST(Registry, SecondNamingStepSwitchesToTheOtherDecoder) {
    registry reg = built();
    // DL first and sender; its table does not name 0x1d, NS receives and its
    // to-table does not either; NS's from-table is only for what NS sends.
    std::uint8_t from = 'l', to = 'S';
    entity_pair p = reg.resolve_pair(from, to);
    EXPECT_EQ(registry::name_code(p, 0x1d, true), prim_default_text);
    EXPECT_STREQ(registry::name_code(p, 'A', true), "NS_CONN_RQ");
    EXPECT_EQ(p.run_fct, nullptr);  // NS's decoder
    // NS sends to DL: the other entity (NS) is the sender, its from-table names 0x1d.
    from = 'S', to = 'l';
    p = reg.resolve_pair(from, to);
    EXPECT_STREQ(registry::name_code(p, 0x1d, true), "NS_OTHER_IN");
    EXPECT_EQ(p.run_fct, nullptr);
    // Without the second step the first entity's decoder stays.
    p = reg.resolve_pair(from, to);
    EXPECT_EQ(registry::name_code(p, 0x1d, false), prim_default_text);
    EXPECT_EQ(p.run_fct, &test_support::test_fct);
}

TEST(RegistryDirectives, AliasTakesTablesDecoderBaseCodeAndOrder) {
    registry reg = built();
    std::string text;
    writer out(&text);
    const std::string_view target = "DL";
    reg.entity_define("XYZ", 'D', &target, out);
    out.flush();
    EXPECT_EQ(text, "\n#entity XYZ 'D' alias DL\n");
    const entity_desc& e = reg.by_code('D');
    EXPECT_STREQ(e.name, "XYZ");
    EXPECT_EQ(e.fct, &test_support::test_fct);
    EXPECT_EQ(e.order, reg.by_code('l').order);
    // Decoders see the alias under its target's code; the column shows the alias.
    std::uint8_t from = 'D', to = 'S';
    entity_pair p = reg.resolve_pair(from, to);
    EXPECT_EQ(from, 'l');
    EXPECT_EQ(p.from_name(), "XYZ");
}

TEST(RegistryDirectives, ListsReplaceOneTableAndKeepSharedOnes) {
    registry reg = built();
    std::string text;
    writer out(&text);
    const prim_table before = reg.by_code('l').to_prim_list;
    reg.prim_list_begin("prim_list", "DL", out);
    reg.prim_row_add("HIGH_CODE", 0x8e, out);
    reg.prim_row_add("DEL", 0x7f, out);
    reg.prim_row_add("LOW", 0x1f, out);
    reg.prim_list_end(out);
    out.flush();
    EXPECT_EQ(text, "\n#prim_list DL {\n\tHIGH_CODE\t\t0x8e\n\tDEL\t\t'\x7f'\n\tLOW\t\t0x1f\n\t}\n");
    const entity_desc& dl = reg.by_code('l');
    EXPECT_NE(dl.to_prim_list, before);
    EXPECT_EQ(dl.fct, nullptr);  // #prim_list removes the decoder and the other tables
    EXPECT_EQ(dl.timer_prim_list, nullptr);
    EXPECT_STREQ(prim_name(0x8e, dl.to_prim_list), "HIGH_CODE");
    EXPECT_EQ(prim_count(dl.to_prim_list), 3);
}

TEST(RegistryDirectives, CapacitiesAndTheDefaultEntity) {
    registry reg = built();
    std::string text;
    writer out(&text);
    for (int i = 0; i < 51; ++i) reg.entity_define("N" + std::to_string(i), static_cast<std::uint8_t>(0x80 + i), nullptr, out);
    EXPECT_FALSE(reg.assigned(0x80 + 50));
    EXPECT_TRUE(reg.assigned(0x80 + 49));
    reg.prim_list_begin("to_prim_list", "DL", out);
    for (int i = 0; i < 55; ++i) reg.prim_row_add("R" + std::to_string(i), static_cast<std::uint8_t>(i), out);
    reg.prim_list_end(out);
    EXPECT_EQ(prim_count(reg.by_code('l').to_prim_list), 50);
    reg.rova_fct_assign("L0", "DL", out);
    reg.prim_list_begin("prim_list", "L0", out);
    reg.prim_row_add("X", 1, out);
    reg.prim_list_end(out);
    out.flush();
    EXPECT_NE(text.find("\n!!! ERROR: no room for entity \"N50\" (at most 50 entities can be added)\n"), std::string::npos);
    EXPECT_NE(text.find("\tR54\t\t'6'"), std::string::npos);  // dropped rows are still echoed
    EXPECT_NE(text.find("\n#rova_fct  L0  DL\n!!! WARNING:  Entity \"L0\" is the default entity and cannot be changed"),
              std::string::npos);
    EXPECT_EQ(reg.entry(0).fct, nullptr);
    EXPECT_EQ(reg.entry(0).to_prim_list, nullptr);
}
