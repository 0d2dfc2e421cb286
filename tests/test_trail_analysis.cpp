// The trail analysis against the ground truth of generated trails: every
// injected fault is found at its elements, every call is found with its
// messages counted once at both layers, a clean workload has none of the
// fault findings, the run-up and the calls stitch across a wrap of the
// buffer and a link's state starts again at it; and the viewers' hints of a
// wrong build or byte order.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.hpp"
#include "support/dump_builder.hpp"
#include "support/generated_trail.hpp"
#include "support/programs.hpp"
#include "support/test_folder.hpp"

namespace {

using namespace test_support;

// The JSON Lines export of a generated trail, in the test's folder.
std::string export_jsonl(const generated_trail& t, const std::string& name) {
    const std::string out = temp_path(name + ".jsonl");
    const child_end r = run_shell("audscope-export --format=jsonl -C" + t.config + " " + t.dump + " > " + out);
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return out;
}

std::set<long> numbers(const std::string& list) {
    std::set<long> s;
    std::istringstream in(list);
    for (std::string n; std::getline(in, n, ',');)
        if (!n.empty()) s.insert(std::stol(n));
    return s;
}

// "kind elements" lines of the findings, or of the truth's faults.
std::multimap<std::string, std::set<long>> by_kind(const std::vector<std::string>& lines) {
    std::multimap<std::string, std::set<long>> m;
    for (const std::string& line : lines) {
        const std::size_t blank = line.find(' ');
        m.emplace(line.substr(0, blank), numbers(blank == std::string::npos ? "" : line.substr(blank + 1)));
    }
    return m;
}

// The findings of the kinds that count over the trail by name (a
// primitive, a code, a unit, a nai) are one for each; a fault's elements may
// spread over them.
bool counted_by_name(const std::string& kind) {
    return kind == "error_primitive" || kind == "unknown_vocabulary" || kind == "cut_data" || kind == "retransmission";
}

void expect_faults_found(const generated_trail& t, const std::string& out) {
    const auto faults = by_kind(jq(R"jq(select(.type=="fault" and .kind!="family" and (.elements|length)>0)
                                      | "\(.kind) \(.elements|join(","))")jq",
                                   t.truth));
    const auto findings = by_kind(jq(R"jq(select(.type=="finding") | "\(.kind) \(.elements|join(","))")jq", out));
    ASSERT_FALSE(faults.empty());
    for (const auto& [kind, elements] : faults) {
        const auto [begin, end] = findings.equal_range(kind);
        std::set<long> all;
        bool one_holds_all = false;
        long nearest = -1;
        for (auto f = begin; f != end; ++f) {
            all.insert(f->second.begin(), f->second.end());
            one_holds_all =
                one_holds_all || std::includes(f->second.begin(), f->second.end(), elements.begin(), elements.end());
            if (!f->second.empty()) nearest = *f->second.begin();
        }
        if (kind == "pool_leak") {
            // The leak rests on the floors it measured, not on the frees withheld.
            EXPECT_NE(begin, end) << kind;
        } else if (kind == "pool_exhaustion") {
            // At the element where the count reached its maximum.
            EXPECT_LE(std::abs(nearest - *elements.begin()), 3) << kind << " at " << *elements.begin();
        } else if (counted_by_name(kind)) {
            EXPECT_TRUE(std::includes(all.begin(), all.end(), elements.begin(), elements.end())) << kind;
        } else {
            EXPECT_TRUE(one_holds_all) << kind << " at " << *elements.begin();
        }
    }
    // The pools the leaks and exhaustions name.
    for (const std::string& pool :
         jq(R"jq(select(.type=="fault" and (.kind=="pool_leak" or .kind=="pool_exhaustion") and (.elements|length)>0)
                | "\(.kind) \(.pool)_alloc")jq",
            t.truth)) {
        const std::string kind = pool.substr(0, pool.find(' ')), counter = pool.substr(pool.find(' ') + 1);
        EXPECT_FALSE(jq("select(.type==\"finding\" and .kind==\"" + kind + "\" and .pool==\"" + counter +
                            "\" and (.text|contains(\"" + counter + "\")))|.kind",
                        out)
                         .empty())
            << pool;
    }
}

