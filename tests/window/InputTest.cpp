/*
 * Checks that the desktop windows' Qt widgets follow the program's forms and pass user input back
 * to them. Each test builds a Windowed run, uses play to press Start on the chosen form and move
 * the simulated clock to a moment, then sends Qt key, mouse, touch or pointer events and compares
 * a one-line text picture of what a person would see, from describeShown or describeButtons, with
 * the row's expectation. The key test also checks after every step that the focused push button
 * matches the form's focus. Events are processed after each change, so the widgets have caught up
 * before they are read.
 */
#include "tests/window/Windowed.h"

#include "tests/support/Run.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

namespace {

using Ms = runtime::Clock::Ms;

// A value for afterStart that tells play to leave Start unpressed and the clock where it is.
constexpr Ms NotStarted = -1;
// Both fissions of the critical window are running; the photograph covers it.
constexpr Ms Form2Running = 1000;
// By this moment the photograph shows, as the rows that expect ", photograph" bear out.
constexpr Ms Form2Photograph = 7000;
// Long enough for ticks of either window's Timer1 between two keys.
constexpr Ms KeyPause = 250;

// A push button as the user sees it: its caption, and whether it can be pressed and is there at all.
QString describe(const QPushButton& push)
{
    // A disabled, hidden Weiter reads "Weiter disabled hidden"; an enabled, shown button is its
    // caption alone.
    return push.text() + (push.isEnabled() ? "" : " disabled") + (push.isHidden() ? " hidden" : "");
}

QString describeButtons(const runtime::Form& form)
{
    QStringList buttons;
    // The three buttons in order, Start, Weiter and Ende as the rows name them, joined as in
    // "Start | Weiter disabled | Ende disabled".
    for (const char* name : {"Command1", "Command2", "Command3"})
        buttons << describe(Windowed::push(form, name));
    return buttons.join(QLatin1String(" | "));
}

// The window a person looks at: which one is shown, which button has the focus, Start's caption, Timer1's tick
// counter and whether the photograph shows.
QString describeShown(Windowed& run)
{
    // An ended program is reported before any form is looked at.
    if (run.windowed.program().ended())
        return QStringLiteral("ended");
    // The critical window counts only when the program has a Form2 and it is visible; otherwise
    // Form1 is described.
    const bool critical = hasForm(run.windowed.program(), "Form2") && run.form2().visible();
    const runtime::Form& form = critical ? static_cast<const runtime::Form&>(run.form2()) : run.form1();
    const runtime::Control* focus = form.focus();
    // Reads, for example, "Form2, focus Command1, Nochmal, Timer1 tick 0, photograph"; the tick
    // counter is k on Form2 and i on Form1.
    return QStringLiteral("%1, focus %2, %3, Timer1 tick %4%5")
        .arg(QString::fromStdString(form.name()),
             focus ? QString::fromStdString(focus->name()) : QStringLiteral("none"),
             Windowed::push(form, "Command1").text())
        .arg(critical ? run.form2().k : run.form1().i)
        .arg(critical && run.form2().Image1.Visible ? ", photograph" : "");
}

// The push button that holds Qt's focus must be the one the form gives its focus to.
QString focusMirror(const runtime::Form& form)
{
    const qt::FormWindow& window = Windowed::window(form);
    const runtime::Control* focus = form.focus();
    // A form with no focus expects no focused widget, so both being empty also agrees.
    const QWidget* expected = focus ? window.controlWidget(*focus) : nullptr;
    if (window.focusWidget() == expected)
        return {};
    // A non-empty result is a mismatch, and keys uses it as the failed check's message.
    return QStringLiteral("the focused push button is %1 where the form's focus is on %2")
        .arg(window.focusWidget() ? qobject_cast<const QPushButton*>(window.focusWidget())->text() : "none",
             expected ? QString::fromStdString(focus->name()) : "none");
}

// A key going down or up as the window system delivers it, to the window's focus.
void sendKeyEvent(QWidget& window, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, bool repeat)
{
    // Only Space carries text, a single space; the other keys are sent with none.
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    // Delivered straight to the focused widget, or to the window itself when nothing in it has the
    // focus.
    QWidget* receiver = window.focusWidget() ? window.focusWidget() : &window;
    QKeyEvent event(type, key, modifiers, text, repeat);
    QApplication::sendEvent(receiver, &event);
}

// A key pressed and released; a held key's repeats come as such pairs too, each marked as a repeat.
void sendKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false)
{
    sendKeyEvent(window, QEvent::KeyPress, key, modifiers, repeat);
    // The release keeps the press's repeat mark, so a repeat pair is marked as a repeat both going
    // down and coming up.
    sendKeyEvent(window, QEvent::KeyRelease, key, modifiers, repeat);
}

