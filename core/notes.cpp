#include "core/notes.hpp"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace rova {

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string_view note_text(std::string_view printed, std::string& buffer) {
    while (!printed.empty() && blank(printed.front())) printed.remove_prefix(1);
    while (!printed.empty() && blank(printed.back())) printed.remove_suffix(1);
    if (printed.find_first_of("\r\n") == std::string_view::npos) return printed;
    buffer.clear();
    for (std::size_t i = 0; i < printed.size();) {
        if (printed[i] != '\r' && printed[i] != '\n') {
            buffer += printed[i++];
            continue;
        }
        // A line break: the blanks on both sides of it go with it.
        while (!buffer.empty() && blank(buffer.back())) buffer.pop_back();
        while (i < printed.size() && blank(printed[i])) ++i;
        // One blank stands for the whole run: "a", a blank, two line breaks, a tab and "b" become
        // "a b".
        buffer += ' ';
    }
    return buffer;
}

void tell_note(writer& out, note_level level, std::string_view kind, std::string_view printed) {
    out.put(printed);
    if (note_listener* l = out.listener()) {
        std::string buffer;
        // The text views either printed or this local buffer, so it holds only until heard
        // returns.
        l->heard(told_note{level, kind, note_text(printed, buffer)});
    }
}

void tell_aside(writer& out, std::FILE* stream, const char* program, note_level level, std::string_view kind,
                std::string_view text) {
    if (note_listener* l = out.listener()) {
        l->heard(told_note{level, kind, text, true});
        return;
    }
    if (stream == nullptr) return;
    out.flush();  // the output so far stands before the line on a shared console
    std::fprintf(stream, "%s: %.*s\n", program, static_cast<int>(text.size()), text.data());
}

void tell_notef(writer& out, note_level level, std::string_view kind, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    va_list again;
    // The measuring pass uses up ap; the filling pass needs a list of its own.
    va_copy(again, ap);
    const int n = std::vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    std::vector<char> text(n > 0 ? static_cast<std::size_t>(n) + 1 : 1, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size(), fmt, again);
    va_end(again);
    tell_note(out, level, kind, std::string_view(text.data(), n > 0 ? static_cast<std::size_t>(n) : 0));
}

}  // namespace rova
