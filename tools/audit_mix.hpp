// A deterministic stream of audit elements with the mix of a busy ISDN
// target: Q.931 messages between DL and NS in buffer mode, LAPD frames
// between DL and the physical layer, management primitives, timer expiries,
// allocation events, undecodable runs, now and then a wrap marker, a trap
// element and a congested message. Used by the benchmarks and the fuzz seeds.
#pragma once

#include <cstdint>
#include <random>

#include "tools/dump_builder.hpp"

namespace dumpgen {

class audit_mix {
public:
    explicit audit_mix(std::uint32_t seed = 1) : rng_(seed) {}

    element next();

private:
    unsigned pick(unsigned n) { return static_cast<unsigned>(rng_() % n); }
    element base(std::uint8_t from, std::uint8_t to, std::uint8_t code);
    bytes q931_message();
    bytes lapd_frame();

    std::mt19937 rng_;
    std::uint32_t time_ = 0;
    std::uint16_t messages_ = 20;
    std::uint16_t buffers_ = 8;
    unsigned undecodable_left_ = 0;
};

}  // namespace dumpgen