// The shape of the pointer over a point of the window: that of the innermost widget there that sets one.
Qt::CursorShape pointerAt(QWidget& window, QPoint point)
{
    // childAt gives no widget where the point lies on the window's own surface, so the search then
    // starts at the window.
    QWidget* widget = window.childAt(point);
    if (!widget)
        widget = &window;
    // Climbs to the nearest widget with a cursor set on it; with none, the default arrow.
    while (widget && !widget->testAttribute(Qt::WA_SetCursor))
        widget = widget->parentWidget();
    return widget ? widget->cursor().shape() : Qt::ArrowCursor;
}

// Puts a row's window at its moment: for critical rows the form run.weiter() returns, which the
// tables then describe as Form2.
runtime::Form& play(Windowed& run, bool critical, Ms afterStart)
{
    runtime::Form* form = &run.form1();
    if (critical)
        form = &run.weiter();
    if (afterStart != NotStarted) {
        // Start is pressed on the form itself, not through its push button, and only then does the
        // simulated clock move on by afterStart ms.
        form->button("Command1").press();
        run.clock.advanceBy(afterStart);
    }
    // Lets the widgets take up the form's changes before the caller reads them.
    QCoreApplication::processEvents();
    return *form;
}

} // namespace

class InputTest : public QObject {
    Q_OBJECT

private slots:
    void buttonsMirrorTheForm_data();
    void buttonsMirrorTheForm();
    void keys_data();
    void keys();
    void mouse_data();
    void mouse();
    void touch_data();
    void touch();
    void pointer_data();
    void pointer();
};

void InputTest::buttonsMirrorTheForm_data()
{
    QTest::addColumn<bool>("critical");
    QTest::addColumn<Ms>("afterStart");
    QTest::addColumn<bool>("nochmal");
    QTest::addColumn<QString>("buttons");

    // Before Start only Start can be pressed, in either window.
    QTest::newRow("Form1 before Start") << false << NotStarted << false << "Start | Weiter disabled | Ende disabled";
    QTest::newRow("Form1 started") << false << Ms(0) << false << "Nochmal | Weiter | Ende";
    // 13 s after Start the first window's buttons are still as they were just after it.
    QTest::newRow("Form1 finished") << false << Ms(13000) << false << "Nochmal | Weiter | Ende";
    QTest::newRow("Form2 before Start") << true << NotStarted << false << "Start | Weiter disabled | Ende disabled";
    // While the critical window runs Weiter stays disabled there, and the photograph then hides it
    // as well.
    QTest::newRow("Form2 started") << true << Form2Running << false << "Nochmal | Weiter disabled | Ende";
    QTest::newRow("Form2 photograph") << true << Form2Photograph << false << "Nochmal | Weiter disabled hidden | Ende";
    QTest::newRow("Form2 Nochmal after the photograph")
        << true << Form2Photograph << true << "Nochmal | Weiter disabled hidden | Ende";
}

void InputTest::buttonsMirrorTheForm()
{
    QFETCH(bool, critical);
    QFETCH(Ms, afterStart);
    QFETCH(bool, nochmal);
    QFETCH(QString, buttons);

    Windowed run;
    runtime::Form& form = play(run, critical, afterStart);
    // Clicks Start's push button through Qt after the photograph; the row expects the buttons
    // unchanged by it.
    if (nochmal)
        Windowed::push(form, "Command1").click();
    QCOMPARE(describeButtons(form), buttons);
}

