// The built-in vocabularies of both viewer builds. Each build's whole
// vocabulary (its profile settings, the debug listing and table checks of its
// registry, its entity table with decoders and tables, and every row of its
// primitive and echo tables) is compared byte for byte with a reviewed
// listing in tests/golden/ (tests/golden/README.md says how it is made); the
// tests after it check the lookups over those tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/prim.hpp"
#include "core/registry.hpp"
#include "core/writer.hpp"
#include "decoders/decoders.hpp"
#include "decoders/v5/v5_decoders.hpp"
#include "profiles/profiles.hpp"
#include "support/test_folder.hpp"
#include "tables/equipment.hpp"
#include "tables/general_prims.hpp"
#include "tables/v5_prims.hpp"

using namespace rova;

namespace {

// What f writes to a writer.
template <class F>
std::string collect(F f) {
    std::string text;
    writer out(&text);
    f(out);
    out.flush();
    return text;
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

// ---- the vocabulary listing ------------------------------------------------

struct named_decoder {
    rova_fct fct;
    const char* name;
};
// Every decoder that a built-in entity may have.
// clang-format off
const named_decoder decoders[] = {
    {sm_fct, "sm_fct"},       {mdl_fct, "mdl_fct"},     {mt2_fct, "mt2_fct"},       {ph_fct, "ph_fct"},
    {phd_fct, "phd_fct"},     {mph_fct, "mph_fct"},     {it_fct, "it_fct"},         {dte_fct, "dte_fct"},
    {null_fct, "null_fct"},   {dl_fct, "dl_fct"},       {x25_fct, "x25_fct"},       {acu_fct, "acu_fct"},
    {cc_fct, "cc_fct"},       {mpp_fct, "mpp_fct"},     {ns_fct, "ns_fct"},         {mns_fct, "mns_fct"},
    {modem_fct, "modem_fct"}, {mnp_fct, "mnp_fct"},     {cf_fct, "cf_fct"},         {v5_it_fct, "v5_it_fct"},
    {v5_ph_fct, "v5_ph_fct"}, {v5_sm_fct, "v5_sm_fct"}, {v5_mdl_fct, "v5_mdl_fct"}, {ml5_fct, "ml5_fct"},
    {v5_fct, "v5_fct"},       {rm5_fct, "rm5_fct"},     {mps_fct, "mps_fct"},       {lfs_fct, "lfs_fct"},
    {uma_fct, "uma_fct"},     {ccs_fct, "ccs_fct"},     {rmc_fct, "rmc_fct"},
};
// clang-format on

const char* decoder_name(rova_fct fct) {
    if (fct == nullptr) return "-";
    for (const named_decoder& d : decoders)
        if (d.fct == fct) return d.name;
    return "(unknown decoder)";
}

// A code as a character between single quotes when it is printable (other
// than the quote and the backslash), else as 0x and two hexadecimal digits.
std::string code_text(unsigned code) {
    char buf[8];
    if (code >= 0x20 && code < 0x7f && code != '\'' && code != '\\') std::snprintf(buf, sizeof buf, "'%c'", code);
    else std::snprintf(buf, sizeof buf, "0x%02x", code);
    return buf;
}

void list_rows(std::string& text, prim_table table) {
    for (const prim_entry* r = table; r->code != prim_end; ++r)
        text += "\t" + code_text(r->code) + " " + r->text + "\n";
}

// A table is named by the first entity, in table order, that refers to it
// and the field through which it does: "MDL.to", "MPH.timer".
struct named_table {
    prim_table table;
    std::string name;
};

std::string vocabulary_listing(const build_profile& profile) {
    auto yes_no = [](bool v) { return v ? "yes" : "no"; };
    std::string text = "== settings\n";
    text += std::string("program ") + profile.program + "\n";
    text += std::string("wide_sapi ") + yes_no(profile.wide_sapi) + "\n";
    text += std::string("narrow_timer_cells ") + yes_no(profile.narrow_timer_cells) + "\n";
    text += std::string("name_before_decode ") + yes_no(profile.name_before_decode) + "\n";
    text += std::string("echo_equipment ") + yes_no(profile.echo_equipment) + "\n";

    text += "== start-up listing with -!\n";
    text += collect([&](writer& out) { registry().build(profile.entities, true, out); });
    text += "== table checks with -!\n";
    text += collect([&](writer& out) { built(profile).check_prims(out); });

    const registry& reg = built(profile);
    std::vector<named_table> tables;
    auto name_of = [&](prim_table table, const char* entity, const char* field) -> std::string {
        if (table == nullptr) return "-";
        for (const named_table& t : tables)
            if (t.table == table) return t.name;
        tables.push_back({table, std::string(entity) + "." + field});
        return tables.back().name;
    };
    text += "== entities: order code name decoder to from timer\n";
    for (int i = 0; i < reg.entity_count(); ++i) {
        const entity_desc& e = reg.entry(i);
        char line[160];
        const std::string to = name_of(e.tables.to_prims, e.name, "to");
        const std::string from = name_of(e.tables.from_prims, e.name, "from");
        const std::string timer = name_of(e.tables.timer_prims, e.name, "timer");
        std::snprintf(line, sizeof line, "%-3d %-5s %-4s %-11s %-10s %-10s %s\n", e.order, code_text(e.code).c_str(),
                      e.name, decoder_name(e.tables.fct), to.c_str(), from.c_str(), timer.c_str());
        text += line;
    }

    text += "== primitive tables\n";
    for (const named_table& t : tables) {
        text += t.name + " (" + std::to_string(prim_count(t.table)) + ")\n";
        list_rows(text, t.table);
    }
    if (profile.echo_equipment) {
        text += "== EQUIPMENT names (" + std::to_string(std::size(equipment_types)) + ")\n";
        for (const equipment_type& t : equipment_types)
            text += "\t" + code_text(t.code) + " " + t.name + (t.network_side ? " network side\n" : " user side\n");
        text += "== V5_INTERF names (" + std::to_string(prim_count(profile.v5_interf_names)) + ")\n";
        list_rows(text, profile.v5_interf_names);
    }
    return text;
}

// Compares the listing with its golden file; with ROVA_UPDATE_GOLDEN set,
// writes the file instead.
void expect_golden(const build_profile& profile, const char* file) {
    const std::string path = std::string(ROVA_SOURCE_DIR) + "/tests/golden/" + file;
    const std::string listing = vocabulary_listing(profile);
    if (std::getenv("ROVA_UPDATE_GOLDEN") != nullptr) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        std::fwrite(listing.data(), 1, listing.size(), f);
        std::fclose(f);
        GTEST_SKIP() << "wrote " << path;
    }
    const std::string golden = test_support::file_text(path);
    ASSERT_FALSE(golden.empty()) << path;
    EXPECT_EQ(listing, golden) << "the vocabulary differs from " << path;
}

}  // namespace

