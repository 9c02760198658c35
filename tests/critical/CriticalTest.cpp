/*
 * Tests the critical window Form2 on a virtual clock, reached through Run and weiter from the
 * support headers. It covers the state after Weiter, the stacking of elements, neutron positions
 * and nucleus colours at chosen timer ticks, the photograph at Timer2 tick 24, restarting with
 * Start (captioned Nochmal) and the ways of leaving the window. Most cases build a fresh Run,
 * press Start through started, move the clock with advanceTo and read shapes by name. seen
 * flattens the visible state into one string and trace samples it every SampleStep, so whole runs
 * compare as lists of strings.
 */
#include "tests/support/Colours.h"
#include "tests/support/NeutronTable.h"
#include "tests/support/Run.h"
#include "tests/support/Schedule.h"

#include <QPointF>
#include <QTest>

#include <array>
#include <map>

using runtime::Clock;

namespace {

// The Timer2 tick at which the photograph appears; photograph shows that its size is taken at this
// tick and not later.
constexpr Clock::Ms PhotographAt = form2Timer2Tick(24);
// Both intervals are multiples of this step, so sampling at it sees every tick of a run on its own.
constexpr Clock::Ms SampleStep = 50;
// Longer than a whole run from Start to the photograph.
constexpr Clock::Ms RunLength = 7000;
// Form1's animation runs from its Start at 0 ms until 12800 ms; Weiter is pressed after the first hit at 2800 ms,
// while both of its timers run.
constexpr Clock::Ms MidSubcritical = 3000;
// Well past the 12800 ms end of Form1's animation, whether Weiter came at 0 or at MidSubcritical.
constexpr Clock::Ms AfterSubcritical = 20000;

// The client size, which is what the photograph takes when there is no host to report an outer
// box.
constexpr float ClientWidth = 13410;
constexpr float ClientHeight = 11385;
// A frame around the client area: the borders left and right, the caption bar and the borders above and below.
constexpr float FrameWidth = 240;
constexpr float FrameHeight = 690;

// The data rows move Shape14 to Shape16 on Timer1 ticks and the cascade neutrons on Timer2 ticks;
// all nine are hidden right after Weiter.
const QStringList FirstFissionNeutrons{"Shape14", "Shape15", "Shape16"};
const QStringList CascadeNeutrons{"Shape41", "Shape42", "Shape43", "Shape44", "Shape45", "Shape46"};
// The 15 nuclei that stay red for the whole run; with the 19 that turn green they make up all 34
// nuclei.
const QStringList NeverSplit{"Shape2",  "Shape3",  "Shape5",  "Shape7",  "Shape8",  "Shape19", "Shape25", "Shape27",
                             "Shape29", "Shape30", "Shape31", "Shape32", "Shape33", "Shape34", "Shape36"};

// Lists the 34 nuclei, Shape1 to Shape10 and Shape17 to Shape40, in that order, skipping Shape11
// to Shape16.
QStringList nuclei()
{
    QStringList names;
    for (int n = 1; n <= 40; ++n) {
        if (n <= 10 || n >= 17)
            names << QString("Shape%1").arg(n);
    }
    return names;
}

QStringList allNeutrons()
{
    return FirstFissionNeutrons + CascadeNeutrons;
}

// The returned reference lets tests read the shape's current colour, visibility and box.
runtime::Shape& shape(const scenes::Form2& form, const QString& name)
{
    return form.shape(name.toStdString());
}

// Keeps nuclei() order. A full match therefore equals nuclei() as it stands, while partial lists
// are sorted before they are compared with wave lists.
QStringList nucleiColoured(const scenes::Form2& form, runtime::Colour colour)
{
    QStringList names;
    for (const QString& name : nuclei()) {
        if (shape(form, name).FillColor == colour)
            names << name;
    }
    return names;
}

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// What the critical window shows and where its animation stands: each visible element with its box
// and colour, the running timers and the counters. Hidden elements are left out, as nobody sees where they are.
QString seen(const Run& run, const scenes::Form2& form)
{
    QStringList parts;
    // Walks in painting order, so a change in stacking also changes the string.
    for (const runtime::Visual* visual : form.paintingOrder()) {
        if (!visual->Visible)
            continue;
        // One entry per visible element, e.g. a 300 by 200 element at 120,480 becomes "Shape1
        // 120,480 300x200".
        QString part = QString("%1 %2,%3 %4x%5")
                           .arg(QString::fromStdString(visual->name()))
                           .arg(visual->Left.get())
                           .arg(visual->Top.get())
                           .arg(visual->Width.get())
                           .arg(visual->Height.get());
        // Only shapes carry a fill colour, printed as six zero-padded hex digits.
        if (visual->kind() == runtime::Kind::Shape)
            part += QString(" #%1").arg(static_cast<const runtime::Shape*>(visual)->FillColor.get(), 6, 16, QChar('0'));
        parts << part;
    }
    // The counters and whether each timer runs come last. Two states that look alike but differ in
    // k, l or a running timer therefore still compare unequal.
    parts << QString("k %1, l %2, Timer1 %3, Timer2 %4")
                 .arg(form.k)
                 .arg(form.l)
                 .arg(run.clock.running(form.Timer1) ? "on" : "off")
                 .arg(run.clock.running(form.Timer2) ? "on" : "off");
    return parts.join("; ");
}

// What is seen every SampleStep from now through a whole run.
// The critical window after Weiter, with its Start pressed at 0 ms, run until the time given.
scenes::Form2& started(Run& run, Clock::Ms until = 0)
{
    // Start is pressed before the clock moves, so until is counted from that press.
    scenes::Form2& form = weiter(run);
    form.Command1.press();
    run.clock.advanceTo(until);
    return form;
}

// Samples from the current time for RunLength: 141 samples at 0, 50, ..., 7000 ms. Each is
// labelled with its offset from the start rather than the clock time, so runs begun at different
// times compare equal when they replay alike.
QStringList trace(Run& run, const scenes::Form2& form)
{
    const Clock::Ms start = run.clock.now();
    QStringList samples;
    for (Clock::Ms t = 0; t <= RunLength; t += SampleStep) {
        run.clock.advanceTo(start + t);
        samples << QString("%1 ms: %2").arg(t).arg(seen(run, form));
    }
    return samples;
}

// The first run after Weiter, from a Start at 0 ms.
QStringList firstRun()
{
    // A fresh Run on each call, so the reference trace is untouched by what the calling test did
    // to its own run.
    Run run;
    scenes::Form2& form = started(run);
    return trace(run, form);
}

// A window with a frame: its outer size is what the test sets.
class FakeHost : public runtime::FormHost {
public:
    explicit FakeHost(const runtime::Box& outer)
        : m_outer(outer)
    {
    }
    void showWindow() override { }
    void hideWindow() override { }
    void elementChanged(const runtime::Element&) override { }
    void focusChanged() override { }
    runtime::Box outerBox() const override { return m_outer; }

private:
    // A reference, not a copy: the test resizes its Box while the run goes on, and outerBox
    // reports the new size. The Box must outlive the host.
    const runtime::Box& m_outer;
};

// How exits leaves the critical window: pressing Ende, clicking at a point, or closing Form2 as
// the user would.
enum class Exit { Ende, Click, CloseForm2 };

} // namespace

