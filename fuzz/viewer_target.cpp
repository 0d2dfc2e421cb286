// Fuzz target: a whole viewer run on arbitrary dump bytes. The first byte of
// the input picks the settings, raw or record input, the build and the size
// of the pieces a pipe delivers (see viewer_runs.hpp); the rest is the dump
// file. The dump is read twice, as a file and through a stream that cannot
// seek and hands its bytes over in pieces, as a pipe does: both outputs must
// be the same. The exporters then read the dump too: their JSON lines (JSON
// Lines, with the trail analysis' records, and the summary's object) must
// stay lines of printable text, and their pcapng blocks must add up.
#include <sys/types.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "export/export_formats.hpp"
#include "export/trail_export.hpp"
#include "fuzz/discard.hpp"
#include "fuzz/viewer_runs.hpp"
#include "profiles/profiles.hpp"
#include "viewer/viewer.hpp"

namespace {

struct piecewise_source {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t piece;
    std::size_t at = 0;

    static ssize_t read(void* cookie, char* buf, std::size_t n) {
        auto* s = static_cast<piecewise_source*>(cookie);
        n = std::min({n, s->piece, s->size - s->at});
        std::memcpy(buf, s->data + s->at, n);
        s->at += n;
        return static_cast<ssize_t>(n);
    }
};

const rova::build_profile& profile_of(std::uint8_t run) {
    return run & fuzz::run_v5 ? rova::v5_profile() : rova::general_profile();
}

// A run's start: the defaults, the build's registry and the run's settings.
void prepare(std::uint8_t run, rova::run_state& st) {
    st.notices = fuzz::discarding_stream();
    st.opt.set_defaults();
    st.reg.build(st.profile.entities, false, st.out);
    st.opt.byte_order = rova::order_auto;
    fuzz::apply_settings(run, st.opt, st.layouts, st.out);
    st.opt.binary_file = (run & fuzz::run_raw) != 0;
}

std::string view(std::uint8_t run, std::FILE* dump) {
    std::string text;
    rova::writer out(&text);
    rova::run_state st(profile_of(run), out);
    prepare(run, st);
    rova::read_dump_stream(st, dump);
    out.flush();
    return text;
}

std::uint32_t le32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 4; i-- > 0;) v = v << 8 | static_cast<unsigned char>(s[at + i]);
    return v;
}

// Exports the dump in the formats and checks the shape of what comes out.
void export_all(std::uint8_t run, const std::uint8_t* data, std::size_t size) {
    for (const char* format : {"jsonl", "pcapng", "summary"}) {
        const bool json = format[0] != 'p';
        std::FILE* dump = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
        if (dump == nullptr) return;
        std::string diagnostics;
        std::string exported;
        {
            rova::writer diag(&diagnostics);
            rova::writer out(&exported);
            const rova::build_profile& profile = profile_of(run);
            rova::run_state st(profile, diag);
            prepare(run, st);
            rova::input_stream stream(dump);
            rova::dump_input input(stream);
            rova::export_options opt;
            opt.format = rova::find_export_format(format);
            opt.all = (run & 1) != 0;
            opt.json = true;
            const std::unique_ptr<rova::trail_export> sink = rova::make_exporter(st, out, opt);
            sink->start({});
            rova::walk_dump(input, st.opt, st.layouts, profile, sink->walk_sink());
            sink->finish();
        }
        std::fclose(dump);
        if (json) {
            // Every line is one object, and no control byte is left unescaped.
            std::size_t line_start = 0;
            for (std::size_t i = 0; i < exported.size(); ++i) {
                const auto c = static_cast<unsigned char>(exported[i]);
                if (c == '\n') {
                    if (exported[line_start] != '{' || exported[i - 1] != '}') std::abort();
                    line_start = i + 1;
                } else if (c < 0x20) {
                    std::abort();
                }
            }
            if (line_start != exported.size()) std::abort();
        } else {
            // The blocks' lengths are multiples of four and end at the file's end.
            std::size_t at = 0;
            while (at < exported.size()) {
                if (exported.size() - at < 12) std::abort();
                const std::uint32_t len = le32(exported, at + 4);
                if (len % 4 != 0 || len < 12 || len > exported.size() - at || le32(exported, at + len - 4) != len)
                    std::abort();
                at += len;
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t run = data[0];

    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data + 1), size - 1, "rb");
    if (file == nullptr) return 0;
    const std::string from_file = view(run, file);
    std::fclose(file);

    piecewise_source source{data + 1, size - 1, fuzz::pipe_piece_size(run)};
    std::FILE* pipe = fopencookie(&source, "rb", {piecewise_source::read, nullptr, nullptr, nullptr});
    if (pipe == nullptr) return 0;
    const std::string from_pipe = view(run, pipe);
    std::fclose(pipe);
    if (from_pipe != from_file) std::abort();

    export_all(run, data + 1, size - 1);
    return 0;
}