TEST(Vocabulary, GeneralBuildIsTheReviewedListing) { expect_golden(general_profile(), "general_vocabulary.txt"); }

TEST(Vocabulary, V5BuildIsTheReviewedListing) { expect_golden(v5_profile(), "v5_vocabulary.txt"); }

TEST(Vocabulary, EchoTablesNameTheFirstMatchingRow) {
    const build_profile& v = v5_profile();
    const struct {
        int value;
        const char* text;
    } equipment_cases[] = {{1, "TE"}, {3, "NT2"}, {5, "AN"}, {6, "LE"}, {8, "V5_GW"}, {0, "???"}};
    for (const auto& c : equipment_cases) {
        const equipment_type* t = find_equipment(static_cast<std::uint8_t>(c.value));
        ASSERT_NE(t, nullptr) << c.value;
        EXPECT_STREQ(t->name, c.text) << c.value;
    }
    EXPECT_EQ(find_equipment(4), nullptr);
    EXPECT_EQ(find_equipment(9), nullptr);
    const struct {
        int value;
        const char* text;
    } interface_cases[] = {{3, "V5_1_2"}, {0, "???"}, {4, "?"}};
    for (const auto& c : interface_cases)
        EXPECT_STREQ(prim_name(static_cast<std::uint16_t>(c.value), v.v5_interf_names), c.text) << c.value;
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

// Without -!, the general build's duplicated codes give one empty line and
// the V5 build prints nothing.
TEST(Vocabulary, StartUpPrintsOnlyTheDuplicatesLineWithoutDebug) {
    EXPECT_EQ(collect([](writer& out) { registry().build(general_profile().entities, false, out); }), "\n");
    EXPECT_EQ(collect([](writer& out) { registry().build(v5_profile().entities, false, out); }), "");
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

TEST(VocabularyNaming, PrimitivesBetweenBuiltInEntities) {
    const build_profile& g = general_profile();
    const build_profile& v = v5_profile();
    const struct {
        const build_profile* profile;
        std::uint8_t from, to, code;
        const char* text;  // nullptr: no table names the code
    } cases[] = {
        {&g, 'z', 'm', 'C', "SM_CONFIG_RQ"},  // SM sends: SM.from
        {&g, 'm', 'z', 'c', "SM_CONFIG_CO"},  // SM receives: SM.to
        {&g, 'z', 'S', 'k', "SM_REPORT_IN"},
        {&g, 'S', 'u', 'a', "NS_CONN_IN"},  // NS sends: NS.from
        {&g, 'u', 'S', 'A', "NS_CONN_RQ"},  // NS receives: NS.to
        {&g, 'S', 'u', 0xce, "NS_HOLD_IN"},
        {&g, 'S', 'u', 'A', nullptr},     // NS.from only, when NS sends
        {&g, 'l', 'S', 'e', "DL_DA_IN"},  // DL first, no from table
        {&g, 'T', 'S', '|', "TI_303"},
        {&g, 'T', 'x', ']', "TI_RAND"},
        {&g, 'T', 'l', '0', "TI_200"},
        {&g, 'T', 'f', 0x00, "TO_75MS"},
        {&g, 'T', 'z', '0', nullptr},       // SM.timer is empty
        {&g, 'f', 'e', 'C', "FM_CONN_RQ"},  // FM before T30: MFM.to
        {&g, 'D', 'l', 'A', "PH_ACT_RQ"},   // 'D' is PHD, not MT1
        {&g, 'g', 'S', 'A', nullptr},       // DLR first, no table, no second try
        {&v, 'z', 'U', 0x12, "API_PORT_MFY_RQ"},
        {&v, 'U', 'z', 0x13, "API_PORT_MFY_CO"},
        {&v, 'z', 'P', 'k', "SM_REPORT_IN"},  // never MPH_DI
        {&v, 'z', 'P', 0x00, "SMP_MESSAGE"},
        {&v, 'T', 'z', '3', "TC1_CT_REL_1"},
        {&v, 'T', '5', '5', "TSO5_dly_rset_sn"},
        {&v, '5', 'U', 0x1d, "API_REPORT_IN"},    // the receiver's UMA.to
        {&v, 'U', '5', 0x01, "API_SET_CONF_RQ"},  // the sender's UMA.from
        {&v, 'S', 'U', 0xa3, "MPH_FE_IN"},
        {&v, '5', 'U', 0x60, nullptr},
        {&v, 'c', 'D', 'A', "PH_ACT_RQ"},  // PHD first, PHD.to
    };
    for (const auto& c : cases) {
        std::uint8_t from = c.from, to = c.to;
        entity_pair pair = built(*c.profile).resolve_pair(from, to);
        const char* text = registry::name_code(pair, c.code, c.profile->name_before_decode).text;
        const std::string where = std::string(c.profile == &g ? "general " : "v5 ") + std::string(pair.from_name()) +
                                  "->" + std::string(pair.to_name()) + " code " + std::to_string(c.code);
        if (c.text) EXPECT_STREQ(text, c.text) << where;
        else EXPECT_EQ(text, prim_default_text) << where << " named " << text;
    }
}