// Lets Exit be used as a QTest data column.
Q_DECLARE_METATYPE(Exit)

class CriticalTest : public QObject {
    Q_OBJECT

private slots:
    void startState_data();
    void startState();
    void stacking();
    void neutrons_data();
    void neutrons();
    void greenNuclei_data();
    void greenNuclei();
    void fifteenNucleiNeverSplit();
    void photograph_data();
    void photograph();
    void nochmal_data();
    void nochmal();
    void exits_data();
    void exits();
    void closingForm1BeforeWeiterEnds();
};

void CriticalTest::startState_data()
{
    QTest::addColumn<Clock::Ms>("weiterAt");

    // Each row presses Weiter at a different time after Form1's Start; the checks that follow are
    // the same for every row.
    QTest::newRow("Weiter right after Start") << Clock::Ms(0);
    QTest::newRow("Weiter in the middle of the subcritical animation") << MidSubcritical;
    QTest::newRow("Weiter after the subcritical animation") << AfterSubcritical;
}

void CriticalTest::startState()
{
    QFETCH(Clock::Ms, weiterAt);

    Run run;
    scenes::Form1& form1 = run.form1();
    form1.Command1.press();
    run.clock.advanceTo(weiterAt);
    // Form2 exists only once Weiter has been pressed.
    QVERIFY(!run.hasForm2());
    form1.Command2.press();
    QVERIFY(run.hasForm2());
    scenes::Form2& form = run.form2();

    QVERIFY(form.visible());
    QVERIFY(!form1.visible());
    QVERIFY(!run.program.ended());
    // Form1 stays in the program while hidden, so both forms count.
    QCOMPARE(run.program.forms().size(), std::size_t(2));

    QVERIFY(form.label("Label5").Visible);
    QVERIFY(form.label("Label3").Visible);
    for (const QString& name : nuclei())
        QVERIFY2(shape(form, name).Visible, qPrintable(name));
    QCOMPARE(nucleiColoured(form, IntactRed), nuclei());
    for (const QString& name : allNeutrons())
        QVERIFY2(!shape(form, name).Visible, qPrintable(name));
    QVERIFY(!form.Image1.Visible);

    QCOMPARE(form.Command1.Caption.get(), std::string("Start"));
    QCOMPARE(form.Command2.Caption.get(), std::string("Weiter"));
    QCOMPARE(form.Command3.Caption.get(), std::string("Ende"));
    for (const runtime::CommandButton* button : {&form.Command1, &form.Command2, &form.Command3})
        QVERIFY(button->Visible);
    QVERIFY(form.Command1.Enabled);
    QVERIFY(!form.Command2.Enabled);
    QVERIFY(!form.Command3.Enabled);

    // buttons() gives the tab order, with Ende first and Start last.
    const std::vector<runtime::CommandButton*> tabOrder{&form.Command3, &form.Command2, &form.Command1};
    QCOMPARE(form.buttons(), tabOrder);
    QCOMPARE(form.focus(), &form.Command1);
    // With Weiter and Ende disabled, tabbing either way leaves the focus on Start.
    form.tab();
    QCOMPARE(form.focus(), &form.Command1);
    form.tab(true);
    QCOMPARE(form.focus(), &form.Command1);

    // Form1's timers finish while it is hidden; the critical window stands still until its Start.
    const QString before = seen(run, form);
    // Advancing by AfterSubcritical from Weiter lets Form1's animation run out whatever weiterAt
    // was. Afterwards nothing may be due, and Form1 must show its finished state: green shapes,
    // Label4 shown, i and j at 0.
    run.clock.advanceTo(weiterAt + AfterSubcritical);
    QCOMPARE(seen(run, form), before);
    QVERIFY(!form1.visible());
    QVERIFY(!run.clock.nextDue());
    QCOMPARE(form1.Shape4.FillColor.get(), SplitGreen);
    QCOMPARE(form1.Shape9.FillColor.get(), SplitGreen);
    QVERIFY(form1.Label4.Visible);
    QCOMPARE(form1.i, std::int16_t(0));
    QCOMPARE(form1.j, std::int16_t(0));

    // Once Start has enabled Ende, the focus runs Command3, then Command1, skipping the disabled Weiter.
    form.Command1.press();
    form.tab();
    QCOMPARE(form.focus(), &form.Command3);
    form.tab();
    QCOMPARE(form.focus(), &form.Command1);
}

