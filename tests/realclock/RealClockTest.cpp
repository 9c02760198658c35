#include "hosts/qt/RealClock.h"
#include "core/runtime/Form.h"
#include "core/runtime/Layout.h"
#include "core/runtime/Program.h"

#include <QTest>

#include <array>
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

constexpr std::array<runtime::TimerLayout, 1> Timers{{{"Timer1", TickMs}}};
const runtime::FormLayout Layout{"Form1", "Test", 4800, 3600, {}, Timers, {}, {}, {}, {}};

// Against the system's monotonic time: a timer on the program's millisecond grid, over a second of ticks.
constexpr int RealTickMs = 20;
constexpr int RealTicks = 50;
constexpr std::array<runtime::TimerLayout, 1> RealTimers{{{"Timer1", RealTickMs}}};
const runtime::FormLayout RealLayout{"Form1", "Test", 4800, 3600, {}, RealTimers, {}, {}, {}, {}};

// Slow motion and pauses are checked against real time too.
constexpr int PacedTickMs = 25;
constexpr std::array<runtime::TimerLayout, 1> PacedTimers{{{"Timer1", PacedTickMs}}};
const runtime::FormLayout PacedLayout{"Form1", "Test", 4800, 3600, {}, PacedTimers, {}, {}, {}, {}};
constexpr int Slowdown = 4;
constexpr runtime::Clock::Ms Pause = 3000;
constexpr std::size_t TicksBeforePause = 3;
// Alarms each armed from the last one's callback; apart by more than any lateness the test should catch, so that
// a late alarm is not followed by the next one at once.
constexpr int Alarms = 10;
constexpr runtime::Clock::Ms AlarmIntervalMs = 60;

constexpr long long NsPerMs = 1000000;
// The clock counts whole milliseconds since its start, so a wake-up is due up to a millisecond before the
// millisecond it belongs to has passed on the monotonic clock; nothing may come earlier.
constexpr long long GridNs = NsPerMs;
// A busy machine may wake the test late now and then, and that lateness must not carry over. So lateness is judged
// by the least of a few wake-ups in a row: a clock that runs a few per cent slow, or wakes late every time, is late
// by more than this in all of them, which a loaded machine does not do to all of them.
constexpr std::size_t WakeUpsJudgedTogether = 5;
constexpr long long LeastLatenessNs = 15 * NsPerMs;
// Reading the two clocks together may be interrupted; a reading that took longer than this is taken again.
constexpr long long ReadingNs = NsPerMs / 10;

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 * NsPerMs + now.tv_nsec;
}

// Where the clock's host time stands against the monotonic time: a host time comes on the monotonic clock at
// dueNs() or up to a millisecond and the length of the reading before.
class HostOnMonotonic {
public:
    explicit HostOnMonotonic(const runtime::Clock& clock)
    {
        long long before = 0;
        do {
            before = monotonicNs();
            m_host = clock.hostNow();
            m_ns = monotonicNs();
        } while (m_ns - before > ReadingNs);
    }

    long long dueNs(runtime::Clock::Ms host) const { return m_ns + (host - m_host) * NsPerMs; }
    runtime::Clock::Ms host() const { return m_host; }

private:
    runtime::Clock::Ms m_host = 0;
    long long m_ns = 0;
};

// A wake-up of the clock: the host time it was scheduled for, as the clock tells it while serving, the scene time
// of a tick, and when it came on the monotonic clock.
struct WakeUp {
    runtime::Clock::Ms host;
    runtime::Clock::Ms scene;
    long long ns;
};

WakeUp wakeUp(const runtime::Clock& clock)
{
    return {clock.hostNow(), clock.now(), monotonicNs()};
}

// The wake-ups from first on came at the host times they were scheduled for: none before, and never late in
// WakeUpsJudgedTogether of them in a row.
void checkOnTime(const std::vector<WakeUp>& wakeUps, std::size_t first, const HostOnMonotonic& reading)
{
    long long least = 0;
    for (std::size_t i = first; i < wakeUps.size(); ++i) {
        const long long lateNs = wakeUps[i].ns - reading.dueNs(wakeUps[i].host);
        QVERIFY2(lateNs >= -GridNs - ReadingNs,
                 qPrintable(QStringLiteral("wake-up %1 came %2 ms early").arg(i).arg(double(-lateNs) / NsPerMs)));
        least = (i - first) % WakeUpsJudgedTogether == 0 ? lateNs : std::min(least, lateNs);
        if ((i - first) % WakeUpsJudgedTogether == WakeUpsJudgedTogether - 1 || i + 1 == wakeUps.size()) {
            QVERIFY2(least <= LeastLatenessNs,
                     qPrintable(QStringLiteral("wake-ups up to %1 all came at least %2 ms late")
                                    .arg(i)
                                    .arg(double(least) / NsPerMs)));
        }
    }
}