void InputTest::keys_data()
{
    QTest::addColumn<bool>("critical");
    QTest::addColumn<Ms>("afterStart");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("shown");

    const Ms started = 0;
    // Before Start only Start takes the focus, so Tab and Shift+Tab stay on it.
    QTest::newRow("Form1 idle, Tab stays on Start")
        << false << NotStarted << QStringList{"Tab"} << "Form1, focus Command1, Start, Timer1 tick 0";
    QTest::newRow("Form1 idle, Shift+Tab stays on Start")
        << false << NotStarted << QStringList{"Backtab"} << "Form1, focus Command1, Start, Timer1 tick 0";
    // addRow formats the row's name with the key.
    for (const char* key : {"Space", "Return", "Enter"})
        QTest::addRow("Form1 idle, %s presses Start", key)
            << false << NotStarted << QStringList{key} << "Form1, focus Command1, Nochmal, Timer1 tick 0";
    // Once started, Tab moves from Command1 to Command2 to Command3 and back round; Shift+Tab runs
    // the other way.
    QTest::newRow("Form1 started, Tab") << false << started << QStringList{"Tab"}
                                        << "Form1, focus Command2, Nochmal, Timer1 tick 0";
    QTest::newRow("Form1 started, Tab Tab")
        << false << started << QStringList{"Tab", "Tab"} << "Form1, focus Command3, Nochmal, Timer1 tick 0";
    QTest::newRow("Form1 started, Tab wraps around")
        << false << started << QStringList{"Tab", "Tab", "Tab"} << "Form1, focus Command1, Nochmal, Timer1 tick 0";
    QTest::newRow("Form1 started, Shift+Tab wraps around")
        << false << started << QStringList{"Backtab"} << "Form1, focus Command3, Nochmal, Timer1 tick 0";
    QTest::newRow("Form1 started, Shift+Tab twice")
        << false << started << QStringList{"Backtab", "Backtab"} << "Form1, focus Command2, Nochmal, Timer1 tick 0";
    // Tab reaches Weiter and Space presses it, so Form2 shows with its Start not yet pressed.
    QTest::newRow("Form1 started, Weiter by Space")
        << false << started << QStringList{"Tab", "Space"} << "Form2, focus Command1, Start, Timer1 tick 0";
    // Shift+Tab from Start wraps to Ende, and Return presses it.
    QTest::newRow("Form1 started, Ende by Return") << false << started << QStringList{"Backtab", "Return"} << "ended";
    // The Space held down presses Start once; its repeats press nothing more, and two Timer1 ticks
    // fall in the 250 ms Wait.
    QTest::newRow("Form1, a held Space presses Start once")
        << false << NotStarted << QStringList{"SpaceDown", "Wait", "HeldSpace", "HeldSpace"}
        << "Form1, focus Command1, Nochmal, Timer1 tick 2";
    // Nochmal leaves Timer1 on its period: ticks at 300, 400 and 500 ms.
    QTest::newRow("Form1, a held Return presses Nochmal once")
        << false << started << QStringList{"Wait", "ReturnDown", "Wait", "HeldReturn"}
        << "Form1, focus Command1, Nochmal, Timer1 tick 3";
    // The Space that pressed Weiter comes up in the critical window, and the window system, slowed down, marks the
    // next press as a repeat of it: that press is the first in the new window and presses Start.
    QTest::newRow("Form1, the first Space after Weiter presses Start")
        << false << started << QStringList{"Tab", "SpaceDown", "SpaceUp", "HeldSpace"}
        << "Form2, focus Command1, Nochmal, Timer1 tick 0";
    // Keys that waited for a busy program: the second Space still comes to the hidden subcritical window.
    QTest::newRow("Form1, a Space typed ahead of Weiter's window presses Start")
        << false << started << QStringList{"Tab", "SpaceDown", "HeldSpaceToForm1"}
        << "Form2, focus Command1, Nochmal, Timer1 tick 0";
    // As in Form1, Tab before Start stays on Start.
    QTest::newRow("Form2 idle, Tab stays on Start")
        << true << NotStarted << QStringList{"Tab"} << "Form2, focus Command1, Start, Timer1 tick 0";
    // Weiter is disabled in the running critical window, so Tab goes from Start straight to Ende.
    QTest::newRow("Form2 started, Tab skips Weiter to Ende")
        << true << started << QStringList{"Tab"} << "Form2, focus Command3, Nochmal, Timer1 tick 0";
    QTest::newRow("Form2 started, Tab wraps around")
        << true << started << QStringList{"Tab", "Tab"} << "Form2, focus Command1, Nochmal, Timer1 tick 0";
    // With Weiter enabled by hand all three can take the focus, and the order runs from right to left.
    QTest::newRow("Form2, Tab runs from right to left") << true << started << QStringList{"EnableWeiter", "Tab", "Tab"}
                                                        << "Form2, focus Command2, Nochmal, Timer1 tick 0";
    QTest::newRow("Form2, Shift+Tab runs from left to right")
        << true << started << QStringList{"EnableWeiter", "Backtab"} << "Form2, focus Command2, Nochmal, Timer1 tick 0";
    QTest::newRow("Form2, Shift+Tab wraps around")
        << true << started << QStringList{"EnableWeiter", "Backtab", "Backtab"}
        << "Form2, focus Command3, Nochmal, Timer1 tick 0";
    // Tab reaches Ende and the keypad's Enter presses it.
    QTest::newRow("Form2 started, Ende by Enter") << true << started << QStringList{"Tab", "Enter"} << "ended";
}

