// Writes the seed inputs of the fuzz targets into <target>/ of the given
// folder, from the same kinds of inputs the tests use: the bundled examples,
// dumps of the audit mix in every run setting and layout, damaged record
// files, configuration texts, Q.931 lines and data-display heads.
//
// Usage: make_fuzz_seeds <corpus folder> <examples folder>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/audit_elem.hpp"
#include "fuzz/viewer_runs.hpp"
#include "tools/audit_mix.hpp"

using namespace dumpgen;

namespace {

// Set by main before any of the seed functions runs, because write builds each target path from
// it.
std::string folder;
// Counts calls of write, the single place where seeds reach the disk; main prints the total at the
// end.
int written = 0;

// Creates the target's folder when needed and replaces a file of the same name, so a second run
// over the same corpus folder renews the seeds instead of adding to them. Names must therefore
// differ within one target.
void write(const std::string& target, const std::string& name, const bytes& data) {
    const std::filesystem::path dir = std::filesystem::path(folder) / target;
    std::filesystem::create_directories(dir);
    std::ofstream f(dir / name, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    ++written;
}

// For targets that take their whole input as text: no settings byte goes in front, and no
// terminating null is written.
void write_text(const std::string& target, const std::string& name, const std::string& text) {
    write(target, name, bytes(text.begin(), text.end()));
}

// One byte followed by the given bytes. The result is sized before the copy:
// g++ 12 at -O2 reports a false bounds fault when a one-byte vector grows by
// insert.
bytes prefixed(std::uint8_t first, const bytes& rest) {
    bytes out(rest.size() + 1);
    out[0] = first;
    std::copy(rest.begin(), rest.end(), out.begin() + 1);
    return out;
}

// ---- viewer: dumps in every run setting --------------------------------

std::vector<bytes> mix_elements(const element_encoder& enc, std::uint32_t seed, int count) {
    // Elements come from the mix in the order it makes them, while the encoder alone decides their
    // layout. The same mix can thus be written for different target layouts.
    audit_mix mix(seed);
    std::vector<bytes> out;
    for (int i = 0; i < count; ++i) out.push_back(enc.encode(mix.next()));
    return out;
}

// The header's element count is taken from the list, and size and alignment must be those the
// elements were encoded with. The header goes before the audit record because it describes it; the
// damaged seeds in viewer_seeds break these rules on purpose.
dump_file record_file(const std::vector<bytes>& elements, std::uint16_t size, std::uint16_t alignment) {
    dump_file d;
    d.exec(0x0514, "04 dec 2001");
    d.header(static_cast<std::uint16_t>(elements.size()), size, alignment);
    d.audit(elements);
    d.trap(-1).trace({'b', 'o', 'o', 't', 0x0a}).end();
    return d;
}

// Each viewer seed begins with the run byte described in viewer_runs.hpp. All values used here are
// below 32, so the top three bits are zero and pipe_piece_size gives one byte per read.
void viewer_seeds() {
    // The mask is 7, so this covers all eight settings, the three odd layouts (5 to 7) included.
    for (std::uint8_t settings = 0; settings <= fuzz::run_settings_mask; ++settings) {
        std::string sink;
        rova::writer out(&sink);
        rova::view_options opt;
        rova::struct_layouts layouts;
        // This has to come before the encoder is made: element size, alignment, byte order and
        // field sizes are all taken from what the settings leave in opt and layouts.
        fuzz::apply_settings(settings, opt, layouts, out);
        const element_encoder enc(opt.msg_audit_element_size, static_cast<std::int16_t>(opt.alignment),
                                  opt.byte_order == rova::order_motorola, layouts);
        // The mix seed moves with the setting (103 for setting 3), so the settings do not all
        // start from the same mix seed.
        const auto elements = mix_elements(enc, 100u + settings, 12);
        // The record file's header carries the layout's element size and alignment.
        const dump_file d = record_file(elements, opt.msg_audit_element_size, opt.alignment);
        const std::string n = std::to_string(settings);
        // The same elements are written twice, as a record file and as a raw dump. For setting 3
        // the first byte is 3 for records_3 and 3 | 8 = 11 for raw_3.
        write("viewer", "records_" + n, prefixed(settings, d.data()));
        dump_file raw;
        for (const bytes& e : elements) raw.raw(e);
        write("viewer", "raw_" + n, prefixed(static_cast<std::uint8_t>(settings | fuzz::run_raw), raw.data()));
    }
    // The V5 seeds use the encoder's default layout. The comma settings combined with run_v5 below
    // change only the display, since layout_of returns nullptr for them, so the elements still
    // fit.
    const element_encoder enc;
    const auto elements = mix_elements(enc, 42, 10);
    dump_file v5raw;
    for (const bytes& e : elements) v5raw.raw(e);
    write("viewer", "v5_raw", prefixed(static_cast<std::uint8_t>(fuzz::run_v5 | fuzz::run_raw), v5raw.data()));
    write(
        "viewer", "v5_records",
        prefixed(static_cast<std::uint8_t>(fuzz::run_v5 | fuzz::settings_comma), record_file(elements, 64, 2).data()));

    // Message header mode: the target's data_offset and data_size in the element.
    element h;
    // The length 10 given in data2 and data_size agrees with the ten message bytes; keep the three
    // in step when changing the message.
    h.system_time = 77;
    h.from = 'z';
    h.to = 'm';
    h.code = 'C';
    h.header_fields = true;
    h.data = 32;
    h.data2 = 10;
    h.data_size = 10;
    h.message = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    h.data_at = 3;
    // Differs from h only in data. Both elements go into one raw dump, so a single input shows the
    // ordinary and the low case one after the other.
    element low = h;
    low.data = 4;  // the message starts before the target's first data field
    write("viewer", "header_mode",
          prefixed(fuzz::settings_default | fuzz::run_raw, dump_file().raw(enc.encode(h)).raw(enc.encode(low)).data()));

    // Damaged and unusual record files.
    const bytes one = enc.encode(audit_mix(3).next());
    write(
        "viewer", "bad_tags",
        prefixed(0, dump_file().record(7, {1, 2, 3}).trap(1).trap(2).record(18500, {9, 9}).record(0xfffe, {}).data()));
    // The same element stands before and after the header, so one input has an audit record with
    // no header yet and one that is described.
    write("viewer", "audit_before_header",
          prefixed(0, dump_file().audit({one}, 64).header(1, 64, 2).audit({one}).end().data()));
    // The header's count is 0xFFFF while the audit record holds two elements, so the count does
    // not tell how many there are.
    write("viewer", "uncounted_audit",
          prefixed(0, dump_file().header(0xFFFF, 64, 2).audit({one, one}).trace({'A'}).end().data()));
    write("viewer", "short_header", prefixed(0, dump_file().record(1, {2, 0}).audit({one}).data()));
    // The record declares 300 bytes but the file ends after three.
    write("viewer", "cut_short", prefixed(0, dump_file().record_with_length(5, 300, {1, 2, 3}).data()));
    write("viewer", "tag_at_end", prefixed(0, dump_file().trap(4).raw({3}).data()));
    // The header announces three elements and two follow. At 32 bytes each, they are shorter than
    // the 34-byte element head.
    write("viewer", "small_elements",
          prefixed(0, dump_file().header(3, 32, 4).audit({bytes(32, 1), bytes(32, 2)}).data()));
    // Unlike cut_short, another record follows the three bytes, so the declared 0xffff bytes reach
    // over a trap record as well as past the end of the file.
    write("viewer", "big_length", prefixed(0, dump_file().record_with_length(4, 0xffff, {1, 2, 'x'}).trap(9).data()));
}

// ---- config: configuration texts ---------------------------------------

void config_seeds() {
    write_text("config", "every_directive",
               "// target description for audscope\n"
               "/* byte order and structure layout */\n"
               "#motorola\n#alignment 4\n#msg_audit_element_size 48\n"
               "#field_size data_size 2\n#field_size sapi 2\n"
               "typedef unsigned char my_id_t;\ntypedef ent_id_t src_t;\ntypedef long tick_t;\n\n"
               "#graphic_characters OFF\n#system_info ON\n#display_delta OFF\n#display_alloc ON\n"
               "#fixed_length_display ON\n#message_audit_data_only OFF\n#binary_file OFF\n"
               "#q931_detail_level 1\n#system_tick 10\n#EQUIPMENT NT2\n#V5_INTERF V5_1_2\n#release 3\n"
               "#debug OFF\n\n"
               "#entity APP 'o'\n#prim_list APP {\n    APP_START_RQ    'a'\n    APP_STOP_RQ     'b'\n"
               "    ERR             0x1f\n}\n#from_prim_list APP {\n    APP_START_CO    'A'\n}\n"
               "#to_prim_list APP {\n    APP_START_RQ    'a'\n}\n#timer_prim_list APP {\n    T_GUARD         1\n}\n"
               "#rova_fct APP DL\n#entity XYZ 't' alias DL\n#entity_order DL XYZ APP\n");
    write_text("config", "debug_and_fields",
               "#DEBUG on\n#field_size code 2\n#field_size p_msg 0x4\n"
               "#field_size first_data 0b11\n#alignment 1\n#intel\n");
    // Holds a comment opened inside another one, a close mark behind a line comment, and a comment
    // still open at the end of the text.
    write_text("config", "comments", "/* a /* b */ c */ #debug ON // x */\n/* open");
    write_text("config", "extra_close", "#intel\n/* a */ */ #debug ON\n");
    // After C++ unescaping, the second entity's code is a single backslash between quotes. The
    // others try a quote as the quoted character, a code above 255, two quoted characters, and
    // digits that do not fit their number base.
    write_text("config", "quotes_and_numbers",
               "#entity Q ''' #entity R '\\' #entity S 300 #system_tick 0X1f\n"
               "#entity ab 'ab' 0B2 0x1g 12ab\n");
    write_text("config", "syntax_error_list", "#prim_list DL { }\n");
    write_text("config", "entity_order_alone", "#entity_order DL\n");
    write_text("config", "typedefs",
               "typedef unsigned short cnt_t;\ntypedef cnt_t c2;\ntypedef nothing_t x;\n"
               "typedef struct x y;\n");
    write_text("config", "small_element",
               "#msg_audit_element_size 16\n#alignment 0\n#field_size from 9\r\n"
               "#field_size data 0\n#message_audit_data_only ON\n");
    write_text("config", "renames",
               "#entity NS 'S' alias DL\n#entity DL 'S'\n#rova_fct NS SM\n"
               "#prim_list NS { A_VERY_LONG_PRIMITIVE_NAME 'E' B 0x65 }\n"
               "#entity_order NS DL SM\n#rova_fct XX YY\n");
    // Codes run from 150 to 209, so all 60 still fit in one byte and differ from each other. The
    // list of 55 primitives, numbered 0 to 54, names E1, which is declared before it.
    std::string many;
    for (int i = 0; i < 60; ++i) many += "#entity E" + std::to_string(i) + " " + std::to_string(150 + i) + "\n";
    many += "#prim_list E1 {";
    for (int i = 0; i < 55; ++i) many += " P" + std::to_string(i) + " " + std::to_string(i);
    many += " }\n";
    write_text("config", "capacities", many);
}

// ---- sigpeek: Q.931 lines ----------------------------------------------

void sigpeek_seeds() {
    // Each inner list becomes one file with a message per line, lines_0 to lines_5.
    const std::vector<std::vector<std::string>> files = {
        {"08 01 01 05 04 03 80 90 a3 18 01 89 70 04 81 31 32 33", "08 02 81 23 45 08 02 80 90", "08 01 01 00 45",
         "08 01 01 05 a1", "08 01 01 05 04", "43 00 0f", "41 00 0f"},
        {"08 01 01 05 04 01 80", "08 01 01 05 04 02 88 90", "08 01 01 05 04 05 91 11 22 83 aa",
         "08 01 01 05 04 03 98 b8 a1", "08 01 01 05 04 05"},
        {"08 01 01 05 08 02 80 81", "08 01 01 05 08 02 80 e1", "08 01 01 05 08 03 81 d3 00", "08 01 01 05 08 01 80"},
        {"08 01 01 05 18 03 a1 93 85", "08 01 01 05 18 05 e9 02 81 83 8a", "08 01 01 05 18 02 cc 85",
         "08 01 01 05 18 00 a1", "08 01 01 05 18 03 e9 02 81"},
        {"08 01 01 05 1e 02 82 88", "08 01 01 05 3a 05 31 32 00 0a 33", "08 01 01 05 3b 02 85 81",
         "08 01 01 05 6c 03 00 a3 39", "08 01 01 05 70 04 a1 31 00 0a", "08 01 01 46 79 01 86"},
        {"08 01 01 05 9e 7a 07 00 00 42 08 01 00 05", "08 01 01 05 9e 7a 07 00 00 60 03 01 00 07",
         "08 01 01 05 96 7a 01 00 26 01 85 90 7a 01 00", "08 01 01 05 9e 7a 05 00 00 60 03 01",
         "08 01 01 05 95 98 04 01 80 04 01 80", "08 01 01 05 97 7b 01 01 2a 01 41"},
    };
    int i = 0;
    for (const auto& lines : files) {
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        write_text("sigpeek", "lines_" + std::to_string(i++), text);
    }
    // Mixes digit groups of one and two characters, a 0x prefix, a carriage return, an empty line
    // and plain words; the last line has no line end.
    write_text("sigpeek", "single_digits", "8 1 1 5\n0x08\r\nzz\n\nwords deaf cafe\n08 01 01 05");
    std::string longline;
    // 600 digits without a space, which with the four leading bytes make 304 bytes on one line
    // when taken in pairs.
    for (int j = 0; j < 300; ++j) longline += "9e";
    write_text("sigpeek", "long_line", "08 01 01 05 " + longline + "\n");
    std::string generated;
    audit_mix mix(5);
    for (int j = 0; j < 40; ++j) {
        const element e = mix.next();
        // The empty test must come first, as the next one reads byte 0. Only messages starting
        // with 0x08, the Q.931 protocol discriminator, are kept, so fewer than 40 lines may
        // result.
        if (e.message.empty() || e.message[0] != 0x08) continue;
        for (std::uint8_t b : e.message) {
            // Two digits, the space and the terminating null fill the four characters exactly.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02x ", b);
            generated += hex;
        }
        generated += "\n";
    }
    write_text("sigpeek", "mix_messages", generated);
}

// ---- data display: flags, element head and data area -------------------

bytes display_input(std::uint8_t flags, std::uint8_t from, std::uint8_t to, std::uint8_t code, const bytes& data,
                    bool buffer) {
    // The head stores the length in one byte, so data of up to 255 bytes is described in full.
    const auto n = static_cast<std::uint8_t>(data.size());
    // These are the 20 bytes the display target reads, with two-byte fields low byte first: add is
    // 1, the counters are 12 and 3, and n serves as both sizes and as the present count. Without a
    // buffer the offset is audit_elem_head, which message_start turns into 0, the start of the
    // data area.
    bytes head = {from, to, code, 0, 0, 0,  0, 1, 0, static_cast<std::uint8_t>(buffer ? 0 : rova::audit_elem_head),
                  n,    n,  0,    n, 0, 12, 0, 3, 0, 0};
    // The buffer bit is set here from the argument, so callers leave it out of flags: flags 1 with
    // a buffer is stored as 5.
    bytes out = prefixed(static_cast<std::uint8_t>(flags | (buffer ? 4 : 0)), head);
    out.insert(out.end(), data.begin(), data.end());
    // Pads the data area with zeros to at least 24 bytes: 5 data bytes get 19, and 24 or more get
    // none. The target cuts the area after the present bytes, so the zeros are not shown as
    // message data.
    out.resize(out.size() + 24 - std::min<std::size_t>(24, data.size()), 0);
    return out;
}

void data_display_seeds() {
    audit_mix mix(11);
    int i = 0;
    // i counts the seeds written and j the elements drawn; the limit on j ends the loop even if
    // too few elements pass the filter.
    for (int j = 0; i < 16 && j < 200; ++j) {
        const element e = mix.next();
        if (e.direction != 'S' || e.from == 0) continue;
        // Varies detail level (0 to 2), comma layout (odd i) and motorola order (i from 8)
        // together. For i = 5 this gives 64 | 2 = 66: level 2, comma layout, intel order.
        const std::uint8_t flags = static_cast<std::uint8_t>((i % 3) << 5 | (i & 1) << 1 | (i >> 3 & 1) << 3);
        write("data_display", "mix_" + std::to_string(i++),
              display_input(flags, static_cast<std::uint8_t>(e.from), static_cast<std::uint8_t>(e.to),
                            static_cast<std::uint8_t>(e.code), e.message, e.p_buffer != 0));
    }
    write("data_display", "v5_frame", display_input(1, 'l', 'D', 'C', {0x02, 0x01, 0x7f, 0x48, 0x05}, true));
    write("data_display", "truncated", display_input(0x40, 'S', 'l', 'E', {0x08, 0x01, 0x01, 0x05, 0x04, 0x7f}, true));
    bytes head_offset = display_input(0x40, 'l', 'S', 'e', {0x08, 0x01, 0x01, 0x05}, false);
    // Index 10 is byte 9 of the head, shifted by the flags byte in front. As 4 is less than 34,
    // message_start returns the size of the area and no message byte is present.
    head_offset[10] = 4;  // data_offset pointing into the element's head
    write("data_display", "head_offset", head_offset);
    // Just the flags byte, with neither head nor data area behind it.
    write("data_display", "empty", bytes{0});
}

// ---- the bundled examples -----------------------------------------------

bytes read_file(const std::filesystem::path& p) {
    // Binary mode keeps the dumps byte for byte. A file that cannot be opened gives an empty
    // result.
    std::ifstream f(p, std::ios::binary);
    return bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Dumps need the run byte that suits them: 0 for the defaults, run_v5 for the V5 build,
// settings_motorola for the target's byte order. The configuration and the call lines are plain
// text and go in unchanged.
void example_seeds(const std::filesystem::path& examples) {
    write("viewer", "example_demo", prefixed(0, read_file(examples / "demo.dump")));
    write("viewer", "example_demo_v5", prefixed(fuzz::run_v5, read_file(examples / "demo-v5.dump")));
    write("viewer", "example_target", prefixed(fuzz::settings_motorola, read_file(examples / "target.dump")));
    write("config", "example_target", read_file(examples / "target.cfg"));
    write("sigpeek", "example_calls", read_file(examples / "calls.txt"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <corpus folder> <examples folder>\n");
        return 2;
    }
    folder = argv[1];
    example_seeds(argv[2]);
    viewer_seeds();
    config_seeds();
    sigpeek_seeds();
    data_display_seeds();
    std::printf("%d seed files written under %s\n", written, folder.c_str());
    return 0;
}
