// The bundled examples: make_examples writes exactly the committed files, and
// each program shows exactly the committed output for them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/run_viewer.hpp"

using namespace test_support;

#if defined(AUDSCOPE_EXE) && defined(AUDSCOPE_V5_EXE) && defined(SIGPEEK_EXE) && defined(MAKE_EXAMPLES_EXE)

namespace {

const std::string examples = std::string(ROVA_SOURCE_DIR) + "/examples/";

std::string file_text(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream text;
    text << f.rdbuf();
    return text.str();
}

}  // namespace

TEST(Examples, GeneratorWritesTheCommittedFiles) {
    const std::string folder = temp_path("examples-made");
    run_process("mkdir -p '" + folder + "'");
    ASSERT_EQ(run_process(std::string(MAKE_EXAMPLES_EXE) + " '" + folder + "'").status, 0);
    for (const char* name : {"demo.dump", "demo-v5.dump", "target.dump", "calls.txt"}) {
        const std::string made = file_text(folder + "/" + name);
        EXPECT_FALSE(made.empty()) << name;
        EXPECT_EQ(made, file_text(examples + name)) << name;
    }
}

TEST(Examples, ProgramsShowTheExpectedOutput) {
    struct example {
        std::string command;
        const char* expected;
    };
    const example cases[] = {
        {std::string(AUDSCOPE_EXE) + " demo.dump", "demo.out"},
        {std::string(AUDSCOPE_V5_EXE) + " demo-v5.dump", "demo-v5.out"},
        {std::string(AUDSCOPE_EXE) + " -Ctarget.cfg target.dump", "target.out"},
        {std::string(SIGPEEK_EXE) + " calls.txt", "calls.out"},
    };
    for (const example& e : cases) {
        run_result r = run_process("cd '" + examples + "' && " + e.command);
        EXPECT_EQ(r.status, 0) << e.command;
        EXPECT_EQ(r.out, file_text(examples + "expected/" + e.expected)) << e.command;
    }
}

#endif
