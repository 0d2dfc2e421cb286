// Writes the Q.931 messages of a sigpeek input file (one message a line, as
// q931_lines_gen writes them) as a pcapng capture whose packets tshark hands
// to its Q.931 dissector, one packet per message in the order of the lines,
// so that sigpeek and tshark -V decode the same messages. With COUNT, only
// the first COUNT messages.
//
// Usage: q931_capture LINES CAPTURE [COUNT]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "core/input_stream.hpp"
#include "core/writer.hpp"
#include "export/pcapng/pcapng.hpp"
#include "sigpeek/sigpeek.hpp"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: q931_capture LINES CAPTURE [COUNT]\n");
        return 2;
    }
    const unsigned long count =
        argc == 4 ? std::strtoul(argv[3], nullptr, 10) : std::numeric_limits<unsigned long>::max();
    rova::input_stream in(argv[1]);
    if (!in.is_open()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], std::strerror(in.open_error()));
        return 1;
    }
    std::FILE* f = std::fopen(argv[2], "wb");
    if (f == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    {
        rova::writer out(f, [](int error_number) { rova::end_on_output_failure("q931_capture", error_number); });
        rova::pcapng::file_writer capture(out);
        capture.section_header("q931_capture");
        capture.interface(rova::pcapng::linktype_exported_pdu, "q931", 6);
        rova::pcapng::pdu_tags tags;
        tags.dissector("q931");
        const std::string_view head = tags.end();

        rova::hex_line_reader lines(in);
        std::uint8_t bytes[rova::hex_line_reader::max_bytes];
        for (unsigned long written = 0; written < count && !lines.at_end();) {
            const std::size_t n = lines.read_line(bytes);
            if (n == 0) continue;
            capture.packet(0, written, head, rova::byte_view(bytes, n), static_cast<std::uint32_t>(n), {},
                           rova::pcapng::direction::unknown);
            ++written;
        }
        out.close();  // closes f; a failure ends the program
    }
    if (in.failed()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], in.error().c_str());
        return 1;
    }
    return 0;
}
