// Whether an output is one of the files a run reads: written there, the
// output would be read back as input (without end when it is appended) or
// replace the file.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "core/file_id.hpp"
#include "reader/run_state.hpp"

namespace rova {

// Why the output out, named what ("standard output"), may not be written:
// it is the dump that the run reads through the stream dump, or the run's
// configuration file. Empty when it may.
std::string output_is_an_input(const std::optional<file_id>& out, const std::string& what, std::FILE* dump,
                               const run_state& st);

}  // namespace rova
