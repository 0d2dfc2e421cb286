// What one run that reads a dump holds, in two parts: the settings that the
// readers of the dump take as they are (the viewer's options, the structure
// layouts, the entity registry, the build's profile), and the program's
// channels (where it writes what it tells the reader, its name and its
// notices, --numbers). Neither needs the configuration language.
#pragma once

#include <cstdio>
#include <string_view>

#include "core/input_stream.hpp"
#include "core/layout.hpp"
#include "core/profile.hpp"
#include "core/registry.hpp"
#include "core/view_options.hpp"
#include "core/writer.hpp"
#include "reader/dump_walk.hpp"

namespace rova {

struct run_settings {
    explicit run_settings(const build_profile& p) : profile(p) {}

    const build_profile& profile;
    view_options opt;
    struct_layouts layouts;
    registry reg;
    // --no-decompress: the dump is read as it is.
    input_mode dump_mode = input_mode::decompress;
};

struct run_channels {
    run_channels(writer& w, const char* name) : out(w), program(name) {}

    // Where the configuration's echo goes, and what the run tells the reader
    // around the data.
    writer& out;
    // The program's name, which begins the lines it writes to notices: the
    // build's, unless the program is another one.
    const char* program;
    // Where the lines about arguments and about the input go: the options
    // ignored or read otherwise than written, an input that cannot be read,
    // a hint on the kind of dump.
    std::FILE* notices = stderr;
    // --numbers: each element's number before its line.
    bool number_elements = false;
};

// Writes "program: subject: text" to the channels' notices.
void tell(const run_channels& ch, std::string_view subject, std::string_view text);

// The hint on the notices for a dump likely read as the wrong kind.
void tell_kind_hint(const run_settings& st, const run_channels& ch, dump_kind_hint hint);

}  // namespace rova
