// The viewers' text of the protocol mix, every protocol unit of both builds
// and their odd forms, held byte for byte against the golden listings
// tests/golden/protocol_mix_*.txt: a change of any decoder's text shows here.
// With ROVA_UPDATE_GOLDEN set the test writes the listings instead (review
// the difference before committing it).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/child_process.hpp"
#include "support/programs.hpp"
#include "support/test_folder.hpp"
#include "tools/protocol_mix.hpp"

using namespace test_support;

namespace {

// Enough elements that every odd unit of each build comes at least once.
constexpr unsigned long mix_elements = 1000;

std::string mix_dump(dumpgen::protocol_mix::build build, const char* name) {
    dumpgen::protocol_mix mix(build);
    const std::string path = temp_path(name);
    EXPECT_TRUE(dumpgen::write_element_dump(path, mix_elements, [&mix] { return mix.next(); }));
    return path;
}

void expect_golden_text(const std::vector<std::string>& argv, const char* file) {
    const child_end end = run_child(argv, child_output::captured);
    ASSERT_EQ(end.exit_status, 0) << end.err;
    const std::string path = std::string(ROVA_SOURCE_DIR) + "/tests/golden/" + file;
    if (std::getenv("ROVA_UPDATE_GOLDEN") != nullptr) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr) << path;
        std::fwrite(end.out.data(), 1, end.out.size(), f);
        std::fclose(f);
        GTEST_SKIP() << "wrote " << path;
    }
    const std::string golden = file_text(path);
    ASSERT_FALSE(golden.empty()) << path;
    EXPECT_TRUE(end.out == golden) << "the text differs from " << path;
}

}  // namespace

TEST(ProtocolMixText, GeneralBuild) {
    const std::string dump = mix_dump(dumpgen::protocol_mix::build::general, "mix-general.dump");
    expect_golden_text({audscope_program, dump}, "protocol_mix_general.txt");
    // Detail level 1, with commas and no system information.
    expect_golden_text({audscope_program, "-Q1", "-G-", "-N", dump}, "protocol_mix_general_q1.txt");
}

TEST(ProtocolMixText, V5Build) {
    const std::string dump = mix_dump(dumpgen::protocol_mix::build::v5, "mix-v5.dump");
    expect_golden_text({audscope_v5_program, dump}, "protocol_mix_v5.txt");
}
