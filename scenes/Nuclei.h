#pragma once

#include "Colour.h"

namespace scenes {

constexpr rt::Colour IntactNucleus = 0x0000C0; // red
constexpr rt::Colour SplitNucleus = 0x00C000; // green
constexpr rt::Colour Neutron = rt::Black;

// Boxes of a nucleus and a neutron, in twips.
constexpr float NucleusSize = 495;
constexpr float NeutronSize = 150;

} // namespace scenes
