#include "Series.h"

#include "Run.h"

#include <array>
#include <random>

namespace experiment {

namespace {

// From 5 to 500 nuclei. The share rises from near 0 to 1 between about 10 and 200 nuclei at the three densities,
// so the steps are small at the bottom and grow with the amount.
constexpr std::array SeriesAmounts{5,  10, 15,  20,  25,  30,  35,  40,  45,  50,  60,  70,
                                   80, 90, 100, 115, 130, 150, 175, 200, 250, 300, 400, 500};
static_assert(SeriesAmounts.front() == Amount.min && SeriesAmounts.back() == Amount.max);

} // namespace

std::uint32_t seriesSeed(std::uint32_t seed, int amount, int index)
{
    // The standard specifies seed_seq's mixing to the bit, so this is the same everywhere too.
    std::seed_seq sequence{seed, static_cast<std::uint32_t>(amount), static_cast<std::uint32_t>(index)};
    std::array<std::uint32_t, 1> mixed{};
    sequence.generate(mixed.begin(), mixed.end());
    return mixed[0];
}

bool Share::advance(int budgetRuns)
{
    for (int done = 0; done < budgetRuns && !complete(); ++done) {
        Run run({m_settings.amount, m_settings.density, seriesSeed(m_settings.seed, m_settings.amount, m_runs)});
        run.fire();
        run.finish();
        m_tookMost += run.outcome() == Run::Outcome::TookMost ? 1 : 0;
        ++m_runs;
    }
    return !complete();
}

double shareTakingMost(const Settings& settings)
{
    Share share(settings);
    share.advance(SeriesRuns);
    return share.share();
}

std::span<const int> Series::amounts()
{
    return SeriesAmounts;
}

Series::Series(int density, std::uint32_t seed)
    : m_density(density)
    , m_seed(seed)
    , m_current({SeriesAmounts.front(), density, seed})
{
}

bool Series::advance(int budgetRuns)
{
    while (budgetRuns > 0 && !complete()) {
        const int before = m_current.runs();
        m_current.advance(budgetRuns);
        budgetRuns -= m_current.runs() - before;
        if (m_current.complete()) {
            m_points.push_back({m_current.settings().amount, m_current.share()});
            if (!complete())
                m_current = Share({amounts()[m_points.size()], m_density, m_seed});
        }
    }
    return !complete();
}

double Series::progress() const
{
    const auto total = static_cast<double>(amounts().size()) * SeriesRuns;
    const int running = complete() ? 0 : m_current.runs();
    return (static_cast<double>(m_points.size()) * SeriesRuns + running) / total;
}

std::optional<double> Series::halfCrossingOf(std::span<const Point> points)
{
    constexpr double Half = 0.5;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& point = points[i];
        if (point.share < Half)
            continue;
        if (i == 0)
            return point.amount;
        const Point& below = points[i - 1];
        return below.amount + (Half - below.share) / (point.share - below.share) * (point.amount - below.amount);
    }
    return std::nullopt;
}

} // namespace experiment
