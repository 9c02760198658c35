#include "experiment/window/Plots.h"

#include "core/text/Numbers.h"
#include "core/text/Text.h"
#include "experiment/model/Settings.h"
#include "scenes/common/Fonts.h"
#include "scenes/common/Nuclei.h"
#include "scenes/common/Plots.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace experiment {

namespace {

using namespace scenes::plot;

// Room for the share's axis at the right of the series' plot: its ticks and numbers, and a gap before the legend.
constexpr float ShareAxisMargin = 48;
constexpr float PointRadius = 2.5F;
constexpr float NumberGap = 2;
constexpr float RangeWidth = 5;
// In a ball, a nucleus at the front is drawn this share larger, one at the back this share smaller.
constexpr float DepthGrowth = 0.35F;
// A ball shows all its nuclei at once, one behind the other: they are drawn at this share of their size.
constexpr float BallNucleusShare = 0.5F;
// The ball's depth in slabs of one size each: few enough to draw each slab's nuclei of a kind at once.
constexpr std::size_t DepthSlabs = 8;
// A split nucleus is drawn as its two fragments, side by side with a gap between them: each of this share of the
// nucleus's radius, their centres this share of it to either side, and without a dark outline, which would hide
// their colour when they are small.
constexpr float FragmentShare = 0.55F;
constexpr float FragmentOffset = 0.7F;
// A neutron is drawn at this share of a nucleus's radius, and never smaller than NeutronRadius logical pixels.
constexpr float NeutronShare = 0.4F;
constexpr float NeutronRadius = 2;
// The scale bar shows the way a neutron flies in one of these numbers of the model's steps: the largest that is
// at most ScaleBarPx long.
constexpr auto ScaleBarSteps = std::to_array({1, 2, 5, 10, 25, 50});
constexpr float ScaleBarPx = 160;
constexpr float ScaleBarWidth = 3;
// Decimals of seconds in the scale bar's label.
constexpr int ScaleBarDecimals = 2;

// The fission plot shows fissions per bin of BinMs, over at least ShortestSeconds, in whole steps of SecondsStep.
constexpr int BinMs = 100;
constexpr int BinSteps = BinMs / Run::StepMs;
static_assert(BinSteps * Run::StepMs == BinMs);
constexpr int ShortestSeconds = 5;
constexpr int SecondsStep = 5;
constexpr int LowestTop = 4;
// Above LowestTop, the fission plot's height is the next whole multiple of TopStep.
constexpr int TopStep = 5;
constexpr int MsPerSecond = 1000;

constexpr auto AmountTicks = std::to_array({5, 10, 20, 50, 100, 200, 500});
constexpr int WholePercent = 100;
constexpr auto PercentTicks = std::to_array({0, WholePercent / 2, WholePercent});
// k at the start is plotted from 0 to KTop, k of a generation from 0 to GenerationKTop.
constexpr double KTop = 2.5;
constexpr auto KTicks = std::to_array({0, 1, 2});
constexpr double GenerationKTop = 3;
constexpr auto GenerationKTicks = std::to_array({0, 1, 2, 3});
// The generation plot shows at least this many generations.
constexpr int FewestGenerations = 10;
// The legend at the right of the series' plot: its width, the length of a stroke and the height of a line.
constexpr float LegendWidth = 260;
constexpr float SwatchLength = 14;
constexpr float LegendLine = 11;
// The share of runs is drawn thinner than k.
constexpr float ShareWidth = 1;

// The plotting area inside an area of width by height.
struct Frame {
    float left;
    float top;
    float right;
    float bottom;

