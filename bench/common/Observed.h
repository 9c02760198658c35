#pragma once

#include "bench/common/Report.h"
#include "hosts/desktop/Startup.h"

#include <sys/resource.h>

#include <cstdlib>
#include <memory>

namespace lesson {
class Project;
}

namespace bench {

// How long the pretend user waits before a press, so that the windows are up and drawn.
constexpr int PressPauseMs = 500;

// The user and system time the process has used, in seconds.
inline double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the program with an Observer made from its project once it is up, and lets the observer report after the
// program has ended; returns the exit status.
template <typename Observer>
int runObserved(int argc, char** argv)
{
    std::unique_ptr<Observer> observer;
    const int status = desktop::run(
        argc, argv, [&observer](lesson::Project& project) { observer = std::make_unique<Observer>(project); });
    if (status != EXIT_SUCCESS || !observer)
        return status == EXIT_SUCCESS ? EXIT_FAILURE : status;
    observer->report();
    return exitStatus();
}

} // namespace bench
