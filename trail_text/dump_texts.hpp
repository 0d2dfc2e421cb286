// The viewer's texts around the audit trail, which audscope-export tells on
// its diagnostics or puts into its output too: the reading line, the
// settings echo, the detected byte order, the records and the reader's
// messages about the dump.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/byte_view.hpp"
#include "core/profile.hpp"
#include "core/view_options.hpp"
#include "core/writer.hpp"
#include "reader/dump_walk.hpp"
#include "reader/run_settings.hpp"

namespace rova {

// The line that begins the reading of a dump, with its line end.
const char* reading_line(const view_options& o);

// Prints the settings in force as configuration lines.
void echo_options(writer& out, const run_settings& st);
void echo_options(writer& out, const view_options& o, const build_profile& profile);

// The line that reports a detected byte order.
void write_byte_order_line(writer& out, std::uint8_t detected);

// The software version as the viewer shows it: hexadecimal, sign-extended
// to 32 bits.
std::string_view version_text(std::int16_t version, char (&buf)[16]);

// The texts of the records the viewer shows and of its messages about the
// dump.
void write_trap(writer& out, std::int16_t code);
void write_exec(writer& out, std::int16_t version, std::string_view date);
void write_trace(writer& out, byte_view bytes, trace_piece piece);
// Writes nothing for the notes told on standard error instead (notice_text).
void write_note(writer& out, const reader_note& n);

// The text of a note that the programs tell on standard error
// (walk_result::notices) and not among the viewer's output; empty for the
// others.
std::string notice_text(const reader_note& n);

// After the walk: the hint on the kind of dump, then each notice, as lines
// "program: dump: text" on the channels' notices.
void tell_walk(const run_settings& st, const run_channels& ch, const walk_result& walked);

}  // namespace rova
