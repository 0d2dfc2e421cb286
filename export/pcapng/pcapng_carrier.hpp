// How a protocol unit reaches Wireshark's dissectors in the pcapng capture:
// whether the dissector that reads it (and the ones it hands the payload
// to) reads it without a malformed packet or an expert warning, and, for
// the frames whose name follows the role they are read in, which role the
// frame's own type says it has.
//
// The rules read the unit as the decoders read it and are conservative: a
// unit passes only when every structure that tshark 4.0 reads in it has the
// form that was checked against tshark (header lengths, information element
// lengths, option lengths, the packet types that need more bytes). A unit
// that does not pass goes into the capture as text, so no dissector calls it
// malformed. Where the dump holds less of a unit than its size gives, the
// rule passes what it cannot see: the dissector then reports the packet cut
// short, which is no fault.
#pragma once

#include <cstdint>

#include "core/byte_view.hpp"
#include "core/unit.hpp"

namespace rova::pcapng {

// The rules of the units, by kind (the table of carried units names them);
// msg is the message data the element held.
bool lapd_clean(const decoded_unit& u, byte_view msg);
bool lapb_clean(const decoded_unit& u, byte_view msg);
bool ppp_clean(const decoded_unit& u, byte_view msg);
bool q931_clean(const decoded_unit& u, byte_view msg);
bool x25_clean(const decoded_unit& u, byte_view msg);
bool v5_frame_clean(const decoded_unit& u, byte_view msg);
bool v52_clean(const decoded_unit& u, byte_view msg);

// The role in which a frame's dissector gives it the name the decoders
// give it: a DM is read as SARM when taken for a command, a DISC as RD when
// taken for a response; any other frame reads the same either way (unknown).
frame_role named_role(std::uint8_t control);

// Whether a frame is to be handed over as received (sent by the network
// side, the DCE or the exchange, as the dissectors of LAPB and of the V5
// data link read it) so that it is read in the role wanted.
bool received_for(const frame_unit& frame, frame_role wanted);

}  // namespace rova::pcapng
