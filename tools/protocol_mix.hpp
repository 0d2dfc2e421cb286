// A deterministic stream of audit elements whose messages are the protocol
// units the decoders hand to other tools: Q.931 messages (with called
// numbers and causes), LAPD frames with and without Q.931, one-byte-address
// (LAPB) frames, PPP frames and X.25 packets for the general build; V5
// data-link frames, V5 layer-3 messages and LAPD frames for the V5 build;
// among them elements that carry none (management, timers, allocation
// events, empty runs). Messages longer than the data area come out cut
// short, as a target records them. Now and then comes one of the odd units
// that damaged or unusual dumps hold (a unit too short for its header, a
// frame with a header and nothing after it, a damaged information element,
// a PPP frame read leniently, a DM with the C/R bit of a command, a wrap
// marker that carries a frame, a message that the data area cuts inside its
// called number), one after the other.
#pragma once

#include <cstdint>
#include <random>

#include "tools/dump_builder.hpp"

namespace dumpgen {

class protocol_mix {
public:
    enum class build { general, v5 };
    explicit protocol_mix(build b, std::uint32_t seed = 7) : build_(b), rng_(seed) {}

    element next();

private:
    unsigned pick(unsigned n) { return static_cast<unsigned>(rng_() % n); }
    std::uint8_t pick_byte(unsigned lo, unsigned hi) { return static_cast<std::uint8_t>(lo + pick(hi - lo + 1)); }
    element base(std::uint8_t from, std::uint8_t to, std::uint8_t code, bytes message);
    bytes q931_message();
    bytes lapd_frame(bool down, bool with_q931);
    bytes lapb_frame();
    bytes ppp_frame();
    bytes x25_packet();
    bytes v5_message();
    element general_next();
    element v5_next();
    element odd_unit();

    build build_;
    std::mt19937 rng_;
    std::uint32_t time_ = 0;
    unsigned empty_left_ = 0;
    unsigned odd_next_ = 0;
};

}  // namespace dumpgen
