#pragma once

#include "core/runtime/Colour.h"
#include "core/runtime/Elements.h"

namespace scenes {

constexpr runtime::Colour IntactNucleus = 0x0000C0; // red
constexpr runtime::Colour SplitNucleus = 0x00C000; // green
constexpr runtime::Colour Neutron = runtime::Black;

// Boxes of a nucleus and a neutron, in twips.
constexpr float NucleusSize = 495;
constexpr float NeutronSize = 150;

// Shows a nucleus split or whole, and marks it so for what describes the window.
inline void showNucleus(runtime::Shape& nucleus, bool split)
{
    nucleus.split = split;
    nucleus.FillColor = split ? SplitNucleus : IntactNucleus;
}

} // namespace scenes
