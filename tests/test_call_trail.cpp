// The generated call workload (make_trail) as its readers see it: the viewer
// reads every plan without a warning and decodes every Q.931 message, the
// ground truth's element numbers are the viewer's --numbers, the counters
// move only with their allocation events in the JSON Lines export, tshark
// reads the pcapng export without a malformed packet and with consistent
// LAPD sequence numbers, a family keeps its run-up whatever the seed, and
// the same plan gives the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/writer.hpp"
#include "support/child_process.hpp"
#include "support/generated_trail.hpp"
#include "support/programs.hpp"
#include "support/test_folder.hpp"
#include "support/text_lines.hpp"
#include "tools/call_trail.hpp"

namespace {

using namespace test_support;

// make_trail's options that put every fault into one trail, with a family's
// run-up before the trap.
const std::vector<std::string> every_fault = {
    "--family=status-loop", "--fault=storm",  "--fault=unanswered",       "--fault=cause:41:2",
    "--fault=congestion",   "--fault=errors", "--fault=unknown",          "--fault=cut",
    "--fault=empty",        "--fault=leak",   "--fault=exhaustion:buffer"};

// The build must define MAKE_TRAIL_EXE as a string literal. Tests that start the generator as a
// child process put it in front of the arguments, as the program to run.
constexpr const char* make_trail_program = MAKE_TRAIL_EXE;

using trail = generated_trail;

trail make(const std::string& name, std::vector<std::string> options) {
    return make_generated_trail(name, std::move(options));
}

// Runs audscope through the shell on one trail and returns its standard output. The command is
// pasted together as text, so the shell splits extra options such as -T10 as if they were typed.
// The checks are EXPECT because ASSERT cannot be used in a function that returns a value; the text
// of a failed run therefore still reaches the caller.
std::string viewer_text(const trail& t, const std::string& options = "") {
    const child_end r = run_shell("audscope --numbers -C" + t.config + " " + options + " " + t.dump);
    EXPECT_EQ(r.exit_status, 0);
    // Hints and warnings go to standard error too, so a single one fails the calling test even
    // when the exit status is 0.
    EXPECT_EQ(r.err, "");
    return r.out;
}

// The viewer's text by element number: each numbered line with the lines
// that continue it (a Q.931 decoding at detail level 2).
std::map<long, std::string> by_number(const std::string& text) {
    std::map<long, std::string> blocks;
    // Points into the map. Nodes of a std::map do not move when others are inserted, so the
    // pointer stays valid while blocks grows.
    std::string* current = nullptr;
    for (const std::string& line : lines_of(text)) {
        const std::size_t digits = line.find_first_not_of(' ');
        const std::size_t tab = line.find('\t');
        // A numbered line is optional spaces, digits up to the first tab, then the text. In "
        // 12\tabc" digits is 3 and tab is 5, and the first character from 3 on that is no digit
        // stands at 5, so the key is 12. In a continuation line the first character after the
        // spaces is the tab itself, so digits < tab fails and the next branch takes it, cutting
        // six spaces and one tab. A second tab stays in the block, and the Q.931 patterns below
        // rely on it.
        if (digits != std::string::npos && tab != std::string::npos && digits < tab &&
            line.find_first_not_of("0123456789", digits) == tab) {
            current = &blocks[std::stol(line.substr(digits, tab - digits))];
            *current = line.substr(tab + 1);
        } else if (current != nullptr && line.starts_with("      \t")) {
            *current += "\n" + line.substr(7);
        } else {
            // Any other line closes the block, so a later indented line is not joined to an
            // element it does not follow.
            current = nullptr;
        }
    }
    return blocks;
}

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
long count_of(const std::string& text, const std::string& what) {
    long n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(CallTrail, TheViewerReadsEveryPlanAndDecodesEveryQ931Message) {
    const struct {
        const char* name;
        std::vector<std::string> options;
        // False only for the --raw plan. It decides whether the viewer's text must contain a trap
        // code line or must not.
        bool record_file;
    } plans[] = {
        {"default", {}, true},
        {"motorola-raw", {"--byte-order=motorola", "--raw", "--links=3", "--seed=9"}, false},
        {"wrapped", {"--wrap=2500", "--elements=8000", "--tick=1"}, true},
        {"every-fault", every_fault, true},
        {"many", {"--elements=70000", "--links=5", "--calls=16", "--element-size=128"}, true},
    };
    // The name has to begin with a capital letter, so a message type shown as "?" does not pass. A
    // matching line is "Q.931:  PD=8 CR=5(0x5,Orig) SETUP(05):" after its tab.
    const std::regex q931_header(
        R"(\n\tQ\.931:  PD=8 CR=\d+\(0x[0-9a-f]+,(Orig|Dest)\) [A-Z][-A-Z ]*\([0-9a-f]{2}\):)");
    for (const auto& p : plans) {
        SCOPED_TRACE(p.name);
        const trail t = make(p.name, p.options);
        const std::string text = viewer_text(t);
        // The viewer starts its own error lines with three exclamation marks.
        EXPECT_EQ(text.find("!!!"), std::string::npos);
        const auto blocks = by_number(text);
        long messages = 0;
        for (const auto& [n, block] : blocks) {
            // A call message crosses the boundary between NS and DL as a request going down or an
            // indication coming up. The frames that carry the same message further down are not
            // counted here.
            const bool layer3 = block.find("NS -DL |DL_DA_RQ ") != std::string::npos ||
                                block.find("DL -NS |DL_DA_IN ") != std::string::npos;
            messages += layer3;
            if (layer3) {
                EXPECT_TRUE(std::regex_search(block, q931_header)) << n << ": " << block;
            }
        }
        EXPECT_GT(messages, 300);
        // Each counted block has at least one Q.931 header by the check above, so equal totals
        // mean exactly one in each block and none in other elements. The lower bound before it
        // keeps a trail without messages from passing.
        EXPECT_EQ(count_of(text, "Q.931:"), messages);
        const long elements = std::stol(jq("select(.type==\"dump\") | .elements", t.truth).at(0));
        ASSERT_FALSE(blocks.empty());
        // Element numbers start at 0, so a dump of 100 elements ends at 99. The ASSERT before this
        // is needed because rbegin() of an empty map must not be dereferenced.
        EXPECT_EQ(blocks.rbegin()->first, elements - 1);
        // Only the fault that cuts a message leaves one cut.
        const std::vector<std::string> cut = jq("select(.kind==\"cut_data\") | .elements[]", t.truth);
        // Stays empty for plans without the cut fault, and the loop below then demands that no
        // block at all shows the three dots. With the fault it checks both directions: named
        // elements are cut, others are not.
        std::set<long> cut_elements;
        for (const std::string& n : cut) cut_elements.insert(std::stol(n));
        for (const auto& [n, block] : blocks)
            EXPECT_EQ(block.find("...") != std::string::npos, cut_elements.count(n) == 1) << n << ": " << block;
        EXPECT_EQ(text.find("\tTrap code : ") != std::string::npos, p.record_file);
        // Only this plan asks for --fault=empty. The std::string makes the comparison one of
        // characters and not of pointers.
        EXPECT_EQ(text.find("[UNDECODABLE") != std::string::npos, p.name == std::string("every-fault"));
    }
}

// The block of each element a record names must hold its text.
void expect_blocks(const std::map<long, std::string>& blocks, const std::vector<std::string>& numbers,
                   const std::regex& text, const char* what) {
    // Without this check a kind that is absent from the ground truth would pass, since the loop
    // would have nothing to do.
    EXPECT_FALSE(numbers.empty()) << what;
    for (const std::string& n : numbers) {
        const auto b = blocks.find(std::stol(n));
        // ASSERT leaves only this helper, so the caller still goes on to the next kind.
        ASSERT_NE(b, blocks.end()) << what << " " << n;
        EXPECT_TRUE(std::regex_search(b->second, text)) << what << " " << n << ": " << b->second;
    }
}

TEST(CallTrail, TheTruthNamesTheElementsAsTheViewerNumbersThem) {
    std::vector<std::string> options = every_fault;
    // The generator gets a wrap well below the element count, so the numbers in the truth must fit
    // a trail that has wrapped and not the order in which elements were made.
    options.insert(options.end(), {"--wrap=5000", "--elements=30000"});
    const trail t = make("faults", options);
    const auto blocks = by_number(viewer_text(t, "-T10"));

    // Every message of every call, at layer 3 and in its frame.
    const std::vector<std::string> messages =
        jq("select(.type==\"call\") | .call_reference as $cr | .messages[] | \"\\(.n) \\(.frame // -1) \\(.type) "
           "\\($cr)\"",
           t.truth);
    EXPECT_GT(messages.size(), 1000u);
    const std::regex frame_line("\\|PH_DA_(RQ|IN) .*:I\\[");
    for (const std::string& m : messages) {
        long n = 0, frame = 0;
        unsigned type = 0, cr = 0;
        // jq prints -1 where a message has no frame. A row "12 15 69 3" means element 12, frame
        // 15, type 69 and call reference 3; the viewer must then show "CR=3(0x3," and "(45):",
        // because 69 is 45 in hexadecimal.
        std::istringstream(m) >> n >> frame >> type >> cr;
        char header[64];
        std::snprintf(header, sizeof header, "Q.931:  PD=8 CR=%u(0x%x,", cr, cr);
        char type_text[8];
        std::snprintf(type_text, sizeof type_text, "(%02x):", type);
        // at() throws when the viewer shows no such element, which GoogleTest reports as a failure
        // of this test.
        const std::string& l3 = blocks.at(n);
        EXPECT_NE(l3.find("|DL_DA_"), std::string::npos) << n;
        EXPECT_NE(l3.find(header), std::string::npos) << n << ": " << l3;
        EXPECT_NE(l3.find(type_text), std::string::npos) << n << ": " << l3;
        if (frame >= 0) {
            EXPECT_TRUE(std::regex_search(blocks.at(frame), frame_line)) << frame;
        }
    }

    // Each pattern must fit every element its record names, hence the alternatives: one event can
    // appear decoded at layer 3 and as plain bytes in its frame. For --fault=cause:41:2 the
    // decoded form reads 29h=41, and the frame ends in a9, which is 29h with the top bit set.
    const struct {
        const char* kind;
        const char* text;
    } kinds[] = {
        {"link_reset_storm", "\\|DL -PHD\\|PH_DA_RQ .*:SABME p1 tei="},
        {"unanswered_setup", "SETUP\\(05\\)|:I\\[.* 08 01 [0-9a-f]{2} 05 04 03 "},
        {"abnormal_clearing", "cause 29h=41=Network temporary failure|:I\\[.* 45 08 02 82 a9$"},
        {"congestion", "\\*CONG\\*"},
        {"error_primitive",
         "\\|MDL_ERR_IN .*from PHD:PH_DA_IN cause 'C'|\\|NS_ERR_IN .*unknown conn id|-t\\|Bad message"},
        {"unknown_vocabulary", "\\|'o'-NS \\||\\|DL -NS \\|'~' "},
        {"cut_data", "CalledNb\\(70\\):.*\"[0-9]{2}\".*\\.\\.\\.|:I\\[.*\\.\\.\\.$"},
        {"empty_run", "^\\[UNDECODABLE AUDIT DATA - 5 lines\\]$"},
        {"pool_exhaustion", "^\\d+-120-.*-a\\|alloc_buffer$"},
        {"pool_leak", "-A\\|alloc_msg$"},
        {"retransmission", "\\|TI -DL \\|TI_200 |\\|PH_DA_RQ .*:I\\[\\d+,\\d+\\]p1 "},
        {"family", "\\) STATUS(-ENQ)?\\(|\\|NS_ERR_IN .*unknown conn id|Trap\\(261,\"ns: ctx in use\"\\)"},
    };
    for (const auto& k : kinds) {
        // The empty run stands at its first element: the others have no line.
        const std::string program = std::string("select(.kind==\"") + k.kind + "\") | .elements" +
                                    (k.kind == std::string("empty_run") ? "[0]" : "[]");
        expect_blocks(blocks, jq(program, t.truth), std::regex(k.text), k.kind);
    }
    // The trap element is the newest, right before the wrap marker.
    EXPECT_EQ(jq("select(.type==\"end\") | \"\\(.trap.element) \\(.wrap.marker)\"", t.truth).at(0), "4999 5000");
    // The marker follows the trap at 4999, and its time column is what identifies it here.
    EXPECT_NE(blocks.at(5000).find("|99.990-"), std::string::npos) << blocks.at(5000);
}

TEST(CallTrail, CountersMoveOnlyWithTheirEventsAndShowTheFaults) {
    // One pool leaks while the other runs full, so the two faults can be told apart by looking at
    // different counters.
    const trail t = make("pools", {"--fault=leak:message", "--fault=exhaustion:buffer"});
    const std::string jsonl = temp_path("pools.jsonl");
    const child_end r = run_shell("audscope-export --format=jsonl -C" + t.config + " " + t.dump + " > " + jsonl);
    ASSERT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The "-" stands in for a missing event name. Without it the stream extraction below would
    // take the first counter as the event and shift the other columns.
    const std::vector<std::string> rows =
        jq("select(.type==\"element\") | \"\\(.n) \\(.event // \"-\") \\(.message_alloc) \\(.buffer_alloc) "
           "\\(.it_messages) \\(.it_buffers)\"",
           jsonl);
    // The default plan has 20000 elements. This bound also keeps the quarters taken below from
    // being empty, where min_element would have nothing to point at.
    ASSERT_GT(rows.size(), 19000u);
    // What each event does to messages, buffers and the two it_stacks.
    const std::map<std::string, std::array<int, 4>> moves = {
        {"alloc_msg", {1, 0, 0, 0}},      {"free_msg", {-1, 0, 0, 0}},     {"alloc_buffer", {0, 1, 0, 0}},
        {"free_buffer", {0, -1, 0, 0}},   {"It_get_msg", {0, 0, -1, 0}},   {"It_put_msg", {0, 0, 1, 0}},
        {"It_get_buffer", {0, 0, 0, -1}}, {"It_put_buffer", {0, 0, 0, 1}},
    };
    // Holds the counters of the previous row. Its zeros are never compared, because row 0 only
    // sets the starting point.
    std::array<int, 4> before{};
    std::vector<int> messages;
    // A high start for std::min, lowered by the rows from the exhaustion onwards.
    int buffers_at_end_low = 1000;
    const long full = std::stol(jq("select(.kind==\"pool_exhaustion\") | .elements[0]", t.truth).at(0));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        long n = 0;
        std::string event;
        std::array<int, 4> now{};
        std::istringstream(rows[i]) >> n >> event >> now[0] >> now[1] >> now[2] >> now[3];
        if (i > 0) {
            // A row shows the counters after its own event. If the row before has 40 messages and
            // this one is alloc_msg, it must show 41 with the other three unchanged. An event
            // outside the table must change nothing. ASSERT stops at the first bad row, so one
            // slip does not bring a failure for each row after it.
            const auto m = moves.find(event);
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(now[c] - before[c], m == moves.end() ? 0 : m->second[c]) << rows[i - 1] << " -> " << rows[i];
        }
        before = now;
        messages.push_back(now[0]);
        if (n >= full) buffers_at_end_low = std::min(buffers_at_end_low, now[1]);
    }
    // The leak: the floor of the message count rises through the trail.
    const auto floor = [&messages](std::size_t from, std::size_t to) {
        // Lowest message count in the rows from "from" up to but not including "to". Calls coming
        // and going move the count up and down, while leaked messages raise its lowest point.
        return *std::min_element(messages.begin() + static_cast<long>(from), messages.begin() + static_cast<long>(to));
    };
    // With 20000 rows q is 5000. The floor of rows 2500 to 4999 must lie below that of 5000 to
    // 9999, and that one by more than 10 below the floor of 15000 to 19999. The first eighth is
    // left out of the comparison.
    const std::size_t q = messages.size() / 4;
    EXPECT_LT(floor(q / 2, q), floor(q, 2 * q));
    EXPECT_LT(floor(q, 2 * q) + 10, floor(3 * q, 4 * q));
    // The exhaustion: the buffer pool stays at its maximum to the end.
    EXPECT_GE(buffers_at_end_low, 119);
}

TEST(CallTrail, TsharkReadsThePcapngWithoutAMalformedPacket) {
    if (run_shell("command -v tshark").exit_status != 0) GTEST_SKIP() << "tshark is not installed";
    const trail t = make("tshark", every_fault);
    const std::string capture = temp_path("tshark.pcapng");
    const child_end r = run_shell("audscope-export -T10 -C" + t.config + " --output=" + capture + " " + t.dump);
    ASSERT_EQ(r.exit_status, 0) << r.err;
    // tshark with a home of its own: no personal profile changes its reading.
    const std::string tshark = "HOME=" + test_folder() + " XDG_CONFIG_HOME=" + test_folder() + " tshark -r " + capture;
    // The list would also be empty if tshark had read nothing, as its messages are discarded. The
    // lookups of messages and the frame count further down fail in that case.
    EXPECT_EQ(shell_lines(tshark + " -Y '_ws.malformed || _ws.expert.severity >= warning' 2>/dev/null"),
              std::vector<std::string>{});

    // Every message of every call, as Q.931 in its frame and at layer 3.
    std::map<long, unsigned> q931;
    for (const std::string& line :
         shell_lines(tshark + " -Y q931 -T fields -e frame.comment -e q931.message_type 2>/dev/null")) {
        std::smatch m;
        // The packet comment carries the element number after "#", and the message type follows
        // the tab in hexadecimal. A line with "#12" and "0x45" stores 69 for element 12.
        ASSERT_TRUE(std::regex_search(line, m, std::regex(R"(#(\d+)[^\t]*\t0x([0-9a-f]+))"))) << line;
        q931[std::stol(m[1])] = static_cast<unsigned>(std::stoul(m[2], nullptr, 16));
    }
    const std::vector<std::string> messages =
        jq("select(.type==\"call\") | .messages[] | \"\\(.n) \\(.frame // -1) \\(.type)\"", t.truth);
    ASSERT_GT(messages.size(), 500u);
    for (const std::string& m : messages) {
        long n = 0, frame = 0;
        unsigned type = 0;
        std::istringstream(m) >> n >> frame >> type;
        // operator[] adds a 0 for an element tshark did not report as Q.931, so a lost message
        // shows up as a wrong type.
        EXPECT_EQ(q931[n], type) << n;
        if (frame >= 0) {
            EXPECT_EQ(q931[frame], type) << frame;
        }
    }

    // The I frames of each side of each link count N(S) up modulo 128; a
    // frame sent again repeats it, and a link set up again starts at 0.
    std::map<std::string, int> last;
    long frames = 0;
    for (const std::string& line :
         shell_lines(tshark + " -Y 'lapd.control.ftype == 0' -T fields -e frame.comment -e lapd.tei"
                              " -e lapd.control.n_s 2>/dev/null")) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(line, m, std::regex(R"(^(\S+) .*\t(\d+)\t(\d+)$)"))) << line;
        // The first word of the packet comment together with the TEI makes the key, since each end
        // of a link numbers its own frames.
        const std::string side = m[1].str() + " tei " + m[2].str();
        const int ns = std::stoi(m[3]);
        const auto prev = last.find(side);
        // The first frame of a side has no predecessor and is accepted with whatever number it
        // has. After 127 the next is (127 + 1) % 128 = 0.
        if (prev != last.end()) {
            EXPECT_TRUE(ns == (prev->second + 1) % 128 || ns == prev->second || ns == 0) << line;
        }
        last[side] = ns;
        ++frames;
    }
    EXPECT_GT(frames, 500);
    EXPECT_EQ(last.size(), 4u);  // two links, both sides
}