void InputTest::keys()
{
    QFETCH(bool, critical);
    QFETCH(Ms, afterStart);
    QFETCH(QStringList, keys);
    QFETCH(QString, shown);

    Windowed run;
    play(run, critical, afterStart);
    // Each step looks up the window shown now, since Weiter switches windows partway through a
    // list.
    for (const QString& key : keys) {
        const bool onForm2 = hasForm(run.windowed.program(), "Form2") && run.form2().visible();
        runtime::Form& form = onForm2 ? static_cast<runtime::Form&>(run.form2()) : run.form1();
        QWidget& window = Windowed::window(form);
        // Shift+Tab arrives as Backtab with Shift held and the keypad's Enter carries the keypad
        // modifier; the names ending in Down or Up send one half of a key, the Held names a pair
        // marked as a repeat, and Wait moves the simulated clock.
        if (key == QLatin1String("Tab"))
            sendKey(window, Qt::Key_Tab);
        else if (key == QLatin1String("Backtab"))
            sendKey(window, Qt::Key_Backtab, Qt::ShiftModifier);
        else if (key == QLatin1String("Space"))
            sendKey(window, Qt::Key_Space);
        else if (key == QLatin1String("Return"))
            sendKey(window, Qt::Key_Return);
        else if (key == QLatin1String("Enter"))
            sendKey(window, Qt::Key_Enter, Qt::KeypadModifier);
        else if (key == QLatin1String("SpaceDown"))
            sendKeyEvent(window, QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, false);
        else if (key == QLatin1String("SpaceUp"))
            sendKeyEvent(window, QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, false);
        else if (key == QLatin1String("ReturnDown"))
            sendKeyEvent(window, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, false);
        else if (key == QLatin1String("HeldSpace"))
            sendKey(window, Qt::Key_Space, Qt::NoModifier, true);
        else if (key == QLatin1String("HeldSpaceToForm1"))
            sendKey(Windowed::window(run.form1()), Qt::Key_Space, Qt::NoModifier, true);
        else if (key == QLatin1String("HeldReturn"))
            sendKey(window, Qt::Key_Return, Qt::NoModifier, true);
        else if (key == QLatin1String("Wait"))
            run.clock.advanceBy(KeyPause);
        else if (key == QLatin1String("EnableWeiter"))
            run.form2().Command2.Enabled = true;
        else
            QFAIL(qPrintable("no such key in the table: " + key));
        // After each step, unless the program has ended, Qt's focus must match the form's focus in
        // the window the step was sent to.
        QCoreApplication::processEvents();
        if (!run.windowed.program().ended()) {
            const QString mirror = focusMirror(form);
            QVERIFY2(mirror.isEmpty(), qPrintable(QStringLiteral("after %1: %2").arg(key, mirror)));
        }
    }
    QCOMPARE(describeShown(run), shown);
}

