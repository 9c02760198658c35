/*
 * Paints the reactor window's three pictures: the section of the core, its legend and the power
 * plot. They share the colours and radii of Pictures.h and take their margins, fonts and line
 * widths from scenes::plot. paintCore paints in layers, back to front: what fills the core, the
 * fuel rods, the control rods, the nuclei by kind, and the neutrons only while running. paintPower
 * draws a window of PlotSeconds that ends at the log's last sample and scrolls with it.
 */
#include "reactor/window/Pictures.h"

#include "core/text/Numbers.h"
#include "core/text/Text.h"
#include "scenes/common/Fonts.h"
#include "scenes/common/Nuclei.h"
#include "scenes/common/Plots.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace reactor {

namespace {

using namespace scenes::plot;

constexpr runtime::Colour TripLine = 0x0000C0; // red
// The power axis reaches a little above the protection's limit.
constexpr double PowerTop = Core::TripMultiple * 1.25;
// Time axis ticks fall on whole multiples of this many seconds, wherever the plot's window starts.
constexpr int SecondsTick = 10;

// The legend: swatches SwatchPx wide, each with its name beside it.
constexpr float SwatchPx = 12;
constexpr float SwatchGap = 5;
constexpr float LegendRowPx = 20;

void line(runtime::Painter& painter, runtime::Point from, runtime::Point to, runtime::Colour colour, float width)
{
    const std::array<runtime::Point, 2> points{{from, to}};
    painter.polyline(points, colour, width);
}

} // namespace

void paintCore(runtime::Painter& painter, const Core& core, double rodsPercent, bool running)
{
    painter.rectangle({0, 0, Core::WidthPx, Core::HeightPx}, core.moderator() == Moderator::Water ? Water : Empty);
    for (int rod = 0; rod < Core::FuelRodCount; ++rod) {
        const Band band = Core::fuelRod(rod);
        painter.rectangle({band.left, 0, band.right - band.left, Core::HeightPx}, Fuel);
    }
    // The rods hang from the top edge, so 40 % paints the top 40 % of the section's height; values
    // outside 0 to 100 are held at the edges.
    const auto depth = static_cast<float>(std::clamp(rodsPercent, 0.0, 100.0) / 100 * Core::HeightPx);
    for (int rod = 0; rod < Core::ControlRodCount; ++rod) {
        const Band band = Core::controlRod(rod);
        painter.rectangle({band.left, 0, band.right - band.left, depth}, ControlRod);
    }

    std::array<std::vector<runtime::Point>, 3> nuclei;
    for (const Nucleus& nucleus : core.nuclei()) {
        // The index picks the colour from the array below: U-238 is always 2, whether split or
        // not. A split U-235 only counts as 1 while running, so before Start every U-235 nucleus
        // paints as intact.
        const std::size_t kind = nucleus.isotope == Isotope::U238 ? 2 : running && nucleus.split ? 1 : 0;
        nuclei.at(kind).push_back({nucleus.x, nucleus.y});
    }
    // On the close lattice an outline would darken the whole rod: each dot is outlined in its own colour.
    const std::array<runtime::Colour, 3> colours{scenes::IntactNucleus, scenes::SplitNucleus, Uranium238};
    // Later kinds paint over earlier ones: split nuclei over intact ones, and U-238 over both.
    for (std::size_t kind = 0; kind < nuclei.size(); ++kind)
        painter.dots(nuclei.at(kind), NucleusRadiusPx, colours.at(kind), colours.at(kind));
    if (!running)
        return;

    std::vector<runtime::Point> fast;
    std::vector<runtime::Point> slow;
    for (const Neutron& neutron : core.neutrons())
        (neutron.slow ? slow : fast).push_back({neutron.x, neutron.y});
    // Slow neutrons go first, so the small fast dots stay visible on top of the larger rings.
    painter.dots(slow, SlowRadiusPx, SlowNeutronFill, SlowNeutronEdge);
    painter.dots(fast, FastRadiusPx, FastNeutron, FastNeutron);
}

