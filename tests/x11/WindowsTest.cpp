#include "tests/x11/Desktop.h"

#include "core/runtime/Colour.h"
#include "core/runtime/Elements.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <array>
#include <cmath>
#include <csignal>

using desktop::Placement;
using desktop::WindowId;

namespace {

constexpr int TwipsPerPx = runtime::TwipsPerPixel;
// How far the centre of a framed window may lie from the centre of the screen.
constexpr double CentringTolerancePx = 2.0;
// How long the program may take to answer: to show a window, take the focus, tick, change the pointer or exit. The
// waits end as soon as it has, so a generous limit costs nothing on a fast machine and spares a slow or sanitized
// build a false failure.
constexpr int ReactionTimeoutMs = 30'000;
// The subcritical run ends with the second fission's last tick, 12.8 s after Start at the earliest.
constexpr int SubcriticalRunMs = 12'800;
// A window whose picture stays the same this long has stopped moving: nothing in either scene stands still for more
// than 500 ms while it runs (Form2 between its first and third tick of Timer1).
constexpr int StillMs = 1000;
// How long a window may take to come to rest after it has been shown or after its run.
constexpr int SettleTimeoutMs = 15'000;
// The photograph covers the critical window 6.55 s after Start; this allows for a slow machine.
constexpr int PhotographTimeoutMs = 15'000;

const QString Form1Title = QStringLiteral("Unterkritische Masse - keine Spaltkaskade möglich");
const QString Form2Title = QStringLiteral("Kritische Masse - die Spaltkaskade setzt ein");
const QString ExperimentTitle = QStringLiteral("Experiment – Wann setzt die Spaltkaskade ein?");
const QString ReactorTitle = QStringLiteral("Reaktor – die gesteuerte Kettenreaktion");
const QSize Form1ClientPx(880, 765);
const QSize Form2ClientPx(894, 759);
// The photograph leaves hardly any of the window's own background.
constexpr double PhotographBackgroundShare = 0.05;

QRgb opaque(std::uint32_t rgb)
{
    return 0xFF000000u | rgb;
}

const QRgb Red = opaque(0xC00000);
const QRgb Green = opaque(0x00C000);
const QRgb Blue = opaque(0x0000FF);
const QRgb ButtonFace = opaque(runtime::toRgb(runtime::ButtonFace));
const QRgb White = opaque(runtime::toRgb(runtime::CaptionText));

struct TwipsBox {
    int left;
    int top;
    int width;
    int height;

    QPoint centrePx() const { return {(2 * left + width) / (2 * TwipsPerPx), (2 * top + height) / (2 * TwipsPerPx)}; }
    QRect px() const { return {left / TwipsPerPx, top / TwipsPerPx, width / TwipsPerPx, height / TwipsPerPx}; }
};

constexpr int NucleusTwips = 495;

struct Nucleus {
    const char* name;
    int left;
    int top;