// Each call by nai, call reference, flag and first element: its last
// element, state, cause, side and messages (both layers); and for a call
// whose SETUP the trail holds whole, who cleared it and its numbers. The
// truth lists a message by its element at layer 3: a frame whose message
// the wrap overwrote is left out of both lists.
void expect_calls_found(const generated_trail& t, const std::string& out) {
    const std::string key = R"jq("\(.nai) \(.call_reference) \(.flag) \(.first)")jq";
    const std::string facts = R"jq(\(.last) \(.state) \(.cause) \(.location) \(.direction) )jq"
                              R"jq(\(.messages|map(select(.n != null)|"\(.type)/\(.n)/\(.frame)")|join(" ")))jq";
    const auto calls = [&](const std::string& file) {
        std::map<std::string, std::string> m;
        for (const std::string& line : jq("select(.type==\"call\") | " + key + " + \"|" + facts + "\"", file))
            m[line.substr(0, line.find('|'))] = line.substr(line.find('|') + 1);
        return m;
    };
    const auto truth = calls(t.truth), found = calls(out);
    EXPECT_EQ(found.size(), truth.size());
    for (const auto& [k, f] : truth) {
        const auto it = found.find(k);
        if (it == found.end()) {
            ADD_FAILURE() << "call " << k << " not found";
            continue;
        }
        EXPECT_EQ(it->second, f) << "call " << k;
    }
    const std::string whole = R"jq(\(.cleared_by) \(.calling) \(.called))jq";
    const auto numbers = [&](const std::string& file, const std::string& which) {
        std::map<std::string, std::string> m;
        for (const std::string& line :
             jq("select(.type==\"call\"" + which + ") | " + key + " + \"|" + whole + "\"", file))
            m[line.substr(0, line.find('|'))] = line.substr(line.find('|') + 1);
        return m;
    };
    const auto found_numbers = numbers(out, "");
    for (const auto& [k, n] : numbers(t.truth, " and .messages[0].type==5 and (.cut|not)")) {
        const auto it = found_numbers.find(k);
        ASSERT_NE(it, found_numbers.end()) << k;
        EXPECT_EQ(it->second, n) << "call " << k;
    }
}

TEST(TrailAnalysis, FindsEachInjectedFaultAndCallAtItsElements) {
    const struct {
        const char* name;
        std::vector<std::string> options;
    } plans[] = {
        {"every-fault",
         {"--fault=storm", "--fault=unanswered", "--fault=cause:41:2", "--fault=congestion", "--fault=errors",
          "--fault=unknown", "--fault=cut", "--fault=empty", "--fault=leak"}},
        {"wrapped",
         {"--elements=20000", "--wrap=3000", "--fault=storm", "--fault=cause", "--fault=unanswered",
          "--fault=congestion"}},
        {"exhaustion", {"--seed=3", "--fault=exhaustion"}},
        {"buffer-leak", {"--seed=4", "--elements=40000", "--fault=leak:buffer"}},
        {"motorola-raw-ticks",
         {"--seed=5", "--byte-order=motorola", "--raw", "--tick=0", "--links=3", "--fault=storm:8",
          "--fault=cause:17:1", "--fault=unanswered"}},
        {"family", {"--seed=6", "--wrap=100", "--family=release-race", "--fault=errors"}},
        // Many calls followed at once, which begin and end interleaved.
        {"many-calls",
         {"--seed=7", "--calls=64", "--links=8", "--elements=40000", "--fault=cause", "--fault=unanswered"}},
    };
    for (const auto& p : plans) {
        SCOPED_TRACE(p.name);
        const generated_trail t = make_generated_trail(p.name, p.options);
        const std::string out = export_jsonl(t, p.name);
        expect_faults_found(t, out);
        expect_calls_found(t, out);
        // Each call record comes after the element that ended it, and the
        // summary last.
        std::set<long> seen;
        long early = 0;
        const std::vector<std::string> records = jq(
            R"jq(if .type == "element" then "e \(.n)" elif .type == "call" then "c \(.last)" else .type end)jq", out);
        for (const std::string& r : records) {
            if (r.starts_with("e ")) seen.insert(std::stol(r.substr(2)));
            else if (r.starts_with("c ")) early += seen.count(std::stol(r.substr(2))) == 0;
        }
        EXPECT_EQ(early, 0);
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records.back(), "summary");
        EXPECT_EQ(jq(R"jq(select(.type=="end") | .trap.element)jq", t.truth),
                  jq(R"jq(select(.type=="summary") | .trap.element)jq", out));
    }
}

