#include "RealClock.h"
#include "Form.h"
#include "Layout.h"
#include "Program.h"

#include <QTest>

#include <array>
#include <chrono>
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
    void noTickAfterEnd();
    void slowMotionStretchesTheTicks();
    void aPauseAddsNoTicksAndNoBurst();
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

    const rt::Clock::Ms enabled = clock.now();
    timer.Enabled = true;
    QTRY_COMPARE_WITH_TIMEOUT(served.size(), std::size_t(Ticks), PatienceMs);
    for (std::size_t tick = 0; tick < served.size(); ++tick)
        QCOMPARE(served[tick], enabled + static_cast<rt::Clock::Ms>(tick + 1) * TickMs);
    QTest::qWait(QuietMs);
    QCOMPARE(served.size(), std::size_t(Ticks));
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
    const rt::Clock::Ms enabled = clock.now();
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

    // The ticks go on one interval apart from where the pause left them: none skipped, none made up for.
    for (std::size_t tick = 0; tick < ticks.served.size(); ++tick)
        QCOMPARE(ticks.served[tick], enabled + static_cast<rt::Clock::Ms>(tick + 1) * PacedTickMs);
    // The scene goes on from where the pause stopped it, as if the pause had not been.
    checkOnTime(ticks.came, TicksBeforePause,
                [&](std::size_t tick) { return resumed + std::chrono::milliseconds(ticks.served[tick] - pausedAt); });
}

QTEST_GUILESS_MAIN(RealClockTest)
#include "RealClockTest.moc"
