#pragma once

#include <ctime>

namespace bench {

constexpr long long NsPerMs = 1'000'000;
constexpr long long NsPerSecond = 1'000'000'000;

// The monotonic time in nanoseconds. The start-up bench and the probes it starts stamp with it alike, so that
// their stamps can be subtracted.
inline long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * NsPerSecond + now.tv_nsec;
}

} // namespace bench
