// Micro-benchmarks of the hot functions: the data display of one element
// (Q.931 message in a buffer from DL to NS, LAPD frame, management
// primitive), the Q.931 decoder at each level and the frame decoder.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/byte_view.hpp"
#include "core/data_display.hpp"
#include "trail_text/element_line.hpp"
#include "core/registry.hpp"
#include "core/text_buf.hpp"
#include "decoders/frames.hpp"
#include "decoders/q931.hpp"
#include "profiles/profiles.hpp"

namespace {

// At 26 bytes this is two more than the 24-byte area of show_msg_data_element, so that benchmark
// displays a cut message while q931_decode_level decodes all of it.
const std::vector<std::uint8_t> setup = {0x08, 0x01, 0x01, 0x05, 0x04, 0x03, 0x80, 0x90, 0xa3, 0x18, 0x01, 0x89, 0x6c,
                                         0x06, 0x21, 0x80, 0x35, 0x35, 0x30, 0x31, 0x70, 0x04, 0x81, 0x31, 0x32, 0x33};
const std::vector<std::uint8_t> i_frame = {0x02, 0x8b, 0x80, 0x20, 0x08, 0x01, 0x6e, 0x7b, 0x70, 0x03, 0x81, 0x30};

void q931_decode_level(benchmark::State& state) {
    rova::text_buf out(16 * 1024);
    // The level comes from the Arg values of the registration, so the function runs as two
    // separate benchmarks, at 1 and at 2.
    const auto level = static_cast<std::uint8_t>(state.range(0));
    for (auto _ : state) {
        out.clear();
        rova::q931_decode(rova::byte_view(setup.data(), setup.size()), static_cast<std::uint16_t>(setup.size()), level,
                          out);
        // Makes the text count as used, so that the compiler cannot drop the decoding whose result
        // nothing else reads.
        benchmark::DoNotOptimize(out.c_str());
    }
}
BENCHMARK(q931_decode_level)->Arg(1)->Arg(2);

void decode_frame_lapd(benchmark::State& state) {
    rova::text_buf out(1024);
    for (auto _ : state) {
        out.clear();
        rova::decode_frame(rova::byte_view(i_frame.data(), i_frame.size()), out);
        benchmark::DoNotOptimize(out.c_str());
    }
}
BENCHMARK(decode_frame_lapd);

// One element through show_msg_data as the audit display hands it over.
void show_msg_data_element(benchmark::State& state, std::uint8_t from, std::uint8_t to, std::uint8_t code,
                           const std::vector<std::uint8_t>& message) {
    // The writer that the registry's build needs gets a string as its target, which keeps anything
    // it writes out of the benchmark's own output.
    std::string sink;
    rova::writer w(&sink);
    rova::registry reg;
    reg.build(rova::general_profile().entities, false, w);
    rova::view_options opt;
    opt.set_defaults();
    opt.byte_order = rova::order_intel;

    std::vector<std::uint8_t> area(message.begin(), message.end());
    // The area has 24 bytes whatever the message: setup loses its last 2 bytes, i_frame (12 bytes)
    // is followed by 12 zeros. data_size below keeps the uncut length, so for setup it says 26
    // while the area holds 24.
    area.resize(24);
    rova::buffer_view view;
    view.data = area;
    view.data_size = static_cast<std::uint16_t>(message.size());
    const std::size_t room = 1000 + 3 * area.size();
    // With the 24-byte area, room is 1000 + 72 = 1072 and the line gets 256 + 1072 + 1152 = 2480.
    rova::text_buf line(256 + room + 48 * area.size());
    const rova::decode_run run{&opt, &reg};
    // The message bytes really in the area: 24 of setup's 26, but 12 for i_frame, so that the zero
    // padding does not count as message.
    const auto present = static_cast<std::uint16_t>(std::min<std::size_t>(message.size(), 24));
    rova::line_spans spans;
    rova::element_display shown;
    for (auto _ : state) {
        // The element and its context are built anew in each iteration and so are part of the
        // measured time; the line, spans and shown are made once and reused.
        rova::audit_elem elem;
        elem.from = from;
        elem.to = to;
        elem.code = code;
        elem.buffer = &view;
        line.clear();
        rova::decode_ctx ctx = rova::decode_ctx::for_element(run, rova::message_of(elem, present), 0, 0);
        rova::show_msg_data(shown, elem, line, 0, room, ctx, rova::general_profile(), spans);
        benchmark::DoNotOptimize(line.c_str());
    }
}
BENCHMARK_CAPTURE(show_msg_data_element, q931_dl_to_ns, 'l', 'S', 'e', setup);
BENCHMARK_CAPTURE(show_msg_data_element, lapd_dl_to_phd, 'l', 'D', 'C', i_frame);
BENCHMARK_CAPTURE(show_msg_data_element, management, 'z', 'm', 'C', std::vector<std::uint8_t>{0x01, 0x00, 0x02});

}  // namespace

BENCHMARK_MAIN();
