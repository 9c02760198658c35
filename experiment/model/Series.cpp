#include "experiment/model/Series.h"

#include "experiment/model/Random.h"
#include "experiment/model/Run.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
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

std::optional<double> pooledK(std::span<const EarlyFissions> runs)
{
    long long fissions = 0;
    long long caused = 0;
    for (const EarlyFissions& run : runs) {
        fissions += run.fissions;
        caused += run.caused;
    }
    if (fissions == 0)
        return std::nullopt;
    return static_cast<double>(caused) / static_cast<double>(fissions);
}

double percentileOf(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Between the two nearest ranks, in proportion.
    const double rank = p / 100 * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (rank - static_cast<double>(below)) * (values[above] - values[below]);
}

Bootstrap bootstrapOf(std::span<const EarlyFissions> runs, std::uint32_t seed, int samples)
{
    Bootstrap bootstrap;
    if (runs.empty())
        return bootstrap;
    Random random(seed);
    std::vector<EarlyFissions> drawn(runs.size());
    bootstrap.samples.reserve(static_cast<std::size_t>(samples));
    for (int sample = 0; sample < samples; ++sample) {
        for (EarlyFissions& run : drawn)
            run = runs[random.below(static_cast<std::uint32_t>(runs.size()))];
        bootstrap.samples.push_back(pooledK(drawn).value_or(0));
    }
    bootstrap.low = percentileOf(bootstrap.samples, TailPercent);
    bootstrap.high = percentileOf(bootstrap.samples, 100 - TailPercent);
    return bootstrap;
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
        m_early.push_back(run.earlyFissionsCaused().value_or(EarlyFissions{}));
        ++m_runs;
    }
    return !complete();
}

Bootstrap Batch::bootstrap() const
{
    // An index no run has, so that the samples are drawn apart from every run.
    constexpr auto BootstrapIndex = -1;
    return bootstrapOf(m_early, seriesSeed(m_settings.seed, m_settings.amount, BootstrapIndex));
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
            m_points.push_back(
                {m_current.settings().amount, m_current.share(), m_current.k().value_or(0), m_current.bootstrap()});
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

// Where a curve of k against the amounts first rises to one, interpolated between the points around it; none when
// it starts at one or above, or never gets there.
std::optional<double> firstRiseToOne(std::span<const Series::Point> points, const std::function<double(std::size_t)>& k)
{
    if (points.empty() || k(0) >= 1)
        return std::nullopt;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double below = k(i - 1);
        const double above = k(i);
        if (below < 1 && above >= 1)
            return points[i - 1].amount + (1 - below) / (above - below) * (points[i].amount - points[i - 1].amount);
    }
    return std::nullopt;
}

} // namespace

std::optional<Crossing> Series::criticalOf(std::span<const Point> points)
{
    const auto amount = firstRiseToOne(points, [&](std::size_t i) { return points[i].k; });
    if (!amount)
        return std::nullopt;
    std::size_t samples = points.front().bootstrap.samples.size();
    for (const Point& point : points)
        samples = std::min(samples, point.bootstrap.samples.size());
    std::vector<double> crossings;
    crossings.reserve(samples);
    for (std::size_t sample = 0; sample < samples; ++sample) {
        const auto k = [&](std::size_t i) { return points[i].bootstrap.samples[sample]; };
        const auto crossing = firstRiseToOne(points, k);
        const double first = points.front().amount;
        crossings.push_back(crossing ? *crossing : k(0) >= 1 ? first : points.back().amount);
    }
    if (crossings.empty())
        return Crossing{*amount, *amount, *amount};
    return Crossing{*amount, std::min(*amount, percentileOf(crossings, TailPercent)),
                    std::max(*amount, percentileOf(crossings, 100 - TailPercent))};
}

} // namespace experiment
