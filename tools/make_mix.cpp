// Writes an Audscope record file of COUNT audit elements (default layout,
// intel order), for the export tests and benchmarks: the protocol mix of one
// build (general, v5), or the realistic mix of a busy ISDN target (audit),
// which the whole-program benchmark reads too.
//
// Usage: make_mix FILE COUNT general|v5|audit
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/audit_mix.hpp"
#include "tools/protocol_mix.hpp"

int main(int argc, char** argv) {
    const char* kind = argc == 4 ? argv[3] : "";
    const bool v5 = std::strcmp(kind, "v5") == 0, audit = std::strcmp(kind, "audit") == 0;
    if (!v5 && !audit && std::strcmp(kind, "general") != 0) {
        std::fprintf(stderr, "usage: make_mix FILE COUNT general|v5|audit\n");
        return 2;
    }
    dumpgen::protocol_mix mix(v5 ? dumpgen::protocol_mix::build::v5 : dumpgen::protocol_mix::build::general);
    dumpgen::audit_mix realistic;
    const unsigned long count = std::strtoul(argv[2], nullptr, 10);
    if (!dumpgen::write_element_dump(argv[1], count, [&] { return audit ? realistic.next() : mix.next(); })) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
