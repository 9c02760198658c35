/*
 * Tests the classroom controls of the desktop windows: pause, single steps, slow motion, the pace
 * badge, the help panel, the right-click menu and held keys. Each test builds the whole program on
 * a Clock that moves only when the test advances it. It drives the windows with key and mouse
 * events. It checks the clock's state and compares pictures grabbed from the windows, where pixel
 * differences reveal the badge and the help panel.
 */
#include "core/runtime/Clock.h"
#include "experiment/window/Window.h"
#include "hosts/desktop/WindowedProgram.h"
#include "hosts/qt/FontConfiguration.h"
#include "hosts/qt/FormWindow.h"
#include "scenes/critical/Form2.h"
#include "scenes/subcritical/Form1.h"
#include "tests/support/Schedule.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QTest>

#include <memory>

using runtime::Clock;

// Lets QList<Qt::Key> serve as a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(QList<Qt::Key>)

namespace {

// The corner of the client area where the badge appears, in logical pixels from the bottom right.
const QSize BadgeCorner(160, 50);
// The help's panel lies over the middle of the window; the veil dims everything else.
constexpr int VeilDimming = 0x40;
// The panel is 600 pixels wide; its padding, right of the middle at this distance, is white whatever lines it lists.
constexpr int PanelPaddingFromMiddle = 290;
// The scene time the running tests move to after Start, before any classroom key is pressed.
constexpr Clock::Ms BetweenTicks = 250;

// The whole program with its real windows, drawn offscreen, on a virtual clock.
struct Windows {
    // The clock is declared first, so it exists before the program that is built on it.
    Clock clock;
    desktop::WindowedProgram program{clock};

    // Starting the program opens the first scene's window, which the tests then drive.
    Windows() { program.start(); }

    // A dynamic_cast to a reference throws std::bad_cast if the host is not a FormWindow.
    qt::FormWindow& window(runtime::Form& form) { return dynamic_cast<qt::FormWindow&>(*form.host()); }
    scenes::Form1& form1() { return program.project().Form1(); }
    qt::FormWindow& window1() { return window(form1()); }
    QImage picture1() { return window1().grab().toImage(); }
};

QRect corner(const QImage& image)
{
    // In a 640 by 480 picture this is the rectangle at (480, 430), 160 by 50.
    return {QPoint(image.width() - BadgeCorner.width(), image.height() - BadgeCorner.height()), BadgeCorner};
}

// Whether two pictures differ only within area, and do differ there.
bool differOnlyIn(const QImage& a, const QImage& b, QRect area)
{
    // Records whether any difference lay inside area, so two identical pictures give false.
    bool inside = false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y))
                continue;
            if (!area.contains(x, y))
                return false;
            inside = true;
        }
    }
    return inside;
}

// keyClick sends a press and a release for each key, with the same modifiers for all of them.
void press(QWidget& window, const QList<Qt::Key>& keys, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    for (const Qt::Key key : keys)
        QTest::keyClick(&window, key, modifiers);
}

} // namespace

class ClassroomTest : public QObject {
    Q_OBJECT

public:
    // Runs before QTest creates the application, so the fonts are set before any widget exists.
    static void initMain() { qt::useOwnFontConfiguration(); }

private slots:
    void keysSetThePace_data();
    void keysSetThePace();
    void rightArrowStepsOnlyWhilePaused();
    void badgeShowsThePaceAndGoes();
    void badgeCoversNothingOfTheExperiment_data();
    void badgeCoversNothingOfTheExperiment();
    void helpClosesOnAnyKeyOrClick_data();
    void helpClosesOnAnyKeyOrClick();
    void paceHoldsIntoTheSecondWindow();
    void menuEntriesDoWhatTheySay_data();
    void menuEntriesDoWhatTheySay();
    void heldKeysActOnce_data();
    void heldKeysActOnce();
    void nochmalWhilePausedShowsTheStart();
};

