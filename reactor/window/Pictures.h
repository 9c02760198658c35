#pragma once

#include "core/runtime/Drawing.h"
#include "reactor/model/Core.h"

namespace reactor {

// The reactor's colours besides the nuclei's red and green. Colours are 0xBBGGRR.
inline constexpr runtime::Colour Water = 0xF8E4C8; // light blue
inline constexpr runtime::Colour Empty = 0xF4F4F4; // near white: no water between the rods
inline constexpr runtime::Colour Fuel = 0xC8D8E0; // pale sand
inline constexpr runtime::Colour ControlRod = 0x504848; // dark grey
inline constexpr runtime::Colour Uranium238 = 0xA06080; // violet grey, as in the experiment
inline constexpr runtime::Colour FastNeutron = runtime::Black;
inline constexpr runtime::Colour SlowNeutronFill = 0xFFFFFF; // white
inline constexpr runtime::Colour SlowNeutronEdge = 0x803000; // dark blue

// Fast and slow neutrons differ in size and in fill, so that they stay apart without colour: a fast one is a small
// black dot, a slow one a larger white dot with a dark ring.
inline constexpr float NucleusRadiusPx = 1.5F;
inline constexpr float FastRadiusPx = 2;
inline constexpr float SlowRadiusPx = 3;

// The section at one logical pixel per pixel of the model: fuel rods, water or nothing between them, the control
// rods rodsPercent in, the nuclei (U-235 red while intact and green while split, U-238 violet grey) and the
// neutrons. Before Start (running false) no neutron flies and no nucleus is split.
void paintCore(runtime::Painter& painter, const Core& core, double rodsPercent, bool running);
// What the colours and shapes of the section stand for, in an area of size width by height.
void paintLegend(runtime::Painter& painter, float width, float height);
// The power over the last PlotSeconds of the log, against the nominal power and the protection's limit.
void paintPower(runtime::Painter& painter, std::span<const Sample> log, float width, float height);

// The power plot's span of time.
inline constexpr double PlotSeconds = 60;

} // namespace reactor
