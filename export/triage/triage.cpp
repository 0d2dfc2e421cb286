/*
 * Turns a list of dumps into one summary each, or into a table of buckets counted from those
 * summaries. Files of lines, whether names, rules or ready summary lines, all go through one
 * bounded line splitter. Dumps go through a callable object that run_jobs invokes for each input;
 * it packs output, messages and status into a job_result. Results come back in input order to a
 * single callback, which alone writes the output, fills the table and raises the exit status.
 * Signature rules must be loaded before the first job starts, since the jobs use them through a
 * pointer.
 */
#include "export/triage/triage.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>

#include <sys/stat.h>

#include "export/export_formats.hpp"
#include "export/run_notes.hpp"
#include "export/summary/summary_export.hpp"
#include "export/triage/buckets.hpp"
#include "export/triage/jobs.hpp"
#include "reader/dump_input.hpp"
#include "trail_text/dump_texts.hpp"

namespace rova {

namespace {

// 16777216 bytes, the most that one line may grow to in memory before its input is given up.
constexpr std::size_t max_line = std::size_t{1} << 24;

// Hands each line of the named input (read as every input is: "-" is
// standard input, a compressed file is decompressed) to take, without its
// line end; false with the reason in error.
bool each_line(const std::string& name, const std::function<void(std::string_view)>& take, std::string& error) {
    input_stream in(name);
    if (!in.is_open()) {
        error = std::strerror(in.open_error());
        return false;
    }
    // Kept across reads, so a line cut by the end of a 65536-byte block is joined with its rest.
    std::string line;
    std::uint8_t block[65536];
    for (std::size_t n; (n = in.read(block, sizeof block)) != 0;) {
        for (std::size_t i = 0; i < n; ++i) {
            const char c = static_cast<char>(block[i]);
            if (c != '\n') {
                // Tested before the byte is added: a line of exactly max_line bytes passes and the
                // next byte fails it. A '\r' counts, as it is dropped only at the line end. Lines
                // already handed to take are not undone.
                if (line.size() == max_line) {
                    error = "a line longer than " + std::to_string(max_line) + " bytes";
                    return false;
                }
                line += c;
                continue;
            }
            if (!line.empty() && line.back() == '\r') line.pop_back();
            take(line);
            line.clear();
        }
    }
    // A read of 0 bytes ends the loop both at the end of the input and on an error, so the two are
    // told apart here. On an error the unfinished line is not handed on.
    if (in.failed()) {
        error = in.error();
        return false;
    }
    // A last line without '\n' still counts; after a final '\n' nothing is left, so no extra empty
    // line is made.
    if (!line.empty()) take(line);
    return true;
}

// Appends to text with every line ended by '\n': "a\r\nb" arrives as "a\nb\n".
bool read_whole(const std::string& name, std::string& text, std::string& error) {
    return each_line(
        name,
        [&text](std::string_view line) {
            text += line;
            text += '\n';
        },
        error);
}

dump_facts facts_of(const std::string& name) {
    dump_facts f;
    struct stat s {};
    // Standard input has no path to ask about, and a failed stat is no error here: modified then
    // keeps its default.
    if (name != standard_input_name && ::stat(name.c_str(), &s) == 0) f.modified = s.st_mtime;
    return f;
}

// One dump, read and summarised with the run's settings as configured.
class dump_summary {
public:
    // The settings are copied now, so st must be fully configured before; opt is only referred to
    // and must outlive this object.
    dump_summary(run_state& st, const export_options& opt)
        : st_(st), opt_(opt), base_opt_(st.opt), base_layouts_(st.layouts) {}

    job_result operator()(const std::string& name) {
        job_result r;
        const dump_facts facts = facts_of(name);
        try {
            read(name, facts, r);
        } catch (const std::bad_alloc&) {
            // Running out of memory costs this one dump its summary, not the run.
            failed(r, name, facts, exit_output_failed, "out of memory");
        }
        return r;
    }

    // The line of a dump that could not be read, and its line on standard
    // error.
    void failed(job_result& r, const std::string& name, const dump_facts& facts, int status,
                const std::string& error) const {
        r.status = status;
        // A summary may be partly written by now; the failure line must stand in its place.
        // Messages in r.err stay, and the error line follows them.
        r.out.clear();
        writer out(&r.out);
        write_failed_summary(out, opt_.json, name, facts, status, error);
        out.flush();
        r.err += std::string(st_.program) + ": " + name + ": " + error + "\n";
    }

private:
    void read(const std::string& name, const dump_facts& facts, job_result& r) {
        // Each dump starts from the run's settings: a dump's audit header
        // and detected byte order hold for it alone.
        st_.opt = base_opt_;
        st_.layouts = base_layouts_;
        st_.opt.dump_file_name = name;
        st_.opt.dump_file_given = true;

        writer err(&r.err);
        run_notes notes(err, st_.program, !opt_.verbose);
        writer quiet;
        writer& told = opt_.verbose ? err : quiet;
        // Attached to whichever writer the run talks to, so the notes listen without --verbose
        // too, when that writer is not err.
        told.set_listener(&notes);
        char* notices_text = nullptr;
        std::size_t notices_size = 0;
        // The stream allocates its own buffer; pointer and size are dependable only after a flush
        // or close, and the buffer is ours to free.
        std::FILE* notices = ::open_memstream(&notices_text, &notices_size);
        if (notices == nullptr) throw std::bad_alloc();
        run_channels ch(told, st_.program);
        ch.notices = notices;

        input_stream dump(name, st_.dump_mode);
        std::string error;
        int status = 0;
        if (!dump.is_open()) {
            status = exit_input_unreadable;
            error = std::string("cannot open the dump: ") + std::strerror(dump.open_error());
        } else {
            told.put(reading_line(st_.opt));
            writer out(&r.out);
            summary_export sink(st_, ch, out, opt_);
            sink.set_dump_facts(facts);
            sink.start({});
            dump_input input(dump);
            const walk_result walked = walk_dump(input, st_.opt, st_.layouts, st_.profile, sink.walk_sink());
            sink.finish();
            out.flush();
            err.flush();
            tell_walk(st_, ch, walked);
            if (!walked.read_ok) {
                if (const std::string hint = dump.as_is_hint(); !hint.empty()) tell(ch, name, hint);
                status = exit_input_unreadable;
                error = "cannot read the dump: " + dump.error();
            }
        }
        // The order sets what r.err holds: the writer's text, then the notices, then the error
        // line from failed. The close must come before notices_text is used.
        err.flush();
        std::fclose(notices);
        r.err.append(notices_text, notices_size);
        std::free(notices_text);
        // Called after the block that owns the output writer has ended, so nothing can add to
        // r.out once failed has cleared it.
        if (status != 0) failed(r, name, facts, status, error);
    }

