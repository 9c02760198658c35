#pragma once

#include "core/runtime/Clock.h"

#include <optional>

namespace web {

// Drives the run time's clock in the browser. On real time it reads the page's monotonic time (performance.now)
// and arms one setTimeout for the next due tick at the page's time of that tick, so nothing runs between ticks; in
// slow motion that time lies further ahead, and while paused only the clock's alarms are armed. On virtual time, for
// tests, the clock stands still until the page's test interface advances it.
class BrowserClock {
public:
    enum class Time { Real, Virtual };

    explicit BrowserClock(Time time);
    BrowserClock(const BrowserClock&) = delete;
    BrowserClock& operator=(const BrowserClock&) = delete;
    ~BrowserClock();

    runtime::Clock& clock() { return m_clock; }
    bool isVirtual() const { return m_time == Time::Virtual; }

private:
    void arm();
    // The host's time of the next due tick or alarm, or none when nothing is due.
    std::optional<runtime::Clock::Ms> nextWake() const;
    static void wake(void* self);

    Time m_time;
    double m_startMs;
    // Only a page opened for tests and benchmarks hears how late each wake-up came.
    bool m_tellsLateness;
    long m_timeout = 0;
    runtime::Clock m_clock;
};

} // namespace web