std::string written(const dumpgen::trail_plan& plan, std::string* truth = nullptr) {
    std::string dump;
    {
        // The inner block ends the life of both writers before the string is returned, so nothing
        // they do on destruction can come too late for it.
        rova::writer out(&dump);
        if (truth) {
            rova::writer t(truth);
            dumpgen::write_trail(plan, out, &t);
        } else {
            dumpgen::write_trail(plan, out, nullptr);
        }
    }
    return dump;
}

TEST(CallTrail, TheSamePlanGivesTheSameBytes) {
    // The command line further down repeats these settings, with the faults in the same order.
    // Fields not set here, such as the seed, must have the same defaults in the program for the
    // bytes to agree.
    dumpgen::trail_plan plan;
    plan.elements = 12000;
    plan.wrap = 3000;
    plan.family = dumpgen::family_named("glare");
    for (const char* f : {"storm", "cause", "leak", "congestion"}) {
        dumpgen::injected_fault injected;
        ASSERT_TRUE(dumpgen::parse_fault(f, injected));
        plan.faults.push_back(injected);
    }
    std::string truth1, truth2;
    const std::string first = written(plan, &truth1);
    EXPECT_EQ(written(plan, &truth2), first);
    EXPECT_EQ(truth2, truth1);
    // The ground truth does not change the dump.
    EXPECT_EQ(written(plan), first);
    // The program writes the same bytes, also to a pipe.
    const child_end r = run_child({make_trail_program, "--elements=12000", "--wrap=3000", "--family=glare",
                                   "--fault=storm", "--fault=cause", "--fault=leak", "--fault=congestion", "-"},
                                  child_output::captured);
    EXPECT_EQ(r.exit_status, 0) << r.err;
    // A plain comparison inside EXPECT_TRUE keeps a mismatch from printing two whole binary dumps.
    EXPECT_TRUE(r.out == first);
    // Shows that the seed has an effect; otherwise the equalities above would say little.
    plan.seed = 2;
    EXPECT_NE(written(plan), first);
}

