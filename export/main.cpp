// audscope-export: writes what a dump holds as a pcapng capture, as JSON
// Lines, as an HTML report or as a summary, reading the dump with the
// viewer's options and configuration. It never writes over a file it reads,
// and a file named as the output is replaced only when the run succeeded.
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <unistd.h>

#include "config/config.hpp"
#include "core/file_id.hpp"
#include "core/notes.hpp"
#include "core/program_start.hpp"
#include "core/version.hpp"
#include "core/writer.hpp"
#include "export/export_formats.hpp"
#include "export/export_options.hpp"
#include "export/output_file.hpp"
#include "export/trail_export.hpp"
#include "profiles/profiles.hpp"
#include "reader/dump_input.hpp"
#include "reader/output_check.hpp"
#include "reader/run_state.hpp"
#include "trail_text/dump_texts.hpp"

namespace {

constexpr char program[] = "audscope-export";

// Exit statuses, shared with the viewers where they mean the same.
// 1 also: the configuration file cannot be opened or read (and, as
// exit_output_is_input, the output is one of the inputs).
constexpr int status_usage = 1;
constexpr int status_extra_close = 10;

constexpr char help_text[] =
    "Usage: audscope-export [--v5] [--format=pcapng|jsonl|html|summary] [--output=FILE]\n"
    "                       [--all] [--start-time=TIME] [--json] [--verbose]\n"
    "                       [--no-decompress] [viewer options] dumpfile\n"
    "Writes the message audit trail of a dump as a pcapng capture for Wireshark\n"
    "and tshark, as JSON Lines for scripts, as an HTML page that shows it as a\n"
    "message sequence chart, or as a summary of what happened before the trap.\n"
    "\n"
    "  --v5               read with the V5 build's vocabulary and decoders\n"
    "  --format=FORMAT    pcapng (default), jsonl, html (a report page), or summary\n"
    "  --output=FILE      write to FILE (default: standard output; '-' also means it);\n"
    "                     a file is replaced only when the run succeeds\n"
    "  --all              pcapng: every other element and record as a text packet\n"
    "  --start-time=TIME  pcapng: time of the trail's time 0, as seconds since\n"
    "                     1970-01-01 UTC or YYYY-MM-DDTHH:MM:SS[.mmm][Z] (UTC)\n"
    "  --json             summary: one JSON object on one line instead of the text\n"
    "  --verbose          write on standard error everything audscope would print\n"
    "                     around the data, and a summary at the end\n"
    "  --no-decompress    read the dump's bytes as they are, even when they begin\n"
    "                     like a compressed stream\n"
    "  --help             show this text and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "Viewer options (-R -C -I -M -O -N -D -F -T -Q -! /name:n) and the\n"
    "configuration file (audscope.cfg by default) mean what they mean to audscope.\n"
    "Warnings and errors go to standard error.\n"
    "See audscope-export(1).\n";

void ignore_failure(int) {}

int fail(int status, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program, message.c_str());
    return status;
}

// Hears the notes told on the diagnostics. It keeps those told before the
// format starts (the configuration's), for the formats that show them, and
// writes each note told aside as the line "program: text"; when the rest of
// the diagnostics is not shown, it writes each other note on a line too.
class run_notes final : public rova::note_listener {
public:
    run_notes(rova::writer& err, bool show_all) : err_(err), show_all_(show_all) {}

    void heard(const rova::told_note& n) override {
        if (keeping_) kept_.push_back(rova::kept_note{n.level, std::string(n.kind), std::string(n.text)});
        if (n.aside) {
            err_.put(program);
            err_.put(": ");
        } else if (!show_all_) {
            return;
        }
        err_.put(n.text);
        err_.put('\n');
    }
    // The notes kept so far; later ones are not kept.
    std::span<const rova::kept_note> stop_keeping() {
        keeping_ = false;
        return kept_;
    }

private:
    rova::writer& err_;
    bool show_all_;
    bool keeping_ = true;
    std::vector<rova::kept_note> kept_;
};

// What the run tells on standard error: everything the viewer would tell
// the reader when verbose; otherwise only its warnings and errors, as the
// notes heard there.
class diagnostics {
public:
    explicit diagnostics(bool verbose) : verbose_(verbose), notes_(err_, !verbose) { out().set_listener(&notes_); }

    // Where the viewer's texts go.
    rova::writer& out() { return verbose_ ? err_ : quiet_; }
    std::span<const rova::kept_note> stop_keeping() { return notes_.stop_keeping(); }
    void flush() { err_.flush(); }
    // Ends the run with status and a line of message, after what was told.
    int fail(int status, const std::string& message) {
        err_.flush();
        return ::fail(status, message);
    }
    // Ends the run with status after what was told.
    int end(int status) {
        err_.flush();
        return status;
    }

private:
    bool verbose_;
    rova::writer err_{stderr, ignore_failure};
    rova::writer quiet_;
    run_notes notes_;
};

// The exit status of a run that ends at a step, or nothing when it goes on.
using ended = std::optional<int>;

// The command line, --help and --version.
ended parse(int argc, char** argv, rova::export_options& opt) {
    std::string error;
    if (!rova::parse_export_options(argc, argv, opt, error)) return fail(status_usage, error + " (see --help)");
    for (const std::string& warning : rova::ignored_options(opt))
        std::fprintf(stderr, "%s: %s\n", program, warning.c_str());
    if (opt.help) {
        std::fputs(help_text, stdout);
        return std::fflush(stdout) == 0 ? 0 : rova::exit_output_failed;
    }
    if (opt.version) {
        std::printf("%s %s\n", program, rova::rova_version);
        return std::fflush(stdout) == 0 ? 0 : rova::exit_output_failed;
    }
    return {};
}

