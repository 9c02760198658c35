#pragma once

#include "Clock.h"

#include <QElapsedTimer>
#include <QTimer>

namespace shell {

// Drives the run time's clock from the event loop on the monotonic time since
// start. One precise single-shot timer is armed for the next due tick, so
// ticks keep to their nominal schedule and do not drift.
class RealClock {
public:
    RealClock();
    RealClock(const RealClock&) = delete;
    RealClock& operator=(const RealClock&) = delete;
    ~RealClock() = default;

    rt::Clock& clock() { return m_clock; }

private:
    void arm();

    QElapsedTimer m_elapsed;
    QTimer m_wakeup;
    rt::Clock m_clock;
};

} // namespace shell
