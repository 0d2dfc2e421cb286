// The dump viewer: run flow, command line, dump container reader, audit
// display and settings echo, shared by both viewer builds.
#pragma once

#include <cstdio>
#include <string_view>

#include "config/config.hpp"
#include "core/input_stream.hpp"
#include "core/layout.hpp"
#include "core/profile.hpp"
#include "core/registry.hpp"
#include "core/view_options.hpp"
#include "core/writer.hpp"
#include "viewer/dump_walk.hpp"

namespace rova {

// Everything one run of the viewer reads and changes.
struct viewer_state {
    viewer_state(const build_profile& p, writer& w) : profile(p), out(w) {}

    const build_profile& profile;
    writer& out;
    view_options opt;
    struct_layouts layouts;
    type_registry types;
    registry reg;

    // The program's name, which begins the lines it writes to notices.
    const char* program = "audscope";
    // Where the lines about arguments and about the input go: the options
    // ignored or read otherwise than written, an input that cannot be read,
    // a hint on the kind of dump.
    std::FILE* notices = stderr;
    // --numbers: each element's number before its line.
    bool number_elements = false;
};

// Writes "program: subject: text" to st.notices.
void tell(const viewer_state& st, std::string_view subject, std::string_view text);

// Everything before the dump is read, as the viewer does it for every
// program that reads its command line and configuration: the options -! and
// -C, the start-up defaults, the registry from the profile's built-in table,
// the configuration file (its directives echoed to st.out), then the other
// options, which override the file (only when the file was loaded or there
// is none). Each argument that is ignored or read otherwise than written
// gets a line on st.notices. Returns how the configuration went.
load_status configure_run(viewer_state& st, int argc, const char* const* argv);

// Runs the viewer called program with the command line argv[1..argc-1];
// returns the exit status of the process.
int run_viewer(const build_profile& profile, const char* program, int argc, const char* const* argv, writer& out,
               std::FILE* notices = stderr);

// Prints the error line (or ": Help") and the usage text; returns code, the
// exit status the program then ends with.
int usage_exit(writer& out, int code, const char* text);

// Reads the dump named in the settings ("-": standard input) and displays
// it. Returns the exit status: 0, or exit_input_unreadable when the dump
// could not be opened or read (reported).
int read_dump(viewer_state& st);
// The same on an open stream, read once from front to back (left open).
int read_dump_stream(viewer_state& st, std::FILE* dump);
int read_dump_stream(viewer_state& st, input_stream& dump);

// The hint on st.notices for a dump likely read as the wrong kind.
void tell_kind_hint(const viewer_state& st, dump_kind_hint hint);
// The line that begins the reading of a dump, with its line end.
const char* reading_line(const view_options& o);

// Prints the settings in force as configuration lines.
void echo_options(const viewer_state& st);
void echo_options(writer& out, const view_options& o, const build_profile& profile);

// The viewer's texts of the dump reader: the records it shows and its
// messages about the dump.
void write_trap(writer& out, std::int16_t code);
void write_exec(writer& out, std::int16_t version, std::string_view date);
void write_trace(writer& out, byte_view bytes, trace_piece piece);
void write_note(writer& out, const reader_note& n);

}  // namespace rova
