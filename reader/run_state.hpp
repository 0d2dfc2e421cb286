// The state of one run that reads a dump, and the run's configuration step:
// the viewer's options around the configuration file, as every program that
// reads a dump (the viewers and audscope-export) takes them. The run's
// settings and channels (run_settings.hpp) with the configuration's type
// registry, which only the configuration step uses.
#pragma once

#include <vector>

#include "config/config.hpp"
#include "core/profile.hpp"
#include "core/writer.hpp"
#include "reader/dump_walk.hpp"
#include "reader/run_settings.hpp"

namespace rova {

struct run_state : run_settings, run_channels {
    run_state(const build_profile& p, writer& w) : run_settings(p), run_channels(w, p.program) {}

    type_registry types;
};

// Everything before the dump is read: the options -! and -C, the start-up
// defaults, the registry from the profile's built-in table, the
// configuration file (its directives echoed to st.out), then the other
// options, which override the file (only when the file was loaded or there
// is none). Each argument that is ignored or read otherwise than written
// gets a line on st.notices. Returns how the configuration went.
load_status configure_run(run_state& st, int argc, const char* const* argv);

// The positions in argv of the arguments that name a dump, as the viewer's
// options read them (the viewer reads the last one).
std::vector<int> dump_arguments(int argc, const char* const* argv);

inline void tell_kind_hint(const run_state& st, dump_kind_hint hint) { tell_kind_hint(st, st, hint); }

}  // namespace rova
