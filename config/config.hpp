// The configuration language: scanning, parsing and applying a configuration
// text, and loading the configuration file of a viewer run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/layout.hpp"
#include "core/registry.hpp"
#include "core/view_options.hpp"
#include "core/writer.hpp"

namespace rova {

class block_source;

// The configuration file read when none is named on the command line.
inline constexpr char default_config_name[] = "audscope.cfg";

// Whether the run names its configuration file, and the file it reads.
inline bool config_file_named(const view_options& opt) {
    return opt.config_file_given || !opt.config_file_name.empty();
}
inline std::string config_file_path(const view_options& opt) {
    return config_file_named(opt) ? opt.config_file_name : default_config_name;
}

// Everything a configuration text may change, and where its echo and
// reports go.
struct config_env {
    view_options& opt;
    struct_layouts& layouts;
    type_registry& types;
    registry& reg;
    writer& out;
    // The faults that out does not show are told aside (core/notes.hpp), as
    // lines "program: file:line:column: what" on err; none when err is null
    // and out has no listener.
    std::FILE* err = nullptr;
    const char* program = "";
    std::string file = {};  // the name of the text in those lines
};

enum class parse_status : int {
    ok = 0,              // the whole text was accepted
    syntax_error = 1,    // stopped at a syntax error (reported)
    stack_overflow = 2,  // stopped at the parse-stack limit (reported)
    read_failed = 3,     // the stream could not be read on (not reported here)
    extra_close = 10,    // "*/" outside a comment: the run must end with usage exit 10
};

// Parses text and applies each directive as soon as it is complete. Stops at
// the first syntax error, at the parse-stack limit or at a "*/" outside a
// comment; what was applied before stays applied.
parse_status parse_config(std::string_view text, config_env& env);
// The same on a stream, read only as far as the parse goes; a read failure
// stops it too.
parse_status parse_config(block_source& source, config_env& env);

enum class load_status {
    loaded,           // a file was read (whatever parse_config found in it)
    no_default_file,  // no -C name and no "audscope.cfg" that opens: the run goes on
    cannot_open,      // the file named by -C cannot be opened: usage exit 1
    read_failed,      // reading failed: exit 1
    extra_close,      // "*/" outside a comment: usage exit 10
};

// Opens the file named by env.opt.config_file_name (or "audscope.cfg" when
// none was given), prints the loaded line, resets the type registry and
// parses the file, with env.file set to its name. A file that cannot be
// opened (but an "audscope.cfg" that does not exist) or read is told aside
// with the system's reason. Process exits are left to the caller.
load_status load_config(config_env& env);

}  // namespace rova
