// The whole-program benchmark: times audscope, and audscope-export in its
// JSON Lines and pcapng formats, against xxd on the same dump files of 10^4,
// 10^5 and 10^6 audit elements, and sigpeek against xxd -r -p
// on the same file of 10^6 Q.931 lines; and the growth of audscope's and xxd's time
// from 10^6 to 10^7 elements. Each program runs several times with
// its output sent to /dev/null; the table shows the median wall and processor
// times and the largest peak resident size, then the time ratios and the
// growth factors. The growth is measured apart, on sizes whose run time
// dwarfs the start of a process (some 10 ms of processor time here, a quarter
// of a run of 10^5 elements): 10^6 and 10^7 elements run in turn, pair after
// pair, so that both see the same load of the machine, and the figure is the
// median of the pairs' ratios of processor time. The dump of 10^6 elements
// is also read compressed with gzip, xz, zstd and bzip2, beside the tool
// that decompresses it alone to /dev/null: reading a compressed dump should
// cost at most the decompression on top of reading the plain one.
//
// Usage: compare_tools AUDSCOPE SIGPEEK EXPORT DUMP_GEN LINES_GEN WORK_DIR [RUNS [PAIRS]]
// The input files are generated into WORK_DIR (which must hold no
// audscope.cfg) when they are not there yet.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct measure {
    double seconds;      // median wall time
    double cpu_seconds;  // median processor time (user and system)
    long peak_kb;        // largest peak resident size of the runs
};

// Runs argv once with standard output to /dev/null, in dir; returns the wall
// time and sets the child's processor time and peak resident size.
double run_once(const std::vector<std::string>& argv, const std::string& dir, double& cpu_seconds, long& peak_kb) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        if (chdir(dir.c_str()) != 0) _exit(126);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", argv[0].c_str(), status);
        std::exit(1);
    }
    peak_kb = usage.ru_maxrss;
    cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return seconds;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

measure run(const std::vector<std::string>& argv, const std::string& dir, int runs) {
    std::vector<double> times, cpu_times;
    long peak = 0;
    for (int i = 0; i < runs; ++i) {
        long kb = 0;
        double cpu = 0;
        times.push_back(run_once(argv, dir, cpu, kb));
        cpu_times.push_back(cpu);
        peak = std::max(peak, kb);
    }
    return {median(times), median(cpu_times), peak};
}

// The median over `pairs` pairs of runs, small then large, of the ratio of
// their processor times.
double growth(const std::vector<std::string>& small, const std::vector<std::string>& large, const std::string& dir,
              int pairs) {
    std::vector<double> ratios;
    for (int i = 0; i < pairs; ++i) {
        long kb = 0;
        double cpu_small = 0, cpu_large = 0;
        run_once(small, dir, cpu_small, kb);
        run_once(large, dir, cpu_large, kb);
        ratios.push_back(cpu_large / std::max(cpu_small, 1e-6));
    }
    return median(ratios);
}

void make_input(const std::string& gen, const std::string& file, const std::string& count) {
    if (std::filesystem::exists(file)) return;
    long unused_kb = 0;
    double unused_cpu = 0;
    run_once({gen, file, count}, ".", unused_cpu, unused_kb);
}

// Writes file compressed by the tool (which writes to standard output with
// -c) into packed, when packed is not there yet.
void make_compressed(const std::string& tool, const std::string& file, const std::string& packed) {
    if (std::filesystem::exists(packed)) return;
    const std::string temporary = packed + ".tmp";
    const std::string command =
        tool + " -c '" + file + "' > '" + temporary + "' && mv '" + temporary + "' '" + packed + "'";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "%s failed\n", command.c_str());
        std::exit(1);
    }
}

