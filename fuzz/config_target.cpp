// Fuzz target: configuration text through the scanner, the grammar and the
// directive actions, then a small raw audit buffer displayed with whatever
// layout, settings and entities the text left behind.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "config/config.hpp"
#include "fuzz/discard.hpp"
#include "fuzz/sample_audit.hpp"
#include "profiles/profiles.hpp"
#include "viewer/viewer.hpp"

namespace {

void configure_and_display(const rova::build_profile& profile, std::string_view config,
                           const std::vector<std::uint8_t>& audit) {
    std::string text;
    rova::writer out(&text);
    rova::run_state st(profile, out);
    st.notices = fuzz::discarding_stream();
    st.opt.set_defaults();
    st.reg.build(profile.entities, false, out);
    st.opt.byte_order = rova::order_auto;
    st.types.init(false, out);

    rova::config_env env{st.opt, st.layouts, st.types, st.reg, out, st.notices};
    if (rova::parse_config(config, env) == rova::parse_status::extra_close) return;

    if (st.opt.debug) st.reg.check_prims(out);
    st.opt.binary_file = true;
    std::FILE* dump = fmemopen(const_cast<std::uint8_t*>(audit.data()), audit.size(), "rb");
    if (dump == nullptr) return;
    rova::read_dump_stream(st, dump);
    std::fclose(dump);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::uint8_t> audit = fuzz::sample_audit();
    const std::string_view config(reinterpret_cast<const char*>(data), size);
    configure_and_display(rova::general_profile(), config, audit);
    configure_and_display(rova::v5_profile(), config, audit);
    return 0;
}
