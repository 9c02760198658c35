/*
 * Checks that each window, after the partial repaints a run causes, shows the same pixels as a
 * fresh full paint of it. A Windowed run drives the whole program on a virtual clock. At each
 * named moment, COMPARE_WITH_FULL_REPAINT takes what `shown` yields for the window and compares it
 * with `repainted`. The every-tick tests step both windows from before Start through every timer
 * tick to the end. The data-driven `nochmal` test presses Start, advances to one chosen moment,
 * presses the same button again, and compares before it, after it and one tick later.
 */
#include "hosts/qt/Look.h"
#include "tests/support/Difference.h"
#include "tests/support/Shown.h"
#include "tests/window/Windowed.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>

namespace {

using Ms = runtime::Clock::Ms;

// The moments after Start at which Nochmal is pressed: the first fission, the second fission or the cascade, the
// end of a run, and on the critical window the photograph.
constexpr Ms Form1FirstFission = 1000;
constexpr Ms Form1SecondFission = 4000;
constexpr Ms Form1Finished = 13000;
constexpr Ms Form2FirstFission = 1000;
constexpr Ms Form2Cascade = 4000;
constexpr Ms Form2Photograph = 7000;

QImage opaque(const QPixmap& pixmap)
{
    // Converting to RGB32 gives both grabs one pixel format with opaque alpha, so only colour
    // decides the comparison.
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

// The same moment painted whole.
QImage repainted(QWidget& window)
{

    // `grab` renders the whole widget anew into a pixmap, which gives the reference that partial
    // repaints must match.
    return opaque(window.grab());
}

// Fails the test, naming the moment, when the window does not show what a full repaint of it shows.
#define COMPARE_WITH_FULL_REPAINT(window, moment)                                                                      \
    do {                                                                                                               \
        const QImage seen = shown(window);                                                                             \
        const auto difference = shots::difference(seen, repainted(window), QStringLiteral("a full repaint"));          \
        if (difference)                                                                                                \
            QFAIL(qPrintable(QStringLiteral("%1, pixels a partial repaint left stale: %2").arg(moment, *difference))); \
    } while (false)

// Plays a started window tick by tick to its end, comparing after every tick.
void compareEveryTick(Windowed& run, const runtime::Form& form, const QString& name)
{
    // Elapsed time in each failure message is counted from this moment, not from the clock's zero.
    qt::FormWindow& window = Windowed::window(form);
    const Ms startedAt = run.clock.now();
    // The loop stops once the program reports it has ended, or when no timer is due, since `tick`
    // then returns false.
    while (!run.windowed.program().ended() && run.tick())
        COMPARE_WITH_FULL_REPAINT(window,
                                  QStringLiteral("%1, %2 ms after Start").arg(name).arg(run.clock.now() - startedAt));
}

} // namespace

class RepaintTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTickOfForm1();
    void everyTickOfForm2();
    void nochmal_data();
    void nochmal();
};

void RepaintTest::initTestCase()
{
    qt::applyLook(*qApp);
    // Grabs are taken in device pixels, so logging the ratio helps explain the image sizes in a
    // failure.
    qInfo("device-pixel ratio %g", qApp->devicePixelRatio());
}

void RepaintTest::everyTickOfForm1()
{
    Windowed run;
    qt::FormWindow& window = Windowed::window(run.form1());
    COMPARE_WITH_FULL_REPAINT(window, QStringLiteral("Form1 before Start"));
    // Command1 is Start; the frame before it and the first frame after it are checked before any
    // tick runs.
    run.form1().Command1.press();
    COMPARE_WITH_FULL_REPAINT(window, QStringLiteral("Form1 at Start"));
    compareEveryTick(run, run.form1(), QStringLiteral("Form1"));
}

void RepaintTest::everyTickOfForm2()
{
    Windowed run;
    // `weiter` presses Start and Weiter on Form1, so Form2's window is open here.
    scenes::Form2& form2 = run.weiter();
    qt::FormWindow& window = Windowed::window(form2);
    COMPARE_WITH_FULL_REPAINT(window, QStringLiteral("Form2 before Start"));
    form2.Command1.press();
    COMPARE_WITH_FULL_REPAINT(window, QStringLiteral("Form2 at Start"));
    compareEveryTick(run, form2, QStringLiteral("Form2"));
}

void RepaintTest::nochmal_data()
{
    // Each row picks the window (critical means Form2) and how long after Start the second press
    // comes.
    QTest::addColumn<bool>("critical");
    QTest::addColumn<Ms>("afterStart");

    QTest::newRow("Form1, first fission") << false << Form1FirstFission;
    QTest::newRow("Form1, second fission") << false << Form1SecondFission;
    QTest::newRow("Form1, finished") << false << Form1Finished;
    QTest::newRow("Form2, first fission") << true << Form2FirstFission;
    QTest::newRow("Form2, cascade") << true << Form2Cascade;
    QTest::newRow("Form2, photograph") << true << Form2Photograph;
}

void RepaintTest::nochmal()
{
    QFETCH(bool, critical);
    QFETCH(Ms, afterStart);

    Windowed run;
    runtime::Form* form = &run.form1();
    // Form2 is reached through Form1, as a user would reach it.
    if (critical)
        form = &run.weiter();
    qt::FormWindow& window = Windowed::window(*form);
    // The same Command1 serves as Start and, pressed again, as Nochmal.
    runtime::CommandButton& start = form->button("Command1");
    start.press();
    const Ms startedAt = run.clock.now();
    // For example, in the "Form1, second fission" row the clock moves to 4000 ms after Start.
    run.clock.advanceTo(startedAt + afterStart);
    COMPARE_WITH_FULL_REPAINT(window, QStringLiteral("before Nochmal"));
    start.press();
    COMPARE_WITH_FULL_REPAINT(window, QStringLiteral("after Nochmal"));
    // The first tick after Nochmal moves what Nochmal left in place.
    run.tick();
    COMPARE_WITH_FULL_REPAINT(window, QStringLiteral("the first tick after Nochmal"));
}

QTEST_MAIN(RepaintTest)
#include "RepaintTest.moc"
