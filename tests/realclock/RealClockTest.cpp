#include "RealClock.h"
#include "Form.h"
#include "Layout.h"
#include "Program.h"

#include <QTest>

#include <array>
#include <chrono>
#include <ctime>
#include <functional>
#include <vector>

namespace {

// Short ticks keep the test quick; what is checked does not depend on how long they are.
constexpr int TickMs = 5;
constexpr int Ticks = 10;
// Long enough for several ticks of a timer that should have stopped.
constexpr int QuietMs = 10 * TickMs;
constexpr int PatienceMs = 5000;

constexpr std::array<rt::TimerLayout, 1> Timers{{{"Timer1", TickMs}}};
const rt::FormLayout Layout{"Form1", "Test", 4800, 3600, {}, Timers, {}, {}, {}, {}};

// Against the system's monotonic time: a timer on the program's millisecond grid, over a second of ticks.
constexpr int RealTickMs = 20;
constexpr int RealTicks = 50;
constexpr std::array<rt::TimerLayout, 1> RealTimers{{{"Timer1", RealTickMs}}};
const rt::FormLayout RealLayout{"Form1", "Test", 4800, 3600, {}, RealTimers, {}, {}, {}, {}};
constexpr long long NsPerMs = 1000000;
// The clock counts whole milliseconds since its start, so a timer enabled within a millisecond is due up to that
// fraction before its interval has passed in real time; nothing may come earlier.
constexpr long long GridNs = NsPerMs;
// How late a tick may come on a busy machine. A clock that runs 50 % slow is late by half the elapsed time, which
// after the last tick is five times this.
constexpr long long LatestNs = 100 * NsPerMs;

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 * NsPerMs + now.tv_nsec;
}

// Slow motion and pauses are checked against real time, on ticks long enough for the event loop's lateness.
constexpr int PacedTickMs = 25;
constexpr std::array<rt::TimerLayout, 1> PacedTimers{{{"Timer1", PacedTickMs}}};
const rt::FormLayout PacedLayout{"Form1", "Test", 4800, 3600, {}, PacedTimers, {}, {}, {}, {}};
constexpr int Slowdown = 4;
// How late a tick may come after its due time; a tick is never early but for the millisecond the clock counts in.
constexpr std::chrono::milliseconds Lateness{40};
constexpr std::chrono::milliseconds Rounding{1};
constexpr std::chrono::milliseconds Pause{3000};
constexpr std::size_t TicksBeforePause = 3;

using Instant = std::chrono::steady_clock::time_point;

// A timer of the paced layout that remembers when each of its ticks came, and stops after Ticks.
struct TickRecorder {
    shell::RealClock real;
    rt::Program program{real.clock()};
    rt::Form form{program, PacedLayout};
    rt::Timer& timer = form.timer("Timer1");
    std::vector<Instant> came;
    std::vector<rt::Clock::Ms> served;

    TickRecorder()
    {
        timer.Tick = [this] {
            came.push_back(std::chrono::steady_clock::now());
            served.push_back(real.clock().now());
            if (came.size() == Ticks)
                timer.Enabled = false;
        };
    }
};

// Each tick from first on comes at its own due time, never carrying the lateness of one to the next.
void checkOnTime(const std::vector<Instant>& came, std::size_t first, const std::function<Instant(std::size_t)>& due)
{
    for (std::size_t tick = first; tick < came.size(); ++tick) {
        QVERIFY2(came[tick] >= due(tick) - Rounding, qPrintable(QString("tick %1 early").arg(tick)));
        QVERIFY2(came[tick] <= due(tick) + Lateness, qPrintable(QString("tick %1 late").arg(tick)));
    }
}

} // namespace

class RealClockTest : public QObject {
    Q_OBJECT

private slots:
    void ticksComeOnScheduleAndStop();
    void ticksKeepToRealTime();
    void noTickAfterEnd();
    void slowMotionStretchesTheTicks();
    void aPauseAddsNoTicksAndNoBurst();
    void anAlarmRingsWhilePaused();
};

void RealClockTest::ticksComeOnScheduleAndStop()
{
    shell::RealClock real;
    rt::Clock& clock = real.clock();
    rt::Program program(clock);
    rt::Form form(program, Layout);
    rt::Timer& timer = form.timer("Timer1");
    std::vector<rt::Clock::Ms> served;
    timer.Tick = [&] {
        served.push_back(clock.now());
        if (served.size() == Ticks)
            timer.Enabled = false;
    };

    // The timer reads the clock again when it is enabled, which may be a millisecond later.
    const rt::Clock::Ms before = clock.now();
    timer.Enabled = true;
    const rt::Clock::Ms after = clock.now();
    QTRY_COMPARE_WITH_TIMEOUT(served.size(), std::size_t(Ticks), PatienceMs);
    QVERIFY(served.front() >= before + TickMs && served.front() <= after + TickMs);
    for (std::size_t tick = 0; tick < served.size(); ++tick)
        QCOMPARE(served[tick], served.front() + static_cast<rt::Clock::Ms>(tick) * TickMs);
    QTest::qWait(QuietMs);
    QCOMPARE(served.size(), std::size_t(Ticks));
}

