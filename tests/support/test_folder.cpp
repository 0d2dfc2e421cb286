/*
 * A test event listener, registered before main, gives each test a fresh working folder and
 * removes it afterwards; the functions after it resolve names against that folder. The folder is
 * made before the test's fixture is constructed, so a fixture's constructor can already write
 * files there.
 */
#include "support/test_folder.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace test_support {

namespace {

namespace fs = std::filesystem;

// The folders of this test process: one per test under a folder of the
// process (ctest runs tests in parallel processes that share /tmp).
class private_folders final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& info) override {
        if (start_.empty()) start_ = fs::current_path();
        std::string name = std::string(info.test_suite_name()) + "." + info.name();
        // "All/Decode.Show/3" becomes "All_Decode.Show_3", since a slash would open a subfolder.
        for (char& c : name)
            if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '.' && c != '-') c = '_';
        current_ = root() + std::to_string(++count_) + "-" + name + "/";
        // Process ids are reused, so a folder left behind by an earlier run could have the same
        // name.
        fs::remove_all(current_);
        fs::create_directories(current_);
        fs::current_path(current_);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        // The process leaves the folder before it is deleted, and goes back to where it was when
        // the first test started.
        fs::current_path(start_);
        std::error_code ignored;
        fs::remove_all(current_, ignored);
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        std::error_code ignored;
        fs::remove_all(root(), ignored);
    }

    const std::string& current() const { return current_; }

private:
    static std::string root() { return ::testing::TempDir() + "rova-tests-" + std::to_string(::getpid()) + "/"; }

    fs::path start_;
    std::string current_;
    int count_ = 0;
};

private_folders& folders() {
    // Owned by the listener list once appended, which lives as long as the
    // process.
    static private_folders* const listener = [] {
        auto* l = new private_folders;
        ::testing::UnitTest::GetInstance()->listeners().Append(l);
        return l;
    }();
    return *listener;
}

// Registered before main, so that every test starts in its folder.
[[maybe_unused]] const bool registered = (folders(), true);

}  // namespace

const std::string& test_folder() {
    // The reference follows the listener: it names the next test's folder once that test starts,
    // so a path kept longer must be copied.
    const std::string& f = folders().current();
    EXPECT_FALSE(f.empty()) << "a test folder exists only while a test runs";
    return f;
}

std::string temp_path(const std::string& name) { return test_folder() + name; }

std::string write_text_file(const std::string& name, const std::string& text) {
    const std::string path = temp_path(name);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    EXPECT_TRUE(f.good()) << path;
    return path;
}

std::string file_text(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream text;
    // A missing or empty file inserts nothing, and str() is then empty.
    text << f.rdbuf();
    return text.str();
}

std::string example_path(const std::string& name) { return std::string(ROVA_SOURCE_DIR) + "/examples/" + name; }

void copy_examples() {
    // copy_file throws when an example is missing, so the test does not go on without it.
    for (const char* name : {"demo.dump", "demo-v5.dump", "target.dump", "target.cfg", "calls.txt"})
        fs::copy_file(example_path(name), temp_path(name), fs::copy_options::overwrite_existing);
}

}  // namespace test_support