// The photograph lies on top, the cascade neutrons over the nuclei and the first-fission neutrons beneath them.
void CriticalTest::stacking()
{
    Run run;
    scenes::Form2& form = weiter(run);
    // Bottom first: the labels, then the first-fission neutrons from Shape16 down and nuclei
    // Shape10 down to Shape1. Shape17 to Shape46 follow, so the cascade neutrons Shape41 to
    // Shape46 lie over every nucleus, and Image1 comes last.
    QStringList bottomFirst{"Label5", "Label3", "Shape16", "Shape15", "Shape14"};
    for (int n = 10; n >= 1; --n)
        bottomFirst << QString("Shape%1").arg(n);
    for (int n = 17; n <= 46; ++n)
        bottomFirst << QString("Shape%1").arg(n);
    bottomFirst << "Image1";

    QStringList painted;
    for (const runtime::Visual* visual : form.paintingOrder())
        painted << QString::fromStdString(visual->qualifiedName());
    QCOMPARE(painted, bottomFirst);
}

// The random sequences compare every neutron at every step; here the ticks where each one shows, hides and shows
// again.
void CriticalTest::neutrons_data()
{
    // Each row gives a time, a shape name, two float coordinates and whether the shape is visible,
    // in the columns addNeutronColumns defines.
    addNeutronColumns();

    QTest::newRow("Timer1 tick 2, Shape14") << form2Timer1Tick(2) << "Shape14" << 7580.f << 5660.f << false;
    QTest::newRow("Timer1 tick 3, Shape14") << form2Timer1Tick(3) << "Shape14" << 7620.f << 5740.f << true;
    QTest::newRow("Timer1 tick 3, Shape15") << form2Timer1Tick(3) << "Shape15" << 7410.f << 6100.f << true;
    QTest::newRow("Timer1 tick 3, Shape16") << form2Timer1Tick(3) << "Shape16" << 7770.f << 5050.f << true;
    QTest::newRow("Timer1 tick 6, Shape14") << form2Timer1Tick(6) << "Shape14" << 7740.f << 5980.f << true;
    QTest::newRow("Timer1 tick 6, Shape15") << form2Timer1Tick(6) << "Shape15" << 7320.f << 6700.f << true;
    QTest::newRow("Timer1 tick 6, Shape16") << form2Timer1Tick(6) << "Shape16" << 8040.f << 4600.f << true;
    QTest::newRow("Timer1 tick 7, Shape14") << form2Timer1Tick(7) << "Shape14" << 7780.f << 6060.f << true;
    QTest::newRow("Timer1 tick 7, Shape15") << form2Timer1Tick(7) << "Shape15" << 7290.f << 6900.f << false;
    QTest::newRow("Timer1 tick 7, Shape16") << form2Timer1Tick(7) << "Shape16" << 8130.f << 4450.f << false;
    QTest::newRow("Timer1 tick 19, Shape14") << form2Timer1Tick(19) << "Shape14" << 8260.f << 7020.f << true;
    QTest::newRow("Timer1 tick 20, Shape14") << form2Timer1Tick(20) << "Shape14" << 8300.f << 7100.f << false;
    QTest::newRow("Timer1 tick 20, Shape15") << form2Timer1Tick(20) << "Shape15" << 6900.f << 9500.f << false;
    QTest::newRow("Timer1 tick 20, Shape16") << form2Timer1Tick(20) << "Shape16" << 9300.f << 2500.f << false;

    QTest::newRow("Timer2 tick 1, Shape41") << form2Timer2Tick(1) << "Shape41" << 8275.f << 4620.f << true;
    QTest::newRow("Timer2 tick 1, Shape44") << form2Timer2Tick(1) << "Shape44" << 7025.f << 7080.f << true;
    QTest::newRow("Timer2 tick 12, Shape42") << form2Timer2Tick(12) << "Shape42" << 8320.f << 8100.f << false;
    QTest::newRow("Timer2 tick 13, Shape42") << form2Timer2Tick(13) << "Shape42" << 8330.f << 8400.f << true;
    QTest::newRow("Timer2 tick 16, Shape43") << form2Timer2Tick(16) << "Shape43" << 9640.f << 2900.f << false;
    QTest::newRow("Timer2 tick 17, Shape43") << form2Timer2Tick(17) << "Shape43" << 9730.f << 2800.f << true;
    QTest::newRow("Timer2 tick 19, Shape41") << form2Timer2Tick(19) << "Shape41" << 9625.f << 6780.f << false;
    QTest::newRow("Timer2 tick 19, Shape46") << form2Timer2Tick(19) << "Shape46" << 8810.f << 7010.f << true;
    QTest::newRow("Timer2 tick 20, Shape41") << form2Timer2Tick(20) << "Shape41" << 9700.f << 6900.f << false;
    QTest::newRow("Timer2 tick 20, Shape42") << form2Timer2Tick(20) << "Shape42" << 8400.f << 10500.f << false;
    QTest::newRow("Timer2 tick 21, Shape41") << form2Timer2Tick(21) << "Shape41" << 9775.f << 7020.f << true;
    QTest::newRow("Timer2 tick 21, Shape42") << form2Timer2Tick(21) << "Shape42" << 8410.f << 10800.f << true;
    // Tick 24 puts Shape42 at 11700, past the 11385 client height, and it is still expected
    // visible.
    QTest::newRow("Timer2 tick 24, Shape42 below the client area")
        << form2Timer2Tick(24) << "Shape42" << 8440.f << 11700.f << true;
}

