#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace rt {

class Timer;

// Serves the ticks of running timers in time order, one at a time. The same
// schedule runs on a virtual time that tests advance by hand and on the real
// monotonic time that the program's event loop reads.
class Clock {
public:
    using Ms = std::int64_t;
    using TimeSource = std::function<Ms()>;

    // A virtual clock starting at 0 ms.
    Clock() = default;
    // A clock that reads the time from source.
    explicit Clock(TimeSource source);

    // While a tick is served, the time is that tick's nominal time, so a timer
    // enabled by a handler keeps to the schedule of the timer that enabled it.
    Ms now() const;

    // Serves every tick due at or before target, earliest first; ticks due at
    // the same time are served in the order they were scheduled.
    void advanceTo(Ms target);
    void advanceBy(Ms delta) { advanceTo(now() + delta); }
    // Serves whatever is due now; the real clock's event loop calls this.
    void serveDue() { advanceTo(now()); }

    std::optional<Ms> nextDue() const;

    // After End: nothing more is ever served.
    void halt();
    bool halted() const { return m_halted; }

    // Called whenever the next due time may have changed.
    void setScheduleChanged(std::function<void()> callback) { m_scheduleChanged = std::move(callback); }

    void start(Timer& timer);
    void stop(Timer& timer);
    bool running(const Timer& timer) const;

private:
    struct Entry {
        Timer* timer;
        Ms due;
        std::uint64_t order;
    };

    void notifyScheduleChanged();

    TimeSource m_source;
    Ms m_virtualNow = 0;
    std::optional<Ms> m_serving;
    std::vector<Entry> m_entries;
    std::uint64_t m_nextOrder = 0;
    bool m_halted = false;
    std::function<void()> m_scheduleChanged;
};

} // namespace rt