    TwipsBox box() const { return {left, top, NucleusTwips, NucleusTwips}; }
};

constexpr std::array<Nucleus, 10> Form1Nuclei{{
    {"Shape1", 4560, 4080},
    {"Shape2", 8280, 3000},
    {"Shape3", 4680, 6000},
    {"Shape4", 6840, 4560},
    {"Shape5", 9600, 4560},
    {"Shape6", 10200, 6840},
    {"Shape7", 6000, 3120},
    {"Shape8", 8520, 5760},
    {"Shape9", 6720, 6720},
    {"Shape10", 10320, 2640},
}};
constexpr const Nucleus& Form1Shape4 = Form1Nuclei[3];
constexpr const Nucleus& Form1Shape9 = Form1Nuclei[8];

// Shape40 is 500 twips across; its centre differs from that of a 495 box by less than a pixel.
constexpr std::array<Nucleus, 34> Form2Nuclei{{
    {"Shape1", 5280, 4200},   {"Shape2", 7920, 2760},   {"Shape3", 4320, 5760},   {"Shape4", 6480, 4320},
    {"Shape5", 9240, 3720},   {"Shape6", 9480, 6840},   {"Shape7", 5880, 3000},   {"Shape8", 8400, 6000},
    {"Shape9", 7320, 6480},   {"Shape10", 9600, 2520},  {"Shape17", 3960, 2520},  {"Shape18", 3720, 4680},
    {"Shape19", 5400, 7200},  {"Shape20", 5520, 5280},  {"Shape21", 7320, 5400},  {"Shape22", 3000, 3720},
    {"Shape23", 3000, 5640},  {"Shape24", 3840, 6600},  {"Shape25", 6960, 3360},  {"Shape26", 7920, 4320},
    {"Shape27", 9120, 5160},  {"Shape28", 8160, 7560},  {"Shape29", 10680, 2880}, {"Shape30", 11160, 3840},
    {"Shape31", 10200, 4560}, {"Shape32", 5880, 6240},  {"Shape33", 11400, 6480}, {"Shape34", 10680, 7560},
    {"Shape35", 12240, 2760}, {"Shape36", 12240, 4320}, {"Shape37", 10440, 5760}, {"Shape38", 11520, 5160},
    {"Shape39", 4560, 3360},  {"Shape40", 12120, 7320},
}};
constexpr const Nucleus& Form2Shape21 = Form2Nuclei[14];

struct Explanation {
    const char* name;
    TwipsBox box;
};

constexpr std::array<Explanation, 3> Form1Explanations{{
    {"Label2", {240, 3120, 3735, 1335}},
    {"Label3", {960, 6840, 5535, 975}},
    {"Label4", {6600, 960, 5175, 1455}},
}};

constexpr TwipsBox Form1Start{2640, 9120, 975, 495};
constexpr TwipsBox Form1Weiter{4320, 9120, 975, 495};
constexpr TwipsBox Form1Ende{5880, 9120, 1095, 495};
constexpr TwipsBox Form2Start{2280, 8880, 975, 495};
constexpr TwipsBox Form2Weiter{3960, 8880, 975, 495};
constexpr TwipsBox Form2Ende{5520, 8880, 1095, 495};
// Where the photograph lies, hidden, until the end of the cascade.
constexpr TwipsBox Form2HiddenPhotograph{8040, 8640, 3255, 1335};

const QString CrossPointer = QStringLiteral("cross");
// The pointer's shape follows a move of the mouse only once the program has seen the move; a shape that has not
// changed this long after the move will not change.
constexpr int PointerSettleMs = 2'000;

// A screenshot seen from one window's client area.
struct View {
    QImage image;
    QPoint originPx;

    QRgb at(QPoint clientPx) const { return image.pixel(originPx + clientPx); }

    // The part of the pixels of a box (in client pixels) whose colour passes test.
    template <typename Test>
    double share(const QRect& box, Test test) const
    {
        return shareOf(box, [&](QPoint px) { return test(at(px)); });
    }

    // The part of the pixels of a box that look the same in an earlier view of the window.
    double shareUnchanged(const View& earlier, const QRect& box) const
    {
        return shareOf(box, [&](QPoint px) { return at(px) == earlier.at(px); });
    }

private:
    template <typename Test>
    double shareOf(const QRect& box, Test test) const
    {
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x)
                count += test(QPoint(x, y)) ? 1 : 0;
        }
        return double(count) / (box.width() * box.height());
    }
};

// The three pixels across the middle of a disc all carry its fill.
bool discHasColour(const View& view, const Nucleus& nucleus, QRgb colour)
{
    const QPoint centre = nucleus.box().centrePx();
    for (int dx : {-1, 0, 1}) {
        if (view.at(centre + QPoint(dx, 0)) != colour)
            return false;
    }
    return true;
}

