#include "sigpeek/sigpeek.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "core/byte_view.hpp"
#include "core/command_line.hpp"
#include "core/file_id.hpp"
#include "core/format.hpp"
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
// The lines are assembled one after the other in one large buffer that goes
// to the writer in one piece when it is nearly full; every line still has
// at least decode_capacity for its decoding.
constexpr std::size_t line_tail_size = 3 + 3 * hex_line_reader::max_bytes + 1;
constexpr std::size_t batch_capacity = 256 * 1024;
constexpr std::size_t batch_limit = batch_capacity - decode_capacity - line_tail_size;

// Character classes of the line reader: a hexadecimal digit's value, or one
// of the classes below.
constexpr std::uint8_t cls_other = 16, cls_newline = 17, cls_return = 18;

constexpr std::array<std::uint8_t, 256> char_classes() {
    std::array<std::uint8_t, 256> t{};
    for (auto& c : t) c = cls_other;
    for (int c = '0'; c <= '9'; ++c) t[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) t[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c) t[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'A' + 10);
    t['\n'] = cls_newline;
    t['\r'] = cls_return;
    return t;
}
constexpr std::array<std::uint8_t, 256> char_class = char_classes();

// A character as the high and as the low digit of a byte: its value in
// place, or not_digit (beyond every byte) for a character that is no
// hexadecimal digit. Two digits make the byte high | low.
constexpr unsigned not_digit = 0x100;
template <unsigned Shift>
constexpr std::array<std::uint16_t, 256> digit_places() {
    std::array<std::uint16_t, 256> t{};
    for (std::size_t c = 0; c < t.size(); ++c)
        t[c] = static_cast<std::uint16_t>(char_class[c] < 16 ? char_class[c] << Shift : not_digit);
    return t;
}
constexpr std::array<std::uint16_t, 256> high_digit = digit_places<4>();
constexpr std::array<std::uint16_t, 256> low_digit = digit_places<0>();

constexpr char program[] = "sigpeek";

void print_usage(writer& out) {
    out.put(": Help\n");
    out.put(">SIGPEEK: Usage: SIGPEEK [options] filename\n");
    out.put(">SIGPEEK: Options:\n");
    out.put(">SIGPEEK: -Qn  : Detail level for Q.931 decoding (0-2, default is 2)\n");
}

// The lines of --help that follow the usage text.
void print_long_options(writer& out) {
    out.put(
        ">SIGPEEK: --no-decompress : read the file's bytes as they are, even when they begin like a compressed "
        "stream\n");
    out.put(">SIGPEEK: --help    : this text; --version: the version\n");
    out.put(
        ">SIGPEEK: filename - is the standard input; a file compressed with gzip, xz, zstd or bzip2 is read as it "
        "is\n");
}

// After the decoding: the bytes as " %02x" each, on a line of their own.
void put_line_tail(text_buf& text, const std::uint8_t* bytes, std::size_t n) {
    hex_bytes(text, "\n\t\t ", byte_view(bytes, n), n, '\n');
}

}  // namespace

hex_line_reader::hex_line_reader(input_stream& input)
    : input_(&input), block_(new char[block_size]), data_(block_.get()) {}

hex_line_reader::hex_line_reader(std::string_view text) : data_(text.data()), len_(text.size()) {}

bool hex_line_reader::refill() {
    if (input_ == nullptr) return false;
    len_ = input_->read(reinterpret_cast<std::uint8_t*>(block_.get()), block_size);
    pos_ = 0;
    return len_ > 0;
}

// After a carriage return (already consumed): true when a line feed follows
// it, which is then consumed too.
bool hex_line_reader::line_feed_follows() {
    if ((pos_ < len_ || refill()) && data_[pos_] == '\n') {
        ++pos_;
        return true;
    }
    return false;
}

