#include "core/runtime/Form.h"
#include "tests/support/Run.h"
#include "tests/support/Schedule.h"

#include <QTest>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using runtime::Clock;

namespace {

// Form1's animation is over by then, and Form2's photograph is shown.
constexpr Clock::Ms SubcriticalRun = 20000;
constexpr Clock::Ms CriticalRun = 7000;
constexpr Clock::Ms PhotographAt = form2Timer2Tick(24);
// The host's time passes in steps that fall between ticks as often as on them.
constexpr Clock::Ms HostStep = 7;
// A host that wakes seldom, as on a busy machine: each wake-up serves many ticks of both timers at once.
constexpr Clock::Ms HostLeap = 1000;
// Every so many host steps the run is paused for a while and stepped through a few ticks.
constexpr int PauseEvery = 53;
constexpr Clock::Ms PauseLength = 3000;
constexpr int StepsPerPause = 3;

// Every change of an element, every showing and hiding, each with the scene time it happened at.
using Log = std::vector<std::string>;

std::string describe(const runtime::Element& element)
{
    std::ostringstream out;
    out << element.form().name() << '.' << element.qualifiedName();
    if (const auto* visual = dynamic_cast<const runtime::Visual*>(&element))
        out << " box " << visual->Left << ',' << visual->Top << ',' << visual->Width << ',' << visual->Height
            << " visible " << visual->Visible;
    if (const auto* shape = dynamic_cast<const runtime::Shape*>(&element))
        out << " fill " << shape->FillColor;
    if (const auto* button = dynamic_cast<const runtime::CommandButton*>(&element))
        out << " caption " << button->Caption.get() << " enabled " << button->Enabled << " visible " << button->Visible;
    if (const auto* timer = dynamic_cast<const runtime::Timer*>(&element))
        out << " enabled " << timer->Enabled;
    return out.str();
}

class RecordingHost : public runtime::FormHost {
public:
    RecordingHost(runtime::Form& form, Log& log)
        : m_form(form)
        , m_log(log)
    {
    }
    void showWindow() override { record(m_form.name() + " shown"); }
    void hideWindow() override { record(m_form.name() + " hidden"); }
    void elementChanged(const runtime::Element& element) override { record(describe(element)); }
    void focusChanged() override { }
    runtime::Box outerBox() const override { return {0, 0, m_form.clientWidth(), m_form.clientHeight()}; }

private:
    void record(const std::string& what)
    {
        m_log.push_back(std::to_string(m_form.program().clock().now()) + ' ' + what);
    }

    runtime::Form& m_form;
    Log& m_log;
};

struct RecordedRun {
    Log log;
    Run run{[this](runtime::Form& form) { return std::make_unique<RecordingHost>(form, log); }};
};

// Lets the host's time pass in steps of hostStep until the scene reaches sceneEnd, with a pause and a few steps
// now and then.
void runUntil(Run& run, Clock::Ms sceneEnd, bool pauses, Clock::Ms hostStep = HostStep)
{
    int hostSteps = 0;
    while (run.clock.now() < sceneEnd) {
        if (pauses && ++hostSteps % PauseEvery == 0) {
            run.clock.setPaused(true);
            run.clock.advanceBy(PauseLength);
            for (int step = 0; step < StepsPerPause; ++step) {
                if (run.clock.nextDue().value_or(sceneEnd) < sceneEnd)
                    run.clock.step();
            }
            run.clock.setPaused(false);
        }
        run.clock.advanceTo(std::min(run.clock.hostNow() + hostStep, *run.clock.hostTimeOf(sceneEnd)));
    }
}

// Start, the whole subcritical animation, Weiter, Start and the whole critical one with its photograph.
void wholeRun(Run& run, bool pauses, Clock::Ms hostStep = HostStep)
{
    run.form1().Command1.press();
    runUntil(run, SubcriticalRun, pauses, hostStep);
    run.form1().Command2.press();
    run.form2().Command1.press();
    runUntil(run, SubcriticalRun + CriticalRun, pauses, hostStep);
}

// Counts a timer's ticks without changing what they do.
void countTicks(runtime::Timer& timer, int& ticks)
{
    timer.Tick = [&ticks, tick = timer.Tick] {
        ++ticks;
        tick();
    };
}

} // namespace