QByteArray discMessage(const View& view, const Nucleus& nucleus)
{
    return QStringLiteral("%1 shows #%2 at its centre")
        .arg(QLatin1String(nucleus.name))
        .arg(view.at(nucleus.box().centrePx()) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
        .toUtf8();
}

// The centre of the window with its frame lies on the centre of the screen.
bool isCentred(const Placement& placement)
{
    const QPointF screen = QRectF(QGuiApplication::primaryScreen()->geometry()).center();
    const QPointF window = QRectF(placement.frame).center();
    return std::abs(window.x() - screen.x()) <= CentringTolerancePx
        && std::abs(window.y() - screen.y()) <= CentringTolerancePx;
}

QString describe(const QRect& rect)
{
    return QStringLiteral("%1x%2 at %3,%4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

QString programPath(const char* variable)
{
    return qEnvironmentVariable(variable);
}

} // namespace

// The program in a real X server with a window manager, used through synthetic
// mouse clicks and key presses and checked on screenshots.
class WindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void subcriticalRun();
    void keyboard_data();
    void keyboard();
    void criticalRunEndsWithThePhotograph();
    void closingThroughTheFrame_data();
    void closingThroughTheFrame();
    void noDisplay_data();
    void noDisplay();
    void undecodablePicture_data();
    void undecodablePicture();
    void experimentBesideTheLesson();
    void reactorByKeyAndOption();
    void spaceTypedAheadAfterWeiter();
    void fitsTheScreen();

private:
    void launch(const QString& program, const QStringList& arguments = {},
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    // Waits for a window with the title to be shown, framed, placed and drawn.
    std::optional<WindowId> waitForWindow(const QString& title);
    // The one line a program that failed at start-up wrote, or what else happened.
    QString failureLine();
    // Waits until nothing on the screen moves any more.
    bool waitUntilStill() const;
    View view(const WindowId& window) const;
    void click(const WindowId& window, const TwipsBox& box) const;
    bool waitForFocus(const WindowId& window) const;
    bool waitForExit();
    bool hasEndedCleanly();
    std::optional<WindowId> openForm2(const WindowId& form1);

    QProcess m_program;
    QByteArray m_errors;
};

void WindowsTest::init()
{
    m_errors.clear();
    QVERIFY2(!programPath("KR_PROGRAM").isEmpty(), "KR_PROGRAM names the program to test");
}

void WindowsTest::cleanup()
{
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished();
    }
}

void WindowsTest::launch(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    m_program.setProcessEnvironment(environment);
    m_program.start(program, arguments);
    QVERIFY2(m_program.waitForStarted(), qPrintable(m_program.errorString()));
}

std::optional<WindowId> WindowsTest::waitForWindow(const QString& title)
{
    std::optional<WindowId> window;
    const auto framed = [&] {
        window = desktop::findWindow(title);
        if (!window)
            return false;
        const Placement placement = desktop::placement(*window);
        return placement.mapped && placement.frame.size() != placement.client.size();
    };
    if (!QTest::qWaitFor(framed, ReactionTimeoutMs))
        return std::nullopt;
    if (!waitUntilStill())
        return std::nullopt;
    return window;
}

bool WindowsTest::waitUntilStill() const
{
    QImage last = desktop::screenshot();
    return QTest::qWaitFor(
        [&] {
            QTest::qWait(StillMs);
            QImage now = desktop::screenshot();
            const bool still = now == last;
            last = std::move(now);
            return still;
        },
        SettleTimeoutMs);
}

View WindowsTest::view(const WindowId& window) const
{
    return {desktop::screenshot(), desktop::placement(window).client.topLeft()};
}

void WindowsTest::click(const WindowId& window, const TwipsBox& box) const
{
    desktop::clickAt(desktop::placement(window).client.topLeft() + box.centrePx());
}

bool WindowsTest::waitForFocus(const WindowId& window) const
{
    return QTest::qWaitFor([&] { return desktop::focusedWindow() == window; }, ReactionTimeoutMs);
}

bool WindowsTest::waitForExit()
{
    const bool exited = m_program.waitForFinished(ReactionTimeoutMs);
    m_errors += m_program.readAllStandardError();
    return exited;
}

// The program has ended by its own End: a normal exit with status 0, no message and no window left.
bool WindowsTest::hasEndedCleanly()
{
    if (!waitForExit()) {
        qWarning("the program is still running");
        return false;
    }
    if (m_program.exitStatus() != QProcess::NormalExit || m_program.exitCode() != 0) {
        qWarning("the program ended with status %d: %s", m_program.exitCode(), m_errors.constData());
        return false;
    }
    if (!m_errors.isEmpty()) {
        qWarning("the program wrote: %s", m_errors.constData());
        return false;
    }
    for (const QString& title : {Form1Title, Form2Title}) {
        if (desktop::findWindow(title)) {
            qWarning("the window %s is still there", qPrintable(title));
            return false;
        }
    }
    return true;
}

std::optional<WindowId> WindowsTest::openForm2(const WindowId& form1)
{
    click(form1, Form1Start);
    click(form1, Form1Weiter);
    return waitForWindow(Form2Title);
}

void WindowsTest::subcriticalRun()
{
    launch(programPath("KR_PROGRAM"));
    const std::optional<WindowId> window = waitForWindow(Form1Title);
    QVERIFY2(window, "the subcritical window did not appear");
    QCOMPARE(desktop::title(*window), Form1Title);

    const Placement placement = desktop::placement(*window);
    QCOMPARE(placement.client.size(), Form1ClientPx);
    QVERIFY2(isCentred(placement),
             qPrintable(QStringLiteral("the framed window lies at ") + describe(placement.frame)));

    const View before = view(*window);
    desktop::save(before.image, QStringLiteral("form1-start"));
    for (const Nucleus& nucleus : Form1Nuclei)
        QVERIFY2(discHasColour(before, nucleus, Red), discMessage(before, nucleus).constData());
    for (const Explanation& label : Form1Explanations) {
        QVERIFY2(before.share(label.box.px(), [](QRgb pixel) { return pixel == Blue; }) == 0.0, label.name);
        QVERIFY2(before.share(label.box.px(), [](QRgb pixel) { return pixel == ButtonFace; }) == 1.0, label.name);
    }

    click(*window, Form1Start);
    QTest::qWait(SubcriticalRunMs);
    QVERIFY2(waitUntilStill(), "the animation does not stop");

    const View after = view(*window);
    desktop::save(after.image, QStringLiteral("form1-end"));
    for (const Nucleus& nucleus : Form1Nuclei) {
        const bool split = &nucleus == &Form1Shape4 || &nucleus == &Form1Shape9;
        QVERIFY2(discHasColour(after, nucleus, split ? Green : Red), discMessage(after, nucleus).constData());
    }
    for (const Explanation& label : Form1Explanations) {
        // Blue text on white: most of the box is background, and the strokes are pure blue at their cores.
        QVERIFY2(after.share(label.box.px(), [](QRgb pixel) { return pixel == White; }) > 0.5, label.name);
        QVERIFY2(after.share(label.box.px(), [](QRgb pixel) { return pixel == Blue; }) > 0.01, label.name);
    }

    click(*window, Form1Ende);
    QVERIFY(hasEndedCleanly());
}

enum class Outcome { Form1Started, Form2Started, Ended };

void WindowsTest::keyboard_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<Outcome>("outcome");

    // The window_input test goes through every key on each window offscreen. Here the real server's part: the
    // window manager gives each window the keyboard focus, and the server's keys reach the program as Qt keys.
    QTest::newRow("Space presses Start, which has the focus") << QStringList{"space"} << Outcome::Form1Started;
    QTest::newRow("Start has the focus on the critical window")
        << QStringList{"space", "Tab", "space"} << Outcome::Form2Started;
    QTest::newRow("Shift+Tab goes back round to Ende") << QStringList{"space", "shift+Tab", "space"} << Outcome::Ended;
}

