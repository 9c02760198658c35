#pragma once

#include <ctime>

namespace bench {

// The monotonic time in nanoseconds. The start-up bench and the probes it starts stamp with it alike, so that
// their stamps can be subtracted.
inline long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

} // namespace bench
