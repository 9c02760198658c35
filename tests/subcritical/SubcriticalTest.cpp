/*
 * Tests the scene scenes::Form1 through the test support's Run, which provides a Program, a clock
 * advanced by hand and the scene's form. Pressing Command1 starts Timer1, whose ticks move three
 * neutron shapes; a hit starts Timer2, which moves three more. The two timers count their ticks in
 * i and j and stop on their hundredth. form1Timer1Tick and form1Timer2Tick turn tick numbers into
 * clock times, and the data-driven tests compare positions, labels, colours and counters at those
 * times, including what a second press of Command1 resets.
 */
#include "tests/support/Colours.h"
#include "tests/support/NeutronTable.h"
#include "tests/support/Run.h"
#include "tests/support/Schedule.h"

#include <QTest>

#include <array>

using runtime::Clock;

namespace {

runtime::Shape& neutron(scenes::Form1& form, const QString& name)
{
    // The row name "Shape11(0)" is not looked up by name but maps straight to the Shape11 member;
    // every other name goes through shape().
    return name == QLatin1String("Shape11(0)") ? form.Shape11 : form.shape(name.toStdString());
}

} // namespace

class SubcriticalTest : public QObject {
    Q_OBJECT

private slots:
    void startState();
    void nothingMovesBeforeStart();
    void neutronPositions_data();
    void neutronPositions();
    void hitTest_data();
    void hitTest();
    void hitTestIsTrueOnTicks28To37Only();
    void labels_data();
    void labels();
    void timersStopOnTheirHundredthTick();
    void endState();
    void nochmal_data();
    void nochmal();
    void nochmalKeepsTimer1OnItsSchedule();
    void staleNeutronsShowForOneTickAfterAFinishedRun();
};

void SubcriticalTest::startState()
{
    // Before any press, only Command1 is enabled and focused, Labels 2 to 4 and all six neutrons
    // are hidden, and no Form2 exists.
    Run run;
    scenes::Form1& form = run.form1();
    QVERIFY(form.visible());
    QCOMPARE(form.Command1.Caption.get(), std::string("Start"));
    QVERIFY(form.Command1.Enabled);
    QVERIFY(!form.Command2.Enabled);
    QVERIFY(!form.Command3.Enabled);
    QCOMPARE(form.focus(), &form.Command1);
    for (runtime::Label* label : {&form.Label2, &form.Label3, &form.Label4})
        QVERIFY(!label->Visible);
    for (runtime::Shape* shape :
         {&form.Shape11, &form.Shape12, &form.Shape13, &form.Shape14, &form.Shape15, &form.Shape16})
        QVERIFY(!shape->Visible);
    QVERIFY(!run.hasForm2());
}

