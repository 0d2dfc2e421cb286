// Warnings and errors told to the reader. They are written among the other
// output as the programs print them, and, when the writer has a listener,
// also handed to it as typed notes: a program that keeps its other output
// apart (audscope-export) can then show them on their own or write them as
// records of their own. A note told aside is no part of the output: it is
// a line of its own on standard error.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "core/writer.hpp"

namespace rova {

enum class note_level : std::uint8_t { warning, error };

struct told_note {
    note_level level;
    std::string_view kind;  // a short name for scripts, such as "syntax_error"
    std::string_view text;  // the message on one line, without the line ends around it
    // Told aside: the program shows it as the line "program: text" on
    // standard error.
    bool aside = false;
};

class note_listener {
public:
    virtual void heard(const told_note& n) = 0;

protected:
    ~note_listener() = default;
};

// Writes printed (the message as the programs print it, with its line ends)
// to out, and hands the note to out's listener, if any.
void tell_note(writer& out, note_level level, std::string_view kind, std::string_view printed);
void tell_notef(writer& out, note_level level, std::string_view kind, const char* fmt, ...)
    __attribute__((format(printf, 4, 5)));

// Tells a note aside: to out's listener when it has one, which then shows
// it; otherwise, after flushing what out holds, as the line "program: text"
// on the stream (none: the note is dropped).
void tell_aside(writer& out, std::FILE* stream, const char* program, note_level level, std::string_view kind,
                std::string_view text);

// The text of a note from its printed form: every line break, with the blanks
// and carriage returns around it, becomes one blank, and the ends are trimmed.
std::string_view note_text(std::string_view printed, std::string& buffer);

}  // namespace rova