void row(const char* tool, const char* input, const measure& m) {
    std::printf("| %-14s | %-15s | %8.3f | %8.3f | %8ld |\n", tool, input, m.seconds, m.cpu_seconds, m.peak_kb);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7) {
        std::fprintf(stderr,
                     "usage: compare_tools AUDSCOPE SIGPEEK EXPORT DUMP_GEN LINES_GEN WORK_DIR [RUNS [PAIRS]]\n");
        return 2;
    }
    const auto abs = [](const char* p) { return std::filesystem::absolute(p).string(); };
    const std::string audscope = abs(argv[1]), sigpeek = abs(argv[2]), exporter = abs(argv[3]), dump_gen = abs(argv[4]),
                      lines_gen = abs(argv[5]), dir = abs(argv[6]);
    const int runs = argc > 7 ? std::max(1, std::atoi(argv[7])) : 5;
    const int pairs = argc > 8 ? std::max(1, std::atoi(argv[8])) : 7;
    const std::string xxd = "/usr/bin/xxd";
    std::filesystem::create_directories(dir);
    if (std::filesystem::exists(dir + "/audscope.cfg")) {
        std::fprintf(stderr, "%s/audscope.cfg would be read: remove it\n", dir.c_str());
        return 2;
    }

    struct size_case {
        const char* count;
        const char* label;
        measure audscope, xxd, jsonl, pcapng;
    };
    size_case sizes[] = {{"10000", "10^4 elements", {}, {}, {}, {}},
                         {"100000", "10^5 elements", {}, {}, {}, {}},
                         {"1000000", "10^6 elements", {}, {}, {}, {}}};
    std::printf("%d runs each: median wall time, median processor time, largest peak resident size\n\n", runs);
    std::printf("| program        | input           | wall (s) | cpu (s)  | peak KB  |\n");
    std::printf("|----------------|-----------------|----------|----------|----------|\n");
    for (size_case& s : sizes) {
        const std::string file = dir + "/audit_" + s.count + ".dump";
        make_input(dump_gen, file, s.count);
        s.audscope = run({audscope, file}, dir, runs);
        s.xxd = run({xxd, file}, dir, runs);
        s.jsonl = run({exporter, "--format=jsonl", file}, dir, runs);
        s.pcapng = run({exporter, "--format=pcapng", file}, dir, runs);
        row("audscope", s.label, s.audscope);
        row("xxd", s.label, s.xxd);
        row("export jsonl", s.label, s.jsonl);
        row("export pcapng", s.label, s.pcapng);
    }
    struct compressed_case {
        const char* tool;
        const char* suffix;
        const char* label;
        measure audscope, decompress;
    };
    compressed_case packed[] = {{"gzip", ".gz", "10^6, gzip", {}, {}},
                                {"xz", ".xz", "10^6, xz", {}, {}},
                                {"zstd", ".zst", "10^6, zstd", {}, {}},
                                {"bzip2", ".bz2", "10^6, bzip2", {}, {}}};
    for (compressed_case& c : packed) {
        const std::string tool = std::string("/usr/bin/") + c.tool;
        const std::string file = dir + "/audit_1000000.dump" + c.suffix;
        make_compressed(tool, dir + "/audit_1000000.dump", file);
        c.audscope = run({audscope, file}, dir, runs);
        c.decompress = run({tool, "-dc", file}, dir, runs);
        row("audscope", c.label, c.audscope);
        row((std::string(c.tool) + " -dc").c_str(), c.label, c.decompress);
    }
    const std::string lines = dir + "/q931_1000000.txt";
    make_input(lines_gen, lines, "1000000");
    const measure sp = run({sigpeek, lines}, dir, runs);
    const measure rp = run({xxd, "-r", "-p", lines}, dir, runs);
    row("sigpeek", "10^6 lines", sp);
    row("xxd -r -p", "10^6 lines", rp);

    const std::string dump6 = dir + "/audit_1000000.dump", dump7 = dir + "/audit_10000000.dump";
    make_input(dump_gen, dump7, "10000000");
    const double audscope_growth = growth({audscope, dump6}, {audscope, dump7}, dir, pairs);
    const double xxd_growth = growth({xxd, dump6}, {xxd, dump7}, dir, pairs);

    std::printf("\n");
    const auto& k4 = sizes[0];
    const auto& k5 = sizes[1];
    const auto& k6 = sizes[2];
    std::printf("| figure                                   | wall  | cpu   | target      |\n");
    std::printf("|------------------------------------------|-------|-------|-------------|\n");
    std::printf("| audscope/xxd time, 10^6 elements         | %5.2f | %5.2f | at most 1.0 |\n",
                k6.audscope.seconds / k6.xxd.seconds, k6.audscope.cpu_seconds / k6.xxd.cpu_seconds);
    std::printf("| export jsonl/xxd time, 10^6 elements     | %5.2f | %5.2f | at most 1.0 |\n",
                k6.jsonl.seconds / k6.xxd.seconds, k6.jsonl.cpu_seconds / k6.xxd.cpu_seconds);
    std::printf("| export pcapng/xxd time, 10^6 elements    | %5.2f | %5.2f | at most 1.0 |\n",
                k6.pcapng.seconds / k6.xxd.seconds, k6.pcapng.cpu_seconds / k6.xxd.cpu_seconds);
    std::printf("| audscope growth 10^6 -> 10^7 elements    |       | %5.1f | 10 +- 1     |\n", audscope_growth);
    std::printf("| xxd growth 10^6 -> 10^7 elements         |       | %5.1f |             |\n", xxd_growth);
    std::printf("| sigpeek/(xxd -r -p) time, 10^6 lines     | %5.2f | %5.2f | at most 1.0 |\n", sp.seconds / rp.seconds,
                sp.cpu_seconds / rp.cpu_seconds);
    for (const compressed_case& c : packed) {
        char figure[64];
        std::snprintf(figure, sizeof figure, "audscope %s cost/(%s -dc), 10^6", c.tool, c.tool);
        std::printf("| %-40s | %5.2f | %5.2f | at most 1.0 |\n", figure,
                    (c.audscope.seconds - k6.audscope.seconds) / c.decompress.seconds,
                    (c.audscope.cpu_seconds - k6.audscope.cpu_seconds) / c.decompress.cpu_seconds);
    }
    std::printf(
        "\nCompressed cost: the time of audscope on the compressed dump less its time on the plain one,"
        " over the time of the tool that decompresses it alone.\n");
    std::printf(
        "\nGrowth: the median, over %d pairs of runs of 10^6 and then 10^7 elements, of the ratio of their"
        " processor times.\n",
        pairs);
    std::printf("\naudscope peak memory at 10^4, 10^5, 10^6 elements: %ld, %ld, %ld KB (target under 8192 KB, flat)\n",
                k4.audscope.peak_kb, k5.audscope.peak_kb, k6.audscope.peak_kb);
    std::printf(
        "audscope peak memory at 10^6 elements compressed with gzip, xz, zstd, bzip2: %ld, %ld, %ld, %ld KB"
        " (flat)\n",
        packed[0].audscope.peak_kb, packed[1].audscope.peak_kb, packed[2].audscope.peak_kb, packed[3].audscope.peak_kb);
    std::printf(
        "export jsonl peak memory at 10^4, 10^5, 10^6 elements: %ld, %ld, %ld KB (target under 8192 KB, flat)\n",
        k4.jsonl.peak_kb, k5.jsonl.peak_kb, k6.jsonl.peak_kb);
    std::printf(
        "export pcapng peak memory at 10^4, 10^5, 10^6 elements: %ld, %ld, %ld KB (target under 8192 KB, flat)\n",
        k4.pcapng.peak_kb, k5.pcapng.peak_kb, k6.pcapng.peak_kb);
    return 0;
}
