// The spans of the viewer's line: each holds the text of its column (with
// its padding), the separators lie between them, and together they rebuild
// the line, in every layout the options make; the column header's titles
// the same way.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "profiles/profiles.hpp"
#include "support/dump_builder.hpp"
#include "reader/dump_walk.hpp"
#include "reader/run_state.hpp"
#include "trail_text/element_line.hpp"

using namespace test_support;

namespace {

// Ties a span to the name that bracketed returns for it and prints when a check fails.
struct named_span {
    const char* name;
    rova::column_span span;
};

// The line with each span that is not empty in brackets, in line order,
// and the names of those spans; spans that overlap or stand out of order
// fail the test.
std::pair<std::string, std::string> bracketed(std::string_view line, const rova::line_spans& s) {
    // clang-format off
    const named_span spans[] = {
        {"counters", s.counters}, {"pointers", s.pointers}, {"time", s.time},   {"direction", s.direction},
        {"congestion", s.congestion}, {"event", s.event}, {"from", s.from},     {"to", s.to},
        {"primitive", s.primitive}, {"fields", s.fields}, {"text", s.text},     {"tail", s.tail},
    };
    // clang-format on
    std::string out, names;
    // End of the last span that was not empty. The text from here to the next span is a separator
    // and is copied without brackets.
    std::uint32_t at = 0;
    for (const named_span& n : spans) {
        EXPECT_LE(n.span.begin, n.span.end) << n.name;
        EXPECT_LE(n.span.end, line.size()) << n.name;
        // A column that the layout or the element lacks has an empty span. It is skipped before
        // the order check, so its position does not matter and it leaves the end mark where it
        // was.
        if (n.span.empty()) continue;
        // One comparison covers both order and overlap, since the array lists the spans in line
        // order. Equality is allowed: [S][*CONG*][DL ] has no separator between its columns.
        EXPECT_GE(n.span.begin, at) << n.name << " stands before the span ahead of it";
        out.append(line.substr(at, n.span.begin - at)).append("[").append(n.span.of(line)).append("]");
        names += names.empty() ? n.name : std::string(" ") + n.name;
        at = n.span.end;
    }
    // Keeps what follows the last span, such as the colon that closes the column header, so that a
    // missing or extra character there also fails the comparison.
    out.append(line.substr(at));
    return {out, names};
}

// Walks a raw dump of the elements with the options (intel order) and
// gives each element's line with its spans bracketed, and their names.
class line_sink : public rova::dump_sink {
public:
    explicit line_sink(rova::run_state& st) : st_(st) {}
    // The line builder needs the geometry of the trail, so it exists only from this call on;
    // element() relies on trail_begin having come first.
    void trail_begin(const rova::trail_geometry& g) override { lines_ = std::make_unique<rova::element_lines>(st_, g); }
    void element(const rova::trail_element& e) override {
        const std::string_view line = lines_->line(e).view();
        // The spans belong to the line just built, so they are fetched after line() and before the
        // next element. The result holds its own strings and does not refer to the builder.
        got.push_back(bracketed(line, lines_->spans()));
    }
    std::vector<std::pair<std::string, std::string>> got;

private:
    rova::run_state& st_;
    std::unique_ptr<rova::element_lines> lines_;
};

// sender_name, when given, renames the sender of SM's messages (as an
// #entity directive does).
std::vector<std::pair<std::string, std::string>> lines_of(const std::vector<element>& elements,
                                                          void (*set)(rova::view_options&),
                                                          const std::string& sender_name = {}) {
    std::string diagnostics;
    rova::writer w(&diagnostics);
    rova::run_state st(rova::general_profile(), w);
    st.opt.set_defaults();
    st.opt.byte_order = rova::order_intel;
    st.opt.binary_file = true;
    set(st.opt);
    st.reg.build(st.profile.entities, false, w);
    if (!sender_name.empty()) st.reg.entity_define(sender_name, 'z', nullptr, w);
    dump_file d;
    const element_encoder enc;
    for (const element& e : elements) d.raw(enc.encode(e));
    std::FILE* f = fmemopen(const_cast<std::uint8_t*>(d.data().data()), d.data().size(), "rb");
    rova::input_stream stream(f);
    rova::dump_input input(stream);
    line_sink sink(st);
    EXPECT_TRUE(rova::walk_dump(input, st.opt, st.layouts, st.profile, sink).read_ok);
    std::fclose(f);
    return sink.got;
}

// SM sends SM_CONFIG_RQ to MDL; DL hands NS a SETUP, congested (both in
// message buffers); a trap with its text.
std::vector<element> elements() {
    element config = message_element(1234, 'z', 'm', 'C', {1, 0}).counters(12, 3, 5).pointers(0x1a0, 0x2300);
    // A Q.931 message: protocol discriminator 8, a one-byte call reference of 1, message type 05
    // (SETUP), then element 04 (Bc) with the three bytes 80 90 a3.
    element setup = message_element(1240, 'l', 'S', 'e', {0x08, 0x01, 0x01, 0x05, 0x04, 0x03, 0x80, 0x90, 0xa3});
    setup.counters(12, 3, 5).pointers(0x1c0, 0x2400);
    setup.congestion_flag = 1;
    // Only one pointer is given; the second pointer column then shows blanks but stays inside its
    // span.
    element trap = dumpgen::event_element(1250, 'T', 'z', 'l').counters(13, 3, 5).pointers(0x1e0);
    // The trap code comes low byte first, 05 00 for 5, and a text ended by a zero byte follows:
    // Trap(5,"over").
    trap.message = {0x05, 0x00, 'o', 'v', 'e', 'r', 0x00};
    trap.data_at = 3;
    return {config, setup, trap};
}

}  // namespace

