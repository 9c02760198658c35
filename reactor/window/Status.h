#pragma once

#include "reactor/model/Core.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

namespace reactor {

// What the status line says of the reactor, read from the fissions it counted.
enum class Status {
    // Not yet TrendS since Start.
    Measuring,
    Rising,
    Steady,
    Falling,
    // Fewer than LeastFissions over TrendS: too few to read a trend from, and next to nothing beside the nominal
    // power.
    Faint,
    // No neutron is in flight and none waits in a fission product: nothing will split a nucleus again.
    Extinct,
};

// The power's trend over the last TrendS: the fissions counted in bins of BinS, and the straight line that fits
// them best. Within SteadyPercentPerS of their mean per second either way the power counts as steady. The counts
// waver by a few per cent from bin to bin; the band is wide enough for that, and narrow enough that a power called
// steady changes by less than a tenth over TrendS.
inline constexpr double TrendS = 5;
inline constexpr double BinS = 0.5;
inline constexpr double SteadyPercentPerS = 2;
inline constexpr int LeastFissions = 50;

// The fissions of a run as they are counted, step by step, for its status line.
class Trend {
public:
    // Takes the core's count of fissions once at Start and after every step.
    void record(const Core& core);
    // A new run.
    void clear() { m_fissions.clear(); }
    // The power's change per second over the last TrendS, as a share of its mean there; none while the run is
    // shorter or the count is too small.
    std::optional<double> perSecond() const;
    Status status(const Core& core) const;

private:
    // The core's count of fissions over the last TrendS, at every step.
    std::deque<std::int64_t> m_fissions;
};

// The status line, translated.
std::string_view statusText(Status status);

} // namespace reactor
