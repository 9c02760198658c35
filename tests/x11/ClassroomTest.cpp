#include "tests/x11/Desktop.h"

#include "core/runtime/Colour.h"
#include "core/runtime/Elements.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <cmath>
#include <functional>
#include <optional>

using desktop::Placement;
using desktop::WindowId;

namespace {

constexpr int TwipsPerPx = runtime::TwipsPerPixel;
// How long the program may take to answer; the waits end as soon as it has.
constexpr int ReactionTimeoutMs = 30'000;
// Long enough for several ticks of any timer at normal speed.
constexpr int FrozenMs = 1'000;
// Time for the program to draw what a key or click changed.
constexpr int DrawnMs = 300;
// At an eighth of the speed the first tick, 100 ms after Start, comes 800 ms after it; at normal speed it would long
// have come by now.
constexpr int EighthSpeedStillRedMs = 500;

const QString Form1Title = QStringLiteral("Unterkritische Masse - keine Spaltkaskade möglich");
const QString Form2Title = QStringLiteral("Kritische Masse - die Spaltkaskade setzt ein");
const QSize Form1ClientPx(880, 765);
const QSize Form2ClientPx(894, 759);

const QRgb Red = 0xFFC00000;
const QRgb Green = 0xFF00C000;
const QRgb Black = 0xFF000000;

struct TwipsBox {
    double left;
    double top;
    double width;
    double height;

    QPointF centre() const { return {(left + width / 2) / TwipsPerPx, (top + height / 2) / TwipsPerPx}; }
};

constexpr TwipsBox Form1Weiter{4320, 9120, 975, 495};
// A point of the nucleus Shape4 clear of the neutrons that Start puts over its middle.
const QPointF Form1Shape4Px(482, 310);
// Shape13, one of the first fission's neutrons, stands here after Start and moves on each tick of Timer1.
constexpr double NeutronTwips = 150;
TwipsBox shape13AfterTicks(int ticks)
{
    return {7000.0 + 30 * (ticks - 1), 4700.0 - 70 * (ticks - 1), NeutronTwips, NeutronTwips};
}

QString describe(const QRect& rect)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

QString programPath()
{
    return qEnvironmentVariable("KR_PROGRAM");
}

QRect screen()
{
    return QGuiApplication::primaryScreen()->geometry();
}

// Where a point of the client area shows on a screen that the window fills, scaled evenly and centred.
QPoint fullScreenPx(QSize clientPx, QPointF client)
{
    const double scale
        = std::min(double(screen().width()) / clientPx.width(), double(screen().height()) / clientPx.height());
    const QPointF offset((screen().width() - clientPx.width() * scale) / 2,
                         (screen().height() - clientPx.height() * scale) / 2);
    return (offset + client * scale).toPoint();
}

QRgb pixelAt(const WindowId& window, QPointF clientPx)
{
    return desktop::screenshot().pixel(desktop::placement(window).client.topLeft() + clientPx.toPoint());
}

bool waitForPixel(const WindowId& window, QPointF clientPx, QRgb colour)
{
    return QTest::qWaitFor([&] { return pixelAt(window, clientPx) == colour; }, ReactionTimeoutMs);
}

// Waits until what keys pressed after before was taken changed has been drawn: the screen differs from before, and
// then holds still. A key the program has not handled yet changes nothing, so the wait goes on until it has.
bool waitUntilDrawn(const QImage& before)
{
    if (!QTest::qWaitFor([&] { return desktop::screenshot() != before; }, ReactionTimeoutMs))
        return false;
    return QTest::qWaitFor(
        [] {
            const QImage drawn = desktop::screenshot();
            QTest::qWait(DrawnMs);
            return desktop::screenshot() == drawn;
        },
        ReactionTimeoutMs);
}

} // namespace

// The teacher's keys on the real program, in an X server with a window manager.
class ClassroomTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void pauseFreezesThePicture();
    void rightArrowMovesTheNeutronsByOneTick();
    void slowMotionRunsSlower();
    void fullScreenAndBack();

private:
    // Starts the program and waits for its first window, framed and with the keyboard focus.
    std::optional<WindowId> launch();
    std::optional<WindowId> waitForPlacement(const QString& title, const std::function<bool(const Placement&)>& test);

    QProcess m_program;
};

void ClassroomTest::cleanup()
{
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished();
    }
}

std::optional<WindowId> ClassroomTest::waitForPlacement(const QString& title,
                                                        const std::function<bool(const Placement&)>& test)
{
    std::optional<WindowId> window;
    const bool placed = QTest::qWaitFor(
        [&] {
            window = desktop::findWindow(title);
            return window && test(desktop::placement(*window));
        },
        ReactionTimeoutMs);
    if (!placed)
        return std::nullopt;
    QTest::qWait(DrawnMs);
    return window;
}

std::optional<WindowId> ClassroomTest::launch()
{
    m_program.start(programPath(), {});
    if (!m_program.waitForStarted())
        return std::nullopt;
    const auto window = waitForPlacement(
        Form1Title, [](const Placement& placement) { return placement.mapped && placement.frame != placement.client; });
    if (!window || !QTest::qWaitFor([&] { return desktop::focusedWindow() == window; }, ReactionTimeoutMs))
        return std::nullopt;
    return window;
}