void CriticalTest::neutrons()
{
    // Only time and name are fetched here; the shape is then handed to compareNeutron while the
    // rest of the row is still current.
    QFETCH(Clock::Ms, time);
    QFETCH(QString, name);

    Run run;
    scenes::Form2& form = started(run, time);
    compareNeutron(shape(form, name));
}

void CriticalTest::greenNuclei_data()
{
    QTest::addColumn<Clock::Ms>("time");
    QTest::addColumn<QStringList>("green");

    QStringList green;
    // One millisecond before Timer1's first tick, no nucleus is green yet.
    QTest::newRow("before Timer1 tick 1") << form2Timer1Tick(1) - 1 << green;
    green << "Shape21";
    QTest::newRow("Timer1 tick 1") << form2Timer1Tick(1) << green;
    QTest::newRow("Timer1 tick 7") << form2Timer1Tick(7) << green;

    // The nuclei that turn green at each Timer2 tick; the loop below adds each wave to the list
    // cumulatively.
    const std::map<int, QStringList> waves{
        {1, {"Shape26", "Shape9"}},
        {12, {"Shape28"}},
        {16, {"Shape10"}},
        {19, {"Shape6"}},
        {20, {"Shape4", "Shape39", "Shape18", "Shape20"}},
        {22, {"Shape35", "Shape38", "Shape1", "Shape23", "Shape24"}},
        {23, {"Shape22", "Shape17", "Shape37", "Shape40"}},
    };
    // The random sequences compare every nucleus at every step; here each wave and the tick before it.
    for (int tick = 1; tick <= 24; ++tick) {
        const auto wave = waves.find(tick);
        if (wave != waves.end())
            green << wave->second;
        // A row is made at each wave, at the tick before a wave and at tick 24. For example, tick
        // 11 expects Shape21, Shape26 and Shape9, and tick 12 adds Shape28.
        if (wave != waves.end() || waves.contains(tick + 1) || tick == 24)
            QTest::newRow(qPrintable(QString("Timer2 tick %1").arg(tick))) << form2Timer2Tick(tick) << sorted(green);
    }
}

