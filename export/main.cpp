// audscope-export: writes what a dump holds as a pcapng capture, as JSON
// Lines, as an HTML report or as a summary (of many dumps, or their
// buckets), reading the dumps with the viewer's options and configuration.
// It never writes over a file it reads, and a file named as the output is
// replaced only when the run succeeded.
#include <algorithm>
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
#include "export/run_notes.hpp"
#include "export/triage/triage.hpp"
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
    "Usage: audscope-export [--v5] [--format=pcapng|jsonl|html] [--output=FILE]\n"
    "                       [--all] [--start-time=TIME] [--verbose]\n"
    "                       [--no-decompress] [viewer options] dumpfile\n"
    "       audscope-export --format=summary|buckets [--json] [--files-from=FILE]\n"
    "                       [--jobs=N] [--signature-rules=FILE] [--explain]\n"
    "                       [--from-summaries] [options] [dumpfile...]\n"
    "Writes the message audit trail of a dump as a pcapng capture for Wireshark\n"
    "and tshark, as JSON Lines for scripts, as an HTML page that shows it as a\n"
    "message sequence chart, or as a summary of what happened before the trap;\n"
    "the summaries of many dumps, with their signatures, or their buckets.\n"
    "\n"
    "  --v5               read with the V5 build's vocabulary and decoders\n"
    "  --format=FORMAT    pcapng (default), jsonl, html (a report page), summary,\n"
    "                     or buckets (the dumps grouped by signature)\n"
    "  --output=FILE      write to FILE (default: standard output; '-' also means it);\n"
    "                     a file is replaced only when the run succeeds\n"
    "  --all              pcapng: every other element and record as a text packet\n"
    "  --start-time=TIME  pcapng: time of the trail's time 0, as seconds since\n"
    "                     1970-01-01 UTC or YYYY-MM-DDTHH:MM:SS[.mmm][Z] (UTC)\n"
    "  --json             summary: one JSON object a dump, on one line, instead of\n"
    "                     the text; buckets: one JSON object a bucket\n"
    "  --files-from=FILE  summary, buckets: more dumps, one name a line ('-': the\n"
    "                     standard input)\n"
    "  --jobs=N           summary, buckets: read N dumps at once (default: one per\n"
    "                     processor); the output is the same whatever N\n"
    "  --signature-rules=FILE\n"
    "                     summary, buckets: the signature's rules (audscope-signature(5))\n"
    "  --explain          summary: what each dump's signature was built from\n"
    "  --from-summaries   buckets: the inputs are summary lines (--format=summary --json)\n"
    "  --verbose          write on standard error everything audscope would print\n"
    "                     around the data, and a summary at the end\n"
    "  --no-decompress    read the dump's bytes as they are, even when they begin\n"
    "                     like a compressed stream\n"
    "  --help             show this text and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "Viewer options (-R -C -I -M -O -N -D -F -T -Q -! /name:n) and the\n"
    "configuration file (audscope.cfg by default) mean what they mean to audscope.\n"
    "Warnings and errors go to standard error. Over many dumps the exit status is\n"
    "the highest of the dumps'.\n"
    "See audscope-export(1).\n";

void ignore_failure(int) {}

int fail(int status, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program, message.c_str());
    return status;
}

// What the run tells on standard error: everything the viewer would tell
// the reader when verbose; otherwise only its warnings and errors, as the
// notes heard there.
class diagnostics {
public:
    explicit diagnostics(bool verbose) : verbose_(verbose), notes_(err_, program, !verbose) {
        out().set_listener(&notes_);
    }