    float width() const { return right - left; }
    float height() const { return bottom - top; }
};

Frame frameOf(float width, float height, float rightMargin = RightMargin)
{
    return {LeftMargin, TopMargin, width - rightMargin, height - BottomMargin};
}

void axes(runtime::Painter& painter, const Frame& frame)
{
    const std::array<runtime::Point, 3> corner{
        {{frame.left, frame.top}, {frame.left, frame.bottom}, {frame.right, frame.bottom}}};
    painter.polyline(corner, PlotAxis, AxisWidth);
}

// Where the numbers under the axis stand. A point on the axis reaches PointRadius below it, nearly to the end of a
// tick: the numbers keep NumberGap below that end, so that no point seems to touch them.
float numbersBaseline(const Frame& frame)
{
    return frame.bottom + TickLength + NumberGap + AxisAscent;
}

void xTick(runtime::Painter& painter, const Frame& frame, float x, const std::string& label)
{
    const std::array<runtime::Point, 2> tick{{{x, frame.bottom}, {x, frame.bottom + TickLength}}};
    painter.polyline(tick, PlotAxis, AxisWidth);
    painter.text({x, numbersBaseline(frame)}, label, AxisFont, PlotAxis, runtime::Align::Centre);
}

void yTick(runtime::Painter& painter, const Frame& frame, float y, const std::string& label)
{
    const std::array<runtime::Point, 2> tick{{{frame.left - TickLength, y}, {frame.left, y}}};
    painter.polyline(tick, PlotAxis, AxisWidth);
    painter.text({frame.left - TickLength - LabelGap, y + LabelGap}, label, AxisFont, PlotAxis, runtime::Align::Right);
}

void guide(runtime::Painter& painter, runtime::Point from, runtime::Point to)
{
    const std::array<runtime::Point, 2> line{{from, to}};
    painter.polyline(line, PlotGuide, AxisWidth);
}

// Where a value from 0 to top lies on a frame's height.
float yOf(const Frame& frame, double value, double top)
{
    return frame.bottom - frame.height() * static_cast<float>(std::min(value, top) / top);
}

// Ticks for values of k, and the line k = 1, where a fission causes one more on average.
void kAxis(runtime::Painter& painter, const Frame& frame, std::span<const int> ticks, double top)
{
    for (const int tick : ticks)
        yTick(painter, frame, yOf(frame, tick, top), "k = " + text::integer(tick));
    const std::array<runtime::Point, 2> one{{{frame.left, yOf(frame, 1, top)}, {frame.right, yOf(frame, 1, top)}}};
    painter.polyline(one, PlotAxis, AxisWidth);
}

// Where an amount lies on the logarithmic axis of amounts.
float amountX(const Frame& frame, double amount)
{
    const double span = std::log(static_cast<double>(Amount.max) / Amount.min);
    return frame.left + static_cast<float>(std::log(amount / Amount.min) / span) * frame.width();
}

std::string percent(double share)
{
    return text::percent(std::lround(share * WholePercent));
}

} // namespace

void paintDisc(runtime::Painter& painter, const Run& run, runtime::Point centre, float scale)
{
    painter.ring(centre, run.radius() * scale, DiscEdge, AxisWidth);
    const auto at = [centre, scale](const auto& thing) {
        return runtime::Point{centre.x + thing.x * scale, centre.y + thing.y * scale};
    };
    // Nuclei of one kind and size at once: uranium-235 whole or in two fragments, uranium-238 whole.
    const auto draw
        = [&painter](std::span<const runtime::Point> points, float radius, runtime::Colour colour, bool split) {
              if (!split) {
                  painter.dots(points, radius, colour, runtime::WindowText);
                  return;
              }
              std::vector<runtime::Point> fragments;
              fragments.reserve(2 * points.size());
              for (const runtime::Point point : points) {
                  fragments.push_back({point.x - FragmentOffset * radius, point.y});
                  fragments.push_back({point.x + FragmentOffset * radius, point.y});
              }
              painter.dots(fragments, FragmentShare * radius, colour, colour);
          };
    const auto colourOf = [](const Nucleus& nucleus) {
        return !nucleus.fissile ? Uranium238 : nucleus.split ? scenes::SplitNucleus : scenes::IntactNucleus;
    };
    // Nuclei of one depth, grouped by kind so that each kind is one call.
    const auto drawKinds = [&](std::span<const Nucleus* const> nuclei, float radius) {
        for (const bool split : {false, true}) {
            for (const bool fissile : {true, false}) {
                std::vector<runtime::Point> points;
                for (const Nucleus* nucleus : nuclei) {
                    if (nucleus->split == split && nucleus->fissile == fissile)
                        points.push_back(at(*nucleus));
                }
                if (!points.empty())
                    draw(points, radius, colourOf({0, 0, split, fissile}), split);
            }
        }
    };
    const float radius = Run::nucleusRadius() * scale;
    if (run.shape() == Shape::Disc) {
        std::vector<const Nucleus*> all;
        for (const Nucleus& nucleus : run.nuclei())
            all.push_back(&nucleus);
        drawKinds(all, radius);
    } else {
        // Seen from the front: the nuclei drawn in slabs from the back to the front, the nearer the larger.
        std::array<std::vector<const Nucleus*>, DepthSlabs> slabs;
        for (const Nucleus& nucleus : run.nuclei()) {
            const float front = (nucleus.z / run.radius() + 1) / 2;
            slabs.at(std::clamp(static_cast<std::size_t>(front * DepthSlabs), std::size_t{0}, DepthSlabs - 1))
                .push_back(&nucleus);
        }
        for (std::size_t slab = 0; slab < DepthSlabs; ++slab) {
            const float z = 2 * (static_cast<float>(slab) + 0.5F) / DepthSlabs - 1;
            drawKinds(slabs.at(slab), radius * BallNucleusShare * (1 + DepthGrowth * z));
        }
    }
    std::vector<runtime::Point> neutrons;
    neutrons.reserve(run.neutrons().size());
    for (const Neutron& neutron : run.neutrons())
        neutrons.push_back(at(neutron));
    painter.dots(neutrons, std::max(NeutronRadius, NeutronShare * radius), scenes::Neutron, runtime::WindowText);
}

