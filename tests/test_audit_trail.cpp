// The audit trail without its text: the geometry, the present count, the
// values the element reader makes of an element's bytes, and what a walk over
// a dump hands to its sink, in which order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dump_builder.hpp"
#include "support/test_profile.hpp"
#include "reader/audit_trail.hpp"
#include "reader/dump_walk.hpp"

using namespace test_support;

namespace {

// Builds layouts with some fields resized by name. The encoder and the geometry must be given the
// same widths, otherwise a test would write a field at one offset and read it at another. Text
// that set_field_size writes goes to the local sink and is dropped on return.
rova::struct_layouts sized_layouts(const std::vector<std::pair<const char*, int>>& sizes) {
    rova::struct_layouts layouts;
    std::string sink;
    rova::writer w(&sink);
    for (const auto& [name, size] : sizes) layouts.set_field_size(name, size, false, w);
    return layouts;
}

// With the order fixed in the options a walk does no detection, so its log has no "order" entry
// between "audit" and "trail".
rova::view_options intel_options() {
    rova::view_options opt;
    opt.byte_order = rova::order_intel;
    return opt;
}

}  // namespace

// Checks where the data area starts and how long it is, for the widths a default struct_layouts
// holds. The area is what the element has left after data_offset: 64 - 40 = 24 bytes with
// alignment 2, 64 - 42 = 22 with alignment 4. An element of 39 bytes gives a length of 0, not -1.
TEST(AuditTrail, Geometry) {
    struct shape {
        int element_size, alignment;
        // The gap and the skip are separate values. The skip is one more than the gap for
        // alignments 1, 2 and 4, but with every field at offset 0 the gap is -1 and the skip 2, so
        // neither can be computed from the other by adding one.
        int data_offset, data_area_len, header_gap, header_skip;
        // An element of 40 bytes that ends exactly at its data field still fits, with an empty
        // area. A size of 0 does not fit, although its data_offset is 0 too, so comparing the size
        // with the offset is not enough.
        bool fits;
    };
    // clang-format off
    const shape cases[] = {
        {64, 2, 40, 24, 2, 3, true},   // the defaults
        {64, 4, 42, 22, 4, 5, true},   // 4-byte fields on 4-byte boundaries
        {64, 1, 40, 24, 1, 2, true},   // packed
        {64, 0, 0, 64, -1, 2, true},   // every field at offset 0
        {40, 2, 40, 0, 2, 3, true},    // ends at its data field
        {39, 2, 40, 0, 2, 3, false},   // does not reach it
        {0, 0, 0, 0, -1, 2, false},
    };
    // clang-format on
    for (const shape& c : cases) {
        rova::struct_layouts layouts;
        rova::view_options opt;
        opt.msg_audit_element_size = static_cast<std::uint16_t>(c.element_size);
        opt.alignment = static_cast<std::uint16_t>(c.alignment);
        const rova::trail_geometry g = rova::make_trail_geometry(layouts, opt);
        const std::string what = std::to_string(c.element_size) + "/" + std::to_string(c.alignment);
        EXPECT_EQ(g.data_offset, c.data_offset) << what;
        EXPECT_EQ(g.data_area_len, c.data_area_len) << what;
        EXPECT_EQ(g.header_gap, c.header_gap) << what;
        EXPECT_EQ(g.header_skip, c.header_skip) << what;
        EXPECT_EQ(g.fits(), c.fits) << what;
    }
}