void WindowsTest::keyboard()
{
    QFETCH(QStringList, keys);
    QFETCH(Outcome, outcome);

    launch(programPath("KR_PROGRAM"));
    const std::optional<WindowId> form1 = waitForWindow(Form1Title);
    QVERIFY2(form1, "the subcritical window did not appear");
    QVERIFY2(waitForFocus(*form1), "the subcritical window did not get the keyboard focus");
    desktop::pressKeys(keys);

    switch (outcome) {
    case Outcome::Form1Started:
        QVERIFY(QTest::qWaitFor([&] { return discHasColour(view(*form1), Form1Shape4, Green); }, ReactionTimeoutMs));
        break;
    case Outcome::Form2Started: {
        const std::optional<WindowId> form2 = waitForWindow(Form2Title);
        QVERIFY2(form2, "the critical window did not appear");
        QVERIFY2(waitForFocus(*form2), "the critical window did not get the keyboard focus");
        desktop::pressKeys({QStringLiteral("space")});
        QVERIFY(QTest::qWaitFor([&] { return discHasColour(view(*form2), Form2Shape21, Green); }, ReactionTimeoutMs));
        break;
    }
    case Outcome::Ended:
        QVERIFY(hasEndedCleanly());
        break;
    }
}

void WindowsTest::criticalRunEndsWithThePhotograph()
{
    launch(programPath("KR_PROGRAM"));
    const std::optional<WindowId> form1 = waitForWindow(Form1Title);
    QVERIFY2(form1, "the subcritical window did not appear");
    const std::optional<WindowId> form2 = openForm2(*form1);
    QVERIFY2(form2, "the critical window did not appear");
    QCOMPARE(desktop::title(*form2), Form2Title);
    QVERIFY2(!desktop::placement(*form1).mapped, "the subcritical window is still shown");

    const Placement placement = desktop::placement(*form2);
    QCOMPARE(placement.client.size(), Form2ClientPx);
    QVERIFY2(isCentred(placement),
             qPrintable(QStringLiteral("the framed window lies at ") + describe(placement.frame)));

    const QRect clientPx(QPoint(0, 0), Form2ClientPx);
    const auto isButtonFace = [](QRgb pixel) { return pixel == ButtonFace; };
    // Away from the buttons, which the style draws differently under the pointer.
    desktop::moveMouse(placement.client.topLeft() + Form2HiddenPhotograph.centrePx());
    QTest::qWait(PointerSettleMs);
    QVERIFY2(desktop::pointerShape() != CrossPointer, "the hidden photograph sets the pointer");
    const View before = view(*form2);
    desktop::save(before.image, QStringLiteral("form2-start"));
    for (const Nucleus& nucleus : Form2Nuclei)
        QVERIFY2(discHasColour(before, nucleus, Red), discMessage(before, nucleus).constData());
    QVERIFY(before.share(clientPx, isButtonFace) > 0.5);

    click(*form2, Form2Start);
    desktop::moveMouse(placement.client.center());
    QVERIFY2(QTest::qWaitFor([&] { return view(*form2).share(clientPx, isButtonFace) < PhotographBackgroundShare; },
                             PhotographTimeoutMs),
             "the photograph did not cover the window");
    QVERIFY2(waitUntilStill(), "the window does not come to rest under the photograph");

    const View after = view(*form2);
    desktop::save(after.image, QStringLiteral("form2-photograph"));
    for (const Nucleus& nucleus : Form2Nuclei) {
        const QRgb centre = after.at(nucleus.box().centrePx());
        QVERIFY2(centre != Red && centre != Green, nucleus.name);
    }
    // Nochmal and Ende stay above the photograph, drawn as before apart from their captions; Weiter has gone.
    const auto unchanged = [&](const TwipsBox& box) { return after.shareUnchanged(before, box.px()); };
    constexpr double ButtonShare = 0.5;
    QVERIFY2(unchanged(Form2Start) > ButtonShare, "Nochmal is not drawn");
    QVERIFY2(unchanged(Form2Ende) > ButtonShare, "Ende is not drawn");
    QVERIFY2(unchanged(Form2Weiter) < ButtonShare, "Weiter is still drawn");

    QVERIFY(QTest::qWaitFor([] { return desktop::pointerShape() == CrossPointer; }, ReactionTimeoutMs));
    // The buttons above the photograph have a pointer of their own.
    desktop::moveMouse(placement.client.topLeft() + Form2Ende.centrePx());
    QVERIFY(QTest::qWaitFor([] { return desktop::pointerShape() != CrossPointer; }, ReactionTimeoutMs));

    desktop::clickAt(placement.client.center());
    QVERIFY(hasEndedCleanly());
}

