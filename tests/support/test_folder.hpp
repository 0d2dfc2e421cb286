// Every test runs in a folder of its own: a fresh temporary folder that is
// also the working folder while the test runs, removed when it ends. A
// program that the test runs, in process or as a child, therefore finds no
// file the test did not write there (no audscope.cfg of the folder the test
// program was started from), and tests that ctest runs in parallel processes
// never share a file.
#pragma once

#include <string>

namespace test_support {

// The running test's folder, ending with '/'.
const std::string& test_folder();

// The path of a file called name in the running test's folder.
std::string temp_path(const std::string& name);

// The path of a file in the running test's folder, written with text.
std::string write_text_file(const std::string& name, const std::string& text);

// The text of a file; empty when it cannot be read.
std::string file_text(const std::string& path);

// The path of a file of the bundled examples in the source tree.
std::string example_path(const std::string& name);
// Copies the bundled example files into the running test's folder, so that a
// program can be run on them there by their plain names.
void copy_examples();

}  // namespace test_support
