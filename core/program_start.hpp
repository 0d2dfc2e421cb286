// What every program does before anything else, so that a run started with
// a standard descriptor closed, or under a file-size limit, ends as its
// manual says.
#pragma once

namespace rova {

// Makes descriptors 0 to 2 open: a closed one gets /dev/null, opened in the
// direction its stream is not used (standard input for writing, standard
// output and error for reading), so that using it still fails as it would
// have failed closed, and no file the program opens takes its number (an
// output file on descriptor 2 would get the diagnostics, a dump on
// descriptor 1 would be taken for standard output). Then ignores SIGXFSZ:
// a write past the file-size limit fails, and the run ends with the failure's
// message and status, instead of being killed.
void start_program();

}  // namespace rova
