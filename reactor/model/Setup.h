#pragma once

#include "experiment/model/Settings.h"

#include <cstdint>

namespace reactor {

// What fills the space between the fuel rods.
enum class Moderator { Water, None };

// How far the control rods are in at Start, in per cent of the core's height. The fallback is near the position at
// which the chain reaction holds itself with water between the rods, so that Start alone keeps the power steady for
// a while.
inline constexpr experiment::Range RodsPercent{0, 100, 75};

// How a run starts: the command line, the page and the controls all read these.
struct Setup {
    int rodsPercent = RodsPercent.fallback;
    bool automatic = false;
    Moderator moderator = Moderator::Water;
    std::uint32_t seed = 0;
    // Whether a share of each fission's neutrons comes later from the fission products; without, all come at once,
    // as many as with them.
    bool delayed = true;
};

} // namespace reactor