void SubcriticalTest::nothingMovesBeforeStart()
{
    Run run;
    // A full minute without Start leaves nothing due on the clock and Shape4 still unsplit.
    run.clock.advanceTo(60'000);
    QVERIFY(!run.clock.nextDue());
    QCOMPARE(run.form1().Shape4.FillColor.get(), IntactRed);
    // Command3 is disabled at this point, so pressing it must not end the program.
    run.form1().Command3.press();
    QVERIFY(!run.program.ended());
}

void SubcriticalTest::neutronPositions_data()
{
    addNeutronColumns();

    // On Timer1's first tick all three neutrons stand at 7000, 4700.
    QTest::newRow("Timer1 tick 1, Shape11(0)") << form1Timer1Tick(1) << "Shape11(0)" << 7000.f << 4700.f << true;
    QTest::newRow("Timer1 tick 1, Shape12") << form1Timer1Tick(1) << "Shape12" << 7000.f << 4700.f << true;
    QTest::newRow("Timer1 tick 1, Shape13") << form1Timer1Tick(1) << "Shape13" << 7000.f << 4700.f << true;
    // Each later tick moves Shape11 by 20 and 45, so tick 10 gives 7000 + 9 × 20 = 7180 and 4700 +
    // 9 × 45 = 5105; Shape12 moves by −5 and 65, and Shape13 by 30 and −70.
    QTest::newRow("Timer1 tick 10, Shape11(0)") << form1Timer1Tick(10) << "Shape11(0)" << 7180.f << 5105.f << true;
    QTest::newRow("Timer1 tick 27, Shape12") << form1Timer1Tick(27) << "Shape12" << 6870.f << 6390.f << true;
    // The hit on tick 28 hides Shape12, but it keeps its step while hidden: at tick 50, 7000 − 49
    // × 5 = 6755.
    QTest::newRow("Timer1 tick 28, Shape12 hit") << form1Timer1Tick(28) << "Shape12" << 6865.f << 6455.f << false;
    QTest::newRow("Timer1 tick 50, Shape12 moves on hidden")
        << form1Timer1Tick(50) << "Shape12" << 6755.f << 7885.f << false;
    // 4700 − 68 × 70 = −60: Shape13 leaves the top of the window and stays visible.
    QTest::newRow("Timer1 tick 69, Shape13 above the window")
        << form1Timer1Tick(69) << "Shape13" << 9040.f << -60.f << true;
    QTest::newRow("Timer1 tick 99, Shape13") << form1Timer1Tick(99) << "Shape13" << 9940.f << -2160.f << true;
    // Tick 100 still moves every neutron one step, to 7000 + 99 × 20 = 8980 for Shape11, and hides
    // all three.
    QTest::newRow("Timer1 tick 100, Shape11(0)") << form1Timer1Tick(100) << "Shape11(0)" << 8980.f << 9155.f << false;
    QTest::newRow("Timer1 tick 100, Shape12") << form1Timer1Tick(100) << "Shape12" << 6505.f << 11135.f << false;
    QTest::newRow("Timer1 tick 100, Shape13") << form1Timer1Tick(100) << "Shape13" << 9970.f << -2230.f << false;
    // Timer2's neutrons start at 6900, 7000 and move per tick by 30 and 30 (Shape14), −50 and −40
    // (Shape15), and 30 and −50 (Shape16).
    QTest::newRow("Timer2 tick 1, Shape14") << form1Timer2Tick(1) << "Shape14" << 6900.f << 7000.f << true;
    QTest::newRow("Timer2 tick 1, Shape15") << form1Timer2Tick(1) << "Shape15" << 6900.f << 7000.f << true;
    QTest::newRow("Timer2 tick 1, Shape16") << form1Timer2Tick(1) << "Shape16" << 6900.f << 7000.f << true;
    QTest::newRow("Timer2 tick 2, Shape16") << form1Timer2Tick(2) << "Shape16" << 6930.f << 6950.f << true;
    QTest::newRow("Timer2 tick 65, Shape15") << form1Timer2Tick(65) << "Shape15" << 3700.f << 4440.f << true;
    QTest::newRow("Timer2 tick 99, Shape14") << form1Timer2Tick(99) << "Shape14" << 9840.f << 9940.f << true;
    QTest::newRow("Timer2 tick 100, Shape14") << form1Timer2Tick(100) << "Shape14" << 9870.f << 9970.f << false;
    QTest::newRow("Timer2 tick 100, Shape15") << form1Timer2Tick(100) << "Shape15" << 1950.f << 3040.f << false;
    QTest::newRow("Timer2 tick 100, Shape16") << form1Timer2Tick(100) << "Shape16" << 9870.f << 2050.f << false;
}

void SubcriticalTest::neutronPositions()
{
    QFETCH(Clock::Ms, time);
    QFETCH(QString, name);

    Run run;
    // Start is pressed at time 0, so the row's time alone says how many ticks have passed.
    run.form1().Command1.press();
    run.clock.advanceTo(time);
    compareNeutron(neutron(run.form1(), name));
}

void SubcriticalTest::hitTest_data()
{
    QTest::addColumn<int>("tick");
    QTest::addColumn<float>("deltax");
    QTest::addColumn<float>("deltay");
    QTest::addColumn<float>("abstand");

    // Each row is named by the loop value i, one less than the Timer1 tick it is read after.
    // Abstand is the length of (deltax, deltay): √(150² + 330²) = √131400 ≈ 362.49. Ticks 28 and
    // 37 are the first and last hits, and ticks 27 and 38 are the misses on either side.
    QTest::newRow("i = 26") << 27 << 150.f << 330.f << 362.49f;
    QTest::newRow("i = 27") << 28 << 145.f << 265.f << 302.08f;
    QTest::newRow("i = 31") << 32 << 125.f << 5.f << 125.10f;
    QTest::newRow("i = 36") << 37 << 100.f << 320.f << 335.26f;
    QTest::newRow("i = 37") << 38 << 95.f << 385.f << 396.55f;
}

void SubcriticalTest::hitTest()
{
    QFETCH(int, tick);
    QFETCH(float, deltax);
    QFETCH(float, deltay);
    QFETCH(float, abstand);

    Run run;
    run.form1().Command1.press();
    run.clock.advanceTo(form1Timer1Tick(tick));
    QCOMPARE(run.form1().deltax, deltax);
    QCOMPARE(run.form1().deltay, deltay);
    // The expected Abstand is rounded to two places, so it is compared within 0.005, with the
    // actual value printed on failure.
    QVERIFY2(std::abs(run.form1().Abstand - abstand) < 0.005f, qPrintable(QString::number(run.form1().Abstand)));
}

// Before each tick the hit's marks are undone, so after it they show whether that tick's test held.
void SubcriticalTest::hitTestIsTrueOnTicks28To37Only()
{
    Run run;
    scenes::Form1& form = run.form1();
    form.Command1.press();
    for (int tick = 1; tick <= 100; ++tick) {
        // Undoing the marks before each tick keeps one tick's hit from showing on the next.
        form.Shape9.FillColor = IntactRed;
        form.Shape12.Visible = true;
        run.clock.advanceTo(form1Timer1Tick(tick));
        const bool hit = tick >= 28 && tick <= 37;
        QCOMPARE(form.Shape9.FillColor.get(), hit ? SplitGreen : IntactRed);
        // Shape12 is hidden on tick 100 even without a hit, because Timer1's last tick hides every
        // neutron.
        QCOMPARE(form.Shape12.Visible.get(), !hit && tick != 100);
        // The repeated hits keep Timer2 on its first schedule.
        if (tick >= 28)
            QCOMPARE(run.clock.running(form.Timer2), true);
    }
    // Timer2 has served a tick every 100 ms since tick 28: the hits after it did not restart it.
    QCOMPARE(form.j, std::int16_t(72));
}

void SubcriticalTest::labels_data()
{
    QTest::addColumn<Clock::Ms>("time");
    QTest::addColumn<bool>("label2");
    QTest::addColumn<bool>("label3");
    QTest::addColumn<bool>("label4");

    // Label2 appears on Timer1 tick 5 and Label3 on tick 35, Label4 on Timer2 tick 50, and all
    // three stay shown after the run.
    QTest::newRow("Timer1 tick 4") << form1Timer1Tick(4) << false << false << false;
    QTest::newRow("Timer1 tick 5") << form1Timer1Tick(5) << true << false << false;
    QTest::newRow("Timer1 tick 34") << form1Timer1Tick(34) << true << false << false;
    QTest::newRow("Timer1 tick 35") << form1Timer1Tick(35) << true << true << false;
    QTest::newRow("Timer2 tick 49") << form1Timer2Tick(49) << true << true << false;
    QTest::newRow("Timer2 tick 50") << form1Timer2Tick(50) << true << true << true;
    QTest::newRow("after the run") << form1Timer2Tick(150) << true << true << true;
}

void SubcriticalTest::labels()
{
    QFETCH(Clock::Ms, time);
    QFETCH(bool, label2);
    QFETCH(bool, label3);
    QFETCH(bool, label4);

    Run run;
    run.form1().Command1.press();
    run.clock.advanceTo(time);
    QCOMPARE(run.form1().Label2.Visible.get(), label2);
    QCOMPARE(run.form1().Label3.Visible.get(), label3);
    QCOMPARE(run.form1().Label4.Visible.get(), label4);
}

void SubcriticalTest::timersStopOnTheirHundredthTick()
{
    Run run;
    scenes::Form1& form = run.form1();
    form.Command1.press();

    // Timer1 stops first; Timer2 stops last, and then nothing is due.
    struct Counted {
        // Pairs a tick-time function with the counter and timer that tick drives. The counter is a
        // reference, so each comparison reads the value left by the latest advance.
        Clock::Ms (*tick)(int);
        const std::int16_t& counter;
        const runtime::Timer& timer;
    };
    // Timer1 is checked first because its hundredth tick comes before Timer2's.
    for (const Counted& counted :
         std::array<Counted, 2>{{{form1Timer1Tick, form.i, form.Timer1}, {form1Timer2Tick, form.j, form.Timer2}}}) {
        run.clock.advanceTo(counted.tick(99));
        QCOMPARE(counted.counter, std::int16_t(99));
        QVERIFY(counted.timer.Enabled);
        run.clock.advanceTo(counted.tick(100));
        // On the hundredth tick the counter returns to 0 and the timer is disabled and taken off
        // the clock.
        QCOMPARE(counted.counter, std::int16_t(0));
        QVERIFY(!counted.timer.Enabled);
        QVERIFY(!run.clock.running(counted.timer));
    }
    QVERIFY(!run.clock.nextDue());
}

void SubcriticalTest::endState()
{
    Run run;
    scenes::Form1& form = run.form1();
    form.Command1.press();
    // Running 5000 ms past Timer2's last tick shows that nothing changes once both timers have
    // stopped.
    run.clock.advanceTo(form1Timer2Tick(100) + 5000);

    for (int n = 1; n <= 10; ++n) {
        // Only Shape4, split on Start, and Shape9, split by the hit, end green.
        const bool split = n == 4 || n == 9;
        QCOMPARE(form.shape("Shape" + std::to_string(n)).FillColor.get(), split ? SplitGreen : IntactRed);
    }
    for (runtime::Label* label : {&form.Label1, &form.Label2, &form.Label3, &form.Label4, &form.Label5})
        QVERIFY(label->Visible);
    for (runtime::Shape* shape :
         {&form.Shape11, &form.Shape12, &form.Shape13, &form.Shape14, &form.Shape15, &form.Shape16})
        QVERIFY(!shape->Visible);
    // After the run, Command1 reads "Nochmal" instead of "Start", and Commands 2 and 3 are
    // enabled.
    QCOMPARE(form.Command1.Caption.get(), std::string("Nochmal"));
    QVERIFY(form.Command2.Enabled);
    QVERIFY(form.Command3.Enabled);
}

// Start in each state of the scene: everything it resets, and where the run goes on from.
void SubcriticalTest::nochmal_data()
{
    QTest::addColumn<Clock::Ms>("pressedAt");
    QTest::addColumn<float>("shape11Left");
    QTest::addColumn<float>("shape11Top");

    // A press time of −1 means Command1 is pressed only once, from the idle form; Shape11 then
    // still stands at 6960, 4800, where it is before any tick.
    QTest::newRow("Idle") << Clock::Ms(-1) << 6960.f << 4800.f;
    // Shape11 stays where the last tick left it, for example 7000 + 19 × 20 = 7380 at tick 20;
    // Second fission and Finished both come after Timer1's last tick, so they share 8980, 9155.
    QTest::newRow("First fission") << form1Timer1Tick(20) << 7380.f << 5555.f;
    QTest::newRow("Both fissions") << form1Timer1Tick(60) << 8180.f << 7355.f;
    QTest::newRow("Second fission") << form1Timer2Tick(80) << 8980.f << 9155.f;
    QTest::newRow("Finished") << form1Timer2Tick(120) << 8980.f << 9155.f;
}

void SubcriticalTest::nochmal()
{
    QFETCH(Clock::Ms, pressedAt);
    QFETCH(float, shape11Left);
    QFETCH(float, shape11Top);

    Run run;
    scenes::Form1& form = run.form1();
    if (pressedAt >= 0) {
        form.Command1.press();
        run.clock.advanceTo(pressedAt);
    }
    // Later ticks are counted from this second press.
    const Clock::Ms start = run.clock.now();
    form.Command1.press();

    // The press resets both counters, stops Timer2, hides the labels, shows the Timer1 neutrons
    // and restores both colours, but it leaves Shape11 where it was until the next tick.
    QCOMPARE(form.i, std::int16_t(0));
    QCOMPARE(form.j, std::int16_t(0));
    QVERIFY(run.clock.running(form.Timer1));
    QVERIFY(!run.clock.running(form.Timer2));
    for (runtime::Label* label : {&form.Label2, &form.Label3, &form.Label4})
        QVERIFY(!label->Visible);
    for (runtime::Shape* shape : {&form.Shape11, &form.Shape12, &form.Shape13})
        QVERIFY(shape->Visible);
    for (runtime::Shape* shape : {&form.Shape14, &form.Shape15, &form.Shape16})
        QVERIFY(!shape->Visible);
    QCOMPARE(form.Shape4.FillColor.get(), IntactRed);
    QCOMPARE(form.Shape9.FillColor.get(), IntactRed);
    QCOMPARE(form.Shape11.Left.get(), shape11Left);
    QCOMPARE(form.Shape11.Top.get(), shape11Top);
    QCOMPARE(form.Command1.Caption.get(), std::string("Nochmal"));
    QVERIFY(form.Command2.Enabled);
    QVERIFY(form.Command3.Enabled);

    // The run starts over: the neutrons return to the start point on the next tick and the
    // second fission starts again with the 28th tick after this Start.
    run.clock.advanceTo(start + Form1Tick);
    // One tick after Start, Shape11 is back at the start point and Shape4 is split again.
    QCOMPARE(form.Shape11.Left.get(), 7000.f);
    QCOMPARE(form.Shape11.Top.get(), 4700.f);
    QCOMPARE(form.Shape4.FillColor.get(), SplitGreen);
    // Tick 27 of the new run is still a miss, so Timer2 is not running and Shape9 is intact.
    run.clock.advanceTo(start + 27 * Form1Tick);
    QVERIFY(!run.clock.running(form.Timer2));
    QCOMPARE(form.Shape9.FillColor.get(), IntactRed);
    // The 28th tick is the first hit: Timer2 starts with j at 0 and counts its first tick one
    // Timer1 interval later.
    run.clock.advanceTo(start + 28 * Form1Tick);
    QVERIFY(run.clock.running(form.Timer2));
    QCOMPARE(form.Shape9.FillColor.get(), SplitGreen);
    QCOMPARE(form.j, std::int16_t(0));
    run.clock.advanceTo(start + 29 * Form1Tick);
    QCOMPARE(form.j, std::int16_t(1));
    QVERIFY(form.Shape14.Visible);
}

// Enabling a running timer does not restart its period: a Start between two
// ticks is followed by the next tick on the old schedule.
void SubcriticalTest::nochmalKeepsTimer1OnItsSchedule()
{
    Run run;
    scenes::Form1& form = run.form1();
    form.Command1.press();
    // 1050 lies between two ticks of Timer1, and the next tick stays due at 1100.
    run.clock.advanceTo(1050);
    form.Command1.press();
    QCOMPARE(run.clock.nextDue(), std::optional<Clock::Ms>(1100));
    run.clock.advanceTo(1100);
    // The press reset i to 0, so the tick at 1100 counts as the first of the new run.
    QCOMPARE(form.i, std::int16_t(1));
}

// After a finished run, a new Start leaves the three Timer1 neutrons visible at their tick-100
// places until the first tick of the new run moves them to 7000, 4700.
void SubcriticalTest::staleNeutronsShowForOneTickAfterAFinishedRun()
{
    Run run;
    scenes::Form1& form = run.form1();
    form.Command1.press();
    run.clock.advanceTo(form1Timer2Tick(100));
    const Clock::Ms start = run.clock.now();
    form.Command1.press();

    const std::array<std::tuple<runtime::Shape*, float, float>, 3> stale{{
        {&form.Shape11, 8980, 9155},
        {&form.Shape12, 6505, 11135},
        {&form.Shape13, 9970, -2230},
    }};
    for (const auto& [shape, left, top] : stale) {
        QVERIFY(shape->Visible);
        QCOMPARE(shape->Left.get(), left);
        QCOMPARE(shape->Top.get(), top);
    }
    // One millisecond before that tick, the neutrons still stand at their old places.
    run.clock.advanceTo(start + Form1Tick - 1);
    QCOMPARE(form.Shape12.Top.get(), 11135.f);
    run.clock.advanceTo(start + Form1Tick);
    for (const auto& [shape, left, top] : stale) {
        QCOMPARE(shape->Left.get(), 7000.f);
        QCOMPARE(shape->Top.get(), 4700.f);
    }
}

QTEST_GUILESS_MAIN(SubcriticalTest)
#include "SubcriticalTest.moc"