enum class Closing { AltF4, CloseButton };

void WindowsTest::closingThroughTheFrame_data()
{
    QTest::addColumn<bool>("afterWeiter");
    QTest::addColumn<Closing>("closing");

    QTest::newRow("subcritical window, Alt+F4") << false << Closing::AltF4;
    QTest::newRow("subcritical window, close button") << false << Closing::CloseButton;
    QTest::newRow("critical window, Alt+F4") << true << Closing::AltF4;
    QTest::newRow("critical window, close button") << true << Closing::CloseButton;
}

void WindowsTest::closingThroughTheFrame()
{
    QFETCH(bool, afterWeiter);
    QFETCH(Closing, closing);

    launch(programPath("KR_PROGRAM"));
    std::optional<WindowId> window = waitForWindow(Form1Title);
    QVERIFY2(window, "the subcritical window did not appear");
    if (afterWeiter) {
        // The subcritical animation runs on in the hidden window while the critical one is closed.
        window = openForm2(*window);
        QVERIFY2(window, "the critical window did not appear");
    }
    QVERIFY2(waitForFocus(*window), "the window did not get the keyboard focus");

    switch (closing) {
    case Closing::AltF4:
        desktop::pressKeys({QStringLiteral("alt+F4")});
        break;
    case Closing::CloseButton: {
        // The window manager puts the close button at the right end of the title bar.
        const Placement placement = desktop::placement(*window);
        const int titleBarPx = placement.client.top() - placement.frame.top();
        desktop::clickAt({placement.frame.right() - titleBarPx / 2, placement.frame.top() + titleBarPx / 2});
        break;
    }
    }
    QVERIFY(hasEndedCleanly());
}

