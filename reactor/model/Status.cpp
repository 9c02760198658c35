#include "reactor/model/Status.h"

#include "reactor/model/Core.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

namespace reactor {

namespace {

constexpr auto BinSteps = static_cast<std::size_t>(Core::stepsOf(BinS));
constexpr auto TrendSteps = static_cast<std::size_t>(Core::stepsOf(TrendS));
constexpr auto LeastTrendSteps = static_cast<std::size_t>(Core::stepsOf(LeastTrendS));
constexpr double NinetyFivePercentZ = KEnterZ;
// A longer span's rate agrees with the shortest's within this many of their joint standard deviations.
constexpr double AgreeZ = 2;

enum class Side { Below, Within, Above };

// Which side of the boundary a measured value lies on, by how far its excess over the boundary lies from zero in
// standard deviations, and where it lay before.
Side judge(Side before, double excess, double sigma, double enterZ, double band = 0)
{
    const auto beyond = [&](double z) { return std::abs(excess) > std::max(z * sigma, band); };
    const Side now = excess > 0 ? Side::Above : Side::Below;
    if (beyond(enterZ) || (before == now && beyond(StayZ)))
        return now;
    return Side::Within;
}

Side sideOf(Criticality criticality)
{
    switch (criticality) {
    case Criticality::Subcritical:
        return Side::Below;
    case Criticality::Supercritical:
    case Criticality::PromptCritical:
        return Side::Above;
    default:
        return Side::Within;
    }
}

Side sideOf(Course course)
{
    return course == Course::Rising ? Side::Above : course == Course::Falling ? Side::Below : Side::Within;
}

// The rate at which the power grows (or shrinks, below zero) per second, and its standard deviation, fitted to the
// counts of the latest bins; and how well a single exponential fits them, as chi-squared per degree of freedom.
struct Rate {
    double perS;
    double sigma;
    double chiSquaredPerDegree;
};

std::optional<Rate> fit(std::span<const double> counts)
{
    double weights = 0, sumT = 0, sumY = 0, total = 0;
    for (std::size_t bin = 0; bin < counts.size(); ++bin) {
        const double c = counts[bin];
        total += c;
        if (c <= 0)
            continue;
        // Poisson counts: the logarithm of a count c varies by about 1 / c, so each bin weighs with its count.
        const double t = (static_cast<double>(bin) + 0.5) * BinS;
        weights += c;
        sumT += c * t;
        sumY += c * std::log(c);
    }
    if (total < LeastFissions)
        return std::nullopt;
    const double meanT = sumT / weights;
    const double meanY = sumY / weights;
    double sxx = 0, sxy = 0;
    for (std::size_t bin = 0; bin < counts.size(); ++bin) {
        const double t = (static_cast<double>(bin) + 0.5) * BinS;
        if (counts[bin] > 0) {
            sxx += counts[bin] * (t - meanT) * (t - meanT);
            sxy += counts[bin] * (t - meanT) * (std::log(counts[bin]) - meanY);
        }
    }
    if (sxx <= 0)
        return std::nullopt;
    const double perS = sxy / sxx;
    // Pearson's chi-squared of the counts against the fitted exponential, with two parameters fitted.
    const double intercept = meanY - perS * meanT;
    double chiSquared = 0;
    for (std::size_t bin = 0; bin < counts.size(); ++bin) {
        const double expected = std::exp(intercept + perS * (static_cast<double>(bin) + 0.5) * BinS);
        chiSquared += (counts[bin] - expected) * (counts[bin] - expected) / std::max(expected, 1.0);
    }
    return Rate{perS, 1 / std::sqrt(sxx), chiSquared / static_cast<double>(counts.size() - 2)};
}

// The rate over the longest span of the latest bins, from ShortestSpanS doubling up to TrendS, whose rate agrees
// with that of the shortest: after the rods have moved, only the time since counts, and in a steady course the
// longest span measures finely. Where the counts stray from one exponential by more than chance allows, as when few
// neutrons make the chain reaction waver, the rate's uncertainty grows by as much, as for overdispersed counts.
std::optional<Rate> rateOf(const std::deque<int>& fissions)
{
    const std::size_t bins = fissions.size() / BinSteps;
    const std::size_t first = fissions.size() - bins * BinSteps;
    std::vector<double> counts(bins);
    for (std::size_t bin = 0; bin < bins; ++bin) {
        for (std::size_t i = 0; i < BinSteps; ++i)
            counts[bin] += fissions[first + bin * BinSteps + i];
    }
    const auto leastBins = static_cast<std::size_t>(std::lround(ShortestSpanS / BinS));
    std::optional<Rate> shortest;
    std::optional<Rate> longest;
    for (std::size_t span = leastBins; span <= bins; span *= 2) {
        auto rate = fit(std::span<const double>(counts).last(span));
        if (!rate)
            break;
        rate->sigma *= std::sqrt(std::max(rate->chiSquaredPerDegree, 1.0));
        if (!shortest)
            shortest = rate;
        else if (std::abs(rate->perS - shortest->perS) > AgreeZ * std::hypot(rate->sigma, shortest->sigma))
            break;
        longest = rate;
    }
    return longest;
}

} // namespace

Counts& Counts::operator+=(const Counts& other)
{
    ended += other.ended;
    released += other.released;
    releasedSquared += other.releasedSquared;
    return *this;
}

Counts& Counts::operator-=(const Counts& other)
{
    ended -= other.ended;
    released -= other.released;
    releasedSquared -= other.releasedSquared;
    return *this;
}

CountWindow::CountWindow(int steps)
    : m_ring(static_cast<std::size_t>(steps))
{
}

void CountWindow::add(const Counts& counts)
{
    m_sums -= m_ring[m_next];
    m_sums += counts;
    m_ring[m_next] = counts;
    if (++m_next == m_ring.size()) {
        m_next = 0;
        m_full = true;
    }
}

std::optional<KEstimate> estimateK(const Counts& sums, std::int64_t leastEnded)
{
    if (sums.ended < leastEnded || sums.ended == 0)
        return std::nullopt;
    const auto n = static_cast<double>(sums.ended);
    const double k = static_cast<double>(sums.released) / n;
    const double variance = std::max(static_cast<double>(sums.releasedSquared) / n - k * k, 0.0);
    return KEstimate{k, NinetyFivePercentZ * std::sqrt(variance / n)};
}

Status Watch::next(const std::optional<KEstimate>& k, bool kWindowFull, double promptShare, int fissions, bool alive)
{
    m_fissions.push_back(fissions);
    if (m_fissions.size() > TrendSteps)
        m_fissions.pop_front();

    Status status;
    if (!kWindowFull) {
        status.criticality = Criticality::Measuring;
    } else if (!k) {
        status.criticality = Criticality::Unmeasurable;
    } else {
        const double sigma = k->margin / NinetyFivePercentZ;
        const Side side = judge(sideOf(m_status.criticality), k->k - 1, sigma, KEnterZ);
        status.criticality = side == Side::Above ? Criticality::Supercritical
            : side == Side::Below                ? Criticality::Subcritical
                                                 : Criticality::Critical;
        if (side == Side::Above && promptShare < 1) {
            const Side before = m_status.criticality == Criticality::PromptCritical ? Side::Above : Side::Within;
            if (judge(before, k->k * promptShare - 1, sigma * promptShare, KEnterZ) == Side::Above)
                status.criticality = Criticality::PromptCritical;
        }
    }

    if (!alive) {
        status.course = Course::Extinct;
    } else if (m_fissions.size() < LeastTrendSteps) {
        status.course = Course::Measuring;
    } else if (const auto rate = rateOf(m_fissions); !rate) {
        status.course = Course::Faint;
    } else {
        const double steady = std::numbers::ln2 / SteadyDoublingS;
        const Side side = judge(sideOf(m_status.course), rate->perS, rate->sigma, CourseEnterZ, steady);
        status.course = side == Side::Above ? Course::Rising : side == Side::Below ? Course::Falling : Course::Steady;
        if (side != Side::Within)
            status.doublingS = std::numbers::ln2 / std::abs(rate->perS);
    }
    m_status = status;
    return status;
}

} // namespace reactor
