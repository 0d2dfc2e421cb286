// The README's commands run as written: every command block marked
// "<!-- runnable -->" (a comment that Markdown does not show) runs with
// bash, in order, in one folder that holds a copy of the examples as
// examples/, with the built programs on PATH; each must end with status 0,
// and what they write must be ignored by git at the top of the source tree,
// where a reader runs them. The example of a test filter selects cases.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/programs.hpp"
#include "support/test_folder.hpp"

using namespace test_support;

namespace {

namespace fs = std::filesystem;

constexpr char marker[] = "<!-- runnable -->";
constexpr const char* example_files[] = {"demo.dump", "demo-v5.dump", "target.dump", "target.cfg", "calls.txt"};

std::string readme_text() { return file_text(std::string(ROVA_SOURCE_DIR) + "/README.md"); }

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

// Runs the blocks in the test's folder, as at the top of the source tree.
std::vector<child_end> run_blocks(const std::vector<command_block>& blocks) {
    copy_examples();
    fs::create_directory(temp_path("examples"));
    for (const char* name : example_files) fs::rename(temp_path(name), temp_path(std::string("examples/") + name));
    put_programs_on_path();
    std::vector<child_end> ends;
    for (const command_block& b : blocks)
        ends.push_back(run_child({"/bin/bash", "-e", "-o", "pipefail", "-c", b.text}, child_output::captured));
    return ends;
}

}  // namespace

TEST(Readme, MarkedCommandBlocksRun) {
    const std::vector<command_block> blocks = runnable_blocks(readme_text());
    ASSERT_FALSE(blocks.empty()) << "README.md marks no command block " << marker;
    const std::vector<child_end> ends = run_blocks(blocks);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const command_block& b = blocks[i];
        EXPECT_FALSE(b.text.empty()) << "README.md:" << b.line << ": no indented block after the marker";
        EXPECT_EQ(ends[i].exit_status, 0) << "README.md:" << b.line << "\n"
                                          << b.text << "--- standard output:\n"
                                          << ends[i].out << "--- standard error:\n"
                                          << ends[i].err;
    }
}

TEST(Readme, MarkedCommandBlocksWriteOnlyWhatGitIgnores) {
    run_blocks(runnable_blocks(readme_text()));
    // The examples' copies and the file that captures a command's output are
    // the test's own.
    std::set<std::string> own{"child-output"};
    for (const char* name : example_files) own.insert(std::string("examples/") + name);
    // Only the project's ignore rules, not the user's.
    std::vector<std::string> args{
        "/usr/bin/env", "git",        "-C",        ROVA_SOURCE_DIR, "-c", "core.excludesFile=/dev/null",
        "check-ignore", "--no-index", "--verbose", "--non-matching"};
    const std::size_t options = args.size();
    const fs::path folder = test_folder();
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
        const std::string path = e.path().lexically_relative(folder).string();
        if (!e.is_directory() && own.count(path) == 0) args.push_back(path);
    }
    ASSERT_GT(args.size(), options) << "the blocks wrote no file: nothing to check";
    // Status 0 or 1: some or none of the paths ignored; else git is missing
    // or the source tree is no git checkout.
    const child_end git = run_child(args, child_output::captured);
    if (git.exit_status != 0 && git.exit_status != 1)
        GTEST_SKIP() << "git cannot read the source tree (status " << git.exit_status << "): " << git.err;
    std::istringstream lines(git.out);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("::\t", 0) == 0)
            ADD_FAILURE() << line.substr(3) << ": written by the README's commands, not covered by .gitignore";
}

TEST(Readme, TestFilterExampleSelectsCases) {
    const std::string readme = readme_text();
    const std::regex example(R"(build/test/tests/(test_\w+) --gtest_filter='([^']+)')");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(readme, m, example)) << "README.md shows no --gtest_filter example";
    // The test programs lie in one folder.
    const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / m[1].str();
    const child_end run =
        run_child({program.string(), "--gtest_list_tests", "--gtest_filter=" + m[2].str()}, child_output::captured);
    ASSERT_EQ(run.exit_status, 0) << program << "\n" << run.err;
    std::istringstream lines(run.out);
    std::string line;
    int cases = 0;
    while (std::getline(lines, line)) cases += line.rfind("  ", 0) == 0;
    EXPECT_GT(cases, 0) << m[0] << " selects no case";
}
