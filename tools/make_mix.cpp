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
    const unsigned long count = std::strtoul(argv[2], nullptr, 10);
    dumpgen::protocol_mix mix(std::strcmp(argv[3], "v5") == 0 ? dumpgen::protocol_mix::build::v5
                                                               : dumpgen::protocol_mix::build::general);
    std::FILE* f = std::fopen(argv[1], "wb");
    if (f == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    dumpgen::dump_file head;
    head.exec(0x0514, "04 dec 2001").header(0xFFFF, 64, 2).audit({});
    std::fwrite(head.data().data(), 1, head.data().size(), f);
    const dumpgen::element_encoder enc;
    for (unsigned long i = 0; i < count; ++i) {
        const dumpgen::bytes e = enc.encode(mix.next());
        std::fwrite(e.data(), 1, e.size(), f);
    }
    return std::fclose(f) == 0 ? 0 : 1;
}