void InputTest::mouse_data()
{
    QTest::addColumn<Ms>("afterStart");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<int>("heldMs");
    QTest::addColumn<QString>("shown");

    // Points are in the window's client coordinates, as the QWindow mouse calls take them.
    const QPoint inside(100, 100);
    // The client area is 894 × 759 pixels; the photograph's box takes the frame's size too.
    const QPoint rightOfWindow(895, 100);
    const QPoint belowWindow(100, 760);
    const QPoint aboveWindow(100, -1);
    // A point on Start, which lies over the photograph.
    const QPoint onStart(170, 608);
    const QPoint hiddenPhotograph(600, 600);
    // 1000 ms after Start the rows expect Timer1's counter at 4.
    const QString running = QStringLiteral("Form2, focus Command1, Nochmal, Timer1 tick 4");
    // Timer1's counter goes back to 0 on its last tick, long before the photograph.
    const QString photograph = QStringLiteral("Form2, focus Command1, Nochmal, Timer1 tick 0, photograph");
    const QString restarted = QStringLiteral("Form2, focus Command1, Nochmal, Timer1 tick 0");

    // A left click on the photograph ends the program, while the right and middle buttons leave it
    // showing.
    QTest::newRow("left click on the photograph ends")
        << Form2Photograph << Qt::LeftButton << inside << inside << 0 << "ended";
    QTest::newRow("right click on the photograph")
        << Form2Photograph << Qt::RightButton << inside << inside << 0 << photograph;
    QTest::newRow("middle click on the photograph")
        << Form2Photograph << Qt::MiddleButton << inside << inside << 0 << photograph;
    // A press on the photograph released outside the window is no click, and the photograph stays.
    QTest::newRow("released right of the window")
        << Form2Photograph << Qt::LeftButton << inside << rightOfWindow << 0 << photograph;
    QTest::newRow("released below the window")
        << Form2Photograph << Qt::LeftButton << inside << belowWindow << 0 << photograph;
    QTest::newRow("released above the window")
        << Form2Photograph << Qt::LeftButton << inside << aboveWindow << 0 << photograph;
    // Start takes the click even over the photograph and restarts the window, so the photograph is
    // gone and the counter back at 0.
    QTest::newRow("left click on Start over the photograph")
        << Form2Photograph << Qt::LeftButton << onStart << onStart << 0 << restarted;
    // Only a touch held down is a press-and-hold; the mouse's button clicks however long it is held.
    QTest::newRow("left button held on the photograph ends")
        << Form2Photograph << Qt::LeftButton << inside << inside << 800 << "ended";
    // The hidden photograph takes no click at 1000 ms, and the window runs on.
    QTest::newRow("left click where the hidden photograph lies")
        << Form2Running << Qt::LeftButton << hiddenPhotograph << hiddenPhotograph << 0 << running;
}

