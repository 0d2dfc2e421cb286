#include "core/command_line.hpp"

namespace rova {

void tell(std::FILE* to, const char* program, std::string_view subject, std::string_view text) {
    // The precision bounds each string_view, which need not end in a null character.
    std::fprintf(to, "%s: %.*s: %.*s\n", program, static_cast<int>(subject.size()), subject.data(),
                 static_cast<int>(text.size()), text.data());
}

void tell(std::FILE* to, const char* program, std::string_view text) {
    std::fprintf(to, "%s: %.*s\n", program, static_cast<int>(text.size()), text.data());
}

bool has_argument(int argc, const char* const* argv, std::string_view text) {
    for (int i = 1; i < argc; ++i)
        if (argv[i] == text) return true;
    return false;
}

std::string q931_level_note(std::string_view value, std::uint8_t level) {
    if (value.size() == 1 && value[0] >= '0' && value[0] <= '2') return {};
    return "not a detail level (0 to 2), level " + std::to_string(level) + " used";
}

std::string out_of_range_note(const number_range& range, std::uint32_t used) {
    return std::string("not ") + range.noun + " of 0 to " + std::to_string(range.high) + range.unit + ", " +
           range.name + " " + std::to_string(used) + " used";
}

std::string field_size_note(unsigned size) { return "read as size " + std::to_string(size); }

}  // namespace rova
