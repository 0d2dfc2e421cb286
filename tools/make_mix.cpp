// Writes an Audscope record file of COUNT audit elements of the protocol mix
// of one build (default layout, intel order), for the export tests and
// benchmarks.
//
// Usage: make_mix FILE COUNT general|v5
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/protocol_mix.hpp"

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[3], "general") != 0 && std::strcmp(argv[3], "v5") != 0)) {
        std::fprintf(stderr, "usage: make_mix FILE COUNT general|v5\n");
        return 2;
    }
    dumpgen::protocol_mix mix(std::strcmp(argv[3], "v5") == 0 ? dumpgen::protocol_mix::build::v5
                                                              : dumpgen::protocol_mix::build::general);
    if (!dumpgen::write_element_dump(argv[1], std::strtoul(argv[2], nullptr, 10), [&mix] { return mix.next(); })) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
