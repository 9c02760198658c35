#pragma once

#include <sys/resource.h>

namespace bench {

// The processor time and the peak resident memory in what getrusage or wait4 reports of a process.
inline double cpuSeconds(const rusage& usage)
{
    constexpr double UsPerSecond = 1e6;
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / UsPerSecond; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

inline double peakMib(const rusage& usage)
{
    // The kernel counts the peak in KiB.
    constexpr double KibPerMib = 1024;
    return static_cast<double>(usage.ru_maxrss) / KibPerMib;
}

// What getrusage reports of this process so far.
inline rusage ownUsage()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

inline double processCpuSeconds()
{
    return cpuSeconds(ownUsage());
}

} // namespace bench
