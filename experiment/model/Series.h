#pragma once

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

// What a number of runs of one setting did, from seeds derived from the setting's seed: how many took most of the
// uranium-235, and k at the start over the runs that split a nucleus at all. Sliced, so that a host with one thread
// can run it between frames.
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
    int tookMost() const { return m_tookMost; }
    // The share of all runs, once complete.
    double share() const { return static_cast<double>(m_tookMost) / m_total; }
    // The mean of k at the start and its standard deviation over the runs, none before a run split a nucleus.
    std::optional<double> meanK() const;
    std::optional<double> kSpread() const;

private:
    Settings m_settings;
    int m_total;
    int m_runs = 0;
    int m_tookMost = 0;
    int m_withK = 0;
    double m_sumK = 0;
    double m_sumKSquared = 0;
};

// The share of SeriesRuns runs of these settings that took most of the nuclei, in one go.
double shareTakingMost(const Settings& settings);

// The critical amount: where k at the start reaches one, and the amounts between which it may lie given the
// spread of the runs.
struct Crossing {
    double amount;
    double low;
    double high;
};

// k at the start and the share of runs that take most of the nuclei against the amount, at the other settings of
// one Settings: a Batch at each of amounts(). Sliced, so that a host with one thread can fill the curve in between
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
        int amount;
        double share;
        // Over the runs that split a nucleus; 0 when none did.
        double meanK;
        double kSpread;
    };
    // The amounts done so far, in order of amount.
    const std::vector<Point>& points() const { return m_points; }
    // Where the mean of k at the start first reaches one, interpolated in the amount between the points around it.
    // It may lie from where the mean plus twice its standard error first reaches one to where the mean less twice
    // its standard error last rises to one; the last amount when that has not happened. None until the mean has
    // got to one from below.
    std::optional<Crossing> critical() const { return criticalOf(m_points, m_runs); }
    static std::optional<Crossing> criticalOf(std::span<const Point> points, int runs);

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
