// Runs the viewer in-process with a command line and collects its output.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/profile.hpp"

namespace test_support {

struct run_result {
    int status;
    std::string out;
    std::string err;  // run_viewer: the lines on standard error
};

// A command line whose arguments are each held in an allocation of exactly
// their size, so that a read past the end of one is caught by
// AddressSanitizer.
class exact_arguments {
public:
    exact_arguments(const std::string& program, const std::vector<std::string>& args);
    int argc() const { return static_cast<int>(held_.size()); }
    const char* const* argv() const { return argv_.data(); }

private:
    std::vector<std::unique_ptr<char[]>> held_;
    std::vector<const char*> argv_;
};

// Runs the viewer in-process with the command line "audscope args...",
// keeping apart what it writes to standard error.
run_result run_viewer(const rova::build_profile& profile, const std::vector<std::string>& args);

// Runs a program as a process; standard error is kept apart.
run_result run_process(const std::string& command_line);

}  // namespace test_support
