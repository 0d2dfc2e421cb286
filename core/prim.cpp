#include "core/prim.hpp"

#include <cstdio>

namespace rova {

const char* const prim_default_text = "?";

std::string_view prim_text(std::uint16_t code, prim_table table) {
    if (table != nullptr && code != prim_end) {
        for (const prim_entry* row = table; row->code != prim_end; ++row) {
            if (row->code == code) return row->name();
        }
    }
    return {prim_default_text, 1};
}

std::string_view prim_fallback_name(std::uint8_t code, char (&buf)[8]) {
    if (code >= 0x20 && code <= 0x7e) {
        buf[0] = '\'';
        buf[1] = static_cast<char>(code);
        buf[2] = '\'';
        buf[3] = '\0';
        return {buf, 3};
    }
    const int n = std::snprintf(buf, sizeof buf, "(0x%02x)", code);
    return {buf, static_cast<std::size_t>(n)};
}

int prim_count(prim_table table) {
    int n = 0;
    if (table)
        for (const prim_entry* row = table; row->code != prim_end; ++row) ++n;
    return n;
}

}  // namespace rova