// The count is the smallest of three limits: the message size, the area less the skipped bytes,
// and the copied bytes, with negative results taken as 0. The skipped bytes are lead + header_gap.
// For a message of 30 with lead 5 the limits are 30, 24 - 7 = 17 and 16, so 16 bytes are present.
TEST(AuditTrail, PresentCount) {
    struct count_case {
        const char* what;
        // A lead of -2 cancels a gap of 2, which is how buffer mode gets the whole area. A lead of
        // -3 makes the sum -1, and in 16 bits that skips 65535 bytes and leaves nothing.
        int data_size, data_area_len, lead, header_gap, copied;
        int present;
    };
    // clang-format off
    const count_case cases[] = {
        {"data-only mode, message larger than the area", 40, 24, 0, 2, 24, 22},
        {"buffer mode", 10, 24, -2, 2, 24, 10},
        {"buffer mode, message larger than the area", 40, 24, -2, 2, 24, 24},
        {"message header mode", 10, 24, 0, 2, 21, 10},
        {"message header mode, bounded by the copied bytes", 30, 24, 0, 2, 21, 21},
        {"message header mode, message starting later", 30, 24, 5, 2, 16, 16},
        {"message starting in the target's header", 10, 24, -3, 2, 0, 0},
        {"message starting beyond the copied bytes", 10, 24, 30, 2, -9, 0},
        {"empty message", 0, 24, 0, 2, 24, 0},
        // The skipped bytes are counted in 16 bits: -1 skips 65535 bytes.
        {"negative skip, taken in 16 bits", 100, 300, 0, -1, 300, 0},
        {"skip of 65536, taken as 0", 100, 300, 65534, 2, 300, 100},
    };
    // clang-format on
    for (const count_case& c : cases)
        EXPECT_EQ(rova::present_count(c.data_size, c.data_area_len, c.lead, c.header_gap, c.copied), c.present)
            << c.what;
}

// Detection looks at the two allocation counters as they lie in the element. Counters 5 and 2 in
// intel order are stored as 05 00 and 02 00, which would be large numbers in motorola order. One
// counter that looks like intel is not enough, and two zero counters count as motorola.
TEST(AuditTrail, ByteOrderDetection) {
    const rova::view_options opt;
    rova::struct_layouts layouts;
    const rova::trail_geometry g = rova::make_trail_geometry(layouts, opt);
    const element_encoder enc;
    struct detection {
        // The encoder writes intel order in each case, so a motorola dump is imitated by swapping
        // the bytes of the value: 0x0500 is stored as 00 05, which is 5 in motorola order.
        std::uint32_t message_alloc, buffer_alloc;  // written in intel order
        std::uint8_t order;
    };
    // clang-format off
    const detection cases[] = {
        {5, 2, rova::order_intel},
        {0x0500, 0x0200, rova::order_motorola},
        {0, 0, rova::order_motorola},
        {0x0505, 0x0200, rova::order_motorola},  // only one plausible counter
        {0x0102, 0x0101, rova::order_intel},     // high bytes 2 and 1, not smaller than the low bytes
        {0x0201, 2, rova::order_motorola},       // a high byte 1 below its low byte 2
    };
    // clang-format on
    for (const detection& c : cases) {
        element e;
        e.message_alloc = c.message_alloc;
        e.buffer_alloc = c.buffer_alloc;
        const bytes b = enc.encode(e);
        EXPECT_EQ(rova::detect_byte_order(g, rova::byte_view(b.data(), b.size())), c.order)
            << c.message_alloc << "/" << c.buffer_alloc;
    }
}