TEST(TrailAnalysis, ACleanWorkloadHasNoneOfTheFaultFindings) {
    const std::vector<std::string> plans[] = {
        {"--seed=11"},
        {"--seed=12", "--wrap=4000", "--calls=12"},
        {"--seed=13", "--tick=0", "--links=4", "--elements=50000"},
        {"--seed=14", "--byte-order=motorola", "--trap=record"},
    };
    int i = 0;
    for (const auto& options : plans) {
        const std::string name = "clean" + std::to_string(i++);
        SCOPED_TRACE(name);
        const generated_trail t = make_generated_trail(name, options);
        const std::string out = export_jsonl(t, name);
        EXPECT_EQ(jq(R"jq(select(.type=="finding") | .kind
                        | select(. == "link_reset_storm" or . == "unanswered_setup" or . == "abnormal_clearing"
                                 or . == "pool_leak" or . == "pool_exhaustion"))jq",
                     out),
                  std::vector<std::string>{});
        // The summary counts every call of the truth, none failed.
        EXPECT_EQ(jq(R"jq(select(.type=="end") | .calls)jq", t.truth),
                  jq(R"jq(select(.type=="summary") | .call_counts.total)jq", out));
        EXPECT_EQ(jq(R"jq(select(.type=="summary") | .call_counts.failed)jq", out), std::vector<std::string>{"0"});
    }
}

// In file order the newest elements stand before the wrap marker: a trap
// a few elements after the file's start has most of its run-up at the end of
// the file, and the calls open at the end of the file go on at its start.
// Read so, the trail gives the run-up of the same workload unwrapped, its
// element numbers moved by the wrap.
TEST(TrailAnalysis, TheRunUpAndTheCallsStitchAcrossTheWrap) {
    constexpr long elements = 6000, wrap = 8;
    const generated_trail wrapped = make_generated_trail(
        "wrapped", {"--seed=21", "--elements=" + std::to_string(elements), "--wrap=" + std::to_string(wrap)});
    const generated_trail plain =
        make_generated_trail("plain", {"--seed=21", "--elements=" + std::to_string(elements + wrap)});
    const std::string w = export_jsonl(wrapped, "wrapped"), p = export_jsonl(plain, "plain");
    const std::vector<std::string> run_up = jq(R"jq(select(.type=="summary") | .run_up[])jq", w);
    ASSERT_EQ(run_up.size(), 20u);
    std::vector<std::string> moved;
    for (const std::string& n : jq(R"jq(select(.type=="summary") | .run_up[])jq", p))
        moved.push_back(std::to_string(std::stol(n) % elements));
    EXPECT_EQ(run_up, moved);
    // The run-up's oldest entries come from the end of the file.
    EXPECT_GE(std::stol(run_up.front()), wrap);
    EXPECT_LT(std::stol(run_up.back()), wrap);
    const std::string run_up_detail = R"jq(select(.type=="summary") | .run_up_detail[])jq"
                                      R"jq( | "\(.category) \(.from) \(.to) \(.primitive) \(.unit) \(.repeats)")jq";
    EXPECT_EQ(jq(run_up_detail, w), jq(run_up_detail, p));

    // A call that began at the end of the file and goes on at its start.
    const std::vector<std::string> across =
        jq(R"jq(select(.type=="call" and .first > .last) | "\(.nai) \(.call_reference) \(.flag)")jq", wrapped.truth);
    ASSERT_FALSE(across.empty());
    expect_calls_found(wrapped, w);
    const auto facts = [](const std::string& file) {
        return jq(R"jq(select(.type=="call"))jq"
                  R"jq( | "\(.nai) \(.call_reference) \(.flag) \(.state) \(.message_count) \(.duration)")jq",
                  file);
    };
    std::vector<std::string> a = facts(w), b = facts(p);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    // The plain trail holds the elements the wrap overwrote: its calls are
    // those of the wrapped one and the calls of its first elements.
    EXPECT_TRUE(std::includes(b.begin(), b.end(), a.begin(), a.end()));
}

