/*
 * Resets the options by carrying a few fields into a default-built object that then replaces the
 * current one.
 */
#include "core/view_options.hpp"

namespace rova {

void view_options::set_defaults() {
    view_options fresh;
    fresh.debug = debug;
    // The final assignment moves the name back.
    fresh.dump_file_name = std::move(dump_file_name);
    fresh.config_file_name = std::move(config_file_name);
    fresh.config_file_given = config_file_given;
    fresh.dump_file_given = dump_file_given;
    *this = std::move(fresh);
}

}  // namespace rova