void CriticalTest::greenNuclei()
{
    QFETCH(Clock::Ms, time);
    QFETCH(QStringList, green);

    Run run;
    scenes::Form2& form = started(run, time);
    QCOMPARE(sorted(nucleiColoured(form, SplitGreen)), green);
    // Every nucleus that is not green must be red, so the red count is 34 minus the green count.
    QCOMPARE(nucleiColoured(form, IntactRed).size(), nuclei().size() - green.size());
}

void CriticalTest::fifteenNucleiNeverSplit()
{
    Run run;
    scenes::Form2& form = started(run);
    QStringList everGreen;
    // Started at 0 ms, so absolute times here are offsets from Start.
    for (Clock::Ms t = 0; t <= RunLength; t += SampleStep) {
        run.clock.advanceTo(t);
        everGreen << nucleiColoured(form, SplitGreen);
    }
    everGreen.removeDuplicates();
    // 19 is the sum of the waves: Shape21 on Timer1 and 18 nuclei on Timer2 ticks.
    QCOMPARE(everGreen.size(), 19);
    QStringList neverGreen = nuclei();
    for (const QString& name : everGreen)
        neverGreen.removeOne(name);
    QCOMPARE(sorted(neverGreen), sorted(NeverSplit));
}

// The photograph takes the window's outer size as it is at tick 24; a later change of size leaves it alone.
void CriticalTest::photograph_data()
{
    QTest::addColumn<bool>("hosted");
    QTest::addColumn<float>("width");
    QTest::addColumn<float>("height");

    // Without a host only the client size is known. With one, the photograph takes the outer box
    // FakeHost reports, frame included: 13410 + 240 by 11385 + 690.
    QTest::newRow("no window: the client size") << false << ClientWidth << ClientHeight;
    QTest::newRow("framed window") << true << ClientWidth + FrameWidth << ClientHeight + FrameHeight;
    QTest::newRow("framed window made smaller before tick 24") << true << 9000.f << 6000.f;
}

