/*
 * Runs the viewer inside the test process, or any command as a separate process through the shell,
 * and returns the exit status and the collected texts in a run_result.
 */
#include "support/run_viewer.hpp"

#include <cstdio>
#include <cstring>
#include <sys/wait.h>

#include "core/writer.hpp"
#include "viewer/viewer.hpp"

namespace test_support {

exact_arguments::exact_arguments(const std::string& program, const std::vector<std::string>& args) {
    held_.push_back(std::make_unique<char[]>(program.size() + 1));
    std::memcpy(held_.back().get(), program.c_str(), program.size() + 1);
    for (const std::string& a : args) {
        held_.push_back(std::make_unique<char[]>(a.size() + 1));
        std::memcpy(held_.back().get(), a.c_str(), a.size() + 1);
    }
    // The pointers stay valid as long as held_ keeps the copies. The list ends with a null that
    // argc() does not count.
    for (const auto& a : held_) argv_.push_back(a.get());
    argv_.push_back(nullptr);
}

run_result run_viewer(const rova::build_profile& profile, const std::vector<std::string>& args) {
    const exact_arguments argv("audscope", args);
    run_result r{0, {}, {}};
    std::FILE* notices = std::tmpfile();
    {
        rova::writer out(&r.out);
        r.status = rova::run_viewer(profile, argv.argc(), argv.argv(), out, notices);
    }
    // Writing leaves the position at the end of the file, so reading must start over.
    std::rewind(notices);
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, notices)) > 0) r.err.append(buf, n);
    std::fclose(notices);
    return r;
}

run_result run_process(const std::string& command_line) {
    run_result r{-1, {}, {}};
    std::FILE* p = ::popen(command_line.c_str(), "r");
    if (p == nullptr) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = ::pclose(p);
    // A status of -1 means that the shell did not start or was ended by a signal.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace test_support