TEST(CallTrail, AFamilyKeepsItsTrapAndRunUpWhateverTheSeed) {
    // What an element of a run-up is, as a signature names it: sender and
    // receiver, the primitive, and a Q.931 message by its type; a trap by
    // its code and text.
    const std::regex named(R"(^[^|]*\|[^|]*\|[^|]*\|[0-9.]+-.(?:\||\*CONG\*)(Trap\(.*\)|[^|]*\|[^|]*))");
    const std::regex q931_type(R"(\n\tQ\.931: .*\) ([-A-Z ]+)\()");
    // What may stand among the run-up's elements: allocation and it_stack events, timers, frame
    // data, SM_REPORT_IN and undecodable lines.
    const std::regex passed_over(
        R"(-[AFafGPgp]\|(alloc|free|It_)|\|TI -|\|PH_DA_(RQ|IN) |\|SM_REPORT_IN |^\[UNDECODABLE)");
    // Grouped by trap, because two families may end in the same trap as long as their run-ups
    // differ.
    std::map<std::string, std::set<std::string>> run_ups_by_trap;
    for (const dumpgen::fault_family& family : dumpgen::fault_families()) {
        SCOPED_TRACE(family.name);
        std::vector<std::string> run_ups, dumps;
        for (const char* seed : {"4", "5"}) {
            const trail t = make(std::string(family.name) + seed, {"--family=" + std::string(family.name),
                                                                   std::string("--seed=") + seed, "--elements=6000"});
            const auto blocks = by_number(viewer_text(t));
            const std::vector<std::string> elements = jq("select(.kind==\"family\") | .elements[]", t.truth);
            // The one extra element is the trap. Stopping here also guarantees that the set built
            // below is not empty.
            ASSERT_EQ(elements.size(), family.run_up.size() + 1);
            std::string run_up;
            for (const std::string& n : elements) {
                std::smatch m;
                const std::string& b = blocks.at(std::stol(n));
                ASSERT_TRUE(std::regex_search(b, m, named)) << b;
                run_up += m[1].str();
                if (std::regex_search(b, m, q931_type)) run_up += " " + m[1].str();
                run_up += "; ";
            }
            // Between the run-up's first element and the trap only what a
            // signature passes over.
            const std::set<long> significant = [&elements] {
                std::set<long> s;
                for (const std::string& n : elements) s.insert(std::stol(n));
                return s;
            }();
            // The set is sorted, so its first number is where the run-up begins. The loop runs to
            // the end of the trail, so whatever follows the trap has to be passed over as well.
            for (auto b = blocks.find(*significant.begin()); b != blocks.end(); ++b)
                if (significant.count(b->first) == 0) {
                    EXPECT_TRUE(std::regex_search(b->second, passed_over)) << b->first << ": " << b->second;
                }
            run_ups.push_back(run_up);
            dumps.push_back(file_text(t.dump));
        }
        EXPECT_EQ(run_ups[0], run_ups[1]);
        // The trails as a whole must differ, or equal run-ups would only show that the seed was
        // ignored.
        EXPECT_NE(dumps[0], dumps[1]);
        const std::string trap = std::to_string(family.trap_code) + " " + family.trap_text;
        // insert() reports false when this trap already has the same run-up, in which case the two
        // families could not be told apart.
        EXPECT_TRUE(run_ups_by_trap[trap].insert(run_ups[0]).second) << "two families with one run-up";
    }
    // Several families share a trap.
    EXPECT_LT(run_ups_by_trap.size(), dumpgen::fault_families().size());
}

