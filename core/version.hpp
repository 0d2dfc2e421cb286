// The version of the decoding core, shown in the programs' banners.
#pragma once

namespace rova {

inline constexpr char rova_version[] = "v5.14a (04 dec 2001)";

}  // namespace rova
