#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace runtime {

class Timer;

// Serves the ticks of running timers in time order, one at a time. The same
// schedule runs on a virtual time that tests advance by hand and on the real
// monotonic time that the program's event loop reads.
//
// Timers run on scene time. The host's time (the source's, or the virtual
// time advanced by hand) drives it: one to one at normal speed, slowed down
// by a whole factor in slow motion, and not at all while paused. A pause or a
// change of speed only changes how fast scene time follows, so the ticks and
// everything they do come in the same order at the same scene times at every
// speed.
class Clock {
public:
    using Ms = std::int64_t;
    using TimeSource = std::function<Ms()>;

    // A wake-up at a time of the host's, for what keeps the host's pace whatever the scene's, such as how often a
    // screen reader is told of the scene: pause, slow motion and a single step leave it alone, and a step never
    // serves it in place of a scene's tick. It calls back once, and is armed again from the callback if need be.
    class Alarm {
    public:
        Alarm(Clock& clock, std::function<void()> callback);
        Alarm(const Alarm&) = delete;
        Alarm& operator=(const Alarm&) = delete;
        ~Alarm();

        void setAt(Ms hostTime);
        void cancel();
        bool armed() const { return m_due.has_value(); }

    private:
        friend class Clock;
        Clock* m_clock;
        std::function<void()> m_callback;
        std::optional<Ms> m_due;
    };

    // The slow-motion factors, from normal speed to the slowest.
    static constexpr std::array<int, 4> Slowdowns{1, 2, 4, 8};

    // A virtual clock starting at 0 ms.
    Clock() = default;
    // A clock that reads the host's time from source.
    explicit Clock(TimeSource source);
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;
    ~Clock();

    // The scene time. While a tick is served, it is that tick's nominal time,
    // so a timer enabled by a handler keeps to the schedule of the timer that
    // enabled it.
    Ms now() const;
    // The host's time. While a tick or an alarm is served, it is that one's nominal time on the host.
    Ms hostNow() const;
    // The host's time as it stands this moment, also while a tick or an alarm is served: for a handler whose work
    // must end in time. A virtual clock's stands still until it is advanced.
    Ms hostNowLive() const;

    // Lets the host's time pass until target and serves every tick and alarm
    // then due, earliest first; ticks due at the same time are served in the
    // order they were scheduled, an alarm before a tick due at the same time.
    // At normal speed and never paused, host and scene time are the same.
    void advanceTo(Ms hostTarget);
    void advanceBy(Ms delta) { advanceTo(hostNow() + delta); }
    // Serves whatever is due now; the real clock's event loop calls this.
    void serveDue() { advanceTo(hostNow()); }

    // The scene time of the next tick.
    std::optional<Ms> nextDue() const;
    // The host's time at which scene time reaches sceneTime, or none while
    // paused. A host arms its wake-up for hostTimeOf(*nextDue()).
    std::optional<Ms> hostTimeOf(Ms sceneTime) const;
    // The host's time of whatever comes next, a tick or an alarm: a host arms its one wake-up for it.
    std::optional<Ms> nextWake() const;

    // While paused, scene time stands still and nothing is served; a timer
    // enabled meanwhile waits. Pausing first serves whatever is already due.
    void setPaused(bool paused);
    bool paused() const { return m_paused; }
    // While paused: serves the next due tick alone, and scene time stands at
    // its due time. False when not paused or nothing is due.
    bool step();
    // Scene time runs at 1/factor of the host's; factor is one of Slowdowns.
    void setSlowdown(int factor);
    int slowdown() const { return m_slowdown; }
    // To the next of Slowdowns, slower or faster; nothing past either end.
    void slowDown();
    void speedUp();

    // After End: nothing more is ever served.
    void halt();
    bool halted() const { return m_halted; }

    // Called whenever the next due time, or the host's time of it, may have changed.
    void setScheduleChanged(std::function<void()> callback) { m_scheduleChanged = std::move(callback); }
    // Called whenever pause or speed changed, for a host to show them.
    void setPaceChanged(std::function<void()> callback) { m_paceChanged = std::move(callback); }

    void start(Timer& timer);
    void stop(Timer& timer);
    bool running(const Timer& timer) const;

private:
    struct Entry {
        Timer* timer;
        Ms due;
        std::uint64_t order;
    };

    Ms sceneAt(Ms host) const;
    std::vector<Entry>::iterator next();
    Alarm* nextAlarm() const;
    void serve(Entry& entry);
    void ring(Alarm& alarm);
    // Scene time goes on from where it stands now, at the pace set next.
    void reanchor();
    void paceChanged();
    void notifyScheduleChanged();

    TimeSource m_source;
    Ms m_virtualHost = 0;
    // Scene time was m_anchorScene at the host's m_anchorHost, and runs on from there at the current pace.
    Ms m_anchorHost = 0;
    Ms m_anchorScene = 0;
    bool m_paused = false;
    int m_slowdown = 1;
    std::optional<Ms> m_serving;
    std::optional<Ms> m_servingHost;
    std::vector<Alarm*> m_alarms;
    std::vector<Entry> m_entries;
    std::uint64_t m_nextOrder = 0;
    bool m_halted = false;
    std::function<void()> m_scheduleChanged;
    std::function<void()> m_paceChanged;
};

} // namespace runtime