TEST(ElementLine, SpansHoldTheColumnsInEveryLayout) {
    struct layout_case {
        const char* what;
        void (*set)(rova::view_options&);
        std::vector<std::pair<std::string, std::string>> lines;
    };
    // The names expected for each kind of element. A trap has one event column where a message has
    // from, to, primitive and fields. Only the SETUP has a decoded text ahead of its hex bytes.
    const std::string message = "counters pointers time direction from to primitive fields";
    const std::string congested = "counters pointers time direction congestion from to primitive fields text tail";
    const std::string trap = "counters pointers time direction event";
    const layout_case cases[] = {
        {"graphic",
         [](rova::view_options&) {},
         {{"[12- 3- 5| 0- 0]|[000001a0-00002300]|[1234]-[S]|[SM ]-[MDL]|[SM_CONFIG_RQ   ]|[   0: 0:   0#2]:[ 01 00]",
           message + " tail"},
          {"[12- 3- 5| 0- 0]|[000001c0-00002400]|[1240]-[S][*CONG*][DL ]-[NS ]|[DL_DA_IN       ]|[   0: 0:   0#9]:[\n"
           "\tQ.931:  PD=8 CR=1(0x1,Orig) SETUP(05):\n\t\t\tBc(04):\tSpeech/64k/A-law\t80 90 a3\n\tHex dump:][ 08 01 "
           "01 05 04 03 80 90 a3]",
           congested},
          {"[13- 3- 5| 0- 0]|[000001e0-        ]|[1250]-[T]|[Trap(5,\"over\")]", trap}}},
        {"commas, fixed widths, seconds",
         [](rova::view_options& o) {
             o.set_graphic(false);
             // With fixed widths the congestion column is one character that is always present, a
             // blank or C. Its span is therefore not empty even for the elements that are not
             // congested.
             o.fixed_length_display = true;
             // Ten milliseconds a tick: 1234 ticks are 12340 ms, shown as 12.340.
             o.system_tick = 10;
             o.q931_detail_level = 1;
         },
         {{"[ 12,  3,  5,  0,  0],[000001a0,00002300],[12.340],[S],[ ],[SM ],[MDL],[SM_CONFIG_RQ   ],[   0, 0,   "
           "0,B,2]:[ 01 00]",
           "counters pointers time direction congestion from to primitive fields tail"},
          {"[ 12,  3,  5,  0,  0],[000001c0,00002400],[12.400],[S],[C],[DL ],[NS ],[DL_DA_IN       ],[   0, 0,   "
           "0,B,9]:"
           "[PD=8 CR=1(0x1,Orig) SETUP(05):Bc(04):80 90 a3.][ 08 01 01 05 04 03 80 90 a3]",
           congested},
          {"[ 13,  3,  5,  0,  0],[000001e0,        ],[12.500],[T],[ ],[Trap(5,\"over\")]",
           "counters pointers time direction congestion event"}}},
        {"no system information",
         [](rova::view_options& o) { o.system_info = false; },
         {{"[1234]-[S]|[SM ]-[MDL]|[SM_CONFIG_RQ   ]|[   0: 0:   0#2]:[ 01 00]",
           "time direction from to primitive fields tail"},
          {"[1240]-[S][*CONG*][DL ]-[NS ]|[DL_DA_IN       ]|[   0: 0:   0#9]:[\n"
           "\tQ.931:  PD=8 CR=1(0x1,Orig) SETUP(05):\n\t\t\tBc(04):\tSpeech/64k/A-law\t80 90 a3\n\tHex dump:][ 08 01 "
           "01 05 04 03 80 90 a3]",
           "time direction congestion from to primitive fields text tail"},
          {"[1250]-[T]|[Trap(5,\"over\")]", "time direction event"}}},
    };
    for (const layout_case& c : cases) EXPECT_EQ(lines_of(elements(), c.set), c.lines) << c.what;
}

