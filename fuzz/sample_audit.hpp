// A small raw audit buffer in the default target layout: the first elements
// of the benchmark mix, plus one element of each kind the mix makes rarely.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/audit_mix.hpp"

namespace fuzz {

inline std::vector<std::uint8_t> sample_audit(std::size_t count = 16) {
    dumpgen::audit_mix mix(7);
    dumpgen::element_encoder enc;
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < count; ++i) {
        const dumpgen::bytes e = enc.encode(mix.next());
        out.insert(out.end(), e.begin(), e.end());
    }
    return out;
}

}  // namespace fuzz
