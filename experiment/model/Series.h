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

// The share of SeriesRuns runs of these settings that took most of the nuclei, from seeds derived from its seed.
double shareTakingMost(const Settings& settings);

// The share of runs that take most of the nuclei against the amount, at one density: SeriesRuns seeded runs at
// each of Amounts. Sliced, so that a host with one thread can fill the curve in between frames.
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
    std::optional<double> halfCrossing() const;

    int density() const { return m_density; }

private:
    int m_density;
    std::uint32_t m_seed;
    std::vector<Point> m_points;
    // Of the amount being run, which is amounts()[m_points.size()].
    int m_runsDone = 0;
    int m_tookMost = 0;
};

} // namespace experiment
