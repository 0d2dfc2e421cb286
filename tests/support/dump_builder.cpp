/*
 * Writes a dump into the running test's folder; a failed write fails the test without stopping it.
 */
#include "support/dump_builder.hpp"

#include <gtest/gtest.h>

#include "support/test_folder.hpp"

namespace test_support {

std::string write_dump(const dump_file& d, const std::string& name) {
    const std::string path = temp_path(name);
    EXPECT_TRUE(d.write_to(path)) << path;
    return path;
}

}  // namespace test_support