void paintScaleBar(runtime::Painter& painter, float scale, runtime::Point at)
{
    int steps = ScaleBarSteps.front();
    for (const int candidate : ScaleBarSteps) {
        if (static_cast<float>(candidate) * Run::stepLength() * scale <= ScaleBarPx)
            steps = candidate;
    }
    const float length = static_cast<float>(steps) * Run::stepLength() * scale;
    const std::array<runtime::Point, 2> bar{{at, {at.x + length, at.y}}};
    painter.polyline(bar, PlotAxis, ScaleBarWidth);
    const double seconds = static_cast<double>(steps * Run::StepMs) / MsPerSecond;
    painter.text({at.x, at.y - ScaleBarWidth - LabelGap},
                 text::format(text::tr("Weg eines Neutrons in %1 s"), {text::decimal(seconds, ScaleBarDecimals)}),
                 AxisFont, PlotAxis, runtime::Align::Left);
}

void paintMagnification(runtime::Painter& painter, int factor, runtime::Point at)
{
    if (factor == 1)
        return;
    // TRANSLATORS: The assembly is too small to see at the common scale, and drawn larger by this factor.
    painter.text({at.x, at.y + AxisAscent}, text::format(text::tr("Lupe: %1-fach vergrößert"), {text::integer(factor)}),
                 AxisFont, PlotAxis, runtime::Align::Right);
}

namespace {

std::vector<int> fissionBins(const Run& run)
{
    const std::vector<int>& perStep = run.fissionsPerStep();
    std::vector<int> bins((perStep.size() + BinSteps - 1) / BinSteps, 0);
    for (std::size_t step = 0; step < perStep.size(); ++step)
        bins[step / BinSteps] += perStep[step];
    return bins;
}

} // namespace

int fissionPeak(const Run& run)
{
    const std::vector<int> bins = fissionBins(run);
    return bins.empty() ? 0 : *std::max_element(bins.begin(), bins.end());
}

int fissionTop(int peak)
{
    if (peak <= LowestTop)
        return LowestTop;
    return (peak + TopStep - 1) / TopStep * TopStep;
}

