#pragma once

#include "core/runtime/Drawing.h"
#include "experiment/model/Run.h"
#include "experiment/model/Series.h"
#include "scenes/common/Plots.h"

#include <array>
#include <span>
#include <string>

namespace experiment {

// The colours the experiment's pictures use besides the nuclei's red and green, which nothing else uses.
inline constexpr runtime::Colour DiscEdge = 0x808080; // grey
inline constexpr runtime::Colour PlotLine = scenes::plot::Line;
// The curves of the Series, one colour each, in the order they were measured: blue, orange, purple and teal, told
// apart in the legend by their names too.
inline constexpr auto SeriesColours = std::to_array<runtime::Colour>({runtime::Blue, 0x0060E0, 0xA000A0, 0x808000});
inline constexpr runtime::Colour PlotAxis = scenes::plot::Axis;
inline constexpr runtime::Colour PlotGuide = scenes::plot::Guide;
inline constexpr runtime::Colour Uranium238 = 0xA06080; // violet grey

// The disc or ball with its nuclei, uranium-235 red and whole while intact, green and in two pieces once split,
// uranium-238 in a colour of its own, and the neutrons as black dots, around centre, its lengths times scale.
// Nuclei and neutrons grow with the scale.
void paintDisc(runtime::Painter& painter, const Run& run, runtime::Point centre, float scale);
// A bar of the way a neutron flies in a round span of time, at the scale of the assembly, its left end at at.
void paintScaleBar(runtime::Painter& painter, float scale, runtime::Point at);

// Above at, right-aligned, that the assembly is drawn factor times larger than the scale of the others; nothing at 1.
void paintMagnification(runtime::Painter& painter, int factor, runtime::Point at);

// The most fissions in one bin of the fission plot so far, and the height of a plot that shows them, in round
// steps.
int fissionPeak(const Run& run);
int fissionTop(int peak);
// Fissions per tenth of a second over the time of the run, in an area of size width by height, up to top.
void paintFissions(runtime::Painter& painter, const Run& run, int top, float width, float height);
// k of each generation whose neutrons are all gone, with the line k = 1.
void paintGenerations(runtime::Painter& painter, const Run& run, float width, float height);

// Where the series' plot lies in an area of width by height: the plotting area, and the legend at its right, whose
// lines begin at swatchLeft with a short stroke of the curve's colour that ends at textLeft.
struct SeriesPlotLayout {
    runtime::Rect plot;
    runtime::Rect legend;
    float swatchLeft;
    float textLeft;
};
SeriesPlotLayout seriesPlotLayout(float width, float height);
// The settings of a series as its legend names them.
std::string curveName(const Settings& settings);
// k at the start (thick) and the share of runs that took most of the nuclei (thin) against the amount, on a
// logarithmic axis, for each series in its colour, with the line k = 1 and the span where each curve crosses it, the
// amount chosen now, and a legend naming each series with its critical amount, or its progress while it runs.
// colours gives each series its index of SeriesColours; without them each is drawn in the colour of its place.
void paintSeriesCurves(runtime::Painter& painter, std::span<const Series> series, int amount, float width, float height,
                       std::span<const std::size_t> colours = {});

} // namespace experiment
