// A fresh configuration state for the configuration tests: start-up settings,
// the default field tables, the built-in types and a registry built from the
// tests' entity table (support/test_profile.hpp).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "config/config.hpp"
#include "core/layout.hpp"
#include "core/notes.hpp"
#include "core/registry.hpp"
#include "core/view_options.hpp"
#include "core/writer.hpp"
#include "support/test_profile.hpp"

namespace test_support {

using namespace rova;

// The notes told aside, one a line, as a program shows them after its name.
struct aside_lines final : note_listener {
    void heard(const told_note& n) override {
        if (n.aside) text += std::string(n.text) + "\n";
    }
    std::string text;
};

// Everything a configuration text may change, in its start-up state. The
// text is named "test.cfg" in the lines told aside, which told collects.
struct config_state {
    config_state();
    config_state(const config_state&) = delete;
    config_state& operator=(const config_state&) = delete;

    // Parses text in the current state; output() collects what it printed.
    parse_status parse(std::string_view text) { return parse_config(text, env); }
    const std::string& output() {
        out.flush();
        return out_text;
    }
    const entity_desc& entity(std::uint8_t code) const { return reg.by_code(code); }

    view_options opt;
    struct_layouts layouts;
    type_registry types;
    registry reg;
    std::string out_text;
    writer out{&out_text};
    config_env env{opt, layouts, types, reg, out};
    aside_lines told;
};

class ConfigTest : public ::testing::Test, public config_state {};

// The report of a syntax error expecting the given list.
std::string parse_error(std::string_view expecting);
// The list expected where a directive may start.
extern const char* const expected_at_directive_start;

}  // namespace test_support