void InputTest::mouse()
{
    QFETCH(Ms, afterStart);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, pressAt);
    QFETCH(QPoint, releaseAt);
    QFETCH(int, heldMs);
    QFETCH(QString, shown);

    Windowed run;
    runtime::Form& form = play(run, true, afterStart);
    QWidget& window = Windowed::window(form);
    // QTest's mouse calls go to the QWindow, as the window system's events do.
    QWindow* handle = window.windowHandle();
    // A right click opens the teacher's menu, which waits for a choice; closing it chooses nothing.
    bool menuShown = false;
    // The zero timer fires once events are processed, also during the menu's wait, where it finds
    // the menu as the active popup, notes it and closes it.
    if (button == Qt::RightButton)
        QTimer::singleShot(0, [&menuShown] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                menuShown = true;
                menu->close();
            }
        });
    QTest::mousePress(handle, button, Qt::NoModifier, pressAt);
    // heldMs is given as the release's delay, so the button stays down that long before it comes
    // up.
    QTest::mouseRelease(handle, button, Qt::NoModifier, releaseAt, heldMs);
    QCoreApplication::processEvents();
    QCOMPARE(describeShown(run), shown);
    // The menu must appear for a right click and for no other button.
    QCOMPARE(menuShown, button == Qt::RightButton);
}

void InputTest::touch_data()
{
    QTest::addColumn<int>("heldMs");
    QTest::addColumn<QString>("shown");
    // A tap reaches the window as the left button's click and ends the program.
    QTest::newRow("a tap on the photograph ends") << 0 << "ended";
    QTest::newRow("a touch held on the photograph ends nothing")
        << 800 << "Form2, focus Command1, Nochmal, Timer1 tick 0, photograph";
}

// A touch screen's touch reaches the window as the left button; held down, it asks for the menu and is no tap. The
// touch's times are the real clock's, so the touch is held for real.
void InputTest::touch()
{
    QFETCH(int, heldMs);
    QFETCH(QString, shown);
    // Kept static, so every row reuses one touch device instead of creating another.
    static QPointingDevice* const screen = QTest::createTouchDevice();
    const QPoint inside(100, 100);

    Windowed run;
    QWindow* handle = Windowed::window(play(run, true, Form2Photograph)).windowHandle();
    // Touch point 0 goes down on the photograph and comes up at the same place.
    QTest::touchEvent(handle, screen).press(0, inside);
    QTest::qWait(heldMs);
    QTest::touchEvent(handle, screen).release(0, inside);
    QCoreApplication::processEvents();
    QCOMPARE(describeShown(run), shown);
}

void InputTest::pointer_data()
{
    QTest::addColumn<Ms>("afterStart");
    QTest::addColumn<bool>("nochmal");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<Qt::CursorShape>("shape");

    const QPoint inside(100, 100);
    // Before the photograph shows, its place keeps the arrow.
    QTest::newRow("the hidden photograph's place") << Form2Running << false << QPoint(600, 600) << Qt::ArrowCursor;
    // Over the shown photograph the pointer is a cross, but Start over it keeps the arrow.
    QTest::newRow("the photograph") << Form2Photograph << false << inside << Qt::CrossCursor;
    QTest::newRow("Start over the photograph") << Form2Photograph << false << QPoint(170, 608) << Qt::ArrowCursor;
    // After Nochmal the pointer left unmoved over the photograph's place must turn back to the
    // arrow.
    QTest::newRow("after Nochmal, the pointer kept still") << Form2Photograph << true << inside << Qt::ArrowCursor;
}

void InputTest::pointer()
{
    QFETCH(Ms, afterStart);
    QFETCH(bool, nochmal);
    QFETCH(QPoint, at);
    QFETCH(Qt::CursorShape, shape);

    Windowed run;
    runtime::Form& form = play(run, true, afterStart);
    QWidget& window = Windowed::window(form);
    // The pointer is placed in screen coordinates, so the window point is mapped to global first.
    QCursor::setPos(window.mapToGlobal(at));
    QCoreApplication::processEvents();
    if (nochmal) {
        // Confirms the cross before Nochmal, so the later arrow shows a change that came without
        // the pointer moving.
        QCOMPARE(pointerAt(window, at), Qt::CrossCursor);
        // Start is pressed on the form itself, as play does, and the widgets then catch up.
        form.button("Command1").press();
        QCoreApplication::processEvents();
    }
    QCOMPARE(pointerAt(window, at), shape);
}

// Runs with a full widget application, since these tests use widgets, the pointer and popup menus.
QTEST_MAIN(InputTest)
#include "InputTest.moc"
