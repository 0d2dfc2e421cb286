// A named entity code, and the check that ties a built-in entity table to the
// named codes of its build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace rova {

struct named_code {
    std::uint8_t code;
    const char* name;
};

// True when rows and names list the same entities in the same order, each
// row with the code and name of its named code.
template <class Row>
constexpr bool rows_match(std::span<const Row> rows, std::span<const named_code> names) {
    if (rows.size() != names.size()) return false;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].code != names[i].code || std::string_view(rows[i].name) != names[i].name) return false;
    return true;
}

}  // namespace rova