void paintLegend(runtime::Painter& painter, float width, float height)
{
    struct Item {
        std::string_view name;
        runtime::Colour fill;
        runtime::Colour edge;
        float radius; // 0 for a square swatch
    };
    const std::array<Item, 7> items{{
        {text::tr("Uran-235"), scenes::IntactNucleus, scenes::IntactNucleus, NucleusRadiusPx * 2},
        {text::tr("gespalten"), scenes::SplitNucleus, scenes::SplitNucleus, NucleusRadiusPx * 2},
        {text::tr("Uran-238"), Uranium238, Uranium238, NucleusRadiusPx * 2},
        {text::tr("schnelles Neutron"), FastNeutron, FastNeutron, FastRadiusPx},
        {text::tr("langsames Neutron"), SlowNeutronFill, SlowNeutronEdge, SlowRadiusPx},
        {text::tr("Wasser (Moderator)"), Water, Water, 0},
        {text::tr("Steuerstab (Bor)"), ControlRod, ControlRod, 0},
    }};
    // Two rows: the nuclei and neutrons, then what fills the core. Each item takes an even share of its row.
    constexpr std::size_t FirstRow = 5;
    // Centres the two rows vertically: with height 60 and rows of 20, rowsTop is 10 and the rows'
    // middles are at 20 and 40.
    const float rowsTop = (height - 2 * LegendRowPx) / 2;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items.at(i);
        const bool first = i < FirstRow;
        // The second row's two names are longer: each takes two shares.
        const std::size_t column = first ? i : 2 * (i - FirstRow);
        // The width is always split into five shares. A width of 500 gives shares of 100, so the
        // control rod's swatch starts at 200.
        const float share = width / static_cast<float>(FirstRow);
        const float left = share * static_cast<float>(column);
        const float middle = rowsTop + (first ? 0.5F : 1.5F) * LegendRowPx;
        // Nuclei swatches use twice the core's radius so they can be seen; a radius of 0 gives a
        // square instead.
        if (item.radius > 0) {
            const std::array<runtime::Point, 1> dot{{{left + SwatchPx / 2, middle}}};
            painter.dots(dot, item.radius, item.fill, item.edge);
        } else {
            painter.rectangle({left, middle - SwatchPx / 2, SwatchPx, SwatchPx}, item.fill);
        }
        // Lowering the baseline by half the ascent centres the name on the swatch's middle.
        painter.text({left + SwatchPx + SwatchGap, middle + AxisAscent / 2}, item.name, AxisFont, Axis,
                     runtime::Align::Left);
    }
}

void paintPower(runtime::Painter& painter, std::span<const Sample> log, float width, float height)
{
    const float left = LeftMargin;
    const float top = TopMargin;
    const float right = width - RightMargin;
    const float bottom = height - BottomMargin;
    painter.text({left, TitleBaseline}, text::tr("Leistung in Spaltungen pro Sekunde"), TitleFont, Axis,
                 runtime::Align::Left);
    painter.text({right, TitleBaseline}, text::tr("Zeit in s"), AxisFont, Axis, runtime::Align::Right);

    const double now = log.empty() ? 0 : log.back().timeS;
    // from stays 0 until the log passes PlotSeconds. Until then the curve grows from the left and
    // stops short of the right edge. At now = 75, from = 15, and x maps 15 to 75 s onto left to
    // right.
    const double from = std::max(0.0, now - PlotSeconds);
    const auto x = [&](double t) { return left + static_cast<float>((t - from) / PlotSeconds) * (right - left); };
    const auto y = [&](double fissionsPerS) {
        // The power is measured against the nominal power and capped at PowerTop. Anything above
        // the cap runs flat along the top edge instead of leaving the plot.
        const double share = std::min(fissionsPerS / Core::NominalFissionsPerS, PowerTop) / PowerTop;
        return bottom - static_cast<float>(share) * (bottom - top);
    };

    // The nominal power and the protection's limit, named at their right ends.
    line(painter, {left, y(Core::NominalFissionsPerS)}, {right, y(Core::NominalFissionsPerS)}, Guide, AxisWidth);
    const double trip = Core::TripMultiple * Core::NominalFissionsPerS;
    line(painter, {left, y(trip)}, {right, y(trip)}, TripLine, AxisWidth);
    painter.text({right, y(Core::NominalFissionsPerS) - LabelGap}, text::tr("Nennleistung"), AxisFont, Axis,
                 runtime::Align::Right);
    painter.text({right, y(trip) - LabelGap}, text::tr("Schnellabschaltung"), AxisFont, TripLine,
                 runtime::Align::Right);

    const std::array<runtime::Point, 3> corner{{{left, top}, {left, bottom}, {right, bottom}}};
    painter.polyline(corner, Axis, AxisWidth);
    // The power axis has three ticks: zero, the nominal power and the trip power, each labelled in
    // whole fissions per second.
    for (const double power : {0.0, Core::NominalFissionsPerS, trip}) {
        line(painter, {left - TickLength, y(power)}, {left, y(power)}, Axis, AxisWidth);
        painter.text({left - TickLength - LabelGap, y(power) + LabelGap}, text::integer(std::lround(power)), AxisFont,
                     Axis, runtime::Align::Right);
    }
    // The first tick is the first multiple of SecondsTick at or after from. With from = 15 it is
    // 20, and the ticks run 20, 30 … 70, up to 75.
    const auto firstTick = static_cast<int>(std::ceil(from / SecondsTick)) * SecondsTick;
    for (int second = firstTick; second <= from + PlotSeconds; second += SecondsTick) {
        line(painter, {x(second), bottom}, {x(second), bottom + TickLength}, Axis, AxisWidth);
        painter.text({x(second), bottom + TickLength + AxisAscent}, std::to_string(second), AxisFont, Axis,
                     runtime::Align::Centre);
    }

    std::vector<runtime::Point> points;
    for (const Sample& sample : log) {
        // Samples before the window would land left of the axis, so they are dropped.
        if (sample.timeS >= from)
            points.push_back({x(sample.timeS), y(sample.fissionsPerS)});
    }
    painter.polyline(points, Line, LineWidth);
}

} // namespace reactor
