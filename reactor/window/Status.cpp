#include "reactor/window/Status.h"

#include "Text.h"

namespace reactor {

namespace {

constexpr double WholePercent = 100;

} // namespace

std::optional<double> powerTrend(std::span<const Sample> log)
{
    if (log.empty() || log.back().timeS - log.front().timeS < TrendS)
        return std::nullopt;
    const double from = log.back().timeS - TrendS;
    double n = 0, sumT = 0, sumP = 0, sumTT = 0, sumTP = 0;
    for (auto sample = log.rbegin(); sample != log.rend() && sample->timeS >= from; ++sample) {
        const double t = sample->timeS - from;
        n += 1;
        sumT += t;
        sumP += sample->fissionsPerS;
        sumTT += t * t;
        sumTP += t * sample->fissionsPerS;
    }
    const double mean = sumP / n;
    if (mean <= 0)
        return std::nullopt;
    const double slope = (n * sumTP - sumT * sumP) / (n * sumTT - sumT * sumT);
    return slope / mean;
}

Status statusOf(const Core& core)
{
    if (core.inFlight() == 0 && core.delayed().empty())
        return Status::Extinct;
    const auto trend = powerTrend(core.log());
    if (!trend)
        return Status::Measuring;
    if (*trend * WholePercent > SteadyPercentPerS)
        return Status::Rising;
    if (*trend * WholePercent < -SteadyPercentPerS)
        return Status::Falling;
    return Status::Steady;
}

std::string_view statusText(Status status)
{
    switch (status) {
    case Status::Measuring:
        return text::tr("Die Leistung wird gemessen …");
    case Status::Rising:
        return text::tr("überkritisch – die Leistung steigt");
    case Status::Steady:
        return text::tr("kritisch – die Leistung bleibt gleich");
    case Status::Falling:
        return text::tr("unterkritisch – die Leistung fällt");
    case Status::Extinct:
        break;
    }
    return text::tr("erloschen – es gibt keine Spaltungen mehr");
}

} // namespace reactor
