// The viewer's run: its command line, its usage text and the run flow.
#include "config/config.hpp"
#include "core/command_line.hpp"
#include "core/version.hpp"
#include "viewer/viewer.hpp"

namespace rova {

namespace {

// The lines of --help that follow the usage text.
void long_options_usage(writer& out) {
    out.put(">AUDSCOPE: --numbers : each element's number before its line (the numbers of audscope-export)\n");
    out.put(
        ">AUDSCOPE: --no-decompress : read the dump's bytes as they are, even when they begin like a compressed "
        "stream\n");
    out.put(">AUDSCOPE: --help    : this text; --version: the version\n");
    out.put(
        ">AUDSCOPE: filename - is the standard input; a dump compressed with gzip, xz, zstd or bzip2 is read as it "
        "is\n");
}

}  // namespace

// The code picks the first line and is also handed back, so a caller can print and end in one
// return statement: 0 with "Help" gives ": Help", 10 gives ": Error 10: " and the text.
int usage_exit(writer& out, int code, const char* text) {
    if (code != 0) out.printf(": Error %d: %s\n", code, text);
    else out.printf(": %s\n", text);
    out.put(">AUDSCOPE: Usage: AUDSCOPE [options] filename\n");
    out.put(">AUDSCOPE: Options:\n");
    out.put(">AUDSCOPE: -R   : Raw binary input file (does not contain the Audscope Header\n");
    out.printf(">AUDSCOPE: -Cconfig_file: configuration file; uses %s if not specified\n", default_config_name);
    out.put(">AUDSCOPE: v4.x options (still available):\n");
    out.put(">AUDSCOPE: -D   : Display Delta between alloc counters and it_stacks\n");
    out.put(">AUDSCOPE: -F   : Fixed length display for the Audit buffer\n");
    out.put(">AUDSCOPE: -G-  : do not use Graphic characters in the result\n");
    out.put(">AUDSCOPE: -I   : Intel-type source file (default)\n");
    out.put(">AUDSCOPE: -M   : Motorola-type source file (default is Intel-type)\n");
    out.put(">AUDSCOPE: -N   : No System Info (only messages are dumped)\n");
    out.put(">AUDSCOPE: -O   : MESSAGE_AUDIT_DATA_ONLY is ON in serv_par\n");
    out.put(">AUDSCOPE: -Qn  : Detail level for Q.931 decoding (0-2, default is 2)\n");
    out.put(">AUDSCOPE: -Tnn : system Tick value in milliseconds\n");
    out.put(">AUDSCOPE: -!   : enable DEBUG mode\n");
    return code;
}

int run_viewer(const build_profile& profile, int argc, const char* const* argv, writer& out, std::FILE* notices) {
    // The argc test guards argv[1]. Only the first character counts, so "?" and "?x" both ask for
    // help, and either wins over a later --version.
    const bool question = argc > 1 && argv[1][0] == '?';
    // Answered ahead of the banner, so the output is a single line with the profile's program name
    // and the version.
    if (!question && has_argument(argc, argv, "--version")) {
        out.printf("%s %s\n", profile.program, rova_version);
        return 0;
    }
    out.printf(">AUDSCOPE %s\n", rova_version);
    if (question) return usage_exit(out, 0, "Help");
    // Unlike "?", this form adds the long options after the usage text.
    if (has_argument(argc, argv, "--help")) {
        usage_exit(out, 0, "Help");
        long_options_usage(out);
        return 0;
    }

    run_state st(profile, out);
    st.notices = notices;
    // Configuration problems end the run before the dump is opened. A missing default file is no
    // error and goes on like a loaded one, while read_failed returns 1 without the usage text.
    switch (configure_run(st, argc, argv)) {
    case load_status::cannot_open: return usage_exit(out, 1, "Error opening Audscope configuration file.\n");
    case load_status::extra_close: return usage_exit(out, 10, "Extra closing comment");
    case load_status::read_failed: return 1;
    case load_status::loaded:
    case load_status::no_default_file: break;
    }
    // A command line that names no dump gets the help text and status 0, not an error.
    if (!st.opt.dump_file_given) return usage_exit(out, 0, "Help");
    // This needs the configured state, and its output comes before the reading line and the dump's
    // display.
    if (st.opt.debug) st.reg.check_prims(out);
    return read_dump(st);
}

}  // namespace rova
