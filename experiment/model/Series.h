#pragma once

#include "experiment/model/Run.h"
#include "experiment/model/Settings.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace experiment {

// Runs per amount in a Serie, unless asked for another number.
inline constexpr int SeriesRuns = 100;

// The seed of run index of a Serie from its seed and amount: each run of each amount has its own.
std::uint32_t seriesSeed(std::uint32_t seed, int amount, int index);

// k pooled over runs: all fissions that their early fissions caused over all their early fissions. The mean of each
// run's own k would be lower: a run whose k is below one ends within its first fissions, so the runs that fizzle
// early weigh as much as those that counted many fissions. None before a run split a nucleus.
std::optional<double> pooledK(std::span<const EarlyFissions> runs);

// How sure a pooled k is: the bounds between which 95 % of the pooled k of samples of the runs, drawn with
// replacement, lie, and those samples' pooled k, in the order drawn.
struct Bootstrap {
    double low = 0;
    double high = 0;
    std::vector<double> samples;
};
inline constexpr int BootstrapSamples = 400;
// The samples come from seed; a sample with no fission counts as k 0.
Bootstrap bootstrapOf(std::span<const EarlyFissions> runs, std::uint32_t seed, int samples = BootstrapSamples);
// The pth percentile, 0 to 100, of values, between the two nearest ranks.
double percentileOf(std::vector<double> values, double p);
// The percentage of samples outside the bounds, at each end.
inline constexpr double TailPercent = 2.5;

// What a number of runs of one setting did, from seeds derived from the setting's seed: how many were a chain
// reaction, and the early fissions of each. Sliced, so that a host with one thread can run it between frames.
class Batch {
public:
    explicit Batch(const Settings& settings, int runs = SeriesRuns)
        : m_settings(settings)
        , m_total(runs)
    {
    }

    // Does at most budgetRuns more runs; false once all are done.
    bool advance(int budgetRuns);
    bool complete() const { return m_runs == m_total; }
    const Settings& settings() const { return m_settings; }
    int total() const { return m_total; }
    int runs() const { return m_runs; }
    // The runs that were a chain reaction: most of the uranium-235 split, and the fissions multiplied.
    int tookMost() const { return m_tookMost; }
    // The share of all runs, once complete.
    double share() const { return static_cast<double>(m_tookMost) / m_total; }
    // k at the start pooled over the runs so far, none before a run split a nucleus.
    std::optional<double> k() const { return pooledK(m_early); }
    // Its bounds, from a bootstrap seeded from the settings.
    Bootstrap bootstrap() const;

private:
    Settings m_settings;
    int m_total;
    int m_runs = 0;
    int m_tookMost = 0;
    std::vector<EarlyFissions> m_early;
};

// The share of SeriesRuns runs of these settings that were a chain reaction, in one go.
double shareTakingMost(const Settings& settings);

// The critical amount: where the pooled k at the start reaches one, and the amounts between which it lies in 95 % of
// the bootstrap's samples.
struct Crossing {
    double amount;
    double low;
    double high;
};

// The pooled k at the start and the share of chain reactions against the amount, at the other settings of one
// Settings: a Batch at each of amounts(). Sliced, so that a host with one thread can fill the curve in between
// frames.
class Series {
public:
    // The amounts of the curve: dense where k and the share change at one of the densities, sparse above.
    static std::span<const int> amounts();

    // The amount of settings does not matter.
    explicit Series(const Settings& settings, int runs = SeriesRuns);
    // Does at most budgetRuns more runs; false once the curve is complete.
    bool advance(int budgetRuns);
    bool complete() const { return m_points.size() == amounts().size(); }
    // From 0 to 1.
    double progress() const;

    struct Point {
        int amount = 0;
        double share = 0;
        // The pooled k, 0 when no run split a nucleus, and its bootstrap.
        double k = 0;
        Bootstrap bootstrap;
    };
    // The amounts done so far, in order of amount.
    const std::vector<Point>& points() const { return m_points; }
    // Where the pooled k first rises to one, interpolated in the amount between the points around it; its bounds
    // are those of the same crossing in the bootstrap's samples of the curve, one sample of each point at a time,
    // a sample that never rises to one counting as crossing at the last amount, and one already at one at the first
    // amount as crossing there. None until the pooled k has got to one from below.
    std::optional<Crossing> critical() const { return criticalOf(m_points); }
    static std::optional<Crossing> criticalOf(std::span<const Point> points);

    const Settings& settings() const { return m_settings; }
    int runs() const { return m_runs; }

private:
    Settings m_settings;
    int m_runs;
    std::vector<Point> m_points;
    // The amount being run, amounts()[m_points.size()].
    Batch m_current;
};

} // namespace experiment