// Every head field, in both byte orders and with the build's widths.
TEST(ElementReader, HeadFields) {
    // Nearly every byte of the multi-byte values is different, so a swapped byte order, a wrong
    // offset or a field read too narrow changes the result and fails the matching expectation.
    const element e{.system_time = 0x01020304,
                    .direction = 'S',
                    .from = 'l',
                    .to = 'S',
                    .code = 'e',
                    .nai = 0x0506,
                    .sapi = 0x0708,
                    .add = 0x090a,
                    .congestion_flag = 1,
                    .message_alloc = 0x1112,
                    .buffer_alloc = 0x1314,
                    .timer_cell_alloc = 0x15161718,
                    .it_message_nb = 0x191a,
                    .it_buffer_nb = 0x1b1c,
                    .p_msg = 0x2a2b2c2d,
                    .p_buffer = 0x3a3b3c3d,
                    .data_size = 0x0142,
                    .header_fields = false,
                    .data = 0,
                    .data2 = 0,
                    .message = {},
                    .data_at = 0};
    // These fields are made wider than the default so that the build profile, not the layout,
    // decides how much of a value survives in the sapi and timer cell checks below.
    const auto layouts = sized_layouts({{"nai", 2}, {"sapi", 2}, {"add", 2}, {"timer_cell_alloc", 4}});
    for (const bool motorola : {false, true}) {
        for (const rova::build_profile* profile : {&test_profile(), &test_profile_v5()}) {
            const bool v5 = profile == &test_profile_v5();
            // The geometry gets a copy of its own, while the encoder below takes the const
            // original; both therefore start from the same widths.
            rova::struct_layouts l = layouts;
            const rova::trail_geometry g = rova::make_trail_geometry(l, rova::view_options());
            rova::element_reader reader(g, motorola ? rova::order_motorola : rova::order_intel, *profile);
            const bytes b = element_encoder(64, 2, motorola, layouts).encode(e);
            const rova::trail_element& r = reader.read(rova::byte_view(b.data(), b.size()));
            SCOPED_TRACE(std::string(motorola ? "motorola" : "intel") + (v5 ? " v5" : ""));
            EXPECT_EQ(r.system_time, 0x01020304u);
            EXPECT_FALSE(r.wrap_marker);
            EXPECT_EQ(r.direction, 'S');
            EXPECT_EQ(r.elem.from, 'l');
            EXPECT_EQ(r.elem.to, 'S');
            EXPECT_EQ(r.elem.code, 'e');
            EXPECT_EQ(r.elem.nai, 0x0506);
            // The v5 profile keeps 16 bits of the sapi field. The other keeps the low byte, so
            // 0x0708 becomes 0x08.
            EXPECT_EQ(r.elem.sapi, v5 ? 0x0708 : 0x08);
            EXPECT_EQ(r.elem.add, 0x090a);
            EXPECT_EQ(r.congestion, 1);
            EXPECT_EQ(r.message_alloc, 0x1112);
            EXPECT_EQ(r.buffer_alloc, 0x1314);
            // Here the v5 profile is the narrower one: it keeps the low 16 bits, 0x1718, of the
            // 32-bit count 0x15161718.
            EXPECT_EQ(r.timer_cells, v5 ? 0x1718u : 0x15161718u);
            EXPECT_EQ(r.it_messages, 0x191a);
            EXPECT_EQ(r.it_buffers, 0x1b1c);
            EXPECT_EQ(r.p_msg, 0x2a2b2c2du);
            EXPECT_EQ(r.p_buffer, 0x3a3b3c3du);
            EXPECT_EQ(r.data_size, 0x0142);
            EXPECT_EQ(r.event, nullptr);
            EXPECT_FALSE(r.empty());
        }
    }
}