    run_state& st_;
    const export_options& opt_;
    const view_options base_opt_;
    const struct_layouts base_layouts_;
};

// The larger status wins, so a later dump that ends with 0 does not hide an earlier failure.
int worse(int a, int b) { return std::max(a, b); }

}  // namespace

bool read_name_list(const std::string& file, std::vector<std::string>& names, std::string& error) {
    return each_line(
        file,
        [&names](std::string_view line) {
            // Empty lines name nothing and are skipped; names are added after those already in the
            // list.
            if (!line.empty()) names.emplace_back(line);
        },
        error);
}

triage_end run_triage(run_state& st, const export_options& opt, const std::vector<std::string>& inputs, writer& out,
                      writer& err) {
    const bool buckets = std::string_view(format_of(opt).name) == "buckets";
    const auto tell_line = [&err, &st](const std::string& subject, const std::string& what) {
        err.put(st.program);
        err.put(": ");
        err.put(subject);
        err.put(": ");
        err.put(what);
        err.put('\n');
    };

    signature_rules rules = builtin_signature_rules();
    if (!opt.signature_rules_file.empty()) {
        std::string text, error;
        // Parsing is tried only when the whole file was read, so error holds the reason of
        // whichever step failed. Either failure ends the run before any input is opened.
        if (!read_whole(opt.signature_rules_file, text, error) || !parse_signature_rules(text, rules, error)) {
            tell_line(opt.signature_rules_file, error);
            return {1, false};
        }
    }
    // A copy, because the bucket format changes the settings below while opt.json must still
    // decide how the final table is written.
    export_options dump_opt = opt;
    dump_opt.rules = &rules;
    if (buckets) {
        // Each dump's summary is a line for the buckets to read.
        dump_opt.json = true;
        dump_opt.explain = false;
    }

    int status = 0;
    bucket_table table;
    const auto bucket_line = [&](const std::string& where, std::string_view line) {
        summary_facts f;
        std::string error;
        switch (read_summary_line(line, f, error)) {
        case summary_line::summary: table.add(f); break;
        // A line that records a failed dump is counted without touching the status; only a line
        // that cannot be understood raises it.
        case summary_line::failed: table.failed(); break;
        case summary_line::other: table.unsigned_line(); break;
        case summary_line::bad:
            tell_line(where, error);
            status = worse(status, exit_input_unreadable);
            break;
        }
    };

    if (buckets && opt.from_summaries) {
        for (const std::string& file : inputs) {
            std::uint64_t line_number = 0;
            std::string error;
            const bool read = each_line(
                file,
                [&](std::string_view line) {
                    ++line_number;
                    if (!line.empty()) bucket_line(file + ":" + std::to_string(line_number), line);
                },
                error);
            // Lines read before the failure stay in the table, and the next file is still tried.
            if (!read) {
                tell_line(file, error);
                status = worse(status, exit_input_unreadable);
            }
        }
        table.write(out, opt.json);
        return {status, true};
    }

    // Built before run_jobs forks, so each worker inherits the same base settings.
    dump_summary summarise(st, dump_opt);
    const unsigned jobs = opt.jobs != 0 ? opt.jobs : processors();
    run_jobs(
        inputs.size(), jobs, [&](std::size_t i) { return summarise(inputs[i]); },
        [&](std::size_t i, job_result& r) {
            if (r.lost) {
                // failed appends to r.err, so the reason is moved out first; otherwise it would
                // appear twice, once bare and once after the dump's name.
                const std::string why = r.err;
                r.err.clear();
                summarise.failed(r, inputs[i], facts_of(inputs[i]), r.status, why);
            }
            err.put(r.err);
            err.flush();
            status = worse(status, r.status);
            if (buckets) {
                // bucket_line expects a line without its end, as each_line delivers it on the
                // other path.
                if (!r.out.empty() && r.out.back() == '\n') r.out.pop_back();
                bucket_line(inputs[i], r.out);
                return;
            }
            // The texts of two dumps stand apart by an empty line.
            if (i != 0 && !opt.json) out.put('\n');
            out.put(r.out);
        });
    if (buckets) table.write(out, opt.json);
    // True even if every dump failed: each failure was told and shows in status.
    return {status, true};
}

}  // namespace rova
