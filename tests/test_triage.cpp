// Triage of a fleet of generated dumps: six fault families (three share a
// trap code, two another) with a few seeds each, one family across two
// software versions, both byte orders and the four compressed forms, and a
// damaged dump among them. Each family makes one bucket of its own, the
// output does not depend on the number of jobs, the rules file changes the
// buckets as it says, and the README's sqlite3 queries group the summary
// lines as the buckets do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/case_name.hpp"
#include "support/child_process.hpp"
#include "support/programs.hpp"
#include "support/test_folder.hpp"
#include "support/text_lines.hpp"

namespace {

using namespace test_support;
using nlohmann::json;

const char* const families[] = {"glare", "release-race", "status-loop", "link-drop", "no-context", "timer-chain"};

// The fleet, made by the first case for all in a folder of its own (the
// programs run while a case runs, in its folder).
class Triage : public ::testing::Test {
protected:
    void SetUp() override {
        if (fleet_.empty()) make_fleet();
    }
    static void make_fleet() {
        char name[] = "/tmp/triage-fleet-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        fleet_ = std::string(name) + "/";
        const auto make = [](const std::string& file, const std::string& family, int seed,
                             std::vector<std::string> more) {
            std::vector<std::string> args = {MAKE_TRAIL_EXE, "--family=" + family, "--seed=" + std::to_string(seed),
                                             "--elements=3000"};
            args.insert(args.end(), more.begin(), more.end());
            args.push_back(fleet_ + file);
            const child_end r = run_child(args, child_output::captured);
            ASSERT_EQ(r.exit_status, 0) << r.err;
            dumps_.push_back(fleet_ + file);
            family_of_[fleet_ + file] = family;
        };
        for (const char* f : families)
            for (int seed = 1; seed <= 3; ++seed)
                make(std::string(f) + "-" + std::to_string(seed) + ".dump", f, seed, {});
        // glare on another release, from a big-endian target, and compressed.
        make("glare-515.dump", "glare", 11, {"--software=515"});
        make("glare-motorola.dump", "glare", 12, {"--byte-order=motorola"});
        const char* const tools[][2] = {{"gzip", "gz"}, {"xz", "xz"}, {"zstd -q", "zst"}, {"bzip2", "bz2"}};
        int seed = 20;
        for (const auto& tool : tools) {
            const std::string file = std::string("glare-") + tool[1] + ".dump";
            make(file, "glare", seed++, {});
            dumps_.pop_back();
            family_of_.erase(fleet_ + file);
            const std::string packed = fleet_ + file + "." + tool[1];
            ASSERT_EQ(run_shell(std::string(tool[0]) + " -c " + fleet_ + file + " > " + packed).exit_status, 0);
            dumps_.push_back(packed);
            family_of_[packed] = "glare";
        }
        // A damaged dump in the middle of the list: a gzip stream cut short.
        damaged_ = fleet_ + "damaged.dump.gz";
        ASSERT_EQ(run_shell("head -c 3000 " + dumps_[dumps_.size() - 4] + " > " + damaged_).exit_status, 0);
        dumps_.insert(dumps_.begin() + static_cast<long>(dumps_.size() / 2), damaged_);
        // One configuration for all: the byte order detected from each dump.
        config_ = fleet_ + "fleet.cfg";
        std::ofstream(config_) << "#alignment 2\n#msg_audit_element_size 96\n#system_tick 10\n";
        std::ofstream list(fleet_ + "dumps.txt");
        for (const std::string& d : dumps_) list << d << "\n";
    }
    static void TearDownTestSuite() {
        if (!fleet_.empty()) std::filesystem::remove_all(fleet_);
        fleet_.clear();
    }

    // audscope-export over the fleet, the dumps named by --files-from.
    static child_end run_export(std::vector<std::string> args) {
        args.insert(args.begin(), {audscope_export_program, "-C" + config_, "--files-from=" + fleet_ + "dumps.txt"});
        return run_child(args, child_output::captured);
    }

    static std::vector<json> json_lines(const std::string& text) {
        std::vector<json> v;
        for (const std::string& line : lines_of(text)) v.push_back(json::parse(line));
        return v;
    }

