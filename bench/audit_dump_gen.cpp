// Writes an Audscope record file of COUNT audit elements of the realistic
// mix (default layout, intel order), for the whole-program benchmark. The
// audit header carries the count 0xFFFF, so the elements run to the end of
// the file.
//
// Usage: audit_dump_gen FILE COUNT
#include <cstdio>
#include <cstdlib>

#include "tools/audit_mix.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: audit_dump_gen FILE COUNT\n");
        return 2;
    }
    dumpgen::audit_mix mix;
    if (!dumpgen::write_element_dump(argv[1], std::strtoul(argv[2], nullptr, 10), [&mix] { return mix.next(); })) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