TEST(ElementReader, EventsWrapMarkersAndEmptyElements) {
    rova::struct_layouts layouts;
    const rova::trail_geometry g = rova::make_trail_geometry(layouts, intel_options());
    rova::element_reader reader(g, rova::order_intel, test_profile());
    const element_encoder enc;
    // Declared outside the lambda so that the encoded bytes still exist while the caller looks at
    // the element read from them. The next call replaces them, so a result has to be checked
    // before another read.
    bytes b;
    auto read = [&](const element& e) -> const rova::trail_element& {
        b = enc.encode(e);
        return reader.read(rova::byte_view(b.data(), b.size()));
    };
    element e = message_element(7, 'l', 'S', 'e', {});
    // clang-format off
    const std::pair<std::uint8_t, const char*> events[] = {
        {'A', "alloc_msg"},   {'F', "free_msg"},   {'a', "alloc_buffer"},  {'f', "free_buffer"},
        {'G', "It_get_msg"},  {'P', "It_put_msg"}, {'g', "It_get_buffer"}, {'p', "It_put_buffer"},
        {'T', "Trap"},        {'t', "Bad message"}, {'S', nullptr},         {'x', nullptr},
        {0xc1, nullptr},  // 'A' with the top bit set
    };
    // clang-format on
    for (const auto& [direction, text] : events) {
        // The direction byte is compared as a whole: 0xc1 is 'A' with the top bit set and must not
        // be masked down to an allocation event. Directions without an event text give a null
        // pointer, not an empty string.
        e.direction = direction;
        const char* event = read(e).event;
        if (text == nullptr) EXPECT_EQ(event, nullptr) << direction;
        else EXPECT_STREQ(event, text) << direction;
    }

    e.direction = 'S';
    e.system_time = 0x3F3F3F3F;
    EXPECT_TRUE(read(e).wrap_marker);
    // The marker value is not passed on as a time. The reader replaces it by 9999, and the flag is
    // what tells such an element from one whose time really is 9999.
    EXPECT_EQ(read(e).system_time, 9999u);
    // One below the marker is an ordinary time, so the match has to be exact.
    e.system_time = 0x3F3F3F3E;
    EXPECT_FALSE(read(e).wrap_marker);

    // An element is empty when from and to are both 0. One of them alone is enough to make it a
    // message, whatever the other fields hold: here the direction and the code stay set in all
    // three cases.
    for (const auto& [from, to, empty] : {std::tuple{0u, 0u, true}, {0u, 1u, false}, {1u, 0u, false}}) {
        e.from = from;
        e.to = to;
        EXPECT_EQ(read(e).empty(), empty) << from << "-" << to;
    }
}

// The message data each mode locates, as the decoders reach it.
TEST(ElementReader, LocatedMessageData) {
    // One 24-byte message is laid out for three modes. Its bytes count up from 0x10, so the value
    // of a located byte also tells its index in the message.
    rova::struct_layouts layouts;
    rova::view_options opt = intel_options();
    const element_encoder enc;
    bytes message;
    for (std::uint8_t i = 0; i < 24; ++i) message.push_back(static_cast<std::uint8_t>(0x10 + i));
    struct mode_case {
        const char* what;
        bool data_only;
        element e;
        bool in_buffer;
        std::size_t first_byte;  // index in message of the first located byte
        std::uint16_t size, present;
    };
    element buffered = message_element(1, 'l', 'S', 'e', message);
    // Ten bytes are within the 24-byte area and the buffer mode skips none, so size and present
    // are equal.
    buffered.data_size = 10;
    buffered.p_buffer = 0x40;
    element own = message_element(1, 'l', 'S', 'e', message);
    // The message claims 40 bytes but the area has 24, and data-only mode leaves out the gap of 2,
    // so 22 are present while size stays 40.
    own.data_size = 40;
    // The first three bytes are cut off and the rest is stored three bytes after the data field,
    // so a byte keeps the place in the area that its index in message gives it.
    element header = message_element(1, 'l', 'S', 'e', bytes(message.begin() + 3, message.end()));
    header.header_fields = true;
    // The target's data would start at offset 32, so 34 is a lead of 2. Copying starts three bytes
    // into the area, which puts the first located byte at index 3 + 2 = 5 of message.
    header.data = 34;  // two bytes after the target's first data byte
    header.data2 = 12;
    header.data_size = 12;
    header.data_at = 3;
    // clang-format off
    const mode_case cases[] = {
        {"buffer", false, buffered, true, 0, 10, 10},
        {"data only", true, own, false, 0, 40, 22},
        {"message header", false, header, false, 5, 12, 12},
    };
    // clang-format on
    for (const mode_case& c : cases) {
        opt.message_audit_data_only = c.data_only;
        // The reader is not given the options, so the data-only setting can reach it only through
        // the geometry. The geometry therefore has to be made again after the setting changes.
        const rova::trail_geometry g = rova::make_trail_geometry(layouts, opt);
        rova::element_reader reader(g, rova::order_intel, test_profile());
        const bytes b = enc.encode(c.e);
        const rova::trail_element& r = reader.read(rova::byte_view(b.data(), b.size()));
        EXPECT_EQ(r.elem.buffer != nullptr, c.in_buffer) << c.what;
        const rova::element_message& m = r.message;
        EXPECT_EQ(m.size, c.size) << c.what;
        EXPECT_EQ(m.present, c.present) << c.what;
        // An ASSERT, because the loop below indexes bytes up to present and must not run when the
        // view is shorter.
        ASSERT_EQ(m.bytes.size(), m.present) << c.what;
        for (std::size_t i = 0; i < m.present; ++i)
            EXPECT_EQ(m.bytes.u8(i), message[c.first_byte + i]) << c.what << " " << i;
    }
}

