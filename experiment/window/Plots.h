#pragma once

#include "Drawing.h"
#include "Run.h"
#include "Series.h"

#include <optional>

namespace experiment {

// The colours the experiment's pictures use besides the nuclei's red and green, which nothing else uses.
inline constexpr rt::Colour DiscEdge = 0x808080; // grey
inline constexpr rt::Colour PlotLine = rt::Blue;
inline constexpr rt::Colour PlotAxis = rt::Black;
inline constexpr rt::Colour PlotGuide = 0xA0A0A0; // light grey
inline constexpr rt::Colour Progress = 0xC08040; // steel blue

// The disc with its nuclei, red while intact and green once split, and the neutrons as black dots, around centre.
void paintDisc(rt::Painter& painter, const Run& run, rt::Point centre, float neutronRadius);
// Fissions per tenth of a second over the time of the run, in an area of size width by height.
void paintFissions(rt::Painter& painter, const Run& run, float width, float height);
// The share of runs that took most of the nuclei against the amount (on a logarithmic axis), the amount where it
// crosses one half, the amount chosen now, and while it fills the Serie's progress.
void paintShareCurve(rt::Painter& painter, const Series* series, int amount, float width, float height);

} // namespace experiment
