#include "sigpeek/sigpeek.hpp"

#include "core/byte_view.hpp"
#include "core/text_buf.hpp"
#include "core/version.hpp"
#include "core/view_options.hpp"
#include "decoders/q931.hpp"

namespace rova {

namespace {

constexpr std::size_t block_size = 1 << 16;

// Room for the level-2 decoding of the longest line: about 26 characters per
// message byte at worst (short elements with long field texts).
constexpr std::size_t decode_capacity = 16 * 1024;

int hex_digit_value(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void print_usage(writer& out) {
    out.put(": Help\n");
    out.put(">SIGPEEK: Usage: SIGPEEK [options] filename\n");
    out.put(">SIGPEEK: Options:\n");
    out.put(">SIGPEEK: -Qn  : Detail level for Q.931 decoding (0-2, default is 2)\n");
}

void print_line(writer& out, const text_buf& text, const std::uint8_t* bytes, std::size_t n) {
    static constexpr char digits[] = "0123456789abcdef";
    out.put(text.view());
    out.put("\n\t\t");
    for (std::size_t i = 0; i < n; ++i) {
        out.put(' ');
        out.put(digits[bytes[i] >> 4]);
        out.put(digits[bytes[i] & 15]);
    }
    out.put('\n');
}

}  // namespace

hex_line_reader::hex_line_reader(std::FILE* file) : file_(file), block_(new char[block_size]), data_(block_.get()) {}

hex_line_reader::hex_line_reader(std::string_view text) : data_(text.data()), len_(text.size()) {}

bool hex_line_reader::refill() {
    if (file_ == nullptr) return false;
    len_ = std::fread(block_.get(), 1, block_size, file_);
    pos_ = 0;
    return len_ > 0;
}

int hex_line_reader::get() {
    if (pos_ == len_ && !refill()) {
        at_end_ = true;
        return end_of_input;
    }
    int c = static_cast<unsigned char>(data_[pos_++]);
    if (c == '\r' && (pos_ < len_ || refill()) && data_[pos_] == '\n') {
        ++pos_;
        return '\n';
    }
    return c;
}

std::size_t hex_line_reader::read_line(std::uint8_t (&bytes)[max_bytes]) {
    std::size_t n = 0;
    bool started = false;
    unsigned value = 0;
    for (;;) {
        int c = get();
        if (c == '\n' || c == end_of_input) break;
        if (n == max_bytes) break;  // c follows the last byte: dropped
        int digit = hex_digit_value(c);
        if (!started) {
            if (digit >= 0) {
                value = static_cast<unsigned>(digit);
                started = true;
            }
        } else {
            bytes[n++] = static_cast<std::uint8_t>(digit >= 0 ? value * 16 + static_cast<unsigned>(digit) : value);
            started = false;
        }
    }
    return n;
}

int run_sigpeek(int argc, const char* const* argv, writer& out) {
    out.put(">SIGPEEK ");
    out.put(rova_version);
    out.put('\n');
    if (argc > 1 && argv[1][0] == '?') {
        print_usage(out);
        return 0;
    }

    view_options opt;
    opt.set_defaults();
    const char* file_name = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (arg[0] == '-') {
            if (arg[1] == 'Q' || arg[1] == 'q') opt.q931_detail_level = q931_level_option(arg[2]);
        } else {
            file_name = arg;
        }
    }
    if (file_name == nullptr) {
        print_usage(out);
        return 0;
    }

    out.put("Dumping \"");
    out.put(file_name);
    out.put("\"\n\n");
    std::FILE* file = std::fopen(file_name, "r");
    if (file == nullptr) {
        out.put("Error opening dump file.\n");
        return 0;
    }

    hex_line_reader reader(file);
    text_buf text(decode_capacity);
    std::uint8_t bytes[hex_line_reader::max_bytes];
    while (!reader.at_end()) {
        std::size_t n = reader.read_line(bytes);
        if (n == 0) continue;
        text.clear();
        q931_decode(byte_view(bytes, n), static_cast<std::uint16_t>(n), opt.q931_detail_level, text);
        print_line(out, text, bytes, n);
    }
    std::fclose(file);
    return 0;
}

}  // namespace rova