void paintFissions(runtime::Painter& painter, const Run& run, int top, float width, float height)
{
    const Frame frame = frameOf(width, height);
    painter.text({LeftMargin, TitleBaseline}, text::tr("Spaltungen je 0,1 s"), TitleFont, PlotAxis,
                 runtime::Align::Left);
    painter.text({frame.right, TitleBaseline}, text::tr("Zeit in s"), AxisFont, PlotAxis, runtime::Align::Right);

    const std::vector<int> bins = fissionBins(run);
    const int elapsedSeconds = run.steps() * Run::StepMs / MsPerSecond;
    const int seconds = std::max(ShortestSeconds, (elapsedSeconds / SecondsStep + 1) * SecondsStep);

    axes(painter, frame);
    const float perSecond = frame.width() / static_cast<float>(seconds);
    const int tickStep = seconds > 2 * ShortestSeconds ? SecondsStep : 1;
    for (int second = 0; second <= seconds; second += tickStep)
        xTick(painter, frame, frame.left + perSecond * static_cast<float>(second), std::to_string(second));
    yTick(painter, frame, frame.bottom, "0");
    yTick(painter, frame, frame.top, std::to_string(top));

    std::vector<runtime::Point> line;
    line.reserve(bins.size() + 1);
    line.push_back({frame.left, frame.bottom});
    const float perBin = perSecond * BinMs / MsPerSecond;
    for (std::size_t bin = 0; bin < bins.size(); ++bin)
        line.push_back({frame.left + perBin * static_cast<float>(bin + 1), yOf(frame, bins[bin], top)});
    painter.polyline(line, PlotLine, LineWidth);
}

void paintGenerations(runtime::Painter& painter, const Run& run, float width, float height)
{
    const Frame frame = frameOf(width, height);
    painter.text({LeftMargin, TitleBaseline}, text::tr("k je Generation"), TitleFont, PlotAxis, runtime::Align::Left);
    painter.text({frame.right, TitleBaseline}, text::tr("Generation"), AxisFont, PlotAxis, runtime::Align::Right);
    const std::vector<double> ks = run.kPerGeneration();
    const int generations = std::max(FewestGenerations, static_cast<int>(ks.size()));
    axes(painter, frame);
    kAxis(painter, frame, GenerationKTicks, GenerationKTop);
    // Generation g stands at g - 1 of generations - 1 spaces.
    const float perGeneration = frame.width() / static_cast<float>(generations - 1);
    const int tickStep = generations > 2 * FewestGenerations ? FewestGenerations : 1;
    for (int g = 1; g <= generations; g += tickStep) {
        if (tickStep == 1 || g == 1 || g % tickStep == 0)
            xTick(painter, frame, frame.left + perGeneration * static_cast<float>(g - 1), std::to_string(g));
    }
    std::vector<runtime::Point> points;
    points.reserve(ks.size());
    for (std::size_t g = 0; g < ks.size(); ++g)
        points.push_back({frame.left + perGeneration * static_cast<float>(g), yOf(frame, ks[g], GenerationKTop)});
    painter.polyline(points, PlotLine, LineWidth);
    painter.dots(points, PointRadius, PlotLine, PlotLine);
}

SeriesPlotLayout seriesPlotLayout(float width, float height)
{
    const Frame frame = frameOf(width, height, ShareAxisMargin + LegendWidth);
    const float legendLeft = frame.right + ShareAxisMargin;
    return {{frame.left, frame.top, frame.width(), frame.height()},
            {legendLeft, frame.top, width - legendLeft, height - frame.top},
            legendLeft,
            legendLeft + SwatchLength + LabelGap};
}

std::string curveName(const Settings& settings)
{
    constexpr const char* Separator = ", ";
    const std::string_view pattern
        = settings.shape == Shape::Ball ? text::tr("Kugel, Dichte %1") : text::tr("Scheibe, Dichte %1");
    std::string name = text::format(pattern, {text::integer(settings.density)});
    if (settings.enrichment != PureEnrichment)
        name += Separator + text::format(text::tr("%1 Uran-235"), {text::percent(settings.enrichment)});
    if (settings.reflector)
        name += Separator + std::string(text::tr("Reflektor"));
    return name;
}