namespace {

// Writes down what a walk hands to its sink.
class recording_sink : public rova::dump_sink {
public:
    std::vector<std::string> log;

    void audit_header(std::uint16_t count, std::uint16_t size, std::uint16_t alignment) override {
        add("header " + std::to_string(count) + " " + std::to_string(size) + " " + std::to_string(alignment));
    }
    void trap(std::int16_t code) override { add("trap " + std::to_string(code)); }
    void exec(std::int16_t version, std::string_view date) override {
        add("exec " + std::to_string(version) + " " + std::string(date));
    }
    // Logs the length of a piece but not its content, which is enough to check how a long trace is
    // split.
    void trace(rova::byte_view bytes, rova::trace_piece piece) override {
        const char* kind = piece == rova::trace_piece::whole  ? "whole"
                           : piece == rova::trace_piece::part ? "part"
                                                              : "last";
        add(std::string("trace ") + kind + " " + std::to_string(bytes.size()));
    }
    void note(const rova::reader_note& n) override {
        // Indexed by the numeric value of the note's kind, so the order must match that
        // enumeration, and a kind added there needs a name at the same place here.
        static const char* const kinds[] = {"bad tag",  "repeated tag", "too short",         "unsupported", "no header",
                                            "head cut", "cut short",    "element too small", "read failed"};
        add(std::string("note ") + kinds[static_cast<int>(n.kind)] + " " + std::to_string(n.tag) + " at " +
            std::to_string(n.position));
    }
    void audit_begin() override { add("audit"); }
    void byte_order(std::uint8_t detected) override { add("order " + std::to_string(detected)); }
    void trail_begin(const rova::trail_geometry& g) override { add("trail " + std::to_string(g.element_size)); }
    void element(const rova::trail_element& e) override {
        add("element " + std::to_string(e.system_time) + " #" + std::to_string(e.index));
    }
    void wrap_marker(std::uint64_t index) override { add("wrap #" + std::to_string(index)); }
    void empty_run_begin(std::uint64_t index) override { add("empty #" + std::to_string(index)); }
    void empty_run_end(std::uint64_t count) override { add("empty end " + std::to_string(count)); }
    void audit_end() override { add("audit end"); }

private:
    void add(std::string s) { log.push_back(std::move(s)); }
};

// Runs a complete walk over a dump held in memory and returns the log. The dump is opened for
// reading, so the const_cast that fmemopen's parameter type calls for does not lead to a write.
// Whether the walk reports a good read is checked here, for every caller.
std::vector<std::string> walk(const dump_file& d, rova::view_options opt, bool expect_read = true) {
    std::FILE* f = fmemopen(const_cast<std::uint8_t*>(d.data().data()), d.data().size(), "rb");
    rova::input_stream stream(f);
    rova::dump_input input(stream);
    rova::struct_layouts layouts;
    recording_sink sink;
    EXPECT_EQ(rova::walk_dump(input, opt, layouts, test_profile(), sink).read_ok, expect_read);
    std::fclose(f);
    return sink.log;
}

}  // namespace

