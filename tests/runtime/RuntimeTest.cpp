/*
 * Tests the runtime layer without a display: forms built from one shared layout against a
 * hand-driven Clock and a Program, with RecordingHost standing in for each form's window. The
 * tests advance the clock themselves and read timers, focus, visibility and the Program's form
 * list directly. One test gives the Program a host factory that throws, to check that a failed
 * construction leaves no form behind. The last test checks besideOf against hand-worked screen
 * geometry and returns early when it gives no placement.
 */
#include "core/runtime/Clock.h"
#include "core/runtime/Form.h"
#include "core/runtime/Layout.h"
#include "core/runtime/Program.h"

#include <QTest>

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// Advancing the clock by this interval once after enabling Timer1 gives exactly one tick.
constexpr int TickMs = 100;

// Three buttons whose tab order differs from the order they are written in, and one timer.
constexpr std::array<runtime::ButtonLayout, 3> Buttons{{
    {"Command1", "Start", {120, 120, 1215, 495}, true, 2},
    {"Command2", "Weiter", {1455, 120, 1215, 495}, true, 0},
    {"Command3", "Ende", {2790, 120, 1215, 495}, true, 1},
}};
// The first test looks this timer up by its name.
constexpr std::array<runtime::TimerLayout, 1> Timers{{{"Timer1", TickMs}}};
// Every test builds its forms from this one layout, so the two forms in endTakesEveryWindowAway
// share it; the trailing empty braces leave the layout's remaining lists empty.
const runtime::FormLayout Layout{"Form1", "Test", 4800, 3600, Buttons, Timers, {}, {}, {}, {}};

// A window that tells whether it is shown and remembers where the form's focus was when it heard that a button changed.
class RecordingHost : public runtime::FormHost {
public:
    // The host keeps only a reference to its form, so it must not be used after that form is gone.
    explicit RecordingHost(const runtime::Form& form)
        : m_form(form)
    {
    }
    void showWindow() override { shown = true; }
    void hideWindow() override { shown = false; }
    void elementChanged(const runtime::Element& element) override
    {
        // Only button changes are recorded, and the focus is read at the moment the host is told,
        // so the focus test can tell whether focus moved before or after the notification.
        if (element.kind() == runtime::Kind::CommandButton)
            focusWhenButtonChanged = m_form.focus();
    }
    void focusChanged() override { }
    // Reports the form's client size at the origin, so the host adds no frame around it.
    runtime::Box outerBox() const override { return {0, 0, m_form.clientWidth(), m_form.clientHeight()}; }

    bool shown = false;
    // An empty optional means no button change was heard; a held nullptr means one was heard while
    // no control had focus.
    std::optional<const runtime::Control*> focusWhenButtonChanged;

private:
    const runtime::Form& m_form;
};

// Each form gets a fresh RecordingHost bound to it; the tests cast form.host() back to
// RecordingHost, which holds only for programs built with this factory.
runtime::Program::HostFactory recordingHosts()
{
    return [](runtime::Form& form) { return std::make_unique<RecordingHost>(form); };
}

// Disable clears Enabled and Hide clears Visible; either must move focus off the button.
enum class Change { Disable, Hide };

} // namespace

// Registers Change so that QFETCH can carry it as a data column.
Q_DECLARE_METATYPE(Change)

class RuntimeTest : public QObject {
    Q_OBJECT

private slots:
    void aDestroyedFormLeavesNoTimerOnTheClock();
    void aFormWhoseWindowCannotBeMadeIsNotKept();
    void focusLeavesAButtonThatCannotTakeIt_data();
    void focusLeavesAButtonThatCannotTakeIt();
    void endTakesEveryWindowAway();
    void extraWindowBeside_data();
    void extraWindowBeside();
};

void RuntimeTest::aDestroyedFormLeavesNoTimerOnTheClock()
{
    runtime::Clock clock;
    runtime::Program program(clock);
    int ticks = 0;
    {
        runtime::Form form(program, Layout);
        runtime::Timer& timer = form.timer("Timer1");
        // The lambda captures ticks by reference and would still count if the clock fired the
        // timer after its form was destroyed.
        timer.Tick = [&ticks] { ++ticks; };
        timer.Enabled = true;
        clock.advanceBy(TickMs);
        QCOMPARE(ticks, 1);
    }
    // An empty optional means no timer is left scheduled once the form's scope has ended.
    QCOMPARE(clock.nextDue(), std::optional<runtime::Clock::Ms>());
    clock.advanceBy(TickMs);
    QCOMPARE(ticks, 1);
}

void RuntimeTest::aFormWhoseWindowCannotBeMadeIsNotKept()
{
    runtime::Clock clock;
    runtime::Program program(
        clock, [](runtime::Form&) -> std::unique_ptr<runtime::FormHost> { throw std::runtime_error("no display"); });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, runtime::Form(program, Layout));
    // The form whose host could not be made must not stay in the program's list.
    QVERIFY(program.forms().empty());
}

void RuntimeTest::focusLeavesAButtonThatCannotTakeIt_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QStringList>("disabledBefore");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("expected");

    // The tab order is Command2, Command3, Command1. The focus goes to the nearest button, the one before first, and
    // never round the end of the order, where it would jump furthest.
    QTest::newRow("focused disabled: the one before it in tab order")
        << "Command3" << QStringList{} << "Command3" << Change::Disable << "Command2";
    QTest::newRow("focused hidden: the one before it in tab order")
        << "Command3" << QStringList{} << "Command3" << Change::Hide << "Command2";
    QTest::newRow("the first in tab order passes it to the next")
        << "Command2" << QStringList{} << "Command2" << Change::Disable << "Command3";
    QTest::newRow("the last in tab order passes it to the one before it")
        << "Command1" << QStringList{} << "Command1" << Change::Disable << "Command3";
    QTest::newRow("past a disabled button before it, the one after it")
        << "Command3" << QStringList{"Command2"} << "Command3" << Change::Disable << "Command1";
    QTest::newRow("a disabled button is passed over")
        << "Command2" << QStringList{"Command3"} << "Command2" << Change::Hide << "Command1";
    QTest::newRow("no other button can take it: none has it")
        << "Command3" << QStringList{"Command1", "Command2"} << "Command3" << Change::Disable << "";
    QTest::newRow("another button disabled: the focus stays")
        << "Command2" << QStringList{} << "Command3" << Change::Disable << "Command2";
}