class PaceTest : public QObject {
    Q_OBJECT

private slots:
    void everySpeedPlaysTheSameRun_data();
    void everySpeedPlaysTheSameRun();
    void slowMotionStretchesTheHostsTime_data();
    void slowMotionStretchesTheHostsTime();
    void aStepServesOneTick_data();
    void aStepServesOneTick();
    void startWhilePausedWaitsForAStep();
    void speedsGoOneByOneAndStopAtTheEnds();
    void alarmsKeepTheHostsTime();
};

// Each row against the run at normal speed in the host's small steps; at normal speed, the same run in the host's
// leaps, so that no row compares a run with itself.
void PaceTest::everySpeedPlaysTheSameRun_data()
{
    QTest::addColumn<int>("slowdown");
    QTest::addColumn<bool>("pauses");
    QTest::addColumn<Clock::Ms>("hostStep");
    for (const int slowdown : Clock::Slowdowns) {
        if (slowdown == 1)
            QTest::addRow("1/1 in the host's leaps") << slowdown << false << HostLeap;
        else
            QTest::addRow("1/%d", slowdown) << slowdown << false << HostStep;
        QTest::addRow("1/%d with pauses and steps", slowdown) << slowdown << true << HostStep;
    }
}

void PaceTest::everySpeedPlaysTheSameRun()
{
    QFETCH(int, slowdown);
    QFETCH(bool, pauses);
    QFETCH(Clock::Ms, hostStep);

    RecordedRun normal;
    wholeRun(normal.run, false);
    QVERIFY(normal.run.form2().Image1.Visible);

    RecordedRun paced;
    paced.run.clock.setSlowdown(slowdown);
    wholeRun(paced.run, pauses, hostStep);
    QCOMPARE(paced.run.clock.slowdown(), slowdown);
    QCOMPARE(paced.log, normal.log);
}

void PaceTest::slowMotionStretchesTheHostsTime_data()
{
    QTest::addColumn<int>("slowdown");
    for (const int slowdown : Clock::Slowdowns)
        QTest::addRow("1/%d", slowdown) << slowdown;
}

// The photograph comes on Timer2's 24th tick, the slowdown times later in the host's time than at normal speed.
void PaceTest::slowMotionStretchesTheHostsTime()
{
    QFETCH(int, slowdown);

    Run run;
    run.clock.setSlowdown(slowdown);
    scenes::Form2& form = weiter(run);
    const Clock::Ms started = run.clock.hostNow();
    form.Command1.press();
    run.clock.advanceTo(started + slowdown * PhotographAt - 1);
    QVERIFY(!form.Image1.Visible);
    run.clock.advanceTo(started + slowdown * PhotographAt);
    QVERIFY(form.Image1.Visible);
    QCOMPARE(run.clock.now(), PhotographAt);
}

void PaceTest::aStepServesOneTick_data()
{
    QTest::addColumn<Clock::Ms>("pausedAt");
    QTest::addColumn<Clock::Ms>("due");
    QTest::addColumn<int>("timer1Ticks");
    QTest::addColumn<int>("timer2Ticks");

    QTest::newRow("between ticks of Timer1") << form1Timer1Tick(3) + 40 << form1Timer1Tick(4) << 4 << 0;
    QTest::newRow("on a tick: the next one") << form1Timer1Tick(3) << form1Timer1Tick(4) << 4 << 0;
    // Once Timer2 runs, both timers are due at the same times: Timer1 was scheduled first.
    QTest::newRow("two due at once: Timer1's") << form1Timer2Tick(2) + 50 << form1Timer1Tick(31) << 31 << 2;
}

void PaceTest::aStepServesOneTick()
{
    QFETCH(Clock::Ms, pausedAt);
    QFETCH(Clock::Ms, due);
    QFETCH(int, timer1Ticks);
    QFETCH(int, timer2Ticks);

    Run run;
    scenes::Form1& form = run.form1();
    int ticks1 = 0;
    int ticks2 = 0;
    countTicks(form.Timer1, ticks1);
    countTicks(form.Timer2, ticks2);
    form.Command1.press();
    run.clock.advanceTo(pausedAt);
    run.clock.setPaused(true);
    run.clock.advanceBy(PauseLength);
    QCOMPARE(run.clock.now(), pausedAt);

    QVERIFY(run.clock.step());
    QCOMPARE(ticks1, timer1Ticks);
    QCOMPARE(ticks2, timer2Ticks);
    QCOMPARE(run.clock.now(), due);
    QVERIFY(run.clock.paused());

    // The step's second timer is served by the next step, at the same time.
    QVERIFY(run.clock.step());
    QCOMPARE(ticks1 + ticks2, timer1Ticks + timer2Ticks + 1);
    QCOMPARE(run.clock.now(), timer2Ticks == 0 ? due + Form1Tick : due);
}

