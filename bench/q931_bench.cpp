// Throughput of the Q.931 decoder at detail level 2, on a file written by
// q931_lines_gen:
//  1. the whole sigpeek run (read the lines, decode, write the text to
//     /dev/null), with the peak memory of the process after it;
//  2. the decoder alone, over the same messages held in memory.
//
// Usage: q931_bench FILE
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/byte_view.hpp"
#include "core/text_buf.hpp"
#include "core/writer.hpp"
#include "decoders/q931.hpp"
#include "sigpeek/sigpeek.hpp"

namespace {

using clock_type = std::chrono::steady_clock;

double seconds_since(clock_type::time_point start) {
    return std::chrono::duration<double>(clock_type::now() - start).count();
}

// The peak resident size of this process as the kernel reports it.
std::string peak_memory() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return line.substr(6);
    return " (unknown)";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: q931_bench FILE\n");
        return 2;
    }
    const char* file_name = argv[1];

    // 1. The whole program, streaming.
    std::FILE* sink = std::fopen("/dev/null", "w");
    if (sink == nullptr) {
        std::perror("/dev/null");
        return 1;
    }
    auto start = clock_type::now();
    {
        rova::writer out(sink, [](int error_number) { rova::end_on_output_failure("q931_bench", error_number); });
        const char* args[] = {"sigpeek", "-Q2", file_name};
        rova::run_sigpeek(3, args, out);
    }
    const double run_seconds = seconds_since(start);
    std::fclose(sink);
    const std::string run_peak = peak_memory();

    // 2. The decoder alone.
    rova::input_stream in(file_name);
    if (!in.is_open()) {
        std::fprintf(stderr, "%s: %s\n", file_name, std::strerror(in.open_error()));
        return 1;
    }
    std::vector<std::uint8_t> bytes;
    std::vector<std::size_t> ends;
    {
        rova::hex_line_reader reader(in);
        std::uint8_t line[rova::hex_line_reader::max_bytes];
        while (!reader.at_end()) {
            std::size_t n = reader.read_line(line);
            if (n == 0) continue;
            bytes.insert(bytes.end(), line, line + n);
            ends.push_back(bytes.size());
        }
    }
    if (ends.empty()) {
        std::fprintf(stderr, "%s holds no message\n", file_name);
        return 1;
    }

    rova::text_buf text(16 * 1024);
    std::size_t characters = 0;
    start = clock_type::now();
    std::size_t begin = 0;
    for (std::size_t end : ends) {
        text.clear();
        characters += rova::q931_decode(rova::byte_view(bytes.data() + begin, end - begin),
                                        static_cast<std::uint16_t>(end - begin), 2, text);
        begin = end;
    }
    const double decode_seconds = seconds_since(start);

    const double count = static_cast<double>(ends.size());
    std::printf("messages: %zu (%zu bytes, average %.1f)\n", ends.size(), bytes.size(),
                static_cast<double>(bytes.size()) / count);
    std::printf("sigpeek -Q2 (read, decode, write): %.3f s, %.0f messages/s, peak memory%s\n", run_seconds,
                count / run_seconds, run_peak.c_str());
    std::printf("q931_decode level 2 alone:         %.3f s, %.0f messages/s, %.1f characters/message\n", decode_seconds,
                count / decode_seconds, static_cast<double>(characters) / count);
    return 0;
}
