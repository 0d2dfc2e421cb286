// The configuration's memory benchmark: runs audscope over configuration
// files that are large in different ways and shows the peak resident size
// of each run beside that of an empty file. The file is read as a stream and
// only what its directives keep stays in memory (the parse stops after about
// 12000 directives at its stack limit), so every peak should be close to
// the empty file's.
//
// Usage: config_memory AUDSCOPE WORK_DIR
// The files (about 150 MB) are generated into WORK_DIR when they are not
// there yet.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

// Runs audscope -C config (no dump: it loads the file, prints the usage text
// and ends) with its output to /dev/null; returns the peak resident size in
// KB and sets the wall time.
long peak_kb_of(const std::string& audscope, const std::string& config, double& seconds) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        execl(audscope.c_str(), audscope.c_str(), "-C", config.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "audscope -C %s failed (status %d)\n", config.c_str(), status);
        std::exit(1);
    }
    return usage.ru_maxrss;
}

// Writes the file with the lines that line(i) makes for i = 0 .. count-1,
// unless it exists already.
void make_file(const std::string& path, long count, const std::function<std::string(long)>& line) {
    if (std::filesystem::exists(path)) return;
    std::ofstream f(path, std::ios::binary);
    std::string block;
    for (long i = 0; i < count; ++i) {
        block += line(i);
        if (block.size() > (1 << 20)) {
            f << block;
            block.clear();
        }
    }
    f << block;
}

std::string ten_mb() { return std::string(10'000'000, 'x'); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: config_memory AUDSCOPE WORK_DIR\n");
        return 2;
    }
    const std::string audscope = std::filesystem::absolute(argv[1]).string();
    const std::string dir = std::filesystem::absolute(argv[2]).string();
    std::filesystem::create_directories(dir);

    struct config_case {
        const char* name;
        const char* what;
        long count;
        std::function<std::string(long)> line;
    };
    const config_case cases[] = {
        {"empty", "an empty file", 0, {}},
        {"block_comment", "a 10 MB block comment", 1, [](long) { return "/*" + ten_mb() + "*/\n"; }},
        {"line_comment", "a 10 MB line comment", 1, [](long) { return "//" + ten_mb() + "\n"; }},
        {"settings", "2x10^6 settings directives", 2'000'000,
         [](long i) { return i % 2 ? std::string("#debug OFF\n") : std::string("#alignment 2\n"); }},
        {"entity_same", "10^6 #entity redefinitions, one name", 1'000'000,
         [](long) { return std::string("#entity APP 'o'\n"); }},
        {"entity_names", "10^6 #entity redefinitions, 1000 names", 1'000'000,
         [](long i) {
             char line[32];
             std::snprintf(line, sizeof line, "#entity %c%02ld '%c'\n", 'A' + static_cast<int>(i % 10), i / 10 % 100,
                           'a' + static_cast<int>(i % 10));
             return std::string(line);
         }},
        {"entity_alias", "10^6 #entity redefinitions with alias", 1'000'000,
         [](long) { return std::string("#entity APP 'o' alias DL\n"); }},
        {"list_rows", "one #prim_list of 2x10^6 rows", 2'000'001,
         [](long i) {
             if (i == 0) return std::string("#entity APP 'o'\n#prim_list APP {\n");
             return "PRIMITIVE_NAME_" + std::to_string(i % 1000) + " " + std::to_string(i % 200) + "\n";
         }},
        {"lists", "10^5 #prim_list directives of 3 rows", 100'000,
         [](long) { return std::string("#prim_list DL { FIRST_PRIM 1 SECOND_PRIM 2 THIRD_PRIM 3 }\n"); }},
    };

    // All files first: the runs start from a small benchmark process (a child
    // counts the pages it shares with its parent until it starts audscope).
    for (const config_case& c : cases) make_file(dir + "/" + c.name + ".cfg", c.count, c.line);
    std::printf("| configuration file                          | size (MB) | wall (s) | peak KB  |\n");
    std::printf("|---------------------------------------------|-----------|----------|----------|\n");
    for (const config_case& c : cases) {
        const std::string path = dir + "/" + c.name + ".cfg";
        double seconds = 0;
        const long peak = peak_kb_of(audscope, path, seconds);
        std::printf("| %-43s | %9.1f | %8.3f | %8ld |\n", c.what,
                    static_cast<double>(std::filesystem::file_size(path)) / 1e6, seconds, peak);
    }
    return 0;
}