void ClassroomTest::pauseFreezesThePicture()
{
    const auto launched = launch();
    QVERIFY2(launched, "the subcritical window did not appear with the focus");
    const WindowId form1 = *launched;
    desktop::pressKeys({QStringLiteral("space")});
    QVERIFY(waitForPixel(form1, Form1Shape4Px, Green));

    const QImage running = desktop::screenshot();
    desktop::pressKeys({QStringLiteral("p")});
    QVERIFY2(waitUntilDrawn(running), "the picture did not come to rest after P");
    const QImage paused = desktop::screenshot();
    QTest::qWait(FrozenMs);
    const QImage later = desktop::screenshot();
    desktop::save(later, QStringLiteral("classroom-paused"));
    QVERIFY2(later == paused, "the picture moved while paused");

    desktop::pressKeys({QStringLiteral("p")});
    QTest::qWait(FrozenMs);
    QVERIFY2(desktop::screenshot() != later, "the picture did not move on after the pause");
}

// Paused before Start, the window waits with the neutrons at the fission; each step moves them by one tick.
void ClassroomTest::rightArrowMovesTheNeutronsByOneTick()
{
    const auto launched = launch();
    QVERIFY2(launched, "the subcritical window did not appear with the focus");
    const WindowId form1 = *launched;
    const QImage unstarted = desktop::screenshot();
    desktop::pressKeys({QStringLiteral("p"), QStringLiteral("space")});
    QVERIFY2(waitUntilDrawn(unstarted), "the window did not come to rest after Start");
    QTest::qWait(FrozenMs);
    QCOMPARE(pixelAt(form1, Form1Shape4Px), Red);

    for (int ticks = 1; ticks <= 3; ++ticks) {
        desktop::pressKeys({QStringLiteral("Right")});
        QVERIFY2(waitForPixel(form1, shape13AfterTicks(ticks).centre(), Black),
                 qPrintable(QStringLiteral("the neutron did not reach tick %1").arg(ticks)));
        QTest::qWait(FrozenMs);
        QCOMPARE(pixelAt(form1, Form1Shape4Px), Green);
        QCOMPARE(pixelAt(form1, shape13AfterTicks(ticks).centre()), Black);
        QVERIFY2(pixelAt(form1, shape13AfterTicks(ticks + 2).centre()) != Black, "the neutron went on too far");
    }
}

void ClassroomTest::slowMotionRunsSlower()
{
    const auto launched = launch();
    QVERIFY2(launched, "the subcritical window did not appear with the focus");
    const WindowId form1 = *launched;
    const QImage normalSpeed = desktop::screenshot();
    desktop::pressKeys({QStringLiteral("minus"), QStringLiteral("KP_Subtract"), QStringLiteral("minus")});
    QVERIFY2(waitUntilDrawn(normalSpeed), "the badge was not drawn");
    desktop::pressKeys({QStringLiteral("space")});
    QTest::qWait(EighthSpeedStillRedMs);
    QCOMPARE(pixelAt(form1, Form1Shape4Px), Red);
    QVERIFY(waitForPixel(form1, Form1Shape4Px, Green));
}

void ClassroomTest::fullScreenAndBack()
{
    const auto launched = launch();
    QVERIFY2(launched, "the subcritical window did not appear with the focus");
    const WindowId form1 = *launched;
    const Placement window = desktop::placement(form1);
    QCOMPARE(window.client.size(), Form1ClientPx);

    const auto fillsScreen = [](const Placement& placement) { return placement.client == screen(); };
    desktop::pressKeys({QStringLiteral("F11")});
    QVERIFY2(waitForPlacement(Form1Title, fillsScreen), "the window did not fill the screen");
    desktop::pressKeys({QStringLiteral("Escape")});
    QVERIFY2(waitForPlacement(Form1Title,
                              [&](const Placement& placement) {
                                  return placement.client == window.client && placement.frame == window.frame;
                              }),
             "the window did not come back where it was");

    // Full screen, a click on Weiter where it shows scaled opens the second window, full screen too.
    desktop::pressKeys({QStringLiteral("F11")});
    QVERIFY2(waitForPlacement(Form1Title, fillsScreen), "the window did not fill the screen again");
    desktop::pressKeys({QStringLiteral("space")});
    // Weiter can be pressed once Start has been, which the first tick shows.
    QVERIFY(
        QTest::qWaitFor([] { return desktop::screenshot().pixel(fullScreenPx(Form1ClientPx, Form1Shape4Px)) == Green; },
                        ReactionTimeoutMs));
    desktop::clickAt(fullScreenPx(Form1ClientPx, Form1Weiter.centre()));
    const auto form2 = waitForPlacement(Form2Title, fillsScreen);
    QVERIFY2(form2, "the critical window did not open full screen");
    desktop::save(desktop::screenshot(), QStringLiteral("classroom-full-screen"));

    desktop::pressKeys({QStringLiteral("Escape")});
    const auto centredWindow = [](const Placement& placement) {
        return placement.client.size() == Form2ClientPx && placement.frame != placement.client
            && std::abs(QRectF(placement.frame).center().x() - QRectF(screen()).center().x()) <= 2
            && std::abs(QRectF(placement.frame).center().y() - QRectF(screen()).center().y()) <= 2;
    };
    const auto centred = waitForPlacement(Form2Title, centredWindow);
    const Placement left = desktop::placement(*form2);
    QVERIFY2(centred,
             qPrintable(QStringLiteral("the critical window did not become a centred window: %1 framed %2")
                            .arg(describe(left.client), describe(left.frame))));
}

QTEST_MAIN(ClassroomTest)
#include "ClassroomTest.moc"
