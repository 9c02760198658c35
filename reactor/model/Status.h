#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace reactor {

// How the chain reaction stands, read from k: whether each neutron leaves more than one behind, about one, or
// fewer, decided only where k's 95 % interval lies plainly on one side of one.
enum class Criticality {
    // Not yet KWindowS since Start.
    Measuring,
    // Too few neutrons ended their flight to measure k.
    Unmeasurable,
    Subcritical,
    Critical,
    Supercritical,
    // More than one even without the delayed neutrons: the prompt neutrons alone make the chain reaction grow,
    // and the delayed ones no longer brake it.
    PromptCritical,
};

// Which way the power goes, read from the fissions counted.
enum class Course {
    // Not yet LeastTrendS since Start.
    Measuring,
    Falling,
    Steady,
    Rising,
    // Fewer than LeastFissions over the last TrendS: next to nothing beside the nominal power.
    Faint,
    // No neutron is in flight and none waits in a fission product: nothing will split a nucleus again.
    Extinct,
};

struct Status {
    Criticality criticality = Criticality::Measuring;
    Course course = Course::Measuring;
    // While the power rises or falls, the time in which it doubles or halves at its rate as fitted.
    std::optional<double> doublingS;

    bool operator==(const Status&) const = default;
};

// The power's course is fitted to the fissions counted in bins of BinS, once LeastTrendS have passed: the logarithm
// of each bin's count against time, each weighted by its count, gives the rate at which the power grows or shrinks
// and how uncertain that rate is. Of the spans from ShortestSpanS, doubling up to TrendS, the one that measures the
// rate most surely counts, so that a long steady course is measured finely and a change of course at once.
inline constexpr double TrendS = 12;
inline constexpr double LeastTrendS = 3;
inline constexpr double BinS = 0.25;
// The shortest span fitted.
inline constexpr double ShortestSpanS = 1.5;
inline constexpr int LeastFissions = 50;
// A rate slower than this counts as steady even where the counts are many enough to show it: the power would take
// more than SteadyDoublingS to double or halve.
inline constexpr double SteadyDoublingS = 300;
// A side is taken when the measured value lies the given number of standard deviations from the boundary, and kept
// until it comes within StayZ of it: the status does not flicker at the boundary. k takes a side outside its 95 %
// interval. The course, fitted afresh every step to mostly the same counts, has more chances to stray by chance
// and takes a side only further out.
inline constexpr double KEnterZ = 1.96;
inline constexpr double CourseEnterZ = 3;
inline constexpr double StayZ = 1;

// The counts of one step that k is measured from: the neutrons that ended their flight, the neutrons released by
// the fissions they caused, and the sum of the squares of each fission's release, for the spread.
struct Counts {
    std::int64_t ended = 0;
    std::int64_t released = 0;
    std::int64_t releasedSquared = 0;

    Counts& operator+=(const Counts& other);
    Counts& operator-=(const Counts& other);
};

// The sums of the counts of the latest steps.
class CountWindow {
public:
    explicit CountWindow(int steps);
    void add(const Counts& counts);
    // Whether the window has seen as many steps as it spans.
    bool full() const { return m_full; }
    const Counts& sums() const { return m_sums; }

private:
    std::vector<Counts> m_ring;
    std::size_t m_next = 0;
    bool m_full = false;
    Counts m_sums;
};

// k, and half the width of its 95 % interval, from the counts of a window: the mean release per neutron ended, and
// the spread of the releases over the root of their number.
struct KEstimate {
    double k;
    double margin;
};
std::optional<KEstimate> estimateK(const Counts& sums, std::int64_t leastEnded);

// The status rule, step by step.
class Watch {
public:
    // The status after a step: k and its margin where measured, whether the window for k is full, the share of the
    // neutrons that come at once (1 - β), the fissions of the step, and whether any neutron is in flight or waits.
    Status next(const std::optional<KEstimate>& k, bool kWindowFull, double promptShare, int fissions, bool alive);

private:
    Status m_status;
    // The fissions of each of the latest steps, up to TrendS.
    std::deque<int> m_fissions;
};

} // namespace reactor
