#include "experiment/model/Series.h"

#include "experiment/model/Run.h"

#include <array>
#include <cmath>
#include <random>

namespace experiment {

namespace {

// From 5 to 500 nuclei. k at the start reaches one between about 5 and 300 nuclei in the shapes and at the
// densities, and the share rises from near 0 to 1 between about 10 and 200 in the disc, so the steps are small at
// the bottom and grow with the amount.
constexpr std::array SeriesAmounts{5,  10, 15,  20,  25,  30,  35,  40,  45,  50,  60,  70,
                                   80, 90, 100, 115, 130, 150, 175, 200, 250, 300, 400, 500};
static_assert(SeriesAmounts.front() == Amount.min && SeriesAmounts.back() == Amount.max);

Settings withAmount(Settings settings, int amount)
{
    settings.amount = amount;
    return settings;
}

} // namespace

std::uint32_t seriesSeed(std::uint32_t seed, int amount, int index)
{
    // The standard specifies seed_seq's mixing to the bit, so this is the same everywhere too.
    std::seed_seq sequence{seed, static_cast<std::uint32_t>(amount), static_cast<std::uint32_t>(index)};
    std::array<std::uint32_t, 1> mixed{};
    sequence.generate(mixed.begin(), mixed.end());
    return mixed[0];
}

bool Batch::advance(int budgetRuns)
{
    for (int done = 0; done < budgetRuns && !complete(); ++done) {
        Settings settings = m_settings;
        settings.seed = seriesSeed(m_settings.seed, m_settings.amount, m_runs);
        Run run(settings);
        run.fire();
        run.finish();
        m_tookMost += run.outcome() == Run::Outcome::TookMost ? 1 : 0;
        if (const auto k = run.kAtStart()) {
            ++m_withK;
            m_sumK += *k;
            m_sumKSquared += *k * *k;
        }
        ++m_runs;
    }
    return !complete();
}

std::optional<double> Batch::meanK() const
{
    if (m_withK == 0)
        return std::nullopt;
    return m_sumK / m_withK;
}

std::optional<double> Batch::kSpread() const
{
    if (m_withK == 0)
        return std::nullopt;
    const double mean = m_sumK / m_withK;
    // The standard deviation of the sample, with Bessel's correction; 0 for a single run.
    const double squares = std::max(0.0, m_sumKSquared - m_withK * mean * mean);
    return m_withK > 1 ? std::sqrt(squares / (m_withK - 1)) : 0.0;
}

double shareTakingMost(const Settings& settings)
{
    Batch batch(settings);
    batch.advance(SeriesRuns);
    return batch.share();
}

std::span<const int> Series::amounts()
{
    return SeriesAmounts;
}

Series::Series(const Settings& settings, int runs)
    : m_settings(settings)
    , m_runs(runs)
    , m_current(withAmount(settings, SeriesAmounts.front()), runs)
{
}

bool Series::advance(int budgetRuns)
{
    while (budgetRuns > 0 && !complete()) {
        const int before = m_current.runs();
        m_current.advance(budgetRuns);
        budgetRuns -= m_current.runs() - before;
        if (m_current.complete()) {
            m_points.push_back({m_current.settings().amount, m_current.share(), m_current.meanK().value_or(0),
                                m_current.kSpread().value_or(0)});
            if (!complete())
                m_current = Batch(withAmount(m_settings, amounts()[m_points.size()]), m_runs);
        }
    }
    return !complete();
}

double Series::progress() const
{
    const auto total = static_cast<double>(amounts().size()) * m_runs;
    const int running = complete() ? 0 : m_current.runs();
    return (static_cast<double>(m_points.size()) * m_runs + running) / total;
}

namespace {

// The amounts where a line through k of the points, shifted by standard errors, rises to one: the first and the
// last such amount, interpolated between the points around it.
struct Rises {
    std::optional<double> first;
    std::optional<double> last;
};

Rises risesToOne(std::span<const Series::Point> points, int runs, double errors)
{
    const double root = std::sqrt(static_cast<double>(runs));
    const auto k = [&](const Series::Point& point) { return point.meanK + errors * point.kSpread / root; };
    Rises rises;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double below = k(points[i - 1]);
        const double above = k(points[i]);
        if (below >= 1 || above < 1)
            continue;
        const double amount
            = points[i - 1].amount + (1 - below) / (above - below) * (points[i].amount - points[i - 1].amount);
        rises.first = rises.first.value_or(amount);
        rises.last = amount;
    }
    return rises;
}

} // namespace

std::optional<Crossing> Series::criticalOf(std::span<const Point> points, int runs)
{
    constexpr double Errors = 2;
    if (points.empty() || points.front().meanK >= 1)
        return std::nullopt;
    const auto mean = risesToOne(points, runs, 0).first;
    if (!mean)
        return std::nullopt;
    const auto upper = risesToOne(points, runs, Errors);
    const auto lower = risesToOne(points, runs, -Errors);
    const double low = upper.first.value_or(points.front().amount);
    const bool clearlyAbove = points.back().meanK - Errors * points.back().kSpread / std::sqrt(double(runs)) >= 1;
    const double high = clearlyAbove && lower.last ? *lower.last : points.back().amount;
    return Crossing{*mean, std::min(low, *mean), std::max(high, *mean)};
}

} // namespace experiment