TEST(CallTrail, TheCommandLineSaysWhatIsWrong) {
    const struct {
        std::vector<std::string> args;
        // 2 for arguments or a plan that are refused, 1 for an output file that cannot be opened.
        int status;
        const char* err;  // the first line of standard error
    } cases[] = {
        {{"--fault=flood", "x.dump"}, 2, "make_trail: flood: not a fault (see --help)"},
        {{"--fault=cause:41:2:3", "x.dump"}, 2, "make_trail: cause:41:2:3: not a fault (see --help)"},
        {{"--family=none", "x.dump"}, 2, "make_trail: none: no such fault family (see --list-families)"},
        {{"--elements=100", "x.dump"}, 2, "make_trail: plan: 100 elements: this plan needs at least 507"},
        {{"--trap-text=say \"hi\"", "x.dump"},
         2,
         "make_trail: plan: the trap text: only printable characters other than \" and \\"},
        {{"--wrap=20000", "x.dump"}, 2, "make_trail: plan: a wrap of 20000: not below the 20000 elements"},
        {{"--seed=1"}, 2, "make_trail: FILE: one output file is needed"},
        {{"no/such/folder/x.dump"}, 1, "make_trail: no/such/folder/x.dump: No such file or directory"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv = c.args;
        argv.insert(argv.begin(), make_trail_program);
        const child_end r = run_child(argv, child_output::captured);
        EXPECT_EQ(r.exit_status, c.status) << c.err;
        // Only the first line is compared, so the program may add further lines. Without a line
        // break find() returns npos and the whole text is taken.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.err);
        EXPECT_EQ(r.out, "");
    }
    const child_end help = run_child({make_trail_program, "--help"}, child_output::captured);
    EXPECT_EQ(help.exit_status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: make_trail [OPTION]... FILE\n"));
    // The two spaces before and the one after the name keep a fault from passing because its name
    // is part of a longer word.
    for (const dumpgen::fault_kind_info& k : dumpgen::fault_kinds)
        EXPECT_NE(help.out.find(std::string("  ") + k.name + " "), std::string::npos) << k.name;
}

}  // namespace