void ClassroomTest::keysSetThePace_data()
{
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<int>("slowdown");
    QTest::addColumn<QString>("badge");

    const auto minus = Qt::Key_Minus;
    // clang-format off
    QTest::newRow("P pauses") << QList{Qt::Key_P} << false << true << 1 << "Pause";
    QTest::newRow("P again goes on") << QList{Qt::Key_P, Qt::Key_P} << false << false << 1 << "";
    QTest::newRow("the Pause key") << QList{Qt::Key_Pause} << false << true << 1 << "Pause";
    QTest::newRow("minus: half speed") << QList{minus} << false << false << 2 << "Zeitlupe ½";
    QTest::newRow("minus twice: a quarter") << QList{minus, minus} << false << false << 4 << "Zeitlupe ¼";
    QTest::newRow("minus three times: an eighth") << QList{minus, minus, minus} << false << false << 8
        << "Zeitlupe ⅛";
    QTest::newRow("no slower than an eighth") << QList{minus, minus, minus, minus} << false << false << 8
        << "Zeitlupe ⅛";
    QTest::newRow("plus goes back") << QList{minus, minus, Qt::Key_Plus} << false << false << 2 << "Zeitlupe ½";
    QTest::newRow("no faster than normal") << QList{Qt::Key_Plus} << false << false << 1 << "";
    // Three keypad minuses reach 8 and one plus halves that to 4, the same as the main keyboard
    // would.
    QTest::newRow("keypad") << QList{minus, minus, minus, Qt::Key_Plus} << true << false << 4 << "Zeitlupe ¼";
    QTest::newRow("paused in slow motion: the pause is told") << QList{minus, Qt::Key_P} << false << true << 2
        << "Pause";
    // clang-format on
}