void CriticalTest::photograph()
{
    QFETCH(bool, hosted);
    QFETCH(float, width);
    QFETCH(float, height);

    // FakeHost keeps a reference to outer, so the assignments below resize the window the run
    // sees.
    runtime::Box outer{0, 0, ClientWidth + FrameWidth, ClientHeight + FrameHeight};
    runtime::Program::HostFactory hosts;
    // Left empty when not hosted, so the Run's forms get no FakeHost and the resizing below has no
    // effect on them.
    if (hosted)
        hosts = [&outer](runtime::Form&) { return std::make_unique<FakeHost>(outer); };
    Run run(hosts);
    scenes::Form2& form = started(run);

    run.clock.advanceTo(form2Timer2Tick(23));
    QVERIFY(!form.Image1.Visible);
    QVERIFY(form.Command2.Visible);
    // Resized after tick 23 and before the photograph, to the size the row expects.
    outer.Width = width;
    outer.Height = height;

    run.clock.advanceTo(PhotographAt);
    // Doubled right after the photograph. The checks below show that the image keeps the size it
    // had at tick 24.
    outer.Width = 2 * ClientWidth;
    outer.Height = 2 * ClientHeight;
    run.clock.advanceTo(PhotographAt + RunLength);

    QVERIFY(form.Image1.Visible);
    QCOMPARE(form.Image1.Left.get(), 0.f);
    QCOMPARE(form.Image1.Top.get(), 0.f);
    QCOMPARE(form.Image1.Width.get(), width);
    QCOMPARE(form.Image1.Height.get(), height);
    QVERIFY(!form.Command2.Visible);
    QVERIFY(form.Command1.Visible);
    QVERIFY(form.Command3.Visible);
    QVERIFY(!form.Timer2.Enabled);
    QVERIFY(!run.clock.running(form.Timer2));
    QVERIFY(!run.clock.running(form.Timer1));
    QCOMPARE(form.k, std::int16_t(0));
    QCOMPARE(form.l, std::int16_t(24));
    for (const QString& name : CascadeNeutrons)
        QVERIFY2(shape(form, name).Visible, qPrintable(name));
}