// Checks that a walk reports things in file order and that a problem in one record does not stop
// it: an unknown tag gives a note, and the trace after it is still delivered.
TEST(DumpWalk, RecordsElementsRunsAndMarkersInFileOrder) {
    const element_encoder enc;
    auto message = [](std::uint32_t time) {
        // Plausible counters: intel order is detected.
        return message_element(time, 'l', 'S', 'e', {}).counters(12, 3, 0);
    };
    element empty;
    element marker;
    marker.system_time = 0x3F3F3F3F;
    // Has a from and a to besides the marker time, so it is reported twice under the same index:
    // first as a wrap marker, then as an element with time 9999.
    element marked = message(0x3F3F3F3F);
    dump_file d;
    d.exec(0x514, "today").header(6, 64, 2);
    // The marker between the two empty elements does not split their run. It is reported at its
    // own index and also counted, so the run that begins at #1 ends with a count of 3.
    d.audit({enc.encode(message(1)), enc.encode(empty), enc.encode(marker), enc.encode(empty), enc.encode(message(2)),
             enc.encode(marked)});
    // Tag 7 takes 4 bytes of record head and 1 of payload, the trace 4 + 2, so the notes lie 11
    // bytes apart, at 414 and 425. The trap follows the end record and must not show up in the
    // log.
    d.record(7, {1}).trace({1, 2}).record(18500, {}).end().trap(1);
    EXPECT_EQ(walk(d, rova::view_options()),
              (std::vector<std::string>{"exec 1300 today", "header 6 64 2", "audit", "order 1", "trail 64",
                                        "element 1 #0", "empty #1", "wrap #2", "empty end 3", "element 2 #4", "wrap #5",
                                        "element 9999 #5", "audit end", "note bad tag 7 at 414", "trace whole 2",
                                        "note unsupported 18500 at 425"}));

    // A trace too large for the payload buffer arrives in pieces.
    EXPECT_EQ(walk(dump_file().trace(bytes(20000, 'x')).trap(2), rova::view_options()),
              (std::vector<std::string>{"trace part 4096", "trace part 4096", "trace part 4096", "trace part 4096",
                                        "trace last 3616", "trap 2"}));
    // The record announces 30000 bytes but the dump ends after 5000. What is there still arrives,
    // as 4096 + 904, with the final piece marked as last before the note at 4 + 5000 = 5004.
    EXPECT_EQ(walk(dump_file().record_with_length(5, 30000, bytes(5000, 'x')), rova::view_options()),
              (std::vector<std::string>{"trace part 4096", "trace last 904", "note cut short 0 at 5004"}));
}

// Covers the two trails whose length does not come from a positive count: a raw one that runs to
// the end of the dump, and a counted one with no elements.
TEST(DumpWalk, RawTrailAndACountOfZero) {
    const element_encoder enc;
    rova::view_options opt = intel_options();
    opt.binary_file = true;
    dump_file raw;
    // The last 30 bytes are less than an element and give neither an element nor a note, and the
    // read still counts as good. The empty run is closed before the audit ends.
    raw.raw(enc.encode(message_element(1, 'l', 'S', 'e', {}))).raw(enc.encode(element())).raw(bytes(30, 1));
    EXPECT_EQ(walk(raw, opt),
              (std::vector<std::string>{"audit", "trail 64", "element 1 #0", "empty #1", "empty end 1", "audit end"}));

    // With a count of 0 the first element, read for the detection, is read
    // again as the next records.
    dump_file counted;
    counted.header(0, 64, 2).audit({enc.encode(message_element(1, 'l', 'S', 'e', {}))});
    const std::vector<std::string> log = walk(counted, rova::view_options());
    ASSERT_GE(log.size(), 5u);
    // No element is reported although one was read to find the order. Its allocation counters are
    // 0, hence the motorola result, order 2.
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 5),
              (std::vector<std::string>{"header 0 64 2", "audit", "order 2", "trail 64", "audit end"}));
    EXPECT_EQ(log[5], "note repeated tag 1 at 18");  // the element's time stamp, 1, read as a tag
}