void RuntimeTest::focusLeavesAButtonThatCannotTakeIt()
{
    QFETCH(QString, focused);
    QFETCH(QStringList, disabledBefore);
    QFETCH(QString, changed);
    QFETCH(Change, change);
    QFETCH(QString, expected);

    runtime::Clock clock;
    runtime::Program program(clock, recordingHosts());
    runtime::Form form(program, Layout);
    form.Show();
    form.setFocus(form.button(focused.toStdString()));
    for (const QString& name : disabledBefore)
        form.button(name.toStdString()).Enabled = false;
    auto& host = static_cast<RecordingHost&>(*form.host());
    // Clears anything recorded while the buttons in disabledBefore were being disabled, so only
    // the change under test is seen.
    host.focusWhenButtonChanged.reset();

    runtime::CommandButton& button = form.button(changed.toStdString());
    if (change == Change::Disable)
        button.Enabled = false;
    else
        button.Visible = false;

    // An empty expected name means no control should hold the focus.
    const runtime::Control* wanted = expected.isEmpty() ? nullptr : &form.button(expected.toStdString());
    QCOMPARE(form.focus(), wanted);
    // The window hears of the change only once the focus has gone where it goes.
    QCOMPARE(host.focusWhenButtonChanged, std::optional(wanted));
}

void RuntimeTest::endTakesEveryWindowAway()
{
    runtime::Clock clock;
    runtime::Program program(clock, recordingHosts());
    int ends = 0;
    program.setEndHandler([&ends] { ++ends; });
    runtime::Form first(program, Layout);
    runtime::Form second(program, Layout);
    first.Show();
    second.Show();

    program.End();
    // Checks both the form's own visibility and that its host was told to hide.
    for (const runtime::Form* form : {&first, &second}) {
        QVERIFY(!form->visible());
        QVERIFY(!static_cast<const RecordingHost&>(*form->host()).shown);
    }
    // End calls the handler once for the program, not once per form.
    QCOMPARE(ends, 1);
}

void RuntimeTest::extraWindowBeside_data()
{
    QTest::addColumn<QRectF>("shown");
    QTest::addColumn<QPointF>("shownThen");
    QTest::addColumn<QPointF>("extra");
    // On a screen of 2560 × 1400 with a panel of 60 on the left, a window of 1100 × 700 beside one of 900 × 800.
    QTest::newRow("room on the right") << QRectF(100, 200, 900, 800) << QPointF(100, 200) << QPointF(1000, 200);
    // 2400 + 1100 would pass the screen's right edge at 2560, but 1500 − 1100 = 400 stays right of
    // the panel at 60.
    QTest::newRow("room on the left only") << QRectF(1500, 200, 900, 800) << QPointF(1500, 200) << QPointF(400, 200);
    // At top 900 the extra window would end at 1600, below 1400, so it is raised to 1400 − 700 =
    // 700 while the shown window stays.
    QTest::newRow("as low as the screen allows")
        << QRectF(100, 900, 900, 800) << QPointF(100, 900) << QPointF(1000, 700);
    // The extra window is clamped to top 0, while the shown window keeps its −50.
    QTest::newRow("not above the screen") << QRectF(1500, -50, 900, 800) << QPointF(1500, -50) << QPointF(400, 0);
    // 2500 − 900 − 1100 leaves 500, 250 on either side of the pair.
    QTest::newRow("centred: both move to the middle")
        << QRectF(830, 300, 900, 800) << QPointF(310, 300) << QPointF(1210, 300);
    // 1500 + 1100 = 2600 exceeds the usable width of 2500, so no placement exists; the negative
    // point marks this row.
    QTest::newRow("the screen too narrow for both") << QRectF(100, 200, 1500, 800) << QPointF() << QPointF(-1, -1);
}

// Hand-worked placements of an extra window beside the lesson's.
void RuntimeTest::extraWindowBeside()
{
    QFETCH(QRectF, shown);
    QFETCH(QPointF, shownThen);
    QFETCH(QPointF, extra);
    // The usable screen starts after the 60-wide panel and ends at 60 + 2500 = 2560.
    const runtime::Box screen{60, 0, 2500, 1400};
    const auto placed
        = runtime::besideOf(screen,
                            runtime::Box{static_cast<float>(shown.x()), static_cast<float>(shown.y()),
                                         static_cast<float>(shown.width()), static_cast<float>(shown.height())},
                            1100, 700);
    // A negative x in the extra column marks the rows that expect no placement.
    QCOMPARE(placed.has_value(), extra.x() >= 0);
    if (!placed)
        return;
    QCOMPARE(QPointF(placed->shown.Left, placed->shown.Top), shownThen);
    // besideOf may move the shown window, but it must keep its size.
    QCOMPARE(QSizeF(placed->shown.Width, placed->shown.Height), shown.size());
    QCOMPARE(QPointF(placed->extra.Left, placed->extra.Top), extra);
    QCOMPARE(QSizeF(placed->extra.Width, placed->extra.Height), QSizeF(1100, 700));
}

QTEST_GUILESS_MAIN(RuntimeTest)
#include "RuntimeTest.moc"
