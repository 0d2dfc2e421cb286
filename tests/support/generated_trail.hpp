// Trails written by make_trail into a test's folder, and jq over the JSON
// Lines files that the tests read.
#pragma once

#include <string>
#include <vector>

namespace test_support {

// A trail written by make_trail into the test's folder: the dump, its
// ground truth and the configuration that reads it.
struct generated_trail {
    std::string dump, truth, config;
};
generated_trail make_generated_trail(const std::string& name, std::vector<std::string> options);

// The lines a shell command writes; the command must succeed.
std::vector<std::string> shell_lines(const std::string& command);

// A jq program over a JSON Lines file, one value a line.
std::vector<std::string> jq(const std::string& program, const std::string& file);

}  // namespace test_support