// A link's frames either side of a wrap marker are no neighbours in time:
// the newest stand before it, the oldest after it; and a set-up starts the
// link's sequence again. A trail of LAPD frames the stack sent on nai 0,
// TEI 0, spelled a token each: In an I frame with N(S) n, S a set-up
// (SABME), T a T200 expiry, W the wrap marker (an empty element); a trailing
// c records the element under congestion. The times before the marker are
// later than those after it, as in a wrapped buffer.
TEST(TrailAnalysis, ALinksStateDoesNotCarryAcrossTheWrapMarkerNorASetUp) {
    const struct {
        const char* trail;
        std::vector<std::string> findings;
    } cases[] = {
        {"I1 I2 W I2 I3 I3", {"retransmission: nai 0: 1 I frame was sent again without a T200 expiry"}},
        {"I4 T W I4 I5", {"retransmission: nai 0: T200 expired 1 time, 0 of them followed by the I frame sent again"}},
        {"I4 T I4 W I5", {"retransmission: nai 0: T200 expired 1 time, 1 of them followed by the I frame sent again"}},
        {"S S S W S S S", {}},
        {"I0 S I0 I1 I1", {"retransmission: nai 0: 1 I frame was sent again without a T200 expiry"}},
        {"I1 W S S S S S", {"link_reset_storm: 5 link set-ups (SABME) of nai 0 TEI 0 within 40 ticks"}},
        {"I1c I2c W I3c",
         {"congestion: 2 elements recorded under congestion, elements 0 to 1",
          "congestion: 1 elements recorded under congestion, elements 3 to 3"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> tokens;
        std::istringstream in(c.trail);
        for (std::string t; in >> t;) tokens.push_back(t);
        const std::size_t marker = std::find(tokens.begin(), tokens.end(), "W") - tokens.begin();
        std::size_t i = 0;
        const std::string dump = temp_path("links.dump");
        ASSERT_TRUE(dumpgen::write_element_dump(dump, tokens.size(), [&] {
            const std::string& t = tokens[i];
            const std::uint32_t time = static_cast<std::uint32_t>(i < marker ? 50000 + 10 * i : 10 * i);
            ++i;
            if (t == "W") {
                element e;
                e.system_time = 0x3F3F3F3F;
                return e;
            }
            // DL to PHD: PH_DA_RQ with a frame; TI to DL: TI_200.
            element e = t[0] == 'T' ? message_element(time, 'T', 'l', '0', {0x00, 0x01})
                        : t[0] == 'S'
                            ? message_element(time, 'l', 'D', 'C', {0x00, 0x01, 0x7f})
                            : message_element(time, 'l', 'D', 'C',
                                              {0x00, 0x01, static_cast<std::uint8_t>((t[1] - '0') << 1), 0x00});
            if (t.back() == 'c') e.congestion_flag = 1;
            return e.counters(3, 1, 2).pointers(0x100, 0x40);
        }));
        const std::string out = temp_path("links.jsonl");
        ASSERT_EQ(run_shell("audscope-export --format=jsonl " + dump + " > " + out).exit_status, 0);
        EXPECT_EQ(jq(R"jq(select(.type=="finding" and (.kind=="retransmission" or .kind=="link_reset_storm"
                                                      or .kind=="congestion")) | "\(.kind): \(.text)")jq",
                     out),
                  c.findings)
            << c.trail;
    }
}