void PaceTest::startWhilePausedWaitsForAStep()
{
    Run run;
    scenes::Form1& form = run.form1();
    int ticks = 0;
    countTicks(form.Timer1, ticks);
    const Clock::Ms pausedAt = 1234;
    run.clock.advanceTo(pausedAt);
    run.clock.setPaused(true);
    form.Command1.press();
    run.clock.advanceBy(PauseLength);
    QCOMPARE(ticks, 0);
    QCOMPARE(run.clock.nextDue(), std::optional(pausedAt + Form1Tick));

    QVERIFY(run.clock.step());
    QCOMPARE(ticks, 1);
    QCOMPARE(run.clock.now(), pausedAt + Form1Tick);

    // Going on, the next tick comes a whole interval after the pause ended: the pause is not owed.
    run.clock.setPaused(false);
    run.clock.advanceBy(Form1Tick - 1);
    QCOMPARE(ticks, 1);
    run.clock.advanceBy(1);
    QCOMPARE(ticks, 2);
}

void PaceTest::speedsGoOneByOneAndStopAtTheEnds()
{
    Clock clock;
    int changes = 0;
    clock.setPaceChanged([&] { ++changes; });
    clock.speedUp();
    QCOMPARE(clock.slowdown(), 1);
    std::vector<int> seen;
    for (std::size_t n = 0; n < Clock::Slowdowns.size(); ++n) {
        seen.push_back(clock.slowdown());
        clock.slowDown();
    }
    QCOMPARE(seen, std::vector<int>({1, 2, 4, 8}));
    QCOMPARE(clock.slowdown(), 8);
    clock.speedUp();
    QCOMPARE(clock.slowdown(), 4);
    QCOMPARE(changes, 4);
    clock.setPaused(true);
    clock.setPaused(true);
    QCOMPARE(changes, 5);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, clock.setSlowdown(3));
    QVERIFY(!Clock().step());
}

// An alarm rings at its time on the host's clock whatever the scene's pace; a step serves the scene's tick, never
// the alarm, and a paused host still wakes for it.
void PaceTest::alarmsKeepTheHostsTime()
{
    Run run;
    int ticks = 0;
    countTicks(run.form1().Timer1, ticks);
    std::vector<std::pair<Clock::Ms, Clock::Ms>> rang; // host and scene time of each ring
    Clock::Alarm alarm(run.clock, [&] { rang.emplace_back(run.clock.hostNow(), run.clock.now()); });

    run.clock.setSlowdown(8);
    run.form1().Command1.press();
    alarm.setAt(1000);
    QCOMPARE(run.clock.nextWake(), std::optional<Clock::Ms>(800));
    run.clock.advanceTo(999);
    QVERIFY(rang.empty());
    QCOMPARE(run.clock.nextWake(), std::optional<Clock::Ms>(1000));
    run.clock.advanceTo(1000);
    QCOMPARE(rang, (std::vector<std::pair<Clock::Ms, Clock::Ms>>{{1000, 125}}));

    run.clock.setPaused(true);
    alarm.setAt(1500);
    QCOMPARE(run.clock.nextWake(), std::optional<Clock::Ms>(1500));
    QVERIFY(run.clock.step());
    QCOMPARE(ticks, 2);
    QCOMPARE(rang.size(), std::size_t(1));
    run.clock.advanceTo(1500);
    QCOMPARE(rang.size(), std::size_t(2));
    QCOMPARE(rang.back().first, 1500);
    QCOMPARE(ticks, 2);
    QCOMPARE(run.clock.nextWake(), std::nullopt);
}

QTEST_GUILESS_MAIN(PaceTest)
#include "PaceTest.moc"