// The viewer's options and the configuration file, as the viewer takes them.
ended configure(rova::run_state& st, const rova::export_options& opt, diagnostics& diag) {
    const rova::load_status loaded =
        rova::configure_run(st, static_cast<int>(opt.viewer_args.size()), opt.viewer_args.data());
    switch (loaded) {
    // A file that cannot be opened or read has been told with its reason.
    case rova::load_status::cannot_open:
    case rova::load_status::read_failed: return diag.end(status_usage);
    case rova::load_status::extra_close:
        return diag.fail(status_extra_close, "the configuration file has \"*/\" outside a comment");
    case rova::load_status::loaded:
    case rova::load_status::no_default_file: break;
    }
    if (!st.opt.dump_file_given) return diag.fail(status_usage, "no dump file named (see --help)");
    if (st.opt.debug) st.reg.check_prims(diag.out());
    return {};
}

void output_failed(int error_number) {
    rova::remove_unfinished_output();
    rova::end_on_output_failure(program, error_number);
}

// Where the format goes (out_file): standard output, or the file --output
// names, which target replaces when the run succeeds. Refused when it is one
// of the inputs, or a terminal for a binary format or a page.
ended open_output(const rova::export_options& opt, const rova::run_state& st, std::FILE* dump,
                  rova::output_file& target, std::FILE*& out_file, diagnostics& diag) {
    const bool standard = opt.output.empty();
    const std::string refused =
        rova::output_is_an_input(standard ? rova::id_of_descriptor(STDOUT_FILENO) : rova::id_of_path(opt.output),
                                 standard ? "standard output" : "the output '" + opt.output + "'", dump, st);
    if (!refused.empty()) return diag.fail(rova::exit_output_is_input, refused);
    out_file = stdout;
    if (opt.output.empty()) {
        const rova::export_format& format = rova::format_of(opt);
        if (!format.text && ::isatty(STDOUT_FILENO)) {
            return diag.fail(status_usage, std::string("will not write ") + format.output +
                                               " to a terminal: use --output=FILE or a redirection");
        }
        return {};
    }
    std::string error;
    if (!target.open(opt.output, error))
        return diag.fail(rova::exit_output_failed, "cannot open '" + opt.output + "' for writing: " + error);
    out_file = target.stream();
    return {};
}

// After the walk: the hint on the dump's kind, the output put in its place
// (a dump that could not be read leaves an existing output as it was) and,
// when verbose, the summary.
int finish(const rova::export_options& opt, const rova::run_state& st, const rova::input_stream& dump,
           const rova::trail_export& sink, const rova::walk_result& walked, rova::output_file& target,
           diagnostics& diag) {
    diag.flush();
    rova::tell_walk(st, st, walked);
    if (!walked.read_ok) {
        if (const std::string hint = dump.as_is_hint(); !hint.empty()) rova::tell(st, st.opt.dump_file_name, hint);
        diag.flush();
        return rova::exit_input_unreadable;
    }
    std::string error;
    if (!target.commit(error))
        return diag.fail(rova::exit_output_failed, "cannot replace '" + opt.output + "': " + error);
    if (opt.verbose) {
        diag.out().printf("%s: %llu elements, %llu %s written\n", program,
                          static_cast<unsigned long long>(sink.elements()),
                          static_cast<unsigned long long>(sink.written()), sink.written_unit());
    }
    diag.flush();
    return 0;
}

int run(int argc, char** argv) {
    rova::export_options opt;
    if (const ended status = parse(argc, argv, opt)) return *status;

    diagnostics diag(opt.verbose);
    rova::run_state st(opt.v5 ? rova::v5_profile() : rova::general_profile(), diag.out());
    st.program = program;
    if (const ended status = configure(st, opt, diag)) return *status;
    const std::span<const rova::kept_note> configuration_notes = diag.stop_keeping();

    if (opt.no_decompress) st.dump_mode = rova::input_mode::as_is;
    rova::input_stream dump(st.opt.dump_file_name, st.dump_mode);
    if (!dump.is_open()) {
        return diag.fail(rova::exit_input_unreadable,
                         "cannot open the dump '" + st.opt.dump_file_name + "': " + std::strerror(dump.open_error()));
    }
    rova::output_file target;
    std::FILE* out_file = nullptr;
    if (const ended status = open_output(opt, st, dump.file(), target, out_file, diag)) return *status;
    rova::writer out(out_file, output_failed);

    diag.out().put(rova::reading_line(st.opt));
    const std::unique_ptr<rova::trail_export> sink = rova::make_exporter(st, out, opt);
    sink->start(configuration_notes);
    rova::dump_input input(dump);
    const rova::walk_result walked = rova::walk_dump(input, st.opt, st.layouts, st.profile, sink->walk_sink());
    sink->finish();
    out.close();
    return finish(opt, st, dump, *sink, walked, target, diag);
}

}  // namespace

// A failed allocation ends the run as a failed write does; the destructors
// on the way out remove the unfinished output file.
int main(int argc, char** argv) {
    rova::start_program();
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        return fail(rova::exit_output_failed, "cannot write the output: out of memory");
    }
}