void ClassroomTest::keysSetThePace()
{
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(bool, keypad);
    QFETCH(bool, paused);
    QFETCH(int, slowdown);
    QFETCH(QString, badge);

    Windows windows;
    // The keypad modifier applies to every key of the row.
    press(windows.window1(), keys, keypad ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(windows.clock.paused(), paused);
    QCOMPARE(windows.clock.slowdown(), slowdown);
    QCOMPARE(windows.window1().badgeText(), badge);
}

void ClassroomTest::rightArrowStepsOnlyWhilePaused()
{
    Windows windows;
    // Start is pressed and the scene runs to BetweenTicks before the arrow is tried.
    windows.form1().Command1.press();
    windows.clock.advanceTo(BetweenTicks);
    press(windows.window1(), {Qt::Key_Right});
    // While the clock runs, Right neither moves the time nor changes i.
    QCOMPARE(windows.clock.now(), BetweenTicks);
    QCOMPARE(windows.form1().i, std::int16_t(2));

    press(windows.window1(), {Qt::Key_P, Qt::Key_Right});
    // Once paused, Right moves the clock exactly to Timer1's next tick.
    QCOMPARE(windows.clock.now(), form1Timer1Tick(3));
    press(windows.window1(), {Qt::Key_Right});
    QCOMPARE(windows.clock.now(), form1Timer1Tick(4));
    // A step leaves the clock paused, so every further step needs its own key.
    QVERIFY(windows.clock.paused());
}

void ClassroomTest::badgeShowsThePaceAndGoes()
{
    Windows windows;
    const QImage plain = windows.picture1();

    press(windows.window1(), {Qt::Key_P});
    const QImage paused = windows.picture1();
    // The pause badge changes the picture only in the bottom-right corner.
    QVERIFY(differOnlyIn(plain, paused, corner(plain)));
    press(windows.window1(), {Qt::Key_P});
    // A second P removes the badge and leaves the picture exactly as before.
    QCOMPARE(windows.picture1(), plain);

    press(windows.window1(), {Qt::Key_Minus});
    const QImage slow = windows.picture1();
    QVERIFY(differOnlyIn(plain, slow, corner(plain)));
    // The slow-motion badge looks different from the pause badge.
    QVERIFY(slow != paused);
    press(windows.window1(), {Qt::Key_Minus});
    // Going from a half to a quarter changes only the badge again.
    QVERIFY(differOnlyIn(slow, windows.picture1(), corner(plain)));
    press(windows.window1(), {Qt::Key_Plus, Qt::Key_Plus});
    QCOMPARE(windows.picture1(), plain);
}

void ClassroomTest::badgeCoversNothingOfTheExperiment_data()
{
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("window") << false;
    QTest::newRow("full screen") << true;
}

// With the widest disc, a run's plot and a series' curve drawn, the badge lies where the window shows nothing but
// its background.
void ClassroomTest::badgeCoversNothingOfTheExperiment()
{
    QFETCH(bool, fullScreen);
    Clock clock;
    desktop::WindowedProgram program(clock);
    // A false result from startExperiment is expected here.
    QVERIFY(!program.startExperiment({500, 1, 2}));
    experiment::Window& form = program.project().Experiment();
    auto& window = dynamic_cast<qt::FormWindow&>(*form.host());
    // Start is pressed for the step timer and RunSeries for the series timer. Each is then run to
    // its end by jumping from one due time to the next until the timer switches itself off.
    for (runtime::Timer* timer : {&form.StepTimer, &form.SeriesTimer}) {
        (timer == &form.StepTimer ? form.Start : form.RunSeries).press();
        while (timer->Enabled)
            clock.advanceTo(*clock.nextDue());
    }
    if (fullScreen) {
        program.classroom().setFullScreen(true);
        // QTRY waits for the window system to carry out full screen and report the screen's size.
        QTRY_VERIFY(window.isFullScreen());
        QTRY_COMPARE(window.size(), window.screen()->size());
    }
    const QImage plain = window.grab().toImage();
    press(window, {Qt::Key_P});
    const QImage paused = window.grab().toImage();
    // The badge is taken as the bounding rectangle of every pixel that pausing changed.
    QRect badge;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (plain.pixel(x, y) != paused.pixel(x, y))
                badge |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(!badge.isEmpty());
    // Every pixel under the badge must match the plain picture's pixel at the badge's top-left
    // corner, so the badge hides no drawing.
    const QRgb background = plain.pixel(badge.topLeft());
    for (int y = badge.top(); y <= badge.bottom(); ++y) {
        for (int x = badge.left(); x <= badge.right(); ++x) {
            if (plain.pixel(x, y) != background) {
                // The paused picture is saved under the data tag, so the covered spot can be
                // looked at after the failure.
                paused.save(QStringLiteral("badge-%1.png").arg(QLatin1String(QTest::currentDataTag())));
                QFAIL(qPrintable(QStringLiteral("the badge at %1,%2 %3x%4 covers (%5, %6)")
                                     .arg(badge.x())
                                     .arg(badge.y())
                                     .arg(badge.width())
                                     .arg(badge.height())
                                     .arg(x)
                                     .arg(y)));
            }
        }
    }
}

void ClassroomTest::helpClosesOnAnyKeyOrClick_data()
{
    QTest::addColumn<bool>("click");
    QTest::addColumn<Qt::Key>("key");
    // Each key would act on the scene if it reached it. The rows check that the help panel takes
    // the key instead.
    QTest::newRow("Space, which would press Start") << false << Qt::Key_Space;
    QTest::newRow("P, which would pause") << false << Qt::Key_P;
    QTest::newRow("F1 again") << false << Qt::Key_F1;
    QTest::newRow("a click") << true << Qt::Key_unknown;
}

void ClassroomTest::helpClosesOnAnyKeyOrClick()
{
    QFETCH(bool, click);
    QFETCH(Qt::Key, key);

    Windows windows;
    qt::FormWindow& window = windows.window1();
    const QImage plain = windows.picture1();
    press(window, {Qt::Key_F1});
    QVERIFY(window.helpShown());
    const QImage help = windows.picture1();
    const QPoint middle = plain.rect().center();
    // RGB_MASK drops the alpha byte, so only the colour of the panel's padding is compared.
    QCOMPARE(help.pixel(middle + QPoint(PanelPaddingFromMiddle, 0)) & RGB_MASK, QRgb(0xFFFFFF));
    const QPoint away(2, 2);
    // Near the window's corner, the veil must darken the picture by at least 0x40 grey levels.
    QVERIFY(qGray(help.pixel(away)) <= qGray(plain.pixel(away)) - VeilDimming);

    if (click)
        QTest::mouseClick(window.childAt(middle), Qt::LeftButton);
    else
        press(window, {key});
    // Whichever way it closes, the panel leaves the picture as it was, Start unpressed and the
    // clock running.
    QVERIFY(!window.helpShown());
    QCOMPARE(windows.picture1(), plain);
    QCOMPARE(windows.form1().Command1.Caption.get(), std::string("Start"));
    QVERIFY(!windows.clock.paused());
}

// Paused and slowed down in the first window, the second opens paused and slowed down, with its badge.
void ClassroomTest::paceHoldsIntoTheSecondWindow()
{
    Windows windows;
    // Slowed to a half, then paused, before the scene's buttons are pressed.
    press(windows.window1(), {Qt::Key_Minus, Qt::Key_P});
    windows.form1().Command1.press();
    windows.form1().Command2.press();
    QVERIFY(windows.clock.paused());
    QCOMPARE(windows.clock.slowdown(), 2);

    qt::FormWindow& window2 = windows.window(windows.program.project().Form2());
    const QImage picture = window2.grab().toImage();
    // Going on and back to normal speed takes the badge away, so a difference only in the corner
    // proves the second window opened with it.
    press(window2, {Qt::Key_P, Qt::Key_Plus});
    QVERIFY(differOnlyIn(window2.grab().toImage(), picture, corner(picture)));
}

namespace {

// The menu's entries, as the menu shows them, and each entry's action.
struct Menu {
    QMenu menu;
    // The menu is filled as it would be for the first window's right click.
    Menu(Windows& windows) { windows.program.classroom().fillMenu(windows.window1(), menu); }

    QStringList texts() const
    {
        QStringList texts;
        // An unnamed separator is listed as "---" in the failure message.
        for (const QAction* action : menu.actions())
            texts.append(action->isSeparator() && action->text().isEmpty() ? QStringLiteral("---") : action->text());
        return texts;
    }
    QAction* entry(const QString& text) const
    {
        for (QAction* action : menu.actions()) {
            // Only the text before a tab is compared, so an entry that shows a shortcut after a
            // tab is still found by its name.
            if (action->text().section(QLatin1Char('\t'), 0, 0) == text)
                return action;
        }
        return nullptr;
    }
};

} // namespace

void ClassroomTest::menuEntriesDoWhatTheySay_data()
{
    QTest::addColumn<QList<Qt::Key>>("before");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<int>("slowdown");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("help");
    QTest::addColumn<Clock::Ms>("sceneTime");

    // Entries that do not step leave the scene time at BetweenTicks.
    const Clock::Ms running = BetweenTicks;
    // clang-format off
    QTest::newRow("Pause") << QList<Qt::Key>{} << "Pause" << true << 1 << false << false << running;
    QTest::newRow("Fortsetzen") << QList{Qt::Key_P} << "Fortsetzen" << false << 1 << false << false << running;
    // Stepping from the menu reaches Timer1's third tick and leaves the clock paused.
    QTest::newRow("Einzelschritt") << QList{Qt::Key_P} << "Einzelschritt" << true << 1 << false << false
        << form1Timer1Tick(3);
    QTest::newRow("Zeitlupe ¼") << QList<Qt::Key>{} << "Zeitlupe ¼" << false << 4 << false << false << running;
    QTest::newRow("Zeitlupe ⅛") << QList<Qt::Key>{} << "Zeitlupe ⅛" << false << 8 << false << false << running;
    // After one minus, Normal 1× brings the slowdown back to 1.
    QTest::newRow("Normal 1×") << QList{Qt::Key_Minus} << "Normal 1×" << false << 1 << false << false << running;
    QTest::newRow("Vollbild") << QList<Qt::Key>{} << "Vollbild" << false << 1 << true << false << running;
    QTest::newRow("Tastenkürzel") << QList<Qt::Key>{} << "Tastenkürzel" << false << 1 << false << true << running;
    // clang-format on
}

// The right-click menu, as it is filled for the window, with each entry chosen as a click would.
void ClassroomTest::menuEntriesDoWhatTheySay()
{
    QFETCH(QList<Qt::Key>, before);
    QFETCH(QString, entry);
    QFETCH(bool, paused);
    QFETCH(int, slowdown);
    QFETCH(bool, fullScreen);
    QFETCH(bool, help);
    QFETCH(Clock::Ms, sceneTime);

    Windows windows;
    windows.form1().Command1.press();
    // The scene runs before the menu is used, so a step has a tick to move to.
    windows.clock.advanceTo(BetweenTicks);
    press(windows.window1(), before);
    Menu menu(windows);
    QAction* action = menu.entry(entry);
    QVERIFY2(action, qPrintable(menu.texts().join(QLatin1String(" | "))));
    // The entry must be enabled in the state set up by the keys of its row.
    QVERIFY(action->isEnabled());
    action->trigger();
    QCOMPARE(windows.clock.paused(), paused);
    QCOMPARE(windows.clock.slowdown(), slowdown);
    QCOMPARE(windows.program.classroom().fullScreen(), fullScreen);
    QCOMPARE(windows.window1().helpShown(), help);
    QCOMPARE(windows.clock.now(), sceneTime);
}

void ClassroomTest::heldKeysActOnce_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<int>("slowdown");
    QTest::newRow("P held pauses once") << Qt::Key_P << true << 1;
    // A held P pauses once, and the repeat does not undo the pause. A held minus acts on its
    // repeat too, giving a half and then a quarter.
    QTest::newRow("minus held slows down on") << Qt::Key_Minus << false << 4;
}

