// Fuzz target: a whole viewer run on arbitrary dump bytes. The first byte of
// the input picks the settings, raw or record input, the build and the size
// of the pieces a pipe delivers (see viewer_runs.hpp); the rest is the dump
// file. The dump is read twice, as a file and through a stream that cannot
// seek and hands its bytes over in pieces, as a pipe does: both outputs must
// be the same.
#include <sys/types.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

std::string view(std::uint8_t run, std::FILE* dump) {
    std::string text;
    rova::writer out(&text);
    const rova::build_profile& profile = run & fuzz::run_v5 ? rova::v5_profile() : rova::general_profile();
    rova::viewer_state st(profile, out);
    st.opt.set_defaults();
    st.reg.build(profile.entities, false, out);
    st.opt.byte_order = rova::order_auto;
    fuzz::apply_settings(run, st.opt, st.layouts, out);
    st.opt.binary_file = (run & fuzz::run_raw) != 0;
    rova::read_dump_stream(st, dump);
    out.flush();
    return text;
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
    return 0;
}
