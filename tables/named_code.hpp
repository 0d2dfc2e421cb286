// A code with its name, for the primitive codes that the decoders test.
#pragma once

#include <cstdint>

namespace rova {

struct named_code {
    std::uint8_t code;
    const char* name;
};

}  // namespace rova
