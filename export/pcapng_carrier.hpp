// How a protocol unit reaches Wireshark's dissectors in the pcapng capture:
// whether the dissector that reads it (and the ones it hands the payload
// to) reads it without a malformed packet or an expert warning, and, for
// the frames whose command or response reading follows the side that sent
// them, which side the frame's own type says that was.
//
// The checks are conservative: a unit passes only when every structure
// that tshark 4.0 reads in it has the form that was checked against tshark
// (header lengths, information element lengths, option lengths, the
// packet types that need more bytes). A unit that does not pass goes into
// the capture as raw bytes, so no dissector calls it malformed. Bytes that
// the unit's size gives but the dump does not hold end the check with a
// pass: the dissector then reports the packet cut short, which is no fault.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/byte_view.hpp"
#include "core/decode.hpp"

namespace rova::pcapng {

// The bytes of one unit: those the dump holds, and the unit's size as its
// message gives it (the bytes beyond the held ones are cut short).
struct unit_bytes {
    byte_view held;
    std::size_t size = 0;

    unit_bytes from(std::size_t off) const { return {held.from(off), size > off ? size - off : 0}; }
};

// Whether the dissector of the unit reads it cleanly.
bool reads_cleanly(carried_unit unit, const unit_bytes& u);

// What a frame's control field says of the side that sent it, where its
// dissector names the frame by that reading: a DM response reads as SARM
// when taken for a command, a DISC command as RD when taken for a response.
enum class frame_role : std::uint8_t { either, command, response };
frame_role role_of(std::uint8_t control);

}  // namespace rova::pcapng
