// The dump viewer, shared by both viewer builds: the run flow and command
// line, and the display of a dump as text (a sink of the walk over the dump).
#pragma once

#include <cstdio>

#include "core/input_stream.hpp"
#include "core/profile.hpp"
#include "core/writer.hpp"
#include "reader/run_state.hpp"

namespace rova {

// Runs the viewer of a build (named as its profile names it) with the
// command line argv[1..argc-1]; returns the exit status of the process.
int run_viewer(const build_profile& profile, int argc, const char* const* argv, writer& out,
               std::FILE* notices = stderr);

// Prints the error line (or ": Help") and the usage text; returns code, the
// exit status the program then ends with.
int usage_exit(writer& out, int code, const char* text);

// Reads the dump named in the settings ("-": standard input) and displays
// it. Returns the exit status: 0, or exit_input_unreadable when the dump
// could not be opened or read (reported).
int read_dump(run_state& st);
// The same on an open stream, read once from front to back (left open).
int read_dump_stream(run_state& st, std::FILE* dump);
int read_dump_stream(run_state& st, input_stream& dump);

}  // namespace rova
