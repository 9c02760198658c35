#include "RealClock.h"
#include "Form.h"
#include "Layout.h"
#include "Program.h"

#include <QTest>

#include <array>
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

} // namespace

class RealClockTest : public QObject {
    Q_OBJECT

private slots:
    void ticksComeOnScheduleAndStop();
    void noTickAfterEnd();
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

QTEST_GUILESS_MAIN(RealClockTest)
#include "RealClockTest.moc"
