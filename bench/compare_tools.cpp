// The whole-program benchmark: each program beside a public tool that reads
// the same input, in paired runs of processor time (user and system).
//
//  - audscope beside xxd on dumps of 10^6 elements of the protocol mix
//    (make_mix) and of the audit mix (audit_dump_gen), audscope-v5 beside
//    xxd on the V5 protocol mix, and audscope-export in each of its formats
//    beside xxd on the protocol mix;
//  - sigpeek -Q2 beside xxd -r -p on a file of 10^6 Q.931 lines, and beside
//    tshark -V on a capture of the same messages (q931_capture), per
//    message: each program's time less its time on an empty input, over the
//    number of messages;
//  - the peak resident size of the viewer and of each export format at
//    10^6 and 10^7 elements, the growth of the viewer's and of xxd's time
//    from 10^6 to 10^7 elements, and the cost of reading the dump of 10^6
//    elements compressed with gzip, xz, zstd and bzip2 beside each tool
//    decompressing it alone.
//
// A pair runs the program, then the tool, with their output to /dev/null,
// both on the processor the benchmark started on; a ratio is the median of
// the pairs' ratios, so that both sides of each pair see the same load of
// the machine. Every figure is printed with the commands behind it (run in
// WORK_DIR). Prints figures; asserts nothing.
//
// Usage: compare_tools --audscope=P --audscope-v5=P --sigpeek=P --export=P --make-mix=P
//                      --audit-gen=P --lines-gen=P --capture=P --work=DIR [--pairs=N]
// The inputs are generated into WORK_DIR (which must hold no audscope.cfg)
// when they are not there yet.
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using command = std::vector<std::string>;

struct run_result {
    double cpu = 0;    // user and system seconds
    long peak_kb = 0;  // peak resident size
};

std::string work_dir;
int processor = -1;  // every run is held to this processor, where it is not -1

// The command as typed in the work folder: programs and files by their
// names alone.
std::string shown(const command& c) {
    std::string text;
    for (const std::string& word : c) {
        if (!text.empty()) text += ' ';
        text += word.find('/') != std::string::npos ? std::filesystem::path(word).filename().string() : word;
    }
    return text;
}

// Runs the command once in the work folder, its output to /dev/null.
run_result run_once(const command& c) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (processor >= 0) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(processor, &one);
            sched_setaffinity(0, sizeof one, &one);
        }
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        if (chdir(work_dir.c_str()) != 0) _exit(126);
        std::vector<char*> args;
        for (const std::string& a : c) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", shown(c).c_str(), status);
        std::exit(1);
    }
    return {static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6,
            usage.ru_maxrss};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct side {
    double cpu = 0;    // median processor time
    long peak_kb = 0;  // largest peak resident size
};

side median_of(const command& c, int runs) {
    std::vector<double> cpu;
    side s;
    for (int i = 0; i < runs; ++i) {
        const run_result r = run_once(c);
        cpu.push_back(r.cpu);
        s.peak_kb = std::max(s.peak_kb, r.peak_kb);
    }
    s.cpu = median(cpu);
    return s;
}

struct pairing {
    side a, b;
    double ratio = 0;  // median of the pairs' a/b
};

// Runs a then b, pairs times; each side's time less its base (its time on
// an empty input, for a figure per message) enters the ratio.
pairing paired(const command& a, const command& b, int pairs, double a_base = 0, double b_base = 0) {
    std::vector<double> a_cpu, b_cpu, ratios;
    pairing p;
    for (int i = 0; i < pairs; ++i) {
        const run_result ra = run_once(a);
        const run_result rb = run_once(b);
        a_cpu.push_back(ra.cpu);
        b_cpu.push_back(rb.cpu);
        ratios.push_back((ra.cpu - a_base) / std::max(rb.cpu - b_base, 1e-6));
        p.a.peak_kb = std::max(p.a.peak_kb, ra.peak_kb);
        p.b.peak_kb = std::max(p.b.peak_kb, rb.peak_kb);
    }
    p.a.cpu = median(a_cpu);
    p.b.cpu = median(b_cpu);
    p.ratio = median(ratios);
    return p;
}

