// The two viewer builds: the built-in entity table, the formatting
// differences and the echo tables of each. A program's main picks one.
#pragma once

#include "core/profile.hpp"

namespace rova {

// audscope: ISDN, modem, fax, X.25, ATM, SS7 and VoIP stacks.
const build_profile& general_profile();
// audscope-v5: stacks with the V5.1 and V5.2 access-network interface.
const build_profile& v5_profile();

}  // namespace rova