// Each tick is measured on the system's monotonic clock from the moment its timer was enabled, so a clock that
// counts its own time wrongly shows here even when its ticks keep to its own schedule.
void RealClockTest::ticksKeepToRealTime()
{
    shell::RealClock real;
    rt::Program program(real.clock());
    rt::Form form(program, RealLayout);
    rt::Timer& timer = form.timer("Timer1");
    std::vector<long long> served;
    served.reserve(RealTicks);
    timer.Tick = [&] {
        served.push_back(monotonicNs());
        if (served.size() == RealTicks)
            timer.Enabled = false;
    };

    const long long enabledNs = monotonicNs();
    timer.Enabled = true;
    QTRY_COMPARE_WITH_TIMEOUT(served.size(), std::size_t(RealTicks), PatienceMs);
    for (std::size_t tick = 0; tick < served.size(); ++tick) {
        const long long nominalNs = enabledNs + static_cast<long long>(tick + 1) * RealTickMs * NsPerMs;
        const long long lateNs = served[tick] - nominalNs;
        QVERIFY2(lateNs >= -GridNs && lateNs <= LatestNs,
                 qPrintable(QStringLiteral("tick %1 came %2 ms %3 its due time in real time")
                                .arg(tick + 1)
                                .arg(static_cast<double>(std::abs(lateNs)) / NsPerMs, 0, 'f', 2)
                                .arg(lateNs < 0 ? "before" : "after")));
    }
}

void RealClockTest::noTickAfterEnd()
{
    shell::RealClock real;
    rt::Program program(real.clock());
    rt::Form form(program, Layout);
    rt::Timer& timer = form.timer("Timer1");
    int ticks = 0;
    timer.Tick = [&] {
        if (++ticks == 2)
            program.End();
    };

    timer.Enabled = true;
    QTRY_COMPARE_WITH_TIMEOUT(ticks, 2, PatienceMs);
    QTest::qWait(QuietMs);
    QCOMPARE(ticks, 2);
}

void RealClockTest::slowMotionStretchesTheTicks()
{
    TickRecorder ticks;
    const Instant enabled = std::chrono::steady_clock::now();
    ticks.real.clock().setSlowdown(Slowdown);
    ticks.timer.Enabled = true;
    QTRY_COMPARE_WITH_TIMEOUT(ticks.came.size(), std::size_t(Ticks), PatienceMs);

    const std::chrono::milliseconds period{Slowdown * PacedTickMs};
    checkOnTime(ticks.came, 0, [&](std::size_t tick) { return enabled + static_cast<int>(tick + 1) * period; });
}

void RealClockTest::aPauseAddsNoTicksAndNoBurst()
{
    TickRecorder ticks;
    rt::Clock& clock = ticks.real.clock();
    // Paused right after a tick, as a key pressed then would.
    ticks.timer.Tick = [&, record = ticks.timer.Tick] {
        record();
        if (ticks.came.size() == TicksBeforePause)
            clock.setPaused(true);
    };
    ticks.timer.Enabled = true;
    QTRY_COMPARE_WITH_TIMEOUT(clock.paused(), true, PatienceMs);
    const rt::Clock::Ms pausedAt = clock.now();
    QTest::qWait(static_cast<int>(Pause.count()));
    QCOMPARE(ticks.came.size(), TicksBeforePause);

    const Instant resumed = std::chrono::steady_clock::now();
    clock.setPaused(false);
    QTRY_COMPARE_WITH_TIMEOUT(ticks.came.size(), std::size_t(Ticks), PatienceMs);

    // The ticks go on one interval apart from where the pause left them: none skipped, none made up for. They are
    // counted from the first, as the timer may read the clock a millisecond after the test would.
    for (std::size_t tick = 0; tick < ticks.served.size(); ++tick)
        QCOMPARE(ticks.served[tick], ticks.served.front() + static_cast<rt::Clock::Ms>(tick) * PacedTickMs);
    // The scene goes on from where the pause stopped it, as if the pause had not been.
    checkOnTime(ticks.came, TicksBeforePause,
                [&](std::size_t tick) { return resumed + std::chrono::milliseconds(ticks.served[tick] - pausedAt); });
}

// Paused, the clock still wakes for an alarm, on time.
void RealClockTest::anAlarmRingsWhilePaused()
{
    shell::RealClock real;
    rt::Clock& clock = real.clock();
    clock.setPaused(true);
    std::vector<rt::Clock::Ms> rang;
    rt::Clock::Alarm alarm(clock, [&] { rang.push_back(clock.hostNow()); });
    const rt::Clock::Ms due = clock.hostNow() + PacedTickMs;
    alarm.setAt(due);
    QTRY_COMPARE_WITH_TIMEOUT(rang.size(), std::size_t(1), PatienceMs);
    QCOMPARE(rang.front(), due);
    QVERIFY(!alarm.armed());
}

QTEST_GUILESS_MAIN(RealClockTest)
#include "RealClockTest.moc"
