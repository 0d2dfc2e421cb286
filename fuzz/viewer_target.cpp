// Fuzz target: a whole viewer run on arbitrary dump bytes. The first byte of
// the input picks the settings, raw or record input and the build (see
// viewer_runs.hpp); the rest is the dump file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/viewer_runs.hpp"
#include "profiles/profiles.hpp"
#include "viewer/viewer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t run = data[0];
    std::string text;
    {
        rova::writer out(&text);
        const rova::build_profile& profile = run & fuzz::run_v5 ? rova::v5_profile() : rova::general_profile();
        rova::viewer_state st(profile, out);
        st.opt.set_defaults();
        st.reg.build(profile.entities, false, out);
        st.opt.byte_order = rova::order_auto;
        fuzz::apply_settings(run, st.opt, st.layouts, out);
        st.opt.binary_file = (run & fuzz::run_raw) != 0;

        std::FILE* dump = fmemopen(const_cast<std::uint8_t*>(data + 1), size - 1, "rb");
        if (dump == nullptr) return 0;
        rova::read_dump_stream(st, dump);
        std::fclose(dump);
    }
    return 0;
}