// Start again in each state of the scene: what it resets, what it leaves, and that the run then
// replays as the first one did.
void CriticalTest::nochmal_data()
{
    QTest::addColumn<Clock::Ms>("pressedAt");
    QTest::addColumn<int>("presses");
    QTest::addColumn<bool>("timer1");
    QTest::addColumn<bool>("timer2");
    QTest::addColumn<bool>("weiterShown");

    // A pressedAt of -1 means Start is not pressed before the restart under test.
    QTest::newRow("Idle") << Clock::Ms(-1) << 1 << false << false << true;
    QTest::newRow("First fission") << form2Timer1Tick(4) << 1 << true << false << true;
    QTest::newRow("First fission and cascade") << form2Timer1Tick(12) << 1 << true << true << true;
    QTest::newRow("Cascade") << form2Timer1Tick(22) << 1 << false << true << true;
    // At RunLength the photograph is up, so Weiter is hidden and no timer runs.
    QTest::newRow("Photograph") << RunLength << 1 << false << false << false;
    QTest::newRow("three Starts in a row, Idle") << Clock::Ms(-1) << 3 << false << false << true;
    QTest::newRow("three Starts in a row, cascade") << form2Timer1Tick(12) << 3 << true << true << true;
    QTest::newRow("three Starts in a row, Photograph") << RunLength << 3 << false << false << false;
}

void CriticalTest::nochmal()
{
    QFETCH(Clock::Ms, pressedAt);
    QFETCH(int, presses);
    QFETCH(bool, timer1);
    QFETCH(bool, timer2);
    QFETCH(bool, weiterShown);

    Run run;
    scenes::Form2& form = weiter(run);
    if (pressedAt >= 0) {
        form.Command1.press();
        run.clock.advanceTo(pressedAt);
    }
    QCOMPARE(run.clock.running(form.Timer1), timer1);
    QCOMPARE(run.clock.running(form.Timer2), timer2);

    // Boxes of Image1 and every neutron before the restart, to show that Start hides them without
    // moving them.
    std::map<QString, runtime::Box> boxes{{"Image1", form.Image1.box()}};
    for (const QString& name : allNeutrons())
        boxes[name] = shape(form, name).box();
    // Several presses in a row must leave the same state as one.
    for (int press = 0; press < presses; ++press)
        form.Command1.press();

    QCOMPARE(form.k, std::int16_t(0));
    QCOMPARE(form.l, std::int16_t(0));
    QVERIFY(run.clock.running(form.Timer1));
    QVERIFY(!run.clock.running(form.Timer2));
    QCOMPARE(form.Command1.Caption.get(), std::string("Nochmal"));
    QVERIFY(form.Command3.Enabled);
    QVERIFY(!form.Command2.Enabled);
    QCOMPARE(form.Command2.Visible.get(), weiterShown);
    QVERIFY(!form.Image1.Visible);
    for (const QString& name : allNeutrons())
        QVERIFY2(!shape(form, name).Visible, qPrintable(name));
    QCOMPARE(nucleiColoured(form, IntactRed), nuclei());

    // Nothing is moved: hidden elements keep their boxes until their timer places them again.
    for (const auto& [name, box] : boxes) {
        const runtime::Box now = name == "Image1" ? form.Image1.box() : shape(form, name).box();
        QVERIFY2(now.Left == box.Left && now.Top == box.Top && now.Width == box.Width && now.Height == box.Height,
                 qPrintable(name));
    }

    // After the restart the run must replay exactly as a fresh first run does; trace labels
    // samples by offset, so the start time does not matter.
    QCOMPARE(trace(run, form), firstRun());
    QCOMPARE(form.Command1.Caption.get(), std::string("Nochmal"));
    QVERIFY(!form.Command2.Visible);
}

