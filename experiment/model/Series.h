#pragma once

#include "Settings.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace experiment {

// Runs per setting in a Serie.
inline constexpr int SeriesRuns = 100;

// The seed of run index of a Serie from its seed and amount: each run of each amount has its own.
std::uint32_t seriesSeed(std::uint32_t seed, int amount, int index);

// How many of SeriesRuns runs of one setting take most of the nuclei, from seeds derived from the setting's seed.
// Sliced, so that a host with one thread can run it between frames.
class Share {
public:
    explicit Share(const Settings& settings)
        : m_settings(settings)
    {
    }

    // Does at most budgetRuns more runs; false once all are done.
    bool advance(int budgetRuns);
    bool complete() const { return m_runs == SeriesRuns; }
    const Settings& settings() const { return m_settings; }
    int runs() const { return m_runs; }
    int tookMost() const { return m_tookMost; }
    // The share of all SeriesRuns runs, once complete.
    double share() const { return static_cast<double>(m_tookMost) / SeriesRuns; }

private:
    Settings m_settings;
    int m_runs = 0;
    int m_tookMost = 0;
};

// The share of SeriesRuns runs of these settings that took most of the nuclei, in one go.
double shareTakingMost(const Settings& settings);

// The share of runs that take most of the nuclei against the amount, at one density: SeriesRuns seeded runs at
// each of amounts(). Sliced, so that a host with one thread can fill the curve in between frames.
class Series {
public:
    // The amounts of the curve: dense where the share changes at one of the densities, sparse above.
    static std::span<const int> amounts();

    Series(int density, std::uint32_t seed);
    // Does at most budgetRuns more runs; false once the curve is complete.
    bool advance(int budgetRuns);
    bool complete() const { return m_points.size() == amounts().size(); }
    // From 0 to 1.
    double progress() const;

    struct Point {
        int amount;
        double share;
    };
    // The amounts done so far, in order of amount.
    const std::vector<Point>& points() const { return m_points; }
    // The amount where the share first reaches one half, interpolated between the points around it; none until
    // the curve has got there.
    std::optional<double> halfCrossing() const { return halfCrossingOf(m_points); }
    static std::optional<double> halfCrossingOf(std::span<const Point> points);

    int density() const { return m_density; }

private:
    int m_density;
    std::uint32_t m_seed;
    std::vector<Point> m_points;
    // The amount being run, amounts()[m_points.size()].
    Share m_current;
};

} // namespace experiment
