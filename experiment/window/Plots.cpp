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
#include <string>
#include <vector>

namespace experiment {

namespace {

using namespace scenes::plot;

// Room for the share's axis at the right of the Serie's plot.
constexpr float ShareAxisMargin = 36;
constexpr float PointRadius = 2.5F;
constexpr float RangeWidth = 5;
// In a ball, a nucleus at the front is drawn this share larger, one at the back this share smaller.
constexpr float DepthGrowth = 0.35F;
// A ball shows all its nuclei at once, one behind the other: they are drawn at this share of their size.
constexpr float BallNucleusShare = 0.5F;

// The fission plot shows fissions per bin of BinMs, over at least ShortestSeconds, in whole steps of SecondsStep.
constexpr int BinMs = 100;
constexpr int BinSteps = BinMs / Run::StepMs;
static_assert(BinSteps * Run::StepMs == BinMs);
constexpr int ShortestSeconds = 5;
constexpr int SecondsStep = 5;
constexpr int LowestTop = 4;
constexpr int MsPerSecond = 1000;

constexpr auto AmountTicks = std::to_array({5, 10, 20, 50, 100, 200, 500});
constexpr int WholePercent = 100;
constexpr auto PercentTicks = std::to_array({0, WholePercent / 2, WholePercent});
// k at the start is plotted from 0 to KTop.
constexpr double KTop = 2.5;
constexpr auto KTicks = std::to_array({0, 1, 2});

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

void xTick(runtime::Painter& painter, const Frame& frame, float x, const std::string& label)
{
    const std::array<runtime::Point, 2> tick{{{x, frame.bottom}, {x, frame.bottom + TickLength}}};
    painter.polyline(tick, PlotAxis, AxisWidth);
    painter.text({x, frame.bottom + TickLength + AxisAscent}, label, AxisFont, PlotAxis, runtime::Align::Centre);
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

void paintDisc(runtime::Painter& painter, const Run& run, runtime::Point centre, float scale, float neutronRadius)
{
    painter.ring(centre, run.radius() * scale, DiscEdge, AxisWidth);
    const auto colourOf = [](const Nucleus& nucleus) {
        return !nucleus.fissile ? Uranium238 : nucleus.split ? scenes::SplitNucleus : scenes::IntactNucleus;
    };
    const auto at = [centre, scale](const auto& thing) {
        return runtime::Point{centre.x + thing.x * scale, centre.y + thing.y * scale};
    };
    if (run.shape() == Shape::Disc) {
        for (const runtime::Colour colour : {scenes::IntactNucleus, scenes::SplitNucleus, Uranium238}) {
            std::vector<runtime::Point> points;
            for (const Nucleus& nucleus : run.nuclei()) {
                if (colourOf(nucleus) == colour)
                    points.push_back(at(nucleus));
            }
            painter.dots(points, Run::nucleusRadius() * scale, colour, runtime::WindowText);
        }
    } else {
        // Seen from the front: the nuclei drawn from the back to the front, the nearer the larger.
        std::vector<const Nucleus*> order;
        for (const Nucleus& nucleus : run.nuclei())
            order.push_back(&nucleus);
        std::stable_sort(order.begin(), order.end(), [](const Nucleus* a, const Nucleus* b) { return a->z < b->z; });
        for (const Nucleus* nucleus : order) {
            const float depth = BallNucleusShare * (1 + DepthGrowth * nucleus->z / run.radius());
            const std::array<runtime::Point, 1> point{at(*nucleus)};
            painter.dots(point, Run::nucleusRadius() * scale * depth, colourOf(*nucleus), runtime::WindowText);
        }
    }
    std::vector<runtime::Point> neutrons;
    neutrons.reserve(run.neutrons().size());
    for (const Neutron& neutron : run.neutrons())
        neutrons.push_back(at(neutron));
    painter.dots(neutrons, neutronRadius, scenes::Neutron, runtime::WindowText);
}

void paintFissions(runtime::Painter& painter, const Run& run, float width, float height)
{
    const Frame frame = frameOf(width, height);
    painter.text({LeftMargin, TitleBaseline}, text::tr("Spaltungen je 0,1 s"), TitleFont, PlotAxis,
                 runtime::Align::Left);
    painter.text({frame.right, TitleBaseline}, text::tr("Zeit in s"), AxisFont, PlotAxis, runtime::Align::Right);

    const std::vector<int>& perStep = run.fissionsPerStep();
    std::vector<int> bins((perStep.size() + BinSteps - 1) / BinSteps, 0);
    for (std::size_t step = 0; step < perStep.size(); ++step)
        bins[step / BinSteps] += perStep[step];
    const int elapsedSeconds = static_cast<int>(perStep.size()) * Run::StepMs / MsPerSecond;
    const int seconds = std::max(ShortestSeconds, (elapsedSeconds / SecondsStep + 1) * SecondsStep);
    const int top = std::max(LowestTop, bins.empty() ? 0 : *std::max_element(bins.begin(), bins.end()));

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
    for (std::size_t bin = 0; bin < bins.size(); ++bin) {
        line.push_back({frame.left + perBin * static_cast<float>(bin + 1),
                        frame.bottom - frame.height() * static_cast<float>(bins[bin]) / static_cast<float>(top)});
    }
    painter.polyline(line, PlotLine, LineWidth);
}

void paintSeriesCurve(runtime::Painter& painter, const Series* series, int amount, float width, float height)
{
    const Frame frame = frameOf(width, height, ShareAxisMargin);
    painter.text({LeftMargin, TitleBaseline}, text::tr("k am Anfang (blau), Anteil der Läufe mit den meisten Kernen"),
                 TitleFont, PlotAxis, runtime::Align::Left);
    painter.text({frame.right, TitleBaseline}, text::tr("Kerne"), AxisFont, PlotAxis, runtime::Align::Right);
    const auto kY
        = [&frame](double k) { return frame.bottom - frame.height() * static_cast<float>(std::min(k, KTop) / KTop); };
    const auto shareY = [&frame](double share) { return frame.bottom - frame.height() * static_cast<float>(share); };
    const float now = amountX(frame, amount);
    guide(painter, {now, frame.top}, {now, frame.bottom});
    axes(painter, frame);
    // The line k = 1, where a fission causes one more on average.
    const std::array<runtime::Point, 2> one{{{frame.left, kY(1)}, {frame.right, kY(1)}}};
    painter.polyline(one, PlotAxis, AxisWidth);
    for (const int tick : AmountTicks)
        xTick(painter, frame, amountX(frame, tick), std::to_string(tick));
    for (const int tick : KTicks)
        yTick(painter, frame, kY(tick), "k = " + text::integer(tick));
    for (const int tick : PercentTicks) {
        const float y = shareY(static_cast<double>(tick) / WholePercent);
        painter.text({frame.right + LabelGap, y + LabelGap}, text::percent(tick), AxisFont, PlotGuide,
                     runtime::Align::Left);
    }

    if (!series) {
        painter.text({(frame.left + frame.right) / 2, kY(KTop / 2) - LabelGap}, text::tr("Noch keine Serie"), AxisFont,
                     PlotAxis, runtime::Align::Centre);
        return;
    }
    std::vector<runtime::Point> shares;
    std::vector<runtime::Point> ks;
    for (const Series::Point& point : series->points()) {
        const float x = amountX(frame, point.amount);
        shares.push_back({x, shareY(point.share)});
        ks.push_back({x, kY(point.meanK)});
    }
    painter.polyline(shares, PlotGuide, LineWidth);
    painter.polyline(ks, PlotLine, LineWidth);
    painter.dots(ks, PointRadius, PlotLine, PlotLine);
    if (const auto critical = series->critical()) {
        const float x = amountX(frame, critical->amount);
        const std::array<runtime::Point, 2> mark{{{x, frame.top}, {x, frame.bottom}}};
        painter.polyline(mark, PlotAxis, LineWidth);
        const int criticalAmount = static_cast<int>(std::lround(critical->amount));
        const std::string label
            = text::format(text::trn("kritische Menge ≈ %1 Kern (%2 bis %3)", "kritische Menge ≈ %1 Kerne (%2 bis %3)",
                                     static_cast<unsigned long>(criticalAmount)),
                           {std::to_string(criticalAmount), std::to_string(std::lround(critical->low)),
                            std::to_string(std::lround(critical->high))});
        // Where it may lie, as a broad band on the line k = 1.
        const std::array<runtime::Point, 2> range{
            {{amountX(frame, critical->low), kY(1)}, {amountX(frame, critical->high), kY(1)}}};
        painter.polyline(range, PlotAxis, RangeWidth);
        const bool rightOfMark = x < (frame.left + frame.right) / 2;
        painter.text({rightOfMark ? x + LabelGap : x - LabelGap, frame.top + AxisAscent + LabelGap}, label, TitleFont,
                     PlotAxis, rightOfMark ? runtime::Align::Left : runtime::Align::Right);
    }
    if (!series->complete()) {
        const float barWidth = frame.width() / 3;
        // In the bottom right corner, where the curve has not yet come.
        const runtime::Rect track{frame.right - barWidth - LabelGap, frame.bottom - 3 * TickLength, barWidth,
                                  2 * TickLength};
        painter.rectangle(track, PlotGuide);
        painter.rectangle({track.left, track.top, barWidth * static_cast<float>(series->progress()), track.height},
                          Progress);
        painter.text({track.left - LabelGap, track.top + track.height},
                     text::format(text::tr("Serie %1"), {percent(series->progress())}), AxisFont, PlotAxis,
                     runtime::Align::Right);
    }
}

} // namespace experiment