void paintSeriesCurves(runtime::Painter& painter, std::span<const Series> series, int amount, float width, float height,
                       std::span<const std::size_t> colours)
{
    const SeriesPlotLayout layout = seriesPlotLayout(width, height);
    const Frame frame{layout.plot.left, layout.plot.top, layout.plot.left + layout.plot.width,
                      layout.plot.top + layout.plot.height};
    painter.text({LeftMargin, TitleBaseline},
                 text::tr("k am Anfang (dick) und Anteil der Läufe mit Kettenreaktion (dünn)"), TitleFont, PlotAxis,
                 runtime::Align::Left);
    const auto shareY = [&frame](double share) { return yOf(frame, share, 1); };
    const float now = amountX(frame, amount);
    guide(painter, {now, frame.top}, {now, frame.bottom});
    axes(painter, frame);
    kAxis(painter, frame, KTicks, KTop);
    for (const int tick : AmountTicks)
        xTick(painter, frame, amountX(frame, tick), std::to_string(tick));
    painter.text({frame.right + ShareAxisMargin / 2, numbersBaseline(frame)}, text::tr("Kerne"), AxisFont, PlotAxis,
                 runtime::Align::Left);
    // The share's axis mirrors k's at the right, in grey: the numbers stand past the ticks, away from where the curves
    // end.
    for (const int tick : PercentTicks) {
        const float y = shareY(static_cast<double>(tick) / WholePercent);
        const std::array<runtime::Point, 2> mark{{{frame.right, y}, {frame.right + TickLength, y}}};
        painter.polyline(mark, PlotGuide, AxisWidth);
        painter.text({frame.right + TickLength + LabelGap, y + LabelGap}, text::percent(tick), AxisFont, PlotGuide,
                     runtime::Align::Left);
    }

    if (series.empty()) {
        painter.text({layout.swatchLeft, layout.legend.top + LegendLine}, text::tr("Noch keine Serie"), AxisFont,
                     PlotAxis, runtime::Align::Left);
        return;
    }
    for (std::size_t index = 0; index < series.size(); ++index) {
        const Series& curve = series[index];
        const runtime::Colour colour = SeriesColours.at(index < colours.size() ? colours[index] : index);
        std::vector<runtime::Point> shares;
        std::vector<runtime::Point> ks;
        for (const Series::Point& point : curve.points()) {
            const float x = amountX(frame, point.amount);
            shares.push_back({x, shareY(point.share)});
            ks.push_back({x, yOf(frame, point.k, KTop)});
        }
        painter.polyline(shares, colour, ShareWidth);
        painter.polyline(ks, colour, LineWidth);
        painter.dots(ks, PointRadius, colour, colour);

        // The legend: the stroke and the name, and below it the critical amount or the progress.
        const float line = layout.legend.top + (2 * static_cast<float>(index) + 1) * LegendLine;
        const std::array<runtime::Point, 2> swatch{
            {{layout.swatchLeft, line - LabelGap}, {layout.textLeft - LabelGap, line - LabelGap}}};
        painter.polyline(swatch, colour, RangeWidth);
        painter.text({layout.textLeft, line}, curveName(curve.settings()), AxisFont, PlotAxis, runtime::Align::Left);
        std::string status;
        if (!curve.complete()) {
            status = text::format(text::tr("Serie %1"), {percent(curve.progress())});
        } else if (const auto critical = curve.critical()) {
            const int criticalAmount = static_cast<int>(std::lround(critical->amount));
            status = text::format(text::trn("kritische Menge ≈ %1 Kern (%2 bis %3)",
                                            "kritische Menge ≈ %1 Kerne (%2 bis %3)",
                                            static_cast<unsigned long>(criticalAmount)),
                                  {std::to_string(criticalAmount), std::to_string(std::lround(critical->low)),
                                   std::to_string(std::lround(critical->high))});
            // Where it may lie, as a broad band on the line k = 1.
            const float one = yOf(frame, 1, KTop);
            const std::array<runtime::Point, 2> range{
                {{amountX(frame, critical->low), one}, {amountX(frame, critical->high), one}}};
            painter.polyline(range, colour, RangeWidth);
        } else if (!curve.points().empty() && curve.points().front().k >= 1) {
            status = text::format(text::trn("k schon bei %1 Kern mindestens 1", "k schon bei %1 Kernen mindestens 1",
                                            static_cast<unsigned long>(Amount.min)),
                                  {std::to_string(Amount.min)});
        } else {
            status = text::tr("k bleibt unter 1");
        }
        painter.text({layout.textLeft, line + LegendLine}, status, AxisFont, PlotAxis, runtime::Align::Left);
    }
}

} // namespace experiment
