#pragma once

#include "core/runtime/Clock.h"

#include <QSocketNotifier>

#include <memory>

namespace qt {

// Drives the run time's clock from the event loop on the monotonic time since start. One timer is armed for the
// next due tick at its absolute time, to the nanosecond, so every tick comes as close to its nominal time as the
// event loop allows and no lateness carries over to the next. Qt's own timers count their intervals in whole
// milliseconds, and re-arming one after each tick would carry the fraction forward. In slow motion the wake-up is
// armed at the host's time of the scene's due tick, and while paused only for the clock's alarms, which keep the
// host's time.
class RealClock {
public:
    // Throws when the system cannot give the program a timer.
    RealClock();
    RealClock(const RealClock&) = delete;
    RealClock& operator=(const RealClock&) = delete;
    ~RealClock();

    runtime::Clock& clock() { return m_clock; }

private:
    void arm();
    void wake();

    long long m_startNs;
    int m_timer;
    std::unique_ptr<QSocketNotifier> m_notifier;
    runtime::Clock m_clock;
};

} // namespace qt