// Makes the file with the command (which names it) when it is not there.
void make_input(const std::string& file, const command& c) {
    if (std::filesystem::exists(work_dir + "/" + file)) return;
    std::printf("writing %s: %s\n", file.c_str(), shown(c).c_str());
    std::fflush(stdout);
    run_once(c);
}

// Writes file compressed by the tool (which writes to standard output with
// -c) into packed, when packed is not there yet.
void make_compressed(const std::string& tool, const std::string& file, const std::string& packed) {
    if (std::filesystem::exists(work_dir + "/" + packed)) return;
    const std::string command_text = "cd '" + work_dir + "' && " + tool + " -c '" + file + "' > '" + packed +
                                     ".tmp' && mv '" + packed + ".tmp' '" + packed + "'";
    if (std::system(command_text.c_str()) != 0) {
        std::fprintf(stderr, "%s failed\n", command_text.c_str());
        std::exit(1);
    }
}

void rule() { std::printf("\n"); }

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> opt;
    for (int i = 1; i < argc; ++i) {
        const char* eq = std::strchr(argv[i], '=');
        if (std::strncmp(argv[i], "--", 2) != 0 || eq == nullptr) {
            std::fprintf(stderr, "compare_tools: %s: not an option --name=value\n", argv[i]);
            return 2;
        }
        opt[std::string(argv[i] + 2, static_cast<std::size_t>(eq - argv[i] - 2))] = eq + 1;
    }
    for (const char* name : {"audscope", "audscope-v5", "sigpeek", "export", "make-mix", "make-trail", "audit-gen",
                             "lines-gen", "capture", "work"}) {
        if (opt.count(name) == 0) {
            std::fprintf(stderr,
                         "usage: compare_tools --audscope=P --audscope-v5=P --sigpeek=P --export=P --make-mix=P "
                         "--make-trail=P --audit-gen=P --lines-gen=P --capture=P --work=DIR [--pairs=N]\n");
            return 2;
        }
    }
    const auto program = [&opt](const char* name) { return std::filesystem::absolute(opt[name]).string(); };
    const std::string audscope = program("audscope"), audscope_v5 = program("audscope-v5"),
                      sigpeek = program("sigpeek"), exporter = program("export"), make_mix = program("make-mix"),
                      make_trail = program("make-trail"), audit_gen = program("audit-gen"),
                      lines_gen = program("lines-gen"), capture = program("capture");
    work_dir = std::filesystem::absolute(opt["work"]).string();
    const int pairs = opt.count("pairs") ? std::max(1, std::atoi(opt["pairs"].c_str())) : 7;
    const std::string xxd = "/usr/bin/xxd", tshark = "/usr/bin/tshark";
    std::filesystem::create_directories(work_dir);
    if (std::filesystem::exists(work_dir + "/audscope.cfg")) {
        std::fprintf(stderr, "%s/audscope.cfg would be read: remove it\n", work_dir.c_str());
        return 2;
    }

    const std::string mix6 = "mix_1000000.dump", mix7 = "mix_10000000.dump", audit6 = "audit_1000000.dump",
                      v5_6 = "v5_1000000.dump", lines = "q931_1000000.txt", messages = "q931_1000000.pcapng",
                      no_lines = "q931_0.txt", no_messages = "q931_0.pcapng";
    make_input(mix6, {make_mix, mix6, "1000000", "general"});
    make_input(mix7, {make_mix, mix7, "10000000", "general"});
    make_input(audit6, {audit_gen, audit6, "1000000"});
    make_input(v5_6, {make_mix, v5_6, "1000000", "v5"});
    make_input(lines, {lines_gen, lines, "1000000"});
    make_input(messages, {capture, lines, messages});
    make_input(no_lines, {lines_gen, no_lines, "0"});
    make_input(no_messages, {capture, no_lines, no_messages});
    // Call trails of a busy target, 10^6 and 10^7 elements with 64 calls at
    // once, read with the configuration make_trail writes beside them.
    const std::string calls6 = "calls_1000000.dump", calls7 = "calls_10000000.dump", calls_config = "calls.cfg";
    make_input(calls6,
               {make_trail, "--elements=1000000", "--calls=64", "--links=16", "--config=" + calls_config, calls6});
    make_input(calls7,
               {make_trail, "--elements=10000000", "--calls=64", "--links=16", "--config=" + calls_config, calls7});

    processor = sched_getcpu();
    std::printf(
        "\nProcessor time (user and system) in paired runs on processor %d, %d pairs: the ratio is the median\n"
        "of the pairs' ratios, each time the median of its side's runs; peak: the largest peak resident size.\n\n",
        processor, pairs);
    std::printf(
        "| figure                          | command                                           | cpu (s) | "
        "peak KB | beside                       | cpu (s) | ratio | target       |\n");
    std::printf(
        "|---------------------------------|---------------------------------------------------|---------|-"
        "--------|------------------------------|---------|-------|--------------|\n");
    const auto row = [](const char* figure, const command& a, const command& b, const pairing& p, const char* target) {
        std::printf("| %-31s | %-49s | %7.3f | %7ld | %-28s | %7.3f | %5.2f | %-12s |\n", figure, shown(a).c_str(),
                    p.a.cpu, p.a.peak_kb, shown(b).c_str(), p.b.cpu, p.ratio, target);
        std::fflush(stdout);
    };
    const auto versus_xxd = [&](const char* figure, const command& a, const std::string& file, const char* target) {
        const command b = {xxd, file};
        row(figure, a, b, paired(a, b, pairs), target);
    };
    versus_xxd("audscope, protocol mix", {audscope, mix6}, mix6, "at most 0.33");
    versus_xxd("audscope, audit mix", {audscope, audit6}, audit6, "at most 0.33");
    versus_xxd("audscope-v5, V5 mix", {audscope_v5, v5_6}, v5_6, "at most 0.33");
    struct format {
        const char* figure;
        const char* option;
        const char* target;
    };
    // Each format of audscope-export: a format added to it gets its row here, with its target.
    const format formats[] = {
        {"export pcapng, protocol mix", "--format=pcapng", "no slower"},
        {"export jsonl, protocol mix", "--format=jsonl", "no slower"},
        {"export html, protocol mix", "--format=html", "at most 0.8"},
        {"export summary, protocol mix", "--format=summary", "at most 1.0"},
    };
    for (const format& f : formats) versus_xxd(f.figure, {exporter, f.option, mix6}, mix6, f.target);
    {
        const command a = {sigpeek, "-Q2", lines}, b = {xxd, "-r", "-p", lines};
        row("sigpeek -Q2, 10^6 lines", a, b, paired(a, b, pairs), "at most 0.6");
    }
    if (std::filesystem::exists(tshark)) {
        // Per message: each side less its time on an empty input.
        constexpr double messages_count = 1e6;
        const command a = {tshark, "-n", "-V", "-r", messages}, b = {sigpeek, "-Q2", lines};
        const double a_base = median_of({tshark, "-n", "-V", "-r", no_messages}, pairs).cpu;
        const double b_base = median_of({sigpeek, "-Q2", no_lines}, pairs).cpu;
        const pairing p = paired(a, b, pairs, a_base, b_base);
        row("tshark -V per message, 10^6", a, b, p, "at least 100");
        std::printf(
            "\nPer message: tshark -V %.2f us (%.3f s on no message), sigpeek -Q2 %.3f us (%.3f s on no line).\n",
            (p.a.cpu - a_base) / messages_count * 1e6, a_base, (p.b.cpu - b_base) / messages_count * 1e6, b_base);
    } else {
        std::printf("| tshark -V per message, 10^6     | (%s is not installed)\n", tshark.c_str());
    }

    rule();
    std::printf("Peak resident size at 10^6 and 10^7 elements of the protocol mix (target at most 8192 KB, flat):\n\n");
    std::printf("| command                                           | 10^6 (KB) | 10^7 (KB) |\n");
    std::printf("|---------------------------------------------------|-----------|-----------|\n");
    const auto peaks = [&](const command& six, const command& seven) {
        std::printf("| %-49s | %9ld | %9ld |\n", shown(six).c_str(), median_of(six, 1).peak_kb,
                    median_of(seven, 1).peak_kb);
        std::fflush(stdout);
    };
    peaks({audscope, mix6}, {audscope, mix7});
    const std::string summary_option = "--format=summary";  // its peak has a table of its own, below
    for (const format& f : formats)
        if (f.option != summary_option) peaks({exporter, f.option, mix6}, {exporter, f.option, mix7});
    std::printf(
        "\nThe analysis of a call trail with 64 calls at once (make_trail), whose summary keeps the calls open\n"
        "or failed up to a bound and JSON Lines writes each call as it ends (target at most 32768 KB, flat):\n\n");
    std::printf("| command                                                         | 10^6 (KB) | 10^7 (KB) |\n");
    std::printf("|-----------------------------------------------------------------|-----------|-----------|\n");
    const std::string calls_option = "-C" + calls_config;
    for (const char* option : {"--format=summary", "--format=jsonl"}) {
        const command six = {exporter, option, calls_option, calls6}, seven = {exporter, option, calls_option, calls7};
        std::printf("| %-63s | %9ld | %9ld |\n", shown(six).c_str(), median_of(six, 1).peak_kb,
                    median_of(seven, 1).peak_kb);
        std::fflush(stdout);
    }
    std::printf(
        "\nThe summary of the protocol mix, which keeps what it shows whole, the calls open or failed up to a\n"
        "bound, and counts the rest (target at most 32768 KB, whatever the number of calls):\n\n");
    std::printf("| command                                           | 10^6 (KB) | 10^7 (KB) |\n");
    std::printf("|---------------------------------------------------|-----------|-----------|\n");
    peaks({exporter, summary_option, mix6}, {exporter, summary_option, mix7});

    rule();
    std::printf(
        "Growth from 10^6 to 10^7 elements of the protocol mix: the median of %d pairs' ratios of processor\n"
        "time (target 10 +- 1):\n\n",
        pairs);
    std::printf("| command                    | beside                     | ratio |\n");
    std::printf("|----------------------------|----------------------------|-------|\n");
    for (const std::string& p : {audscope, xxd}) {
        const command seven = {p, mix7}, six = {p, mix6};
        std::printf("| %-26s | %-26s | %5.1f |\n", shown(seven).c_str(), shown(six).c_str(),
                    paired(seven, six, pairs).ratio);
        std::fflush(stdout);
    }

    rule();
    std::printf(
        "The dump of 10^6 elements compressed: the time of audscope on it less its time on the plain dump,\n"
        "over the time of the tool decompressing it alone (target at most 1.0), run in turn %d times; the cost\n"
        "is the median of the turns' costs, each time the median of its runs:\n\n",
        pairs);
    std::printf(
        "| command                       | cpu (s) | peak KB | beside                         | cpu (s) | cost  |\n");
    std::printf(
        "|-------------------------------|---------|---------|--------------------------------|---------|-------|\n");
    struct compression {
        const char* tool;
        const char* suffix;
    };
    const command plain = {audscope, mix6};
    for (const compression& c : {compression{"gzip", ".gz"}, compression{"xz", ".xz"}, compression{"zstd", ".zst"},
                                 compression{"bzip2", ".bz2"}}) {
        const std::string packed = mix6 + c.suffix, tool = std::string("/usr/bin/") + c.tool;
        make_compressed(tool, mix6, packed);
        const command a = {audscope, packed}, b = {tool, "-dc", packed};
        std::vector<double> a_cpu, b_cpu, costs;
        long a_peak = 0;
        for (int i = 0; i < pairs; ++i) {
            const run_result ra = run_once(a), rp = run_once(plain), rb = run_once(b);
            a_cpu.push_back(ra.cpu);
            b_cpu.push_back(rb.cpu);
            costs.push_back((ra.cpu - rp.cpu) / std::max(rb.cpu, 1e-6));
            a_peak = std::max(a_peak, ra.peak_kb);
        }
        std::printf("| %-29s | %7.3f | %7ld | %-30s | %7.3f | %5.2f |\n", shown(a).c_str(), median(a_cpu), a_peak,
                    shown(b).c_str(), median(b_cpu), median(costs));
        std::fflush(stdout);
    }
    return 0;
}
