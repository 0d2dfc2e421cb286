#include "support/config_fixture.hpp"

#include "support/test_profile.hpp"

namespace test_support {

using namespace rova;

config_state::config_state() {
    reg.build(test_profile().entities, false, out);
    types.init(false, out);
    // The start-up line of the table's duplicated code is no output of a
    // configuration text.
    out.flush();
    out_text.clear();
}

std::string parse_error(std::string_view expecting) {
    return "\n\r Error \n\r >>> Parse error: expecting " + std::string(expecting) + " <<<\n\n";
}

}  // namespace test_support
