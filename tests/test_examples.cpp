// The bundled examples: make_examples writes exactly the committed files, and
// each program shows exactly the committed output for them.
#include <gtest/gtest.h>

#include <string>

#include "support/programs.hpp"
#include "support/run_viewer.hpp"
#include "support/test_folder.hpp"

using namespace test_support;

TEST(Examples, GeneratorWritesTheCommittedFiles) {
    ASSERT_EQ(run_process(std::string(make_examples_program) + " .").status, 0);
    for (const char* name : {"demo.dump", "demo-v5.dump", "target.dump", "calls.txt"}) {
        const std::string made = file_text(temp_path(name));
        EXPECT_FALSE(made.empty()) << name;
        EXPECT_EQ(made, file_text(example_path(name))) << name;
    }
}

// The programs run on copies of the examples in the test's own folder, by
// the plain names that the expected outputs show.
TEST(Examples, ProgramsShowTheExpectedOutput) {
    copy_examples();
    struct example {
        std::string command;
        const char* expected;
    };
    // clang-format off
    const example cases[] = {
        {std::string(audscope_program) + " demo.dump", "demo.out"},
        {std::string(audscope_v5_program) + " demo-v5.dump", "demo-v5.out"},
        {std::string(audscope_program) + " -Ctarget.cfg target.dump", "target.out"},
        {std::string(sigpeek_program) + " calls.txt", "calls.out"},
        {std::string(audscope_export_program) + " --format=summary demo.dump", "demo.summary"},
        {std::string(audscope_export_program) + " --format=summary --v5 demo-v5.dump", "demo-v5.summary"},
        {std::string(audscope_export_program) + " --format=summary -Ctarget.cfg target.dump", "target.summary"},
        {std::string(audscope_export_program) + " --format=summary --json demo.dump", "demo.summary.json"},
    };
    // clang-format on
    for (const example& e : cases) {
        run_result r = run_process(e.command);
        EXPECT_EQ(r.status, 0) << e.command;
        EXPECT_EQ(r.out, file_text(example_path(std::string("expected/") + e.expected))) << e.command;
    }
}
