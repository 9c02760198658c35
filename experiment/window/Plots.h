#pragma once

#include "core/runtime/Drawing.h"
#include "experiment/model/Run.h"
#include "experiment/model/Series.h"
#include "scenes/common/Plots.h"

#include <optional>

namespace experiment {

// The colours the experiment's pictures use besides the nuclei's red and green, which nothing else uses.
inline constexpr runtime::Colour DiscEdge = 0x808080; // grey
inline constexpr runtime::Colour PlotLine = scenes::plot::Line;
inline constexpr runtime::Colour PlotAxis = scenes::plot::Axis;
inline constexpr runtime::Colour PlotGuide = scenes::plot::Guide;
inline constexpr runtime::Colour Progress = 0xC08040; // steel blue
inline constexpr runtime::Colour Uranium238 = 0xA06080; // violet grey

// The disc or ball with its nuclei, uranium-235 red while intact and green once split, uranium-238 in a colour of
// its own, and the neutrons as black dots, around centre, its lengths times scale.
void paintDisc(runtime::Painter& painter, const Run& run, runtime::Point centre, float scale, float neutronRadius);
// Fissions per tenth of a second over the time of the run, in an area of size width by height.
void paintFissions(runtime::Painter& painter, const Run& run, float width, float height);
// k at the start and the share of runs that took most of the nuclei against the amount (on a logarithmic axis),
// the line k = 1 and the critical amount where k crosses it, the amount chosen now, and while it fills the Serie's
// progress.
void paintSeriesCurve(runtime::Painter& painter, const Series* series, int amount, float width, float height);

} // namespace experiment