    // Where the viewer's texts go.
    rova::writer& out() { return verbose_ ? err_ : quiet_; }
    // Standard error itself.
    rova::writer& err() { return err_; }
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
    rova::run_notes notes_;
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
// dump_named: the run reads the dump the viewer's options name.
ended configure(rova::run_state& st, const rova::export_options& opt, diagnostics& diag, bool dump_named) {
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
    if (dump_named && !st.opt.dump_file_given) return diag.fail(status_usage, "no dump file named (see --help)");
    if (st.opt.debug) st.reg.check_prims(diag.out());
    return {};
}

void output_failed(int error_number) {
    rova::remove_unfinished_output();
    rova::end_on_output_failure(program, error_number);
}

// The output, as the message that refuses it names it.
struct output_name {
    std::optional<rova::file_id> id;
    std::string what;
};
output_name output_of(const rova::export_options& opt) {
    if (opt.output.empty()) return {rova::id_of_descriptor(STDOUT_FILENO), "standard output"};
    return {rova::id_of_path(opt.output), "the output '" + opt.output + "'"};
}

// Where the format goes (out_file): standard output, or the file --output
// names, which target replaces when the run succeeds. Refused (why says
// why) when it is one of the inputs, or a terminal for a binary format or a
// page.
ended open_output(const rova::export_options& opt, const std::string& refused, rova::output_file& target,
                  std::FILE*& out_file, diagnostics& diag) {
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

// The dumps a format that reads many takes: the arguments that name dumps
// (taken out of the viewer's command line), then those of --files-from.
ended many_inputs(rova::export_options& opt, std::vector<std::string>& inputs) {
    const std::vector<int> at = rova::dump_arguments(static_cast<int>(opt.viewer_args.size()), opt.viewer_args.data());
    for (auto it = at.rbegin(); it != at.rend(); ++it) {
        inputs.insert(inputs.begin(), opt.viewer_args[static_cast<std::size_t>(*it)]);
        opt.viewer_args.erase(opt.viewer_args.begin() + *it);
    }
    if (!opt.files_from.empty()) {
        std::string error;
        if (!rova::read_name_list(opt.files_from, inputs, error))
            return fail(rova::exit_input_unreadable, opt.files_from + ": " + error);
    }
    if (inputs.empty()) return fail(status_usage, "no dump file named (see --help)");
    const auto standard = [](const std::string& name) { return name == rova::standard_input_name; };
    const auto from_standard = std::count_if(inputs.begin(), inputs.end(), standard);
    if (from_standard > 1 || (from_standard == 1 && opt.files_from == rova::standard_input_name))
        return fail(status_usage, "standard input is named more than once");
    return {};
}

// A format that reads many dumps: every one with the run's settings, the
// output in their order, the exit status the highest of the dumps'. The
// output file is replaced once every dump was read or told as failed.
int run_many(const rova::export_options& opt, rova::run_state& st, const std::vector<std::string>& inputs,
             diagnostics& diag) {
    const output_name o = output_of(opt);
    std::string refused;
    if (rova::same_regular_file(o.id, rova::id_of_path(rova::config_file_path(st.opt))))
        refused = o.what + " is the configuration file: nothing written";
    for (const std::string& name : inputs) {
        if (!refused.empty()) break;
        const std::optional<rova::file_id> id =
            name == rova::standard_input_name ? rova::id_of_descriptor(STDIN_FILENO) : rova::id_of_path(name);
        if (rova::same_regular_file(o.id, id)) refused = o.what + " is the dump '" + name + "' itself: nothing written";
    }
    rova::output_file target;
    std::FILE* out_file = nullptr;
    if (const ended status = open_output(opt, refused, target, out_file, diag)) return *status;
    rova::writer out(out_file, output_failed);
    const rova::triage_end end = rova::run_triage(st, opt, inputs, out, diag.err());
    out.close();
    if (!end.read) return diag.end(end.status);
    std::string error;
    if (!target.commit(error))
        return diag.fail(rova::exit_output_failed, "cannot replace '" + opt.output + "': " + error);
    return diag.end(end.status);
}

int run(int argc, char** argv) {
    rova::export_options opt;
    if (const ended status = parse(argc, argv, opt)) return *status;
    const bool many = (rova::format_of(opt).options & rova::option_many) != 0;
    std::vector<std::string> inputs;
    if (many) {
        if (const ended status = many_inputs(opt, inputs)) return *status;
    }

    diagnostics diag(opt.verbose);
    rova::run_state st(opt.v5 ? rova::v5_profile() : rova::general_profile(), diag.out());
    st.program = program;
    if (const ended status = configure(st, opt, diag, !many)) return *status;
    if (many) return run_many(opt, st, inputs, diag);
    const std::span<const rova::kept_note> configuration_notes = diag.stop_keeping();

    if (opt.no_decompress) st.dump_mode = rova::input_mode::as_is;
    rova::input_stream dump(st.opt.dump_file_name, st.dump_mode);
    if (!dump.is_open()) {
        return diag.fail(rova::exit_input_unreadable,
                         "cannot open the dump '" + st.opt.dump_file_name + "': " + std::strerror(dump.open_error()));
    }
    rova::output_file target;
    std::FILE* out_file = nullptr;
    const output_name o = output_of(opt);
    if (const ended status =
            open_output(opt, rova::output_is_an_input(o.id, o.what, dump.file(), st), target, out_file, diag))
        return *status;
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
