// The dump builder of the tools, with files written to the test's temporary
// folder.
#pragma once

#include <string>

#include "tools/dump_builder.hpp"

namespace test_support {

using dumpgen::bytes;
using dumpgen::dump_file;
using dumpgen::element;
using dumpgen::element_encoder;
using dumpgen::le16;
using dumpgen::message_element;

// Writes the dump into the test's temporary folder; returns its path.
std::string write_dump(const dump_file& d, const std::string& name);

}  // namespace test_support
