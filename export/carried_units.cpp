#include "export/carried_units.hpp"

#include "export/pcapng/pcapng_carrier.hpp"

namespace rova {

namespace {

// clang-format off
constexpr carried_unit_row carried_units[] = {
    {carried_unit::lapd_frame,   "lapd",       "lapd",     "LAPD",  0, pcapng::lapd_clean},
    {carried_unit::lapb_frame,   "lapb",       "lapb",     "LAPB",  0, pcapng::lapb_clean},
    {carried_unit::ppp_frame,    "ppp",        "ppp_hdlc", "PPP",   0, pcapng::ppp_clean},
    {carried_unit::q931_message, "q931",       "q931",     "Q.931", 0, pcapng::q931_clean},
    {carried_unit::x25_packet,   "x25",        "x.25",     "X.25",  0, pcapng::x25_clean},
    // The V5 data link's dissector reads from the data link address, after
    // the envelope function address.
    {carried_unit::v5_frame,     "v5_frame",   "v5dl",     "V5DL",  2, pcapng::v5_frame_clean},
    {carried_unit::v5_message,   "v5_message", "v52",      "V52",   0, pcapng::v52_clean},
};
// clang-format on

}  // namespace

const carried_unit_row* carried_unit_of(carried_unit unit) {
    for (const carried_unit_row& row : carried_units)
        if (row.unit == unit) return &row;
    return nullptr;
}

}  // namespace rova
