// The formats of audscope-export that read many dumps: the summary of each
// dump (with its signature), or the buckets the signatures make. The dumps
// are named on the command line and by --files-from; every one is read with
// the run's options and configuration, --jobs at once, and the output comes
// in the order of the names, whatever the number of jobs. A dump that cannot
// be read gets its line with the error and the run goes on; the exit status
// is the highest of the dumps'.
#pragma once

#include <string>
#include <vector>

#include "core/writer.hpp"
#include "export/export_options.hpp"
#include "reader/run_state.hpp"

namespace rova {

// Reads the names of a list, one a line ("-": standard input); false with
// the reason in error.
bool read_name_list(const std::string& file, std::vector<std::string>& names, std::string& error);

// Runs the format opt names over the inputs (dumps, or with
// --from-summaries files of summary lines), writing to out and telling on
// err. st is configured; its dump name is set for each dump in turn.
struct triage_end {
    int status = 0;
    bool read = false;  // every input was read or told as failed; false: the run failed before
};
triage_end run_triage(run_state& st, const export_options& opt, const std::vector<std::string>& inputs, writer& out,
                      writer& err);

}  // namespace rova