// The counters over time: at most pool_series_room buckets in time order
// (the oldest after the wrap marker first) that hold every element but the
// markers' once, each with the least and greatest value of each counter over
// its elements; on a generated trail wrapped once, and on a protocol mix
// whose buffer wrapped many times.
TEST(TrailAnalysis, ThePoolSeriesHoldsTheCountersOverTimeInFewBuckets) {
    const generated_trail wrapped = make_generated_trail("series", {"--seed=5", "--elements=6000", "--wrap=700"});
    const std::string mix = temp_path("series-mix.dump");
    ASSERT_EQ(run_shell(std::string(MAKE_MIX_EXE) + " " + mix + " 20000 general").exit_status, 0);
    const generated_trail many{mix, "", ""};
    for (const generated_trail& t : {wrapped, many}) {
        const std::string out = temp_path("series.jsonl");
        const std::string config = t.config.empty() ? "" : " -C" + t.config;
        ASSERT_EQ(run_shell("audscope-export --format=jsonl" + config + " " + t.dump + " > " + out).exit_status, 0);
        // Each bucket against its elements (a bucket across the wrap runs
        // from the end of the file on to its start).
        const std::vector<std::string> checked = shell_lines("jq -s -c '" + std::string(R"jq(
            (map(select(.type=="summary"))[0]) as $s | $s.pool_series as $p
            | [.[] | select(.type=="element" and (.wrap_marker|not))] as $e
            | [$p.buckets[] as $b
               | [$e[] | select(if $b.first <= $b.last then .n >= $b.first and .n <= $b.last
                                else .n >= $b.first or .n <= $b.last end)] as $in
               | {elements: ($in|length), min: [$p.counters[] as $c | $in | map(.[$c]) | min],
                  max: [$p.counters[] as $c | $in | map(.[$c]) | max]}
               | select(. != {elements: $b.elements, min: $b.min, max: $b.max})] as $wrong
            | [($p.buckets|length), ($p.buckets|map(.elements)|add) == ($e|length), $wrong,
               $p.buckets[0].first == $s.span.first, $s.span.wrapped, $p.counters == ($s.pools|keys_unsorted),
               ([range(5) as $k | [($p.buckets|map(.min[$k])|min), ($p.buckets|map(.max[$k])|max)]]
                == [$s.pools[] | [.min, .max]])])jq") + "' " +
                                                             out);
        ASSERT_EQ(checked.size(), 1u);
        const std::string& c = checked[0];
        const int buckets = std::stoi(c.substr(1));
        EXPECT_GE(buckets, 64) << c;
        EXPECT_LE(buckets, 128) << c;
        EXPECT_EQ(c.substr(c.find(',')), ",true,[],true,true,true,true]") << t.dump;
    }
}