TEST(ElementLine, ColumnHeaderTitlesAreSpans) {
    rova::view_options o;
    o.set_defaults();
    std::string header;
    EXPECT_EQ(
        bracketed(header, rova::column_header(header, o, rova::general_profile())),
        std::make_pair(std::string("[ M- B-TC|iM-iB]|[ p_msg  -p_buffer]|[tick]-[D]|[from]-[to]|[     code      ]|"
                                   "[ nai:sp: add|size]:"),
                       std::string("counters pointers time direction from to primitive fields")));
    // Dropping the system information removes the counters and pointers titles, and a tick length
    // turns the tick title into s.ms.
    o.system_info = false;
    o.system_tick = 10;
    o.set_graphic(false);
    EXPECT_EQ(bracketed(header, rova::column_header(header, o, rova::v5_profile())).first,
              "[ s.ms ],[D],[from],[to],[     code      ],[ nai,sapi, add,size]:");
}

// The names of a configuration can be as long as its words: with the
// columns they fit the line, or the line is cut where its room ends, never
// written past it.
TEST(ElementLine, LongEntityNamesFitOrAreCutAtTheLinesRoom) {
    const std::vector<element> config = {elements().front()};
    const auto keep = [](rova::view_options&) {};
    const std::string name(1000, 's');
    const auto fits = lines_of(config, keep, name);
    ASSERT_EQ(fits.size(), 1u);
    EXPECT_EQ(fits[0].first, "[12- 3- 5| 0- 0]|[000001a0-00002300]|[1234]-[S]|[" + name +
                                 "]-[MDL]|[SM_CONFIG_RQ   ]|[   0: 0:   0#2]:[ 01 00]");

    const std::string longer(4000, 's');
    const auto cut = lines_of(config, keep, longer);
    ASSERT_EQ(cut.size(), 1u);
    const std::string head = "[12- 3- 5| 0- 0]|[000001a0-00002300]|[1234]-[S]|[";
    ASSERT_GT(cut[0].first.size(), head.size() + 1000);
    EXPECT_LT(cut[0].first.size(), head.size() + longer.size());
    EXPECT_EQ(cut[0].first.substr(0, head.size()), head);
    EXPECT_EQ(cut[0].first.find_first_not_of('s', head.size()), cut[0].first.size() - 1);  // the span's "]"
}
