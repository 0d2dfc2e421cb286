// audscope-export as a program: it never writes over what it reads, a run
// that fails leaves an existing output as it was, standard error holds only
// warnings and errors unless --verbose, the configuration's notes are JSON
// Lines records of their own, the records come in element order, and a
// packet comment is UTF-8 whatever the entity codes.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/child_process.hpp"
#include "support/dump_builder.hpp"
#include "support/programs.hpp"
#include "support/test_folder.hpp"

namespace {

using namespace test_support;

child_end run_export(std::vector<std::string> args, unsigned long file_size_limit = 0) {
    args.insert(args.begin(), audscope_export_program);
    return run_child(args, child_output::captured, false, file_size_limit);
}

// A command line for the shell, for the runs whose standard output the
// shell opens.
child_end run_shell(const std::string& command) {
    return run_child({"/bin/sh", "-c", command}, child_output::captured);
}

// Temporary files of the exporter left in the test's folder.
std::vector<std::string> leftovers() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(test_folder()))
        if (entry.path().filename().string().starts_with(".audscope-export")) names.push_back(entry.path().filename());
    return names;
}

TEST(ExportOutput, AnOutputThatIsAnInputIsRefusedAndTheInputKept) {
    copy_examples();
    const std::string demo = file_text("demo.dump");
    ASSERT_FALSE(demo.empty());
    ASSERT_EQ(::symlink("demo.dump", "link.dump"), 0);
    ASSERT_EQ(::link("demo.dump", "hard.dump"), 0);
    const std::string config = write_text_file("my.cfg", "#system_tick 10\n");
    const struct {
        const char* text;
        child_end (*run)();
        const char* kept;
        const char* message;
    } cases[] = {
        {"same path",
         [] {
             return run_export({"--format=jsonl", "demo.dump", "--output=demo.dump"});
         },
         "demo.dump", "audscope-export: the output 'demo.dump' is the dump itself: nothing written\n"},
        {"./",
         [] {
             return run_export({"demo.dump", "--output=./demo.dump"});
         },
         "demo.dump", "audscope-export: the output './demo.dump' is the dump itself: nothing written\n"},
        {"symbolic link",
         [] {
             return run_export({"--format=html", "demo.dump", "--output=link.dump"});
         },
         "demo.dump", "audscope-export: the output 'link.dump' is the dump itself: nothing written\n"},
        {"hard link",
         [] {
             return run_export({"--format=jsonl", "hard.dump", "--output=demo.dump"});
         },
         "demo.dump", "audscope-export: the output 'demo.dump' is the dump itself: nothing written\n"},
        {"standard output appending to the dump",
         [] { return run_shell(std::string(audscope_export_program) + " --format=jsonl demo.dump >> demo.dump"); },
         "demo.dump", "audscope-export: standard output is the dump itself: nothing written\n"},
        {"the configuration file",
         [] {
             return run_export({"-Cmy.cfg", "demo.dump", "--output=my.cfg"});
         },
         "my.cfg", "audscope-export: the output 'my.cfg' is the configuration file: nothing written\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string before = file_text(c.kept);
        const child_end end = c.run();
        ASSERT_TRUE(end.ended);
        EXPECT_EQ(end.exit_status, 1);
        EXPECT_EQ(end.err, c.message);
        EXPECT_EQ(file_text(c.kept), before);
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
    }
    EXPECT_EQ(file_text("demo.dump"), demo);
    EXPECT_EQ(file_text(config), "#system_tick 10\n");
}

TEST(ExportOutput, AFailedRunLeavesAnExistingOutputAsItWas) {
    copy_examples();
    // A dump whose export is far larger than the file-size limit below.
    ASSERT_TRUE(dumpgen::write_element_dump(temp_path("big.dump"), 3000, [] {
        return message_element(7, 'D', 'N', 'a', {0x08, 0x01, 0x81, 0x05, 0x04, 0x03, 0x80, 0x90, 0xa3});
    }));
    ASSERT_EQ(::mkdir("folder", 0755), 0);
    const struct {
        const char* text;
        std::vector<std::string> args;
        unsigned long file_size_limit;
        int status;
        const char* message;
    } cases[] = {
        {"file-size limit",
         {"--format=jsonl", "big.dump"},
         64 * 1024,
         3,
         "audscope-export: cannot write the output: File too large\n"},
        {"file-size limit, pcapng",
         {"--all", "big.dump"},
         64 * 1024,
         3,
         "audscope-export: cannot write the output: File too large\n"},
        {"directory as dump",
         {"--format=jsonl", "folder"},
         0,
         2,
         "!!! ERROR: Error reading dump file: Is a directory\n"},
        {"unreadable configuration",
         {"--format=html", "-Cfolder", "demo.dump"},
         0,
         1,
         "audscope-export: folder: Is a directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string before = "{\"type\":\"dump\",\"name\":\"an earlier export\"}\n";
        write_text_file("out.jsonl", before);
        std::vector<std::string> args = c.args;
        args.push_back("--output=out.jsonl");
        const child_end end = run_export(args, c.file_size_limit);
        ASSERT_TRUE(end.ended);
        EXPECT_EQ(end.exit_status, c.status);
        EXPECT_TRUE(end.err.ends_with(c.message)) << end.err;
        EXPECT_EQ(file_text("out.jsonl"), before);
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
    }

    // A closed standard input as the dump: the output's file must not take
    // its descriptor and be read as the dump.
    const std::string before = file_text("out.jsonl");
    const child_end closed =
        run_shell(std::string(audscope_export_program) + " --format=jsonl - --output=out.jsonl <&-");
    EXPECT_EQ(closed.exit_status, 2) << closed.err;
    EXPECT_EQ(file_text("out.jsonl"), before);

    // Through a link that names no file yet, a failed run makes none.
    ASSERT_EQ(::symlink("made.jsonl", "dangling.jsonl"), 0);
    EXPECT_EQ(run_export({"--format=jsonl", "folder", "--output=dangling.jsonl"}).exit_status, 2);
    EXPECT_NE(::access("made.jsonl", F_OK), 0);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

// Every signal whose default action ends the process (signal(7)) but
// SIGKILL, which cannot be caught, sent while the dump is being read: the
// run ends by it, and its temporary file goes.
TEST(ExportOutput, EverySignalThatEndsTheRunTakesTheTemporaryFileWithIt) {
    const int endings[] = {
        SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP,   SIGABRT, SIGBUS, SIGFPE, SIGUSR1, SIGSEGV,  SIGUSR2,  SIGPIPE,
        SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,  SIGPWR, SIGSYS,  SIGRTMIN, SIGRTMAX,
    };
    // A sanitized build leaves the fault signals to the program, which then
    // finds them at their default action, as in a build for use.
    struct sanitizer_options {
        const char* old = std::getenv("ASAN_OPTIONS");
        const std::string kept = old != nullptr ? old : "";
        sanitizer_options() {
            ::setenv("ASAN_OPTIONS", (kept + ":handle_segv=0:handle_sigbus=0:handle_sigfpe=0").c_str(), 1);
        }
        ~sanitizer_options() {
            if (old != nullptr) ::setenv("ASAN_OPTIONS", kept.c_str(), 1);
            else ::unsetenv("ASAN_OPTIONS");
        }
    } const children_options;
    // Held open by the test, the dump never ends.
    ASSERT_EQ(::mkfifo("endless.dump", 0600), 0);
    const std::string before = "an earlier export\n";
    write_text_file("out.jsonl", before);
    for (const int sig : endings) {
        SCOPED_TRACE(::strsignal(sig));
        ASSERT_EQ(leftovers(), std::vector<std::string>{});
        const int feed = ::open("endless.dump", O_RDWR | O_CLOEXEC);
        ASSERT_GE(feed, 0);
        running_child child = start_child(
            {audscope_export_program, "--format=jsonl", "--output=out.jsonl", "endless.dump"}, child_output::captured);
        ASSERT_GT(child.pid, 0);
        // Seen, the temporary file is one the signal must take with it.
        const bool writing = wait_for([] { return !leftovers().empty(); });
        ::kill(child.pid, sig);
        const child_end end = finish_child(child);
        ::close(feed);
        ASSERT_TRUE(writing) << end.err;
        ASSERT_TRUE(end.ended);
        EXPECT_EQ(end.signal, sig) << end.exit_status << " " << end.err;
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
        EXPECT_EQ(file_text("out.jsonl"), before);
    }
}

// Under every limit of its address space from the least at which it starts
// up (--version), the exporter writes the page, or fails as any failed run
// does: a line on standard error, a status, the existing output kept and no
// temporary file left; never an abort. A sanitizer takes far more address
// space than these limits leave and ends the process where an allocation
// fails, so the test runs in the builds without one.
TEST(ExportOutput, UnderAMemoryLimitARunWritesThePageOrFailsCleanly) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "built with AddressSanitizer";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "built with AddressSanitizer";
#endif
#endif
    copy_examples();
    const auto limited = [](int kb, const std::string& args) {
        return run_shell("ulimit -v " + std::to_string(kb) + "; exec " + audscope_export_program + " " + args);
    };
    int floor = 0;
    for (int kb = 2048; kb <= 256 * 1024 && floor == 0; kb += 256)
        if (limited(kb, "--version").exit_status == 0) floor = kb;
    ASSERT_NE(floor, 0) << "--version fails under every limit up to 256 MiB";

    const std::string before = "an earlier page\n";
    int out_of_memory = 0, written = 0;
    for (int kb = floor; kb < floor + 32 * 1024 && written < 8; kb += 64) {
        SCOPED_TRACE(std::to_string(kb) + " KiB");
        write_text_file("out.html", before);
        const child_end end = limited(kb, "--format=html --output=out.html demo.dump");
        ASSERT_TRUE(end.ended);
        ASSERT_EQ(end.signal, 0) << end.err;
        if (end.exit_status == 0) {
            EXPECT_TRUE(file_text("out.html").ends_with("</html>\n"));
            ++written;
        } else {
            EXPECT_TRUE(end.err.starts_with("audscope-export: ") && end.err.ends_with("\n")) << end.err;
            EXPECT_EQ(file_text("out.html"), before);
            if (end.err.ends_with(": out of memory\n")) ++out_of_memory;
        }
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
    }
    EXPECT_GT(out_of_memory, 0) << "no run ran out of memory above " << floor << " KiB";
    EXPECT_EQ(written, 8);
}

TEST(ExportOutput, AReplacedFileKeepsItsModeAndLinksAndStandardOutputKeepsWhatItHeld) {
    copy_examples();
    const child_end plain = run_export({"--format=jsonl", "demo.dump"});
    ASSERT_EQ(plain.exit_status, 0);
    ASSERT_FALSE(plain.out.empty());

    // A link to an earlier export: the file it names is replaced, with the
    // mode it had, and the link stays.
    write_text_file("old.jsonl", "an earlier export\n");
    ASSERT_EQ(::chmod("old.jsonl", 0604), 0);
    ASSERT_EQ(::symlink("old.jsonl", "latest.jsonl"), 0);
    EXPECT_EQ(run_export({"--format=jsonl", "demo.dump", "--output=latest.jsonl"}).exit_status, 0);
    struct stat st {};
    ASSERT_EQ(::lstat("latest.jsonl", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat("old.jsonl", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(file_text("old.jsonl"), plain.out);
    // A link that names no file yet: the file is made, the link stays.
    ASSERT_EQ(::symlink("made.jsonl", "next.jsonl"), 0);
    EXPECT_EQ(run_export({"--format=jsonl", "demo.dump", "--output=next.jsonl"}).exit_status, 0);
    ASSERT_EQ(::lstat("next.jsonl", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(file_text("made.jsonl"), plain.out);

    // A new file has the mode the umask leaves.
    const mode_t mask = ::umask(027);
    const int status = run_export({"--format=jsonl", "demo.dump", "--output=new.jsonl"}).exit_status;
    ::umask(mask);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(::stat("new.jsonl", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // /dev/stdout is the file the shell opened to append to.
    write_text_file("log", "kept\n");
    const child_end appended =
        run_shell(std::string(audscope_export_program) + " --format=jsonl demo.dump --output=/dev/stdout >> log");
    EXPECT_EQ(appended.exit_status, 0) << appended.err;
    EXPECT_EQ(file_text("log"), "kept\n" + plain.out);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

// A configuration with two warnings and a syntax error, and a dump with a
// bad tag before an element.
void write_noted_run() {
    write_text_file("notes.cfg", "#field_size nai 0\n#rova_fct FOO DL\n#entity X");
    dumpgen::dump_file d;
    d.record(7, {'a', 'b'})
        .header(1, 64, 2)
        .audit({dumpgen::element_encoder().encode(message_element(3, 'D', 'N', 'a', {0x08}))})
        .end();
    write_dump(d, "noted.dump");
}

TEST(ExportDiagnostics, QuietByDefaultAndEverythingWithVerbose) {
    copy_examples();
    child_end end = run_export({"demo.dump", "--output=demo.pcapng"});
    EXPECT_EQ(end.exit_status, 0);
    EXPECT_EQ(end.err, "");

    end = run_export({"--verbose", "demo.dump", "--output=demo.pcapng"});
    EXPECT_EQ(end.exit_status, 0);
    for (const char* told : {"//(No Configuration file)\n", "//Reading Audscope records\n",
                             "#intel //-I [autodetected]\n", "\tTrap code : 5\n"})
        EXPECT_NE(end.err.find(told), std::string::npos) << told;
    EXPECT_TRUE(end.err.ends_with("\naudscope-export: 14 elements, 7 packets written\n")) << end.err;
    end = run_export({"--verbose", "--format=jsonl", "demo.dump"});
    EXPECT_TRUE(end.err.ends_with("\naudscope-export: 14 elements, 22 lines written\n")) << end.err;

    // The warnings and errors of the configuration and of the reader, one a
    // line, whatever the format.
    write_noted_run();
    for (const char* format : {"--format=pcapng", "--format=jsonl", "--format=html"}) {
        end = run_export({format, "-Cnotes.cfg", "noted.dump", "--output=noted.out"});
        EXPECT_EQ(end.exit_status, 0);
        EXPECT_EQ(end.err,
                  "!!! WARNING: size 0 refused for \"struct msg_audit.nai\"\n"
                  "!!! WARNING: size 0 refused for \"struct message.nai\"\n"
                  "!!! WARNING:  Entity \"FOO\" does not exist\n"
                  "Error >>> Parse error: expecting `_NUM' or `_SINGLE_CHAR' <<<\n"
                  "audscope-export: notes.cfg:3:10: the file ends where a code must stand\n"
                  "!!! ERROR: Bad Tag value (7)\n")
            << format;
    }
}

// A quoted code byte 0x00 (a raw read of a record file) is written \x00 in
// the packet comment, as in the name resolution block: a NUL would cut the
// comment before the element number, and a byte of 0x80 or more is not the
// UTF-8 that pcapng requires.
TEST(ExportPcapng, AQuotedCodeByteIsEscapedInTheComment) {
    copy_examples();
    const child_end end = run_export({"--all", "-R", "demo.dump", "--output=raw.pcapng"});
    EXPECT_EQ(end.exit_status, 0);
    const std::string file = file_text("raw.pcapng");
    EXPECT_NE(file.find("'\\x00'->ATV (0x00) #0"), std::string::npos);
    EXPECT_EQ(file.find(std::string("'\0'->", 5)), std::string::npos);
    // The second comment, of the same element.
    EXPECT_NE(file.find("from_code=0 to_code="), std::string::npos);
}

// A trail cut before the count its header declares: what there is is
// shown, every program that reads dumps says on standard error how much of
// it the file held, and the formats that carry the reader's notes (JSON
// Lines, the report) carry it after the trail's elements.
TEST(ExportDiagnostics, ACutTrailIsToldByEveryProgramAndIsANoteOfTheFormats) {
    const element_encoder enc;
    // Its counters tell the byte order the viewer detects.
    const bytes shown = enc.encode(message_element(7, 'D', 'N', 'a', {0x08, 0x01, 0x81, 0x05}).counters(3, 1, 2));
    dump_file whole;
    whole.header(40, 64, 2).audit(std::vector<bytes>(40, shown)).trap(3).end();
    write_dump(dump_file().raw(bytes(whole.data().begin(), whole.data().begin() + 10 + 4 + 25 * 64 + 30)), "cut.dump");
    const std::string told =
        ": cut.dump: the audit buffer ends after 25 of the 40 elements its header declares: the "
        "dump is cut short\n";
    for (const char* program : {audscope_program, audscope_v5_program}) {
        const child_end end = run_child({program, "cut.dump"}, child_output::captured);
        EXPECT_EQ(end.exit_status, 0);
        EXPECT_EQ(end.err, std::filesystem::path(program).filename().string() + told);
    }

    const child_end jsonl = run_export({"--format=jsonl", "cut.dump"});
    EXPECT_EQ(jsonl.exit_status, 0);
    EXPECT_EQ(jsonl.err, "audscope-export" + told);
    const std::string note =
        "{\"type\":\"note\",\"kind\":\"audit_cut_short\",\"level\":\"error\",\"text\":\"the audit buffer ends after 25 "
        "of the 40 elements its header declares: the dump is cut short\"}\n";
    const std::size_t at = jsonl.out.find(note);
    ASSERT_NE(at, std::string::npos) << jsonl.out;
    EXPECT_GT(at, jsonl.out.rfind("{\"type\":\"element\""));

    const child_end html = run_export({"--format=html", "cut.dump", "--output=cut.html"});
    EXPECT_EQ(html.exit_status, 0);
    EXPECT_EQ(html.err, "audscope-export" + told);
    EXPECT_NE(file_text("cut.html").find("the audit buffer ends after 25 of the 40 elements"), std::string::npos);
}

TEST(ExportJsonLines, ConfigurationNotesAreRecordsInTheViewersOrder) {
    write_noted_run();
    const child_end end = run_export({"--format=jsonl", "-Cnotes.cfg", "noted.dump"});
    EXPECT_EQ(end.exit_status, 0);
    const std::string dump_line =
        "{\"type\":\"dump\",\"schema_version\":3,\"name\":\"noted.dump\",\"program\":\"audscope\",\"raw\":false,"
        "\"system_tick\":0,"
        "\"q931_detail_level\":2}\n";
    ASSERT_TRUE(end.out.starts_with(dump_line)) << end.out;
    const std::string notes =
        "{\"type\":\"note\",\"kind\":\"field_size_zero\",\"level\":\"warning\","
        "\"text\":\"!!! WARNING: size 0 refused for \\\"struct msg_audit.nai\\\"\"}\n"
        "{\"type\":\"note\",\"kind\":\"field_size_zero\",\"level\":\"warning\","
        "\"text\":\"!!! WARNING: size 0 refused for \\\"struct message.nai\\\"\"}\n"
        "{\"type\":\"note\",\"kind\":\"unknown_entity\",\"level\":\"warning\","
        "\"text\":\"!!! WARNING:  Entity \\\"FOO\\\" does not exist\"}\n"
        "{\"type\":\"note\",\"kind\":\"syntax_error\",\"level\":\"error\","
        "\"text\":\"Error >>> Parse error: expecting `_NUM' or `_SINGLE_CHAR' <<<\"}\n"
        "{\"type\":\"note\",\"kind\":\"syntax_error_at\",\"level\":\"error\","
        "\"text\":\"notes.cfg:3:10: the file ends where a code must stand\"}\n"
        "{\"type\":\"note\",\"kind\":\"bad_tag\",\"level\":\"error\",\"text\":\"!!! ERROR: Bad Tag value (7)\"}\n"
        "{\"type\":\"audit_header\",";
    EXPECT_EQ(end.out.substr(dump_line.size(), notes.size()), notes);
}

// The records of a JSON Lines export that stand for elements, as
// "type n" ("empty_run n count" for a run).
std::string trail_records(const std::string& jsonl) {
    static const std::regex record(R"re(\{"type":"(element|empty_run|wrap_marker)","n":(\d+)(?:,"count":(\d+))?)re");
    std::string out;
    for (std::sregex_iterator i(jsonl.begin(), jsonl.end(), record), end; i != end; ++i) {
        if (!out.empty()) out += ", ";
        out += (*i)[1].str() + ' ' + (*i)[2].str();
        if ((*i)[3].matched) out += ' ' + (*i)[3].str();
    }
    return out;
}

// A dump of elements spelled one letter each: m a message, e an empty
// element, w an empty element that is the wrap marker, M a message that is.
std::string export_trail(const std::string& letters) {
    std::size_t i = 0;
    EXPECT_TRUE(dumpgen::write_element_dump(temp_path("trail.dump"), letters.size(), [&] {
        const char c = letters[i++];
        dumpgen::element e = c == 'm' || c == 'M' ? message_element(5, 'D', 'N', 'a', {0x08}) : dumpgen::element{};
        if (c == 'w' || c == 'M') e.system_time = 0x3F3F3F3F;
        return e;
    }));
    const child_end end = run_export({"--format=jsonl", "trail.dump"});
    EXPECT_EQ(end.exit_status, 0) << end.err;
    return end.out;
}

TEST(ExportJsonLines, RecordsInElementOrderAroundWrapMarkers) {
    const struct {
        const char* letters;
        const char* records;
    } cases[] = {
        {"meew", "element 0, empty_run 1 3, wrap_marker 3"},
        {"mewe", "element 0, empty_run 1 3, wrap_marker 2"},
        {"mweem", "element 0, wrap_marker 1, empty_run 1 3, element 4"},
        {"meeMm", "element 0, empty_run 1 2, wrap_marker 3, element 3, element 4"},
        {"mwm", "element 0, wrap_marker 1, empty_run 1 1, element 2"},
    };
    for (const auto& c : cases) EXPECT_EQ(trail_records(export_trail(c.letters)), c.records) << c.letters;

    // A damaged dump full of markers: the run is handed on in parts, still
    // in element order, and every element is accounted for.
    static const std::regex record(R"re(\{"type":"(empty_run|wrap_marker)","n":(\d+)(?:,"count":(\d+))?)re");
    const std::string jsonl = export_trail(std::string(10000, 'w'));
    long last = -1, markers = 0, empty = 0;
    for (std::sregex_iterator i(jsonl.begin(), jsonl.end(), record), end; i != end; ++i) {
        const long n = std::stol((*i)[2].str());
        EXPECT_GE(n, last);
        last = n;
        if ((*i)[1] == "wrap_marker") ++markers;
        else empty += std::stol((*i)[3].str());
    }
    EXPECT_EQ(markers, 10000);
    EXPECT_EQ(empty, 10000);
}

}  // namespace
