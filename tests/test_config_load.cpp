// Loading the configuration file: the default name and -C, the loaded line,
// the type registry reset before parsing, text-mode line ends and the ways a
// load can fail.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/config_fixture.hpp"

namespace test_support {
namespace {

namespace fs = std::filesystem;

class ConfigLoad : public ConfigTest {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("rova_config_" + std::to_string(getpid()) + "_" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        start_dir_ = fs::current_path();
    }
    void TearDown() override {
        fs::current_path(start_dir_);
        fs::remove_all(dir_);
    }

    std::string write(const std::string& name, const std::string& content) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    void name_file(const std::string& path) {
        opt.config_file_name = path;
        opt.config_file_given = true;
    }
    std::string loaded_line(const std::string& name) { return "//Loaded configuration file: \"" + name + "\"\n"; }

    fs::path dir_;
    fs::path start_dir_;
};

TEST_F(ConfigLoad, NamedFileReadsCarriageReturnLineFeedAsLineFeed) {
    name_file(write("target.cfg", "#intel\r\n#entity APP 'o'\r\n#alignment 4\r\n"));
    EXPECT_EQ(load_config(env), load_status::loaded);
    EXPECT_EQ(output(), loaded_line(opt.config_file_name) + "\n#entity APP 'o'\n");
    EXPECT_EQ(opt.byte_order, order_intel);
    EXPECT_EQ(opt.alignment, 4);
}

TEST_F(ConfigLoad, CarriageReturnNotBeforeALineFeedIsACharacter) {
    name_file(write("target.cfg", "#intel\r#motorola\r\r\n"));
    EXPECT_EQ(load_config(env), load_status::loaded);
    EXPECT_NE(output().find("Parse error: expecting `$' or `_debug'"), std::string::npos);
    EXPECT_EQ(opt.byte_order, order_intel);
}

TEST_F(ConfigLoad, TypeRegistryIsResetBeforeTheFileIsParsed) {
    ASSERT_EQ(parse("typedef int junk_t;"), parse_status::ok);
    opt.debug = true;
    name_file(write("types.cfg", "typedef ent_id_t my_t;"));
    EXPECT_EQ(load_config(env), load_status::loaded);
    const std::string& echo = output();
    ASSERT_EQ(echo.rfind(loaded_line(opt.config_file_name) + "rova_type_create(char)=0\n", 0), 0u);
    const std::string tail =
        "rova_type_create(timer_nb_t)=15\nrova_type_associate (timer_nb_t(15) -> short(1))\n"
        "rova_type_create(my_t)=16\nrova_type_associate (my_t(16) -> char(0))\n";
    ASSERT_GE(echo.size(), tail.size());
    EXPECT_EQ(echo.substr(echo.size() - tail.size()), tail);
    EXPECT_EQ(std::count(echo.begin(), echo.end(), '\n'), 1 + 2 * 16 + 2);
    EXPECT_EQ(types.lookup("junk_t"), nullptr);
}

TEST_F(ConfigLoad, SyntaxErrorKeepsTheDirectivesBeforeIt) {
    name_file(write("target.cfg", "#intel\n#entity APP 'o'\n#alignment ON\n#motorola\n"));
    EXPECT_EQ(load_config(env), load_status::loaded);
    EXPECT_EQ(output(), loaded_line(opt.config_file_name) + "\n#entity APP 'o'\n" + parse_error("`_NUM'"));
    EXPECT_EQ(opt.byte_order, order_intel);
    EXPECT_EQ(opt.alignment, 2);
}

TEST_F(ConfigLoad, StrayCommentEndIsReportedToTheCaller) {
    name_file(write("target.cfg", "#intel */ #motorola"));
    EXPECT_EQ(load_config(env), load_status::extra_close);
    EXPECT_EQ(opt.byte_order, order_intel);
}

TEST_F(ConfigLoad, NamedFileThatCannotBeOpened) {
    name_file((dir_ / "missing.cfg").string());
    EXPECT_EQ(load_config(env), load_status::cannot_open);
    EXPECT_EQ(output(), "");
}

TEST_F(ConfigLoad, DefaultFileInTheCurrentDirectory) {
    fs::current_path(dir_);
    EXPECT_EQ(load_config(env), load_status::no_default_file);
    EXPECT_EQ(output(), "//(No Configuration file)\n");

    write("audscope.cfg", "#motorola");
    out_text.clear();
    EXPECT_EQ(load_config(env), load_status::loaded);
    EXPECT_EQ(output(), loaded_line("audscope.cfg"));
    EXPECT_EQ(opt.byte_order, order_motorola);
}

TEST_F(ConfigLoad, ReadFailureIsReportedOnTheErrorStream) {
    // A directory opens but cannot be read.
    name_file(dir_.string());
    std::FILE* err = std::tmpfile();
    ASSERT_NE(err, nullptr);
    env.err = err;
    EXPECT_EQ(load_config(env), load_status::read_failed);
    EXPECT_EQ(output(), loaded_line(opt.config_file_name));
    std::rewind(err);
    char buf[64] = {};
    EXPECT_EQ(std::fread(buf, 1, sizeof buf - 1, err), 30u);
    EXPECT_STREQ(buf, "read() in flex scanner failed\n");
    std::fclose(err);
}

}  // namespace
}  // namespace test_support