namespace {

// The start-up diagnostics in German, or in the language --lang names, which is known before the first of them.
void addDiagnosticRows(const QString& german, const QString& ukrainian)
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("beginning");
    QTest::newRow("German") << QStringList{} << german;
    QTest::newRow("--lang uk") << QStringList{QStringLiteral("--lang"), QStringLiteral("uk")} << ukrainian;
}

} // namespace

// The single line a program that failed at start-up wrote, once it has ended with an error.
QString WindowsTest::failureLine()
{
    if (!waitForExit())
        return QStringLiteral("the program did not end");
    if (m_program.exitStatus() != QProcess::NormalExit || m_program.exitCode() == 0)
        return QStringLiteral("the program ended with status %1").arg(m_program.exitCode());
    const QStringList lines = QString::fromLocal8Bit(m_errors).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lines.size() == 1 ? lines.first() : QStringLiteral("%1 lines: %2").arg(lines.size()).arg(lines.join(u'|'));
}

void WindowsTest::noDisplay_data()
{
    addDiagnosticRows(QStringLiteral("kettenreaktion: Es lässt sich kein Fenster öffnen: "),
                      QStringLiteral("kettenreaktion: Неможливо відкрити вікно: "));
}

// The program can show nothing without a display: it says so in one line and fails, without a crash.
// E opens the experiment over the lesson: where the screen is wide enough for both, beside it, the lesson moved over
// if need be; on a narrower screen, centred over it.
void WindowsTest::experimentBesideTheLesson()
{
    launch(programPath("KR_PROGRAM"));
    const std::optional<WindowId> form1 = waitForWindow(Form1Title);
    QVERIFY2(form1, "the subcritical window did not appear");
    QVERIFY2(waitForFocus(*form1), "the subcritical window did not get the keyboard focus");
    desktop::pressKeys({QStringLiteral("e")});
    const std::optional<WindowId> experiment = waitForWindow(ExperimentTitle);
    QVERIFY2(experiment, "the experiment's window did not appear");
    const Placement extra = desktop::placement(*experiment);
    const QRect lesson = desktop::placement(*form1).frame;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QString where = describe(lesson) + QStringLiteral(" and ") + describe(extra.frame);
    if (lesson.width() + extra.frame.width() > screen.width()) {
        QVERIFY2(isCentred(extra), qPrintable(where));
        return;
    }
    QVERIFY2(!lesson.intersects(extra.frame), qPrintable(where));
    QVERIFY2(screen.contains(lesson) && screen.contains(extra.frame), qPrintable(where));
    QCOMPARE(extra.frame.top(), lesson.top());
}

// R opens the reactor over the lesson, whole on the screen; --reactor opens it alone.
void WindowsTest::reactorByKeyAndOption()
{
    launch(programPath("KR_PROGRAM"));
    const std::optional<WindowId> form1 = waitForWindow(Form1Title);
    QVERIFY2(form1, "the subcritical window did not appear");
    QVERIFY2(waitForFocus(*form1), "the subcritical window did not get the keyboard focus");
    desktop::pressKeys({QStringLiteral("r")});
    const std::optional<WindowId> reactor = waitForWindow(ReactorTitle);
    QVERIFY2(reactor, "the reactor's window did not appear");
    const QRect frame = desktop::placement(*reactor).frame;
    QVERIFY2(QGuiApplication::primaryScreen()->geometry().contains(frame), qPrintable(describe(frame)));
    m_program.kill();
    m_program.waitForFinished();

    launch(programPath("KR_PROGRAM"), {QStringLiteral("--reactor")});
    QVERIFY2(waitForWindow(ReactorTitle), "--reactor did not open the reactor's window");
}