// The host times the wake-ups from first up to end were scheduled for: one every intervalMs from the first of them.
void checkSpacing(const std::vector<WakeUp>& wakeUps, std::size_t first, std::size_t end, runtime::Clock::Ms intervalMs)
{
    for (std::size_t i = first; i < end; ++i)
        QCOMPARE(wakeUps[i].host, wakeUps[first].host + static_cast<runtime::Clock::Ms>(i - first) * intervalMs);
}

// A timer of the given layout that remembers its ticks, and stops after count of them.
struct TickRecorder {
    qt::RealClock real;
    runtime::Clock& clock = real.clock();
    runtime::Program program{clock};
    runtime::Form form;
    runtime::Timer& timer = form.timer("Timer1");
    std::vector<WakeUp> ticks;

    TickRecorder(const runtime::FormLayout& layout, std::size_t count)
        : form(program, layout)
    {
        ticks.reserve(count);
        timer.Tick = [this, count] {
            ticks.push_back(wakeUp(clock));
            if (ticks.size() == count)
                timer.Enabled = false;
        };
    }

    // Enables the timer after reading, and checks that its first tick was scheduled one interval, slowed down, from
    // then on the host; the timer reads the clock again when it is enabled, which may be a millisecond later.
    void enableAndCheckFirst(const HostOnMonotonic& reading, int intervalMs)
    {
        timer.Enabled = true;
        const runtime::Clock::Ms after = clock.hostNow();
        QTRY_VERIFY_WITH_TIMEOUT(!ticks.empty(), PatienceMs);
        const runtime::Clock::Ms slowedMs = static_cast<runtime::Clock::Ms>(intervalMs) * clock.slowdown();
        QVERIFY(ticks.front().host >= reading.host() + slowedMs && ticks.front().host <= after + slowedMs);
    }
};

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
    qt::RealClock real;
    runtime::Clock& clock = real.clock();
    runtime::Program program(clock);
    runtime::Form form(program, Layout);
    runtime::Timer& timer = form.timer("Timer1");
    std::vector<runtime::Clock::Ms> served;
    timer.Tick = [&] {
        served.push_back(clock.now());
        if (served.size() == Ticks)
            timer.Enabled = false;
    };

    // The timer reads the clock again when it is enabled, which may be a millisecond later.
    const runtime::Clock::Ms before = clock.now();
    timer.Enabled = true;
    const runtime::Clock::Ms after = clock.now();
    QTRY_COMPARE_WITH_TIMEOUT(served.size(), std::size_t(Ticks), PatienceMs);
    QVERIFY(served.front() >= before + TickMs && served.front() <= after + TickMs);
    for (std::size_t tick = 0; tick < served.size(); ++tick)
        QCOMPARE(served[tick], served.front() + static_cast<runtime::Clock::Ms>(tick) * TickMs);
    QTest::qWait(QuietMs);
    QCOMPARE(served.size(), std::size_t(Ticks));
}

// Each tick is scheduled on the clock's own millisecond grid, and measured against it on the system's monotonic
// clock, so a clock that counts its own time wrongly shows here even when its ticks keep to its own schedule.
void RealClockTest::ticksKeepToRealTime()
{
    TickRecorder recorder(RealLayout, RealTicks);
    const HostOnMonotonic reading(recorder.clock);
    recorder.enableAndCheckFirst(reading, RealTickMs);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.ticks.size(), std::size_t(RealTicks), PatienceMs);
    checkSpacing(recorder.ticks, 0, RealTicks, RealTickMs);
    checkOnTime(recorder.ticks, 0, reading);
}