void CriticalTest::exits_data()
{
    QTest::addColumn<Exit>("exit");
    QTest::addColumn<QList<Clock::Ms>>("starts");
    QTest::addColumn<Clock::Ms>("at");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("ends");

    const QPointF inOldBox(9000, 9000);
    const QPointF middle(ClientWidth / 2, ClientHeight / 2);
    const QList<Clock::Ms> none;
    const QList<Clock::Ms> once{0};
    // starts and at are offsets from Weiter at MidSubcritical. again presses Start a second time
    // at RunLength, hiding the photograph the first run showed.
    const QList<Clock::Ms> again{0, RunLength};

    QTest::newRow("Ende before Start, disabled") << Exit::Ende << none << Clock::Ms(0) << QPointF() << false;
    QTest::newRow("Ende during the first fission") << Exit::Ende << once << form2Timer1Tick(4) << QPointF() << true;
    QTest::newRow("Ende with the photograph shown") << Exit::Ende << once << PhotographAt << QPointF() << true;
    QTest::newRow("click on the hidden photograph, Idle") << Exit::Click << none << Clock::Ms(0) << inOldBox << false;
    QTest::newRow("click on the hidden photograph, tick 23")
        << Exit::Click << once << form2Timer2Tick(23) << inOldBox << false;
    QTest::newRow("click on the photograph in its old box") << Exit::Click << once << PhotographAt << inOldBox << true;
    QTest::newRow("click on the photograph over the title")
        << Exit::Click << once << PhotographAt << QPointF(300, 300) << true;
    // Clicked at the moment of the second Start, so the photograph is hidden and the click does
    // not end the program.
    QTest::newRow("click on the photograph hidden by Nochmal") << Exit::Click << again << RunLength << middle << false;
    QTest::newRow("click on the photograph shown again")
        << Exit::Click << again << RunLength + PhotographAt << middle << true;
    QTest::newRow("Form2 closed, Idle") << Exit::CloseForm2 << none << Clock::Ms(0) << QPointF() << true;
    QTest::newRow("Form2 closed during the cascade")
        << Exit::CloseForm2 << once << form2Timer1Tick(12) << QPointF() << true;
}

// Weiter is pressed in the middle of the subcritical animation, so Form1's timers are still
// running behind the critical window when it is left.
void CriticalTest::exits()
{
    QFETCH(Exit, exit);
    QFETCH(QList<Clock::Ms>, starts);
    QFETCH(Clock::Ms, at);
    QFETCH(QPointF, point);
    QFETCH(bool, ends);

    Run run;
    // Weiter is pressed at MidSubcritical, and every later time in this test is offset by it.
    scenes::Form2& form = weiter(run, MidSubcritical);
    for (Clock::Ms start : starts) {
        run.clock.advanceTo(MidSubcritical + start);
        form.Command1.press();
    }
    run.clock.advanceTo(MidSubcritical + at);

    switch (exit) {
    case Exit::Ende:
        form.Command3.press();
        break;
    case Exit::Click:
        form.clickAt(static_cast<float>(point.x()), static_cast<float>(point.y()));
        break;
    case Exit::CloseForm2:
        form.closedByUser();
        break;
    }
    // Once the program has ended, no timer may be due. Moving the clock to AfterSubcritical must
    // then leave the four counters of both forms and the critical view unchanged, Form1's
    // unfinished animation included.
    QCOMPARE(run.program.ended(), ends);
    if (!ends)
        return;

    QVERIFY(!run.clock.nextDue());
    scenes::Form1& form1 = run.form1();
    const std::array<std::int16_t, 4> counters{form1.i, form1.j, form.k, form.l};
    const QString critical = seen(run, form);
    run.clock.advanceTo(AfterSubcritical);
    QCOMPARE((std::array<std::int16_t, 4>{form1.i, form1.j, form.k, form.l}), counters);
    QCOMPARE(seen(run, form), critical);
}

void CriticalTest::closingForm1BeforeWeiterEnds()
{
    Run run;
    run.form1().Command1.press();
    run.clock.advanceTo(MidSubcritical);
    // Closing Form1 before Weiter ends the whole program and leaves no timer due, and Form2 is
    // never created.
    run.form1().closedByUser();
    QVERIFY(run.program.ended());
    QVERIFY(!run.clock.nextDue());
    QVERIFY(!run.hasForm2());
}

// Runs the test slots without a GUI application object.
QTEST_GUILESS_MAIN(CriticalTest)
#include "CriticalTest.moc"
