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
    EXPECT_EQ(reg.entity_count(), test_support::test_entity_count());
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
    EXPECT_EQ(p.first.fct, &test_support::test_fct);
    EXPECT_EQ(registry::name_code(p, 'e', false).fct, p.first.fct);
    EXPECT_EQ(p.other.from_prims, reg.by_code('S').tables.from_prims);
    EXPECT_STREQ(registry::name_code(p, 'e', false).text, "DL_DA_IN");
    EXPECT_EQ(registry::name_code(p, 'a', false).text, prim_default_text);  // NS's table is not consulted

    // The sender first with a from-table: what it sends is named by that table.
    from = 'z', to = 'S';
    p = reg.resolve_pair(from, to);
    EXPECT_STREQ(registry::name_code(p, 'C', false).text, "SM_CONFIG_RQ");
    EXPECT_STREQ(registry::name_code(p, 'k', false).text, "SM_REPORT_IN");
    from = 'S', to = 'z';
    p = reg.resolve_pair(from, to);
    EXPECT_STREQ(registry::name_code(p, 'c', false).text, "SM_CONFIG_CO");
    EXPECT_EQ(registry::name_code(p, 'C', false).text, prim_default_text);
}

TEST(Registry, UnassignedCodesAreQuotedAndKeptAsRecorded) {
    registry reg = built();
    std::uint8_t from = 'x', to = 'y';
    entity_pair p = reg.resolve_pair(from, to);
    EXPECT_EQ(p.from_name(), "'x'");
    EXPECT_EQ(p.to_name(), "'y'");
    EXPECT_EQ(p.from_base, 'x');
    EXPECT_EQ(p.first_code, 'y');  // equal orders: the receiver is first
    EXPECT_EQ(p.first.fct, nullptr);
    EXPECT_EQ(registry::name_code(p, 'e', false).text, prim_default_text);
}

TEST(Registry, TimerMessagesUseTheReceiversTimerTable) {
    registry reg = built();
    std::uint8_t from = 'T', to = 'l';
    entity_pair p = reg.resolve_pair(from, to);
    EXPECT_EQ(p.first_code, 'l');
    EXPECT_EQ(registry::name_code(p, '0', false).fct, &seq_nb_fct);
    EXPECT_STREQ(registry::name_code(p, '0', false).text, "TI_200");
    EXPECT_EQ(registry::name_code(p, 'e', false).text, prim_default_text);
}

TEST(Registry, SecondNamingStepSwitchesToTheOtherDecoder) {
    registry reg = built();
    // DL first and sender; its table does not name 0x1d, NS receives and its
    // to-table does not either; NS's from-table is only for what NS sends.
    std::uint8_t from = 'l', to = 'S';
    entity_pair p = reg.resolve_pair(from, to);
    const prim_naming unnamed = registry::name_code(p, 0x1d, true);
    EXPECT_EQ(unnamed.text, prim_default_text);
    EXPECT_EQ(unnamed.fct, &test_support::test_fct);  // no table named it: the first entity's decoder
    const prim_naming by_ns = registry::name_code(p, 'A', true);
    EXPECT_STREQ(by_ns.text, "NS_CONN_RQ");
    EXPECT_EQ(by_ns.fct, nullptr);  // NS's decoder
    // NS sends to DL: the other entity (NS) is the sender, its from-table names 0x1d.
    from = 'S', to = 'l';
    p = reg.resolve_pair(from, to);
    const prim_naming from_ns = registry::name_code(p, 0x1d, true);
    EXPECT_STREQ(from_ns.text, "NS_OTHER_IN");
    EXPECT_EQ(from_ns.fct, nullptr);
    // Without the second step the first entity's decoder stays.
    const prim_naming first_only = registry::name_code(p, 0x1d, false);
    EXPECT_EQ(first_only.text, prim_default_text);
    EXPECT_EQ(first_only.fct, &test_support::test_fct);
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
    EXPECT_EQ(e.tables.fct, &test_support::test_fct);
    EXPECT_EQ(e.order, reg.by_code('l').order);
    // Decoders see the alias under its target's code; the column shows the alias.
    std::uint8_t from = 'D', to = 'S';
    entity_pair p = reg.resolve_pair(from, to);
    EXPECT_EQ(p.from_base, 'l');
    EXPECT_EQ(p.from_code, 'D');
    EXPECT_EQ(p.from_name(), "XYZ");
}

TEST(RegistryDirectives, ListsReplaceOneTableAndKeepSharedOnes) {
    registry reg = built();
    std::string text;
    writer out(&text);
    const prim_table before = reg.by_code('l').tables.to_prims;
    prim_list_builder list = reg.prim_list_begin("prim_list", "DL", out);
    list.add("HIGH_CODE", 0x8e, out);
    list.add("DEL", 0x7f, out);
    list.add("LOW", 0x1f, out);
    list.end(out);
    out.flush();
    EXPECT_EQ(text, "\n#prim_list DL {\n\tHIGH_CODE\t\t0x8e\n\tDEL\t\t'\x7f'\n\tLOW\t\t0x1f\n\t}\n");
    const entity_desc& dl = reg.by_code('l');
    EXPECT_NE(dl.tables.to_prims, before);
    EXPECT_EQ(dl.tables.fct, nullptr);  // #prim_list removes the decoder and the other tables
    EXPECT_EQ(dl.tables.timer_prims, nullptr);
    EXPECT_STREQ(prim_name(0x8e, dl.tables.to_prims), "HIGH_CODE");
    EXPECT_EQ(prim_count(dl.tables.to_prims), 3);
}

TEST(RegistryDirectives, CapacitiesAndTheDefaultEntity) {
    registry reg = built();
    std::string text;
    writer out(&text);
    for (int i = 0; i < 51; ++i)
        reg.entity_define("N" + std::to_string(i), static_cast<std::uint8_t>(0x80 + i), nullptr, out);
    EXPECT_FALSE(reg.assigned(0x80 + 50));
    EXPECT_TRUE(reg.assigned(0x80 + 49));
    prim_list_builder to_list = reg.prim_list_begin("to_prim_list", "DL", out);
    for (int i = 0; i < 55; ++i) to_list.add("R" + std::to_string(i), static_cast<std::uint8_t>(i), out);
    to_list.end(out);
    EXPECT_EQ(prim_count(reg.by_code('l').tables.to_prims), 50);
    reg.rova_fct_assign("L0", "DL", out);
    prim_list_builder default_list = reg.prim_list_begin("prim_list", "L0", out);
    default_list.add("X", 1, out);
    default_list.end(out);
    out.flush();
    EXPECT_NE(text.find("\n!!! ERROR: no room for entity \"N50\" (at most 50 entities can be added)\n"),
              std::string::npos);
    EXPECT_NE(text.find("\tR54\t\t'6'"), std::string::npos);  // dropped rows are still echoed
    EXPECT_NE(text.find("\n#rova_fct  L0  DL\n!!! WARNING:  Entity \"L0\" is the default entity and cannot be changed"),
              std::string::npos);
    EXPECT_EQ(reg.entry(0).tables.fct, nullptr);
    EXPECT_EQ(reg.entry(0).tables.to_prims, nullptr);
}