void RealClockTest::noTickAfterEnd()
{
    qt::RealClock real;
    runtime::Program program(real.clock());
    runtime::Form form(program, Layout);
    runtime::Timer& timer = form.timer("Timer1");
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
    TickRecorder recorder(PacedLayout, Ticks);
    recorder.clock.setSlowdown(Slowdown);
    const HostOnMonotonic reading(recorder.clock);
    recorder.enableAndCheckFirst(reading, PacedTickMs);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.ticks.size(), std::size_t(Ticks), PatienceMs);
    checkSpacing(recorder.ticks, 0, Ticks, Slowdown * PacedTickMs);
    checkOnTime(recorder.ticks, 0, reading);
}

void RealClockTest::aPauseAddsNoTicksAndNoBurst()
{
    TickRecorder recorder(PacedLayout, Ticks);
    runtime::Clock& clock = recorder.clock;
    // Paused right after a tick, as a key pressed then would; scene time stops at the host's time of the pause.
    runtime::Clock::Ms pausedBy = 0;
    recorder.timer.Tick = [&, record = recorder.timer.Tick] {
        record();
        if (recorder.ticks.size() == TicksBeforePause) {
            clock.setPaused(true);
            pausedBy = clock.hostNow();
        }
    };
    const HostOnMonotonic reading(clock);
    recorder.enableAndCheckFirst(reading, PacedTickMs);
    QTRY_COMPARE_WITH_TIMEOUT(clock.paused(), true, PatienceMs);
    QTest::qWait(static_cast<int>(Pause));
    QCOMPARE(recorder.ticks.size(), TicksBeforePause);

    const runtime::Clock::Ms resumedFrom = clock.hostNow();
    clock.setPaused(false);
    const runtime::Clock::Ms resumedBy = clock.hostNow();
    QTRY_COMPARE_WITH_TIMEOUT(recorder.ticks.size(), std::size_t(Ticks), PatienceMs);

    // The ticks go on one interval apart in scene time from where the pause left them: none skipped, none made up
    // for. On the host, the pause moved the rest of them later by as long as it lasted.
    for (std::size_t tick = 0; tick < recorder.ticks.size(); ++tick) {
        QCOMPARE(recorder.ticks[tick].scene,
                 recorder.ticks.front().scene + static_cast<runtime::Clock::Ms>(tick) * PacedTickMs);
    }
    checkSpacing(recorder.ticks, 0, TicksBeforePause, PacedTickMs);
    checkSpacing(recorder.ticks, TicksBeforePause, Ticks, PacedTickMs);
    const runtime::Clock::Ms pausedFrom = recorder.ticks[TicksBeforePause - 1].host;
    const runtime::Clock::Ms moved = recorder.ticks[TicksBeforePause].host - pausedFrom - PacedTickMs;
    QVERIFY2(moved >= resumedFrom - pausedBy && moved <= resumedBy - pausedFrom,
             qPrintable(QStringLiteral("paused from %1 to %2 ms, resumed from %3 to %4 ms, the ticks moved by %5 ms")
                            .arg(pausedFrom)
                            .arg(pausedBy)
                            .arg(resumedFrom)
                            .arg(resumedBy)
                            .arg(moved)));
    checkOnTime(recorder.ticks, 0, reading);
}

// Paused, the clock still wakes for its alarms, on time: each rings at its host time and arms the next.
void RealClockTest::anAlarmRingsWhilePaused()
{
    qt::RealClock real;
    runtime::Clock& clock = real.clock();
    clock.setPaused(true);
    std::vector<WakeUp> rang;
    rang.reserve(Alarms);
    std::function<void()> ring;
    runtime::Clock::Alarm alarm(clock, [&] { ring(); });
    ring = [&] {
        rang.push_back(wakeUp(clock));
        if (rang.size() < Alarms)
            alarm.setAt(rang.back().host + AlarmIntervalMs);
    };
    const HostOnMonotonic reading(clock);
    const runtime::Clock::Ms due = reading.host() + AlarmIntervalMs;
    alarm.setAt(due);
    QTRY_COMPARE_WITH_TIMEOUT(rang.size(), std::size_t(Alarms), PatienceMs);
    QCOMPARE(rang.front().host, due);
    checkSpacing(rang, 0, Alarms, AlarmIntervalMs);
    checkOnTime(rang, 0, reading);
    QVERIFY(!alarm.armed());
}

QTEST_GUILESS_MAIN(RealClockTest)
#include "RealClockTest.moc"
