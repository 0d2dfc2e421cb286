#include "support/run_viewer.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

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
    for (const auto& a : held_) argv_.push_back(a.get());
    argv_.push_back(nullptr);
}

run_result run_viewer(const rova::build_profile& profile, const std::vector<std::string>& args) {
    const exact_arguments argv("audscope", args);
    run_result r{0, {}};
    {
        rova::writer out(&r.out);
        r.status = rova::run_viewer(profile, argv.argc(), argv.argv(), out);
    }
    return r;
}

run_result run_process(const std::string& command_line) {
    run_result r{-1, {}};
    std::FILE* p = ::popen(command_line.c_str(), "r");
    if (p == nullptr) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = ::pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string temp_path(const std::string& name) {
    static const std::string folder = [] {
        const std::string f = ::testing::TempDir() + "rova-tests-" + std::to_string(::getpid()) + "/";
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder + name;
}

std::string write_text_file(const std::string& name, const std::string& text) {
    const std::string path = temp_path(name);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    return path;
}

}  // namespace test_support
