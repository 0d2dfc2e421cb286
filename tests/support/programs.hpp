// The built programs that the end-to-end tests run. The build defines their
// paths for the test program and builds them before it.
#pragma once

namespace test_support {

inline constexpr const char* audscope_program = AUDSCOPE_EXE;
inline constexpr const char* audscope_v5_program = AUDSCOPE_V5_EXE;
inline constexpr const char* sigpeek_program = SIGPEEK_EXE;
inline constexpr const char* audscope_export_program = AUDSCOPE_EXPORT_EXE;
inline constexpr const char* make_examples_program = MAKE_EXAMPLES_EXE;

}  // namespace test_support