    static inline std::string fleet_, config_, damaged_;
    static inline std::vector<std::string> dumps_;
    static inline std::map<std::string, std::string> family_of_;
};

TEST_F(Triage, EachFamilyIsOneBucketAndNoBucketHoldsTwo) {
    const child_end r = run_export({"--format=summary", "--json", "--jobs=4"});
    EXPECT_EQ(r.exit_status, 2) << r.err;
    const std::vector<json> lines = json_lines(r.out);
    ASSERT_EQ(lines.size(), dumps_.size());
    std::map<std::string, std::set<std::string>> hashes_of_family;
    std::map<std::string, std::set<std::string>> families_of_hash;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const json& l = lines[i];
        EXPECT_EQ(l["dump"], dumps_[i]) << "the lines come in the order of the names";
        if (dumps_[i] == damaged_) continue;
        EXPECT_EQ(l["status"], 0) << l["dump"];
        const std::string family = family_of_.at(dumps_[i]);
        hashes_of_family[family].insert(l["signature_hash"]);
        families_of_hash[l["signature_hash"]].insert(family);
        EXPECT_EQ(l["signature_rules"], "1");
        EXPECT_EQ(l["signature_hash"].get<std::string>().size(), 16u);
        EXPECT_TRUE(l["proto_signature"].get<std::string>().starts_with(
            l["trap"]["code"].dump() == "null" ? "no trap" : "trap " + l["trap"]["code"].dump()));
    }
    for (const auto& [family, hashes] : hashes_of_family) EXPECT_EQ(hashes.size(), 1u) << family;
    for (const auto& [hash, fams] : families_of_hash) EXPECT_EQ(fams.size(), 1u) << hash;
    EXPECT_EQ(families_of_hash.size(), std::size(families));
}

TEST_F(Triage, ADamagedDumpGetsItsLineWithTheErrorAndTheRunGoesOn) {
    const child_end r = run_export({"--format=summary", "--json", "--jobs=3"});
    EXPECT_EQ(r.exit_status, 2);
    const std::vector<json> lines = json_lines(r.out);
    std::size_t failed = 0;
    for (const json& l : lines) {
        if (l["dump"] != damaged_) continue;
        ++failed;
        EXPECT_EQ(l["status"], 2);
        EXPECT_TRUE(l["error"].get<std::string>().starts_with("cannot read the dump: gzip: ")) << l["error"];
        EXPECT_FALSE(l.contains("signature"));
    }
    EXPECT_EQ(failed, 1u);
    EXPECT_NE(r.err.find("audscope-export: " + damaged_ + ": cannot read the dump: gzip: "), std::string::npos)
        << r.err;
    // The text form too: one block each, the damaged one a line.
    const child_end text = run_export({"--format=summary", "--jobs=2"});
    EXPECT_NE(text.out.find("\n\n" + damaged_ + ": cannot read the dump: gzip: "), std::string::npos);
}

TEST_F(Triage, TheBucketsGroupTheFleetLargestFirst) {
    const child_end r = run_export({"--format=buckets", "--json"});
    EXPECT_EQ(r.exit_status, 2) << r.err;
    const std::vector<json> buckets = json_lines(r.out);
    ASSERT_EQ(buckets.size(), std::size(families));
    // glare: three seeds, another release, another byte order, four compressed forms.
    EXPECT_EQ(buckets[0]["type"], "bucket");
    EXPECT_EQ(buckets[0]["count"], 9);
    EXPECT_EQ(buckets[0]["versions"], json::array({"514", "515"}));
    EXPECT_EQ(buckets[0]["example"], fleet_ + "glare-1.dump");
    EXPECT_EQ(buckets[0]["signature"], "trap 261 \"ns: ctx in use\" | NS>DL:SETUP | DL>NS:SETUP | NS>ACU:NS_ERR_IN");
    std::set<std::string> signatures;
    for (std::size_t i = 1; i < buckets.size(); ++i) {
        EXPECT_EQ(buckets[i]["count"], 3);
        // Ties by signature.
        if (i > 1) {
            EXPECT_LT(buckets[i - 1]["signature"], buckets[i]["signature"]);
        }
        signatures.insert(buckets[i]["signature"]);
    }
    EXPECT_EQ(signatures.size(), buckets.size() - 1);

    const child_end table = run_export({"--format=buckets"});
    const std::vector<std::string> rows = lines_of(table.out);
    ASSERT_EQ(rows.size(), buckets.size() + 2);
    EXPECT_TRUE(rows[0].starts_with("count  hash")) << rows[0];
    EXPECT_EQ(rows.back(), "24 dumps in 6 buckets; 1 dump not read (see their summaries)");
}

TEST_F(Triage, TheOutputDoesNotDependOnTheNumberOfJobs) {
    for (const char* format : {"--format=summary", "--format=buckets"}) {
        const child_end one = run_export({format, "--json", "--jobs=1"});
        const child_end four = run_export({format, "--json", "--jobs=4"});
        EXPECT_EQ(one.out, four.out) << format;
        EXPECT_EQ(one.err, four.err) << format;
        EXPECT_EQ(one.exit_status, four.exit_status);
    }
    const child_end one = run_export({"--format=summary", "--explain", "--jobs=1"});
    const child_end many = run_export({"--format=summary", "--explain"});
    EXPECT_EQ(one.out, many.out);
}

