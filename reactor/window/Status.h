#pragma once

#include "Core.h"

#include <span>
#include <string_view>

namespace reactor {

// What the status line says of the reactor, read from the power it measured.
enum class Status {
    // Not yet TrendS of log since Start.
    Measuring,
    Rising,
    Steady,
    Falling,
    // No neutron is in flight and none waits in a fission product: nothing will split a nucleus again.
    Extinct,
};

// The power's trend is read over the log's last TrendS: the straight line that fits its samples best. Within
// SteadyPercentPerS of the mean power per second either way it counts as steady. The power is an average of single
// fissions and wavers by a few per cent between samples; the band is wide enough for that and narrow enough that
// the power of a steady run stays within a tenth over TrendS.
inline constexpr double TrendS = 5;
inline constexpr double SteadyPercentPerS = 2;

// The power's change per second over the log's last TrendS, as a share of its mean there; none while the log is
// shorter or the mean is zero.
std::optional<double> powerTrend(std::span<const Sample> log);
Status statusOf(const Core& core);
// The status line, translated.
std::string_view statusText(Status status);

} // namespace reactor