// A dump read with the other build or in the other byte order gets a hint
// on standard error, in the form of the argument lines, and its standard
// output stays that of the same reading; a dump read right gets none.
TEST(ReadingHints, TheOtherBuildAndByteOrderAreNamed) {
    copy_examples();
    const auto mixes = {"general", "v5", "audit"};
    for (const char* mix : mixes)
        ASSERT_EQ(run_shell(std::string(MAKE_MIX_EXE) + " mix-" + mix + ".dump 3000 " + mix).exit_status, 0);
    make_generated_trail("intel", {"--seed=31", "--fault=unknown", "--fault=cut"});
    make_generated_trail("motorola", {"--seed=32", "--byte-order=motorola", "--raw"});
    const struct {
        std::string command;
        std::string err;
    } cases[] = {
        {"audscope-v5 demo.dump",
         "audscope-v5: demo.dump: of the first 8 messages this build names 8 and decodes 2, "
         "the other build names 8 and decodes 4: try audscope\n"},
        {"audscope demo-v5.dump",
         "audscope: demo-v5.dump: of the first 9 messages this build names 2 and decodes 1, "
         "the other build names 9 and decodes 2: try audscope-v5\n"},
        {"audscope -M demo.dump",
         "audscope: demo.dump: 30 of 30 counters and sizes read as multiples of 256, as swapped bytes do: try -I\n"},
        {"audscope-v5 -M demo-v5.dump",
         "audscope-v5: demo-v5.dump: 29 of 29 counters and sizes read as multiples of 256, as swapped bytes do: try "
         "-I\n"},
        {"audscope -Ctarget.cfg -I target.dump",
         "audscope: target.dump: 18 of 18 counters and sizes read as multiples of 256, as swapped bytes do: try -M\n"},
        {"audscope -Cmotorola.cfg -I motorola.dump",
         "counters and sizes read as multiples of 256, as swapped bytes do: try -M"},
        {"audscope-v5 -Cintel.cfg intel.dump", "try audscope\n"},
        {"audscope demo.dump", ""},
        {"audscope-v5 demo-v5.dump", ""},
        {"audscope -Ctarget.cfg target.dump", ""},
        {"audscope mix-general.dump", ""},
        {"audscope mix-audit.dump", ""},
        {"audscope-v5 mix-v5.dump", ""},
        {"audscope -Cintel.cfg intel.dump", ""},
        {"audscope -Cmotorola.cfg motorola.dump", ""},
        {"audscope --numbers -T10 -Q0 -N demo.dump", ""},
    };
    for (const auto& c : cases) {
        const child_end r = run_shell(c.command);
        EXPECT_EQ(r.exit_status, 0) << c.command;
        if (c.err.empty() || c.err.back() == '\n') {
            EXPECT_TRUE(r.err.ends_with(c.err) && (c.err.empty() ? r.err.empty() : true)) << c.command << "\n" << r.err;
        } else {
            EXPECT_NE(r.err.find(c.err), std::string::npos) << c.command << "\n" << r.err;
        }
        EXPECT_EQ(r.out.find("try "), std::string::npos) << c.command;
    }
    // The same doubts are findings of the analysis, naming the exporter's option.
    const struct {
        std::string args, kind, text_end;
    } findings[] = {
        {"--v5 demo.dump", "wrong_build", "try without --v5"},
        {"demo-v5.dump", "wrong_build", "try --v5"},
        {"-M demo.dump", "wrong_byte_order", "try -I"},
        {"-Ctarget.cfg -I target.dump", "wrong_byte_order", "try -M"},
    };
    for (const auto& f : findings) {
        const std::vector<std::string> texts =
            shell_lines("audscope-export --format=summary --json " + f.args +
                        " | jq -r '.findings[] | select(.kind==\"" + f.kind + "\") | .text'");
        ASSERT_EQ(texts.size(), 1u) << f.args;
        EXPECT_TRUE(texts[0].ends_with(f.text_end)) << texts[0];
    }
    for (const char* args : {"demo.dump", "--v5 demo-v5.dump", "-Ctarget.cfg target.dump", "mix-general.dump",
                             "--v5 mix-v5.dump", "-Cintel.cfg intel.dump"}) {
        EXPECT_EQ(shell_lines(std::string("audscope-export --format=summary --json ") + args +
                              " | jq -r '.findings[] | select(.kind==\"wrong_build\" or .kind==\"wrong_byte_order\") "
                              "| .kind'"),
                  std::vector<std::string>{})
            << args;
    }
}

}  // namespace
