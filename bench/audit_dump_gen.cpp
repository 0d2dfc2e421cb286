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
    const unsigned long count = std::strtoul(argv[2], nullptr, 10);
    std::FILE* f = std::fopen(argv[1], "wb");
    if (f == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    dumpgen::dump_file head;
    head.exec(0x0514, "04 dec 2001").header(0xFFFF, 64, 2).audit({});
    std::fwrite(head.data().data(), 1, head.data().size(), f);

    dumpgen::audit_mix mix;
    const dumpgen::element_encoder enc;
    for (unsigned long i = 0; i < count; ++i) {
        const dumpgen::bytes e = enc.encode(mix.next());
        std::fwrite(e.data(), 1, e.size(), f);
    }
    return std::fclose(f) == 0 ? 0 : 1;
}
