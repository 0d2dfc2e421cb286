/*
 * Runs shell commands that can call the built programs by their plain names, by putting their
 * folders first on PATH.
 */
#include "support/programs.hpp"

#include <cstdlib>
#include <filesystem>

namespace test_support {

void put_programs_on_path() {
    static bool done = false;
    if (done) return;
    done = true;
    std::string path;
    for (const char* program : {audscope_program, audscope_v5_program, sigpeek_program, audscope_export_program})
        path += std::filesystem::path(program).parent_path().string() + ":";
    // The old PATH comes last, so a built program wins over an installed one of the same name.
    const char* old = std::getenv("PATH");
    path += old != nullptr ? old : "/usr/bin:/bin";
    ::setenv("PATH", path.c_str(), 1);
}

child_end run_shell(const std::string& command) {
    put_programs_on_path();
    return run_child({"/bin/sh", "-c", command}, child_output::captured);
}

}  // namespace test_support
