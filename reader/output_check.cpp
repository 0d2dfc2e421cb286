#include "reader/output_check.hpp"

#include "config/config.hpp"

namespace rova {

std::string output_is_an_input(const std::optional<file_id>& out, const std::string& what, std::FILE* dump,
                               const run_state& st) {
    if (!out) return {};
    if (same_regular_file(out, id_of_descriptor(::fileno(dump)))) return what + " is the dump itself: nothing written";
    // The configuration's path names a file only when it was read: without
    // -C, the default file is read when it exists.
    if (same_regular_file(out, id_of_path(config_file_path(st.opt))))
        return what + " is the configuration file: nothing written";
    return {};
}

}  // namespace rova