TEST_F(Triage, TheBucketsOfSummariesAlreadyWrittenAreThoseOfTheDumps) {
    const child_end summaries = run_export({"--format=summary", "--json"});
    const std::string file = write_text_file("summaries.jsonl", summaries.out + "{\"type\":\"note\"}\n");
    const child_end from_dumps = run_export({"--format=buckets", "--json"});
    const child_end from_lines = run_child(
        {audscope_export_program, "--format=buckets", "--json", "--from-summaries", file}, child_output::captured);
    EXPECT_EQ(from_lines.exit_status, 0) << from_lines.err;
    EXPECT_EQ(from_dumps.out, from_lines.out);
    const child_end table =
        run_child({audscope_export_program, "--format=buckets", "--from-summaries", file}, child_output::captured);
    EXPECT_NE(table.out.find("; 1 line without a signature passed over\n"), std::string::npos) << table.out;

    const std::string bad = write_text_file("bad.jsonl", summaries.out.substr(0, 200) + "\n");
    const child_end r =
        run_child({audscope_export_program, "--format=buckets", "--from-summaries", bad}, child_output::captured);
    EXPECT_EQ(r.exit_status, 2);
    EXPECT_EQ(r.err, "audscope-export: " + bad + ":1: not a JSON object\n");
}

// Rules, and the buckets they make.
struct rules_case {
    const char* text;
    const char* rules;
    std::size_t least, most;  // buckets
};

class TriageRules : public Triage, public ::testing::WithParamInterface<rules_case> {};

TEST_P(TriageRules, TheRulesFileChangesTheBucketsAsItSays) {
    const std::string file = write_text_file("rules", GetParam().rules);
    const child_end r = run_export({"--format=buckets", "--json", "--signature-rules=" + file});
    EXPECT_EQ(r.exit_status, 2) << r.err;
    const std::vector<json> buckets = json_lines(r.out);
    EXPECT_GE(buckets.size(), GetParam().least);
    EXPECT_LE(buckets.size(), GetParam().most);
    for (const json& b : buckets) EXPECT_NE(b["signature_rules"], "1");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriageRules,
    ::testing::Values(
        // The built-in rules, written out: the same six.
        rules_case{"builtin",
                   "length 3\npass allocation_event timer_message layer1_carriage supervisory_frame "
                   "management_report\n",
                   6, 6},
        // The last element alone: glare and status-loop both end in
        // NS_ERR_IN under the same trap, and merge.
        rules_case{"last element", "version short\nlength 1\n", 5, 5},
        // Looking past that error indication keeps them apart again.
        rules_case{"prefix", "length 1\nprefix NS>ACU:NS_ERR_IN # kept, not counted\n", 6, 6},
        // The trap alone: three families share trap 261, two trap 515.
        rules_case{"trap only", "length 1\npass *\n", 3, 3},
        // The management reports kept: the noise sprays the families.
        rules_case{"reports kept", "pass allocation_event timer_message layer1_carriage supervisory_frame\n", 12, 24}),
    case_text_name<rules_case>);

TEST_F(Triage, ABadRulesFileEndsTheRunAndSaysWhere) {
    const std::string file = write_text_file("rules", "length 3\npass allocation_events\n");
    const child_end r = run_export({"--format=summary", "--signature-rules=" + file});
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with("audscope-export: " + file + ": 2: 'allocation_events' is no category (")) << r.err;
}

// The README's recipe for sqlite3, run on the fleet's summary lines: the
// dumps by signature, and by version, as the buckets count them.
TEST_F(Triage, TheReadmeQueriesOfSqliteGroupAsTheBucketsDo) {
    const std::string readme = file_text(ROVA_SOURCE_DIR "/README.md");
    const std::string marker = "<!-- sqlite3 recipe -->";
    const std::size_t at = readme.find(marker);
    ASSERT_NE(at, std::string::npos);
    const std::size_t begin = readme.find("\n    ", at) + 1;
    std::string block;
    for (const std::string& line : lines_of(readme.substr(begin))) {
        if (!line.empty() && !line.starts_with("    ")) break;
        block += (line.size() > 4 ? line.substr(4) : "") + "\n";
    }
    const child_end summaries = run_export({"--format=summary", "--json"});
    std::ofstream(temp_path("summaries.jsonl")) << summaries.out;
    const child_end r = run_child({"/bin/bash", "-e", "-c", block}, child_output::captured);
    ASSERT_EQ(r.exit_status, 0) << r.err;
    const std::vector<std::string> rows = lines_of(r.out);
    // By signature: the counts of the buckets, largest first.
    const child_end buckets = run_export({"--format=buckets", "--json"});
    std::vector<std::string> expected;
    for (const json& b : json_lines(buckets.out))
        expected.push_back(b["count"].dump() + "|" + b["signature_hash"].get<std::string>() + "|" +
                           b["signature"].get<std::string>());
    ASSERT_GE(rows.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + static_cast<long>(expected.size())), expected);
    // By version: glare's bucket in both, 8 dumps of 514 and one of 515.
    const std::string glare = json_lines(buckets.out)[0]["signature_hash"];
    EXPECT_NE(std::find(rows.begin(), rows.end(), glare + "|514|8"), rows.end()) << r.out;
    EXPECT_NE(std::find(rows.begin(), rows.end(), glare + "|515|1"), rows.end()) << r.out;
}

}  // namespace