std::size_t hex_line_reader::read_line(std::uint8_t (&bytes)[max_bytes]) {
    std::size_t n = 0;
    int first = -1;  // the first digit of a started byte
    for (;;) {
        if (pos_ == len_ && !refill()) {
            at_end_ = true;
            return n;
        }
        // The block is scanned with local copies: writes to bytes may alias
        // any char object, the members included.
        const char* const data = data_;
        const std::size_t len = len_;
        std::size_t pos = pos_;
        bool refilled = false;  // the members moved on to the next block
        // The common case first: two digits make a byte, and the separator
        // after them is passed over or the line feed ends the line, as the
        // rules below would, for as many bytes as surely have three
        // characters left in the block and are not the last the line may
        // hold. The rules read the rest.
        if (first < 0 && n + 1 < max_bytes) {
            const std::size_t stop = std::min(max_bytes - 1, n + (len - pos) / 3);
            while (n < stop) {
                const unsigned byte = high_digit[static_cast<unsigned char>(data[pos])] |
                                      low_digit[static_cast<unsigned char>(data[pos + 1])];
                if (byte >= not_digit) break;
                bytes[n++] = static_cast<std::uint8_t>(byte);
                // A blank, the usual separator, is passed over at once.
                if (data[pos + 2] == ' ') {
                    pos += 3;
                    continue;
                }
                const unsigned after = char_class[static_cast<unsigned char>(data[pos + 2])];
                pos += 2;
                if (after == cls_other) {
                    ++pos;
                } else if (after == cls_newline) {
                    pos_ = pos + 1;
                    return n;
                }
            }
        }
        while (pos < len && !refilled) {
            std::uint8_t v = char_class[static_cast<unsigned char>(data[pos++])];
            if (v == cls_newline) {
                pos_ = pos;
                return n;
            }
            if (v == cls_return) {  // a line end when a line feed follows
                if (pos < len) {
                    if (data[pos] == '\n') {
                        pos_ = pos + 1;
                        return n;
                    }
                } else {
                    pos_ = pos;
                    if (line_feed_follows()) return n;
                    refilled = true;
                }
                v = cls_other;
            }
            if (n == max_bytes) {  // the character after the last byte is dropped
                if (!refilled) pos_ = pos;
                return n;
            }
            if (v < 16) {
                if (first < 0) {
                    first = v;
                } else {
                    bytes[n++] = static_cast<std::uint8_t>(first * 16 + v);
                    first = -1;
                }
            } else if (first >= 0) {
                bytes[n++] = static_cast<std::uint8_t>(first);
                first = -1;
            }
        }
        if (!refilled) pos_ = pos;
    }
}

int run_sigpeek(int argc, const char* const* argv, writer& out, std::FILE* notices) {
    const bool question = argc > 1 && argv[1][0] == '?';
    if (!question && has_argument(argc, argv, "--version")) {
        out.put(program);
        out.put(' ');
        out.put(rova_version);
        out.put('\n');
        return 0;
    }
    out.put(">SIGPEEK ");
    out.put(rova_version);
    out.put('\n');
    if (question || has_argument(argc, argv, "--help")) {
        print_usage(out);
        if (!question) print_long_options(out);
        return 0;
    }

    view_options opt;
    opt.set_defaults();
    const char* file_name = nullptr;
    input_mode mode = input_mode::decompress;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (arg[0] == '-' && arg[1] != '\0') {
            if (arg == as_is_option) {
                mode = input_mode::as_is;
            } else if (arg[1] == 'Q' || arg[1] == 'q') {
                opt.q931_detail_level = q931_level_option(arg[2]);
                const std::string note = q931_level_note(arg + 2, opt.q931_detail_level);
                if (!note.empty()) tell(notices, program, arg, note);
            } else {
                tell(notices, program, arg, "unknown option, ignored");
            }
        } else {
            // A name, or "-" for standard input.
            if (file_name != nullptr) tell(notices, program, file_name, "ignored, only the last file is read");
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
    input_stream input(file_name, mode);
    if (!input.is_open()) {
        out.put("Error opening dump file.\n");
        tell(notices, program, file_name, std::strerror(input.open_error()));
        return exit_input_unreadable;
    }
    // Written to the input, the output would be read back: appended,
    // without end.
    if (standard_output_reads(input.file())) {
        out.discard();
        tell(notices, program, "standard output is the input file itself: nothing written");
        return exit_output_is_input;
    }

    hex_line_reader reader(input);
    text_buf text(batch_capacity);
    std::uint8_t bytes[hex_line_reader::max_bytes];
    while (!reader.at_end()) {
        std::size_t n = reader.read_line(bytes);
        if (n == 0) continue;
        if (text.size() > batch_limit) {
            out.put(text.view());
            text.clear();
        }
        q931_decode(byte_view(bytes, n), static_cast<std::uint16_t>(n), opt.q931_detail_level, text);
        put_line_tail(text, bytes, n);
    }
    out.put(text.view());
    if (!input.failed()) return 0;
    tell(notices, program, file_name, input.error());
    if (const std::string hint = input.as_is_hint(); !hint.empty()) tell(notices, program, file_name, hint);
    return exit_input_unreadable;
}

}  // namespace rova
