#include "Clock.h"
#include "Form.h"
#include "Layout.h"
#include "Program.h"

#include <QTest>

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

constexpr int TickMs = 100;

// Three buttons whose tab order differs from the order they are written in, and one timer.
constexpr std::array<rt::ButtonLayout, 3> Buttons{{
    {"Command1", "Start", {120, 120, 1215, 495}, true, 2},
    {"Command2", "Weiter", {1455, 120, 1215, 495}, true, 0},
    {"Command3", "Ende", {2790, 120, 1215, 495}, true, 1},
}};
constexpr std::array<rt::TimerLayout, 1> Timers{{{"Timer1", TickMs}}};
const rt::FormLayout Layout{"Form1", "Test", 4800, 3600, Buttons, Timers, {}, {}, {}, {}};

} // namespace

class RuntimeTest : public QObject {
    Q_OBJECT

private slots:
    void aDestroyedFormLeavesNoTimerOnTheClock();
    void aFormWhoseWindowCannotBeMadeIsNotKept();
};

void RuntimeTest::aDestroyedFormLeavesNoTimerOnTheClock()
{
    rt::Clock clock;
    rt::Program program(clock);
    int ticks = 0;
    {
        rt::Form form(program, Layout);
        rt::Timer& timer = form.timer("Timer1");
        timer.Tick = [&ticks] { ++ticks; };
        timer.Enabled = true;
        clock.advanceBy(TickMs);
        QCOMPARE(ticks, 1);
    }
    QCOMPARE(clock.nextDue(), std::optional<rt::Clock::Ms>());
    clock.advanceBy(TickMs);
    QCOMPARE(ticks, 1);
}

void RuntimeTest::aFormWhoseWindowCannotBeMadeIsNotKept()
{
    rt::Clock clock;
    rt::Program program(clock,
                        [](rt::Form&) -> std::unique_ptr<rt::FormHost> { throw std::runtime_error("no display"); });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, rt::Form(program, Layout));
    QVERIFY(program.forms().empty());
}

QTEST_GUILESS_MAIN(RuntimeTest)
#include "RuntimeTest.moc"
