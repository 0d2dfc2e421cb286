// The README's commands run as written: every command block marked
// "<!-- runnable -->" (a comment that Markdown does not show) runs with
// bash, in order, in one folder that holds a copy of the examples as
// examples/, with the built programs on PATH; each must end with status 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/programs.hpp"
#include "support/test_folder.hpp"

using namespace test_support;

namespace {

constexpr char marker[] = "<!-- runnable -->";

struct command_block {
    int line;  // of the marker
    std::string text;
};

// The indented block after each marker (blank lines between them allowed).
// A marker that no block follows is a block of nothing, which fails.
std::vector<command_block> runnable_blocks(const std::string& readme) {
    std::vector<command_block> blocks;
    std::istringstream in(readme);
    std::string line;
    int number = 0;
    bool wanted = false;
    bool in_block = false;
    while (std::getline(in, line)) {
        ++number;
        if (line == marker) {
            blocks.push_back({number, ""});
            wanted = true;
            continue;
        }
        if (!wanted) continue;
        if (line.rfind("    ", 0) == 0) {
            blocks.back().text += line.substr(4) + "\n";
            in_block = true;
        } else if (!line.empty() || in_block) {
            wanted = in_block = false;
        }
    }
    return blocks;
}

}  // namespace

TEST(Readme, MarkedCommandBlocksRun) {
    const std::string readme = file_text(std::string(ROVA_SOURCE_DIR) + "/README.md");
    const std::vector<command_block> blocks = runnable_blocks(readme);
    ASSERT_FALSE(blocks.empty()) << "README.md marks no command block " << marker;

    copy_examples();
    std::filesystem::create_directory(temp_path("examples"));
    for (const char* name : {"demo.dump", "demo-v5.dump", "target.dump", "target.cfg", "calls.txt"})
        std::filesystem::rename(temp_path(name), temp_path(std::string("examples/") + name));

    put_programs_on_path();
    for (const command_block& b : blocks) {
        EXPECT_FALSE(b.text.empty()) << "README.md:" << b.line << ": no indented block after the marker";
        const child_end run = run_child({"/bin/bash", "-e", "-o", "pipefail", "-c", b.text}, child_output::captured);
        EXPECT_EQ(run.exit_status, 0) << "README.md:" << b.line << "\n"
                                      << b.text << "--- standard output:\n"
                                      << run.out << "--- standard error:\n"
                                      << run.err;
    }
}