// A key held down: the first press and one repeat.
void ClassroomTest::heldKeysActOnce()
{
    QFETCH(Qt::Key, key);
    QFETCH(bool, paused);
    QFETCH(int, slowdown);

    Windows windows;
    for (const bool repeat : {false, true}) {
        // The fifth argument marks the event as an automatic repeat.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(&windows.window1(), &event);
    }
    QCOMPARE(windows.clock.paused(), paused);
    QCOMPARE(windows.clock.slowdown(), slowdown);
}

// Paused, Start shows the first run's start until the teacher steps on; Nochmal after a whole run shows that same
// picture, without neutrons left where the last run ended.
void ClassroomTest::nochmalWhilePausedShowsTheStart()
{
    // Long enough for both timers to switch themselves off, as checked below.
    constexpr Clock::Ms WholeRun = 15000;
    Windows windows;
    // Paused before Start, so the picture taken next shows the run's first state.
    press(windows.window1(), {Qt::Key_P});
    windows.form1().Command1.press();
    const QImage start = windows.picture1();
    press(windows.window1(), {Qt::Key_P});
    windows.clock.advanceBy(WholeRun);
    QVERIFY(!windows.form1().Timer1.Enabled && !windows.form1().Timer2.Enabled);
    // Paused again after the whole run, so the second Start must draw the start state without a
    // tick in between.
    press(windows.window1(), {Qt::Key_P});
    windows.form1().Command1.press();
    QCOMPARE(windows.picture1(), start);
}

QTEST_MAIN(ClassroomTest)
#include "ClassroomTest.moc"
