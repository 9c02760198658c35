#pragma once

#include "bench/common/Report.h"
#include "bench/common/Usage.h"
#include "hosts/desktop/Startup.h"

#include <cstdlib>
#include <memory>

namespace lesson {
class Project;
}

namespace bench {

// How long the pretend user waits before a press, so that the windows are up and drawn.
constexpr int PressPauseMs = 500;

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
