// audscope-export: writes what a dump holds as a pcapng capture or as JSON
// Lines, reading the dump with the viewer's options and configuration.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

#include "core/version.hpp"
#include "core/writer.hpp"
#include "export/export_options.hpp"
#include "export/html_export.hpp"
#include "export/jsonl_export.hpp"
#include "export/pcapng_export.hpp"
#include "profiles/profiles.hpp"
#include "viewer/dump_input.hpp"
#include "viewer/viewer.hpp"

namespace {

constexpr char program[] = "audscope-export";

// Exit statuses, shared with the viewers where they mean the same.
constexpr int status_usage = 1;  // also: the configuration file cannot be opened or read
constexpr int status_extra_close = 10;

constexpr char help_text[] =
    "Usage: audscope-export [--v5] [--format=pcapng|jsonl|html] [--output=FILE] [--all]\n"
    "                       [--start-time=TIME] [viewer options] dumpfile\n"
    "Writes the message audit trail of a dump as a pcapng capture for Wireshark\n"
    "and tshark, as JSON Lines for scripts, or as an HTML page that shows it as a\n"
    "message sequence chart.\n"
    "\n"
    "  --v5               read with the V5 build's vocabulary and decoders\n"
    "  --format=FORMAT    pcapng (default), jsonl, or html (a report page)\n"
    "  --output=FILE      write to FILE (default: standard output; '-' also means it)\n"
    "  --all              pcapng: every other element and record as a text packet\n"
    "  --start-time=TIME  pcapng: time of the trail's time 0, as seconds since\n"
    "                     1970-01-01 UTC or YYYY-MM-DDTHH:MM:SS[.mmm][Z] (UTC)\n"
    "  --help             show this text and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "Viewer options (-R -C -I -M -O -N -D -F -T -Q -! /name:n) and the\n"
    "configuration file (audscope.cfg by default) mean what they mean to audscope.\n"
    "Everything audscope would tell the reader goes to standard error.\n"
    "See audscope-export(1).\n";

void ignore_failure(int) {}

int fail(int status, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program, message.c_str());
    return status;
}

int run(int argc, char** argv) {
    rova::export_options opt;
    std::string error;
    if (!rova::parse_export_options(argc, argv, opt, error)) return fail(status_usage, error + " (see --help)");
    for (const std::string& warning : rova::ignored_options(opt)) std::fprintf(stderr, "%s: %s\n", program, warning.c_str());
    if (opt.help) {
        std::fputs(help_text, stdout);
        return std::fflush(stdout) == 0 ? 0 : rova::exit_output_failed;
    }
    if (opt.version) {
        std::printf("%s %s\n", program, rova::rova_version);
        return std::fflush(stdout) == 0 ? 0 : rova::exit_output_failed;
    }
    // What the viewer tells the reader goes to standard error. A report
    // keeps it too, for the warnings and errors the page shows, and tells it
    // when the page is written or the run fails.
    const bool report = opt.format == rova::export_format::html;
    std::string kept;
    rova::writer told(stderr, ignore_failure);
    rova::writer keeper(&kept);
    rova::writer& diag = report ? keeper : told;
    const auto tell = [&] {
        diag.flush();
        std::fwrite(kept.data(), 1, kept.size(), stderr);
        kept.clear();
    };
    const rova::build_profile& profile = opt.v5 ? rova::v5_profile() : rova::general_profile();
    rova::viewer_state st(profile, diag);
    const int viewer_argc = static_cast<int>(opt.viewer_args.size());
    switch (rova::configure_run(st, viewer_argc, opt.viewer_args.data())) {
    case rova::load_status::cannot_open:
        tell();
        return fail(status_usage, "cannot open the configuration file '" + st.opt.config_file_name + "'");
    case rova::load_status::extra_close:
        tell();
        return fail(status_extra_close, "the configuration file has \"*/\" outside a comment");
    case rova::load_status::read_failed:
        tell();
        return fail(status_usage, "cannot read the configuration file");
    case rova::load_status::loaded:
    case rova::load_status::no_default_file: break;
    }
    if (!st.opt.dump_file_given) {
        tell();
        return fail(status_usage, "no dump file named (see --help)");
    }
    if (st.opt.debug) st.reg.check_prims(diag);

    const rova::dump_file dump(st.opt.dump_file_name);
    if (dump.stream() == nullptr) {
        tell();
        return fail(rova::exit_dump_unreadable,
                    "cannot open the dump '" + st.opt.dump_file_name + "': " + std::strerror(dump.error()));
    }

    std::FILE* out_file = stdout;
    if (opt.output.empty()) {
        if (opt.format != rova::export_format::jsonl && ::isatty(STDOUT_FILENO)) {
            tell();
            return fail(status_usage, std::string("will not write ") + (report ? "an HTML page" : "a pcapng file") +
                                          " to a terminal: use --output=FILE or a redirection");
        }
    } else {
        out_file = std::fopen(opt.output.c_str(), "wb");
        if (out_file == nullptr) {
            const int e = errno;
            tell();
            return fail(rova::exit_output_failed, "cannot open '" + opt.output + "' for writing: " + std::strerror(e));
        }
    }
    rova::writer out(out_file, [](int error_number) { rova::end_on_output_failure(program, error_number); });

    diag.put(rova::reading_line(st.opt));
    rova::dump_input input(dump.stream());
    bool read_ok;
    if (report) {
        diag.flush();
        rova::html_export sink(st, out, opt.v5 ? "audscope-v5" : "audscope");
        sink.start(kept);
        tell();
        read_ok = rova::walk_dump(input, st.opt, st.layouts, profile, sink);
        sink.finish();
    } else if (opt.format == rova::export_format::jsonl) {
        rova::jsonl_export sink(st, out, opt.v5 ? "audscope-v5" : "audscope");
        sink.start();
        read_ok = rova::walk_dump(input, st.opt, st.layouts, profile, sink);
    } else {
        rova::pcapng_export sink(st, out, rova::pcapng_settings{opt.start_ms, opt.all});
        sink.start();
        read_ok = rova::walk_dump(input, st.opt, st.layouts, profile, sink);
    }
    out.close();
    tell();
    return read_ok ? 0 : rova::exit_dump_unreadable;
}

}  // namespace

int main(int argc, char** argv) { return run(argc, argv); }
