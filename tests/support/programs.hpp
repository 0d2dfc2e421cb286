// The built programs that the end-to-end tests run. The build defines their
// paths for the test program and builds them before it.
#pragma once

#include <string>

#include "support/child_process.hpp"

namespace test_support {

inline constexpr const char* audscope_program = AUDSCOPE_EXE;
inline constexpr const char* audscope_v5_program = AUDSCOPE_V5_EXE;
inline constexpr const char* sigpeek_program = SIGPEEK_EXE;
inline constexpr const char* audscope_export_program = AUDSCOPE_EXPORT_EXE;
inline constexpr const char* make_examples_program = MAKE_EXAMPLES_EXE;

// Puts the folders of the four built programs first on the PATH of this
// process, so that commands run through the shell call them by name.
void put_programs_on_path();

// Runs the command line with the shell, in the test's folder and with the
// built programs on PATH, its standard output captured.
child_end run_shell(const std::string& command);

}  // namespace test_support
