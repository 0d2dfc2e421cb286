// Readable names for the cases of parameterised tests: the case's index and
// the letters and digits of a text that describes it, so that a test list or
// a failure names the case in words instead of a dump of its bytes.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace test_support {

// "<index>_<words>": every run of other characters of text becomes one '_',
// and the words stop after 24 characters (the index keeps names apart).
inline std::string case_name(std::size_t index, std::string_view text) {
    constexpr std::size_t words_max = 24;
    std::string name = std::to_string(index) + '_';
    const std::size_t words_end = name.size() + words_max;
    for (const char c : text) {
        if (name.size() >= words_end) break;
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) name += c;
        else if (name.back() != '_') name += '_';
    }
    if (name.back() == '_') name.pop_back();
    return name;
}

// The name generator of a case type whose member `text` describes it.
template <class Case, auto text = &Case::text>
std::string case_text_name(const ::testing::TestParamInfo<Case>& info) {
    return case_name(info.index, std::string_view(info.param.*text));
}

}  // namespace test_support
