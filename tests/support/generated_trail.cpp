/*
 * Runs make_trail and shell commands as child processes and records a test failure when one exits
 * with a nonzero status. The failure does not end the test: callers still get the paths or lines.
 */
#include "support/generated_trail.hpp"

#include <gtest/gtest.h>

#include "support/child_process.hpp"
#include "support/programs.hpp"
#include "support/test_folder.hpp"
#include "support/text_lines.hpp"

namespace test_support {

generated_trail make_generated_trail(const std::string& name, std::vector<std::string> options) {
    const generated_trail t{temp_path(name + ".dump"), temp_path(name + ".truth"), temp_path(name + ".cfg")};
    // The program goes first and the dump path last, with the caller's options between them and
    // the two output options.
    options.insert(options.begin(), MAKE_TRAIL_EXE);
    options.push_back("--truth=" + t.truth);
    options.push_back("--config=" + t.config);
    options.push_back(t.dump);
    const child_end r = run_child(options, child_output::captured);
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return t;
}

std::vector<std::string> shell_lines(const std::string& command) {
    const child_end r = run_shell(command);
    EXPECT_EQ(r.exit_status, 0) << command << "\n" << r.err;
    return lines_of(r.out);
}

std::vector<std::string> jq(const std::string& program, const std::string& file) {
    // Single quotes keep the shell from expanding the program, which therefore cannot contain one
    // itself.
    return shell_lines("jq -r '" + program + "' " + file);
}

}  // namespace test_support