// A slow machine: the program is held still while Space presses Weiter and, in the same moment, once more, so that
// the server's keys wait for it together. The release of the first Space then reaches the critical window, and Qt
// takes the second press, which came at the same time, for a held key's repeat: it is the first press in that
// window all the same, and starts its run, which ends with the photograph.
void WindowsTest::spaceTypedAheadAfterWeiter()
{
    launch(programPath("KR_PROGRAM"));
    const std::optional<WindowId> form1 = waitForWindow(Form1Title);
    QVERIFY2(form1, "the subcritical window did not appear");
    QVERIFY2(waitForFocus(*form1), "the subcritical window did not get the keyboard focus");
    desktop::pressKeys({QStringLiteral("space"), QStringLiteral("Tab")});
    QVERIFY(waitUntilStill());
    QCOMPARE(::kill(static_cast<pid_t>(m_program.processId()), SIGSTOP), 0);
    desktop::pressKeysAtOnce({QStringLiteral("space"), QStringLiteral("space")});
    QCOMPARE(::kill(static_cast<pid_t>(m_program.processId()), SIGCONT), 0);
    const std::optional<WindowId> form2 = waitForWindow(Form2Title);
    QVERIFY2(form2, "the critical window did not appear");
    const auto isButtonFace = [](QRgb pixel) { return pixel == ButtonFace; };
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return view(*form2).share(QRect(QPoint(0, 0), Form2ClientPx), isButtonFace)
                         < PhotographBackgroundShare;
                 },
                 ReactionTimeoutMs),
             "the second Space did not start the critical run");
}

void WindowsTest::noDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, beginning);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    launch(programPath("KR_PROGRAM"), arguments, environment);
    const QString line = failureLine();
    QVERIFY2(line.startsWith(beginning), qPrintable(line));
    // Qt's own reason follows.
    QVERIFY2(line.contains(QLatin1String("display"), Qt::CaseInsensitive), qPrintable(line));
}

void WindowsTest::undecodablePicture_data()
{
    addDiagnosticRows(QStringLiteral("kettenreaktion: Das Bild :/assets/explosion.jpg lässt sich nicht dekodieren: "),
                      QStringLiteral("kettenreaktion: Неможливо декодувати зображення :/assets/explosion.jpg: "));
}

// A photograph that does not decode stops the program before any window shows.
void WindowsTest::undecodablePicture()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, beginning);
    const QString program = programPath("KR_CORRUPT_PICTURE_PROGRAM");
    QVERIFY2(!program.isEmpty(), "KR_CORRUPT_PICTURE_PROGRAM names the program with the undecodable picture");
    launch(program, arguments);
    const QString line = failureLine();
    QVERIFY2(line.startsWith(beginning), qPrintable(line));
    QVERIFY(!desktop::findWindow(Form1Title));
}

// On a screen too small for the window and its frame, as a projector's or a laptop's of 1366 × 768, the window opens
// scaled down evenly, whole on the screen, and shows its whole picture at that scale; subcriticalRun sees it keep its
// own size on a screen that has room.
void WindowsTest::fitsTheScreen()
{
    launch(programPath("KR_PROGRAM"));
    const std::optional<WindowId> window = waitForWindow(Form1Title);
    QVERIFY2(window, "the subcritical window did not appear");
    const Placement placement = desktop::placement(*window);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY2(screen.height() < Form1ClientPx.height() + 40, "run this on a screen lower than the window and its frame");
    QVERIFY2(screen.contains(placement.frame), qPrintable(describe(placement.frame)));
    const QSize client = placement.client.size();
    QVERIFY2(client.width() < Form1ClientPx.width(), qPrintable(describe(placement.client)));
    const double scale = static_cast<double>(client.width()) / Form1ClientPx.width();
    QVERIFY2(std::abs(client.height() - Form1ClientPx.height() * scale) <= 1, qPrintable(describe(placement.client)));
    const View shown = view(*window);
    desktop::save(shown.image, QStringLiteral("form1-fitted"));
    for (const Nucleus& nucleus : Form1Nuclei) {
        const QPoint centre = nucleus.box().centrePx();
        const QPoint scaled(static_cast<int>(std::lround(centre.x() * scale)),
                            static_cast<int>(std::lround(centre.y() * scale)));
        QCOMPARE(shown.at(scaled), Red);
    }
}

QTEST_MAIN(WindowsTest)
#include "WindowsTest.moc"
