// The state of one run that reads a dump, and the run's configuration step:
// the viewer's options, the built-in entities and the configuration file,
// as every program that reads a dump (the viewers and audscope-export) takes
// them.
#pragma once

#include <cstdio>
#include <string_view>

#include "config/config.hpp"
#include "core/layout.hpp"
#include "core/profile.hpp"
#include "core/registry.hpp"
#include "core/view_options.hpp"
#include "core/writer.hpp"
#include "reader/dump_walk.hpp"

namespace rova {

// Everything one run reads and changes.
struct run_state {
    run_state(const build_profile& p, writer& w) : profile(p), out(w), program(p.program) {}

    const build_profile& profile;
    // Where the configuration's echo goes, and what the run tells the reader
    // around the data.
    writer& out;
    view_options opt;
    struct_layouts layouts;
    type_registry types;
    registry reg;

    // The program's name, which begins the lines it writes to notices: the
    // build's, unless the program is another one.
    const char* program;
    // Where the lines about arguments and about the input go: the options
    // ignored or read otherwise than written, an input that cannot be read,
    // a hint on the kind of dump.
    std::FILE* notices = stderr;
    // --numbers: each element's number before its line.
    bool number_elements = false;
    // --no-decompress: the dump is read as it is.
    input_mode dump_mode = input_mode::decompress;
};

// Writes "program: subject: text" to st.notices.
void tell(const run_state& st, std::string_view subject, std::string_view text);

// Everything before the dump is read: the options -! and -C, the start-up
// defaults, the registry from the profile's built-in table, the
// configuration file (its directives echoed to st.out), then the other
// options, which override the file (only when the file was loaded or there
// is none). Each argument that is ignored or read otherwise than written
// gets a line on st.notices. Returns how the configuration went.
load_status configure_run(run_state& st, int argc, const char* const* argv);

// The hint on st.notices for a dump likely read as the wrong kind.
void tell_kind_hint(const run_state& st, dump_kind_hint hint);

}  // namespace rova
