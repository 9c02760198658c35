#include "reactor/window/Status.h"

#include "core/text/Text.h"

namespace reactor {

namespace {

constexpr double WholePercent = 100;
constexpr int TrendSteps = Core::stepsOf(TrendS);
constexpr int BinSteps = Core::stepsOf(BinS);
constexpr int Bins = TrendSteps / BinSteps;
static_assert(Bins * BinSteps == TrendSteps);

} // namespace

void Trend::record(const Core& core)
{
    m_fissions.push_back(core.fissions());
    if (m_fissions.size() > TrendSteps + 1)
        m_fissions.pop_front();
}

std::optional<double> Trend::perSecond() const
{
    if (m_fissions.size() < TrendSteps + 1)
        return std::nullopt;
    double sumT = 0, sumC = 0, sumTT = 0, sumTC = 0;
    for (int bin = 0; bin < Bins; ++bin) {
        const auto from = static_cast<std::size_t>(bin) * BinSteps;
        const auto count = static_cast<double>(m_fissions[from + BinSteps] - m_fissions[from]);
        const double t = (bin + 0.5) * BinS;
        sumT += t;
        sumC += count;
        sumTT += t * t;
        sumTC += t * count;
    }
    if (sumC < LeastFissions)
        return std::nullopt;
    const double slope = (Bins * sumTC - sumT * sumC) / (Bins * sumTT - sumT * sumT);
    return slope / (sumC / Bins);
}

Status Trend::status(const Core& core) const
{
    if (core.inFlight() == 0 && core.delayed().empty())
        return Status::Extinct;
    if (m_fissions.size() < TrendSteps + 1)
        return Status::Measuring;
    const auto trend = perSecond();
    if (!trend)
        return Status::Faint;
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
    case Status::Faint:
        return text::tr("fast keine Spaltungen mehr – die Leistung ist nahe null");
    case Status::Extinct:
        break;
    }
    return text::tr("erloschen – es gibt keine Spaltungen mehr");
}

} // namespace reactor
