#include "core/text/Text.h"
#include "experiment/window/Window.h"
#include "hosts/desktop/WindowedProgram.h"
#include "hosts/qt/CanvasPainter.h"
#include "hosts/qt/FormWindow.h"
#include "reactor/window/Pictures.h"
#include "reactor/window/Status.h"
#include "reactor/window/Window.h"
#include "scenes/subcritical/Form1.h"
#include "tests/support/Menu.h"
#include "tests/support/Run.h"
#include "tests/support/Shown.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <deque>

namespace {

using reactor::Core;
using reactor::Setup;

// The reactor's real window offscreen, on a virtual clock that only the test moves on.
struct Reactor {
    runtime::Clock clock;
    desktop::WindowedProgram windowed{clock};

    explicit Reactor(const Setup& setup)
    {
        if (const auto error = windowed.startReactor(setup))
            qFatal("%s", qPrintable(*error));
    }

    reactor::Window& form() { return windowed.project().Reactor(); }
    qt::FormWindow& window() { return *dynamic_cast<qt::FormWindow*>(form().host()); }
    QWidget& widget(const runtime::Control& control) { return *window().controlWidget(control); }
    void tick() { clock.advanceTo(*clock.nextDue()); }
    void runFor(double seconds)
    {
        for (int step = 0; step < Core::stepsOf(seconds); ++step)
            tick();
    }
    QString caption(const runtime::Label& label) { return QString::fromStdString(label.Caption); }
};

// A key pressed and released as the window system delivers it, to the window's focus.
void sendKey(QWidget& window, Qt::Key key)
{
    QWidget* receiver = window.focusWidget() ? window.focusWidget() : &window;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(receiver, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(receiver, &release);
}

// What the status line claims about the power.
reactor::Status claimOf(const QString& caption)
{
    for (const auto status : {reactor::Status::Measuring, reactor::Status::Rising, reactor::Status::Steady,
                              reactor::Status::Falling, reactor::Status::Faint, reactor::Status::Extinct}) {
        if (caption
            == QString::fromUtf8(reactor::statusText(status).data(),
                                 static_cast<qsizetype>(reactor::statusText(status).size())))
            return status;
    }
    qFatal("not a status line: %s", qPrintable(caption));
}

// The section drawn on its own at one pixel per logical pixel.
QImage drawn(const Core& core, double rodsPercent, bool running = true)
{
    QImage image(static_cast<int>(Core::WidthPx), static_cast<int>(Core::HeightPx), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    qt::CanvasPainter canvas(painter);
    reactor::paintCore(canvas, core, rodsPercent, running);
    return image;
}

int greyAt(const QImage& image, double x, double y)
{
    return qGray(image.pixel(static_cast<int>(x), static_cast<int>(y)));
}

QRgb rgbAt(const QImage& image, double x, double y)
{
    return image.pixel(static_cast<int>(x), static_cast<int>(y)) & RGB_MASK;
}

// The colour as the painter writes it, 0xRRGGBB.
QRgb painted(runtime::Colour colour)
{
    return runtime::toRgb(colour);
}

} // namespace

class ReactorWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opens();
    void fitsSmallScreen();
    void startRunsTheModel();
    void arrowsMoveTheRods();
    void sliderMovesTheRods();
    void scramAndProtectionSayWhy();
    void automaticControl();
    void moderatorSwitch();
    void pauseStepAndSlowMotion();
    void statusLineTrue_data();
    void statusLineTrue();
    void fastAndSlowNeutronsApartInGrey();
    void nucleiRodsAndWaterDrawn();
    void screenReaderNames();
    void keyROpensTheReactor();
    void menuEntriesOpenTheReactor();
};

void ReactorWindowTest::opens()
{
    Reactor run({55, false, reactor::Moderator::Water, 7});
    QVERIFY(run.window().isVisible());
    QCOMPARE(run.window().windowTitle(), QStringLiteral("Reaktor – die gesteuerte Kettenreaktion"));
    QVERIFY(!run.form().running());
    QVERIFY(!run.form().Scram.Enabled);
    QCOMPARE(run.caption(run.form().Seed), QStringLiteral("Startwert 7"));
    QCOMPARE(run.form().RodsSlider.Value.get(), 55);
}

void ReactorWindowTest::fitsSmallScreen()
{
    Reactor run({});
    // A frame of 8 pixels each side, a title bar of 32 and a panel of 40, as on a small laptop's desktop.
    QVERIFY(run.window().width() + 2 * 8 <= 1366);
    QVERIFY(run.window().height() + 32 + 8 + 40 <= 768);
}

void ReactorWindowTest::startRunsTheModel()
{
    Reactor run({55, false, reactor::Moderator::Water, 3});
    run.form().Start.press();
    QVERIFY(run.form().running());
    QVERIFY(run.form().Scram.Enabled);
    QVERIFY(run.form().core().inFlight() > 0);
    run.runFor(2);
    QCOMPARE(run.form().core().steps(), Core::stepsOf(2));
    QVERIFY(run.caption(run.form().Power).contains(QStringLiteral("Spaltungen pro Sekunde")));
    // The first Start runs the seed it was given: the same run as the model's own.
    Core same({55, false, reactor::Moderator::Water, 3});
    same.run(2);
    QCOMPARE(run.form().core().fissions(), same.fissions());
    // Start again: a fresh run with a new seed.
    run.form().Start.press();
    QCOMPARE(run.form().core().steps(), 0);
    QVERIFY(run.form().setup().seed != 3);
}

void ReactorWindowTest::arrowsMoveTheRods()
{
    Reactor run({55, false, reactor::Moderator::Water, 1});
    reactor::Window& form = run.form();
    form.Start.press();
    // Up draws the rods out, down pushes them in, whether or not the slider has the focus.
    sendKey(run.window(), Qt::Key_Up);
    QCOMPARE(form.RodsSlider.Value.get(), 50);
    QCOMPARE(form.core().rodTargetPercent(), 50.0);
    form.setFocus(form.RodsSlider);
    sendKey(run.window(), Qt::Key_Down);
    sendKey(run.window(), Qt::Key_Down);
    QCOMPARE(form.RodsSlider.Value.get(), 60);
    QCOMPARE(static_cast<QSlider&>(run.widget(form.RodsSlider)).value(), 60);
    // The rods follow at their drive's speed.
    run.runFor(1);
    QCOMPARE(std::lround(form.core().rodsPercent()), std::lround(55 + Core::RodSpeedPercentPerS));
    QVERIFY(run.caption(form.RodsStatus).startsWith(QStringLiteral("Steuerstäbe 60 %")));
    // At the ends the arrows stop.
    for (int press = 0; press < 10; ++press)
        sendKey(run.window(), Qt::Key_Down);
    QCOMPARE(form.RodsSlider.Value.get(), 100);
    // A focused list keeps its arrows to choose with.
    form.setFocus(form.ModeratorChoice);
    sendKey(run.window(), Qt::Key_Down);
    QCOMPARE(form.RodsSlider.Value.get(), 100);
    QCOMPARE(form.core().moderator(), reactor::Moderator::None);
}

void ReactorWindowTest::sliderMovesTheRods()
{
    Reactor run({55, false, reactor::Moderator::Water, 1});
    reactor::Window& form = run.form();
    // Before Start the slider sets where Start finds the rods.
    static_cast<QSlider&>(run.widget(form.RodsSlider)).setValue(30);
    QCOMPARE(run.caption(form.RodsValue), QStringLiteral("30 %"));
    form.Start.press();
    QCOMPARE(form.core().rodsPercent(), 30.0);
    static_cast<QSlider&>(run.widget(form.RodsSlider)).setValue(40);
    run.runFor(3);
    QCOMPARE(form.core().rodsPercent(), 40.0);
}

void ReactorWindowTest::scramAndProtectionSayWhy()
{
    {
        Reactor run({55, false, reactor::Moderator::Water, 2});
        run.form().Start.press();
        QVERIFY(!run.form().ScramReason.Visible);
        run.form().Scram.press();
        run.runFor(1);
        QCOMPARE(run.form().core().rodsPercent(), 100.0);
        QVERIFY(run.form().ScramReason.Visible);
        QVERIFY(run.caption(run.form().ScramReason).startsWith(QStringLiteral("Schnellabschaltung von Hand")));
        QVERIFY(!run.form().Scram.Enabled);
        QCOMPARE(run.form().RodsSlider.Value.get(), 100);
    }
    // Rods out: the power doubles within 9 to 13 s and the protection drops the rods.
    Reactor run({0, false, reactor::Moderator::Water, 2});
    run.form().Start.press();
    run.runFor(20);
    QCOMPARE(run.form().core().shutdown(), Core::Shutdown::Protection);
    QVERIFY(run.form().ScramReason.Visible);
    QVERIFY(run.caption(run.form().ScramReason).contains(QStringLiteral("überstieg das 2-Fache der Nennleistung")));
}

void ReactorWindowTest::automaticControl()
{
    Reactor run({40, false, reactor::Moderator::Water, 4});
    reactor::Window& form = run.form();
    form.Start.press();
    form.AutoControl.press();
    QVERIFY(form.core().automatic());
    QVERIFY(run.caption(form.RodsStatus).contains(QStringLiteral("die Regelung hält die Leistung")));
    run.runFor(30);
    // The control has moved the rods in from 40 % toward the critical 50 to 59 %, and the slider shows it.
    QVERIFY(form.core().rodsPercent() > 45);
    QCOMPARE(form.RodsSlider.Value.get(), static_cast<int>(std::lround(form.core().rodTargetPercent())));
    QVERIFY(std::abs(form.core().relativePower() - 1) < 0.2);
    // Moving the slider takes the rods back into the pupil's hand.
    static_cast<QSlider&>(run.widget(form.RodsSlider)).setValue(20);
    QVERIFY(!form.core().automatic());
    QVERIFY(run.caption(form.RodsStatus).endsWith(QStringLiteral("Regelung aus")));
}

void ReactorWindowTest::moderatorSwitch()
{
    Reactor run({0, false, reactor::Moderator::Water, 5});
    reactor::Window& form = run.form();
    form.Start.press();
    static_cast<QComboBox&>(run.widget(form.ModeratorChoice)).setCurrentIndex(1);
    QCOMPARE(form.core().moderator(), reactor::Moderator::None);
    QCOMPARE(form.core().rodsPercent(), 0.0);
    // Without water the chain reaction dies even with the rods out.
    run.runFor(45);
    QCOMPARE(claimOf(run.caption(form.State)), reactor::Status::Extinct);
}

void ReactorWindowTest::pauseStepAndSlowMotion()
{
    Reactor run({55, false, reactor::Moderator::Water, 6});
    reactor::Window& form = run.form();
    form.Start.press();
    sendKey(run.window(), Qt::Key_P);
    run.clock.advanceBy(1000);
    QCOMPARE(form.core().steps(), 0);
    sendKey(run.window(), Qt::Key_Right);
    QCOMPARE(form.core().steps(), 1);
    sendKey(run.window(), Qt::Key_P);
    sendKey(run.window(), Qt::Key_Minus);
    run.clock.advanceBy(1000);
    QCOMPARE(form.core().steps(), 1 + Core::stepsOf(0.5));
}

// The status line says what the power did, as the fissions the test counts itself show: those of the last second
// against those of the first second of the last TrendS, within two standard deviations of counting. A steady power,
// which changes by at most SteadyPercentPerS a second, changes by less than a tenth between the two.
void ReactorWindowTest::statusLineTrue_data()
{
    QTest::addColumn<int>("rods");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("moderator");
    QTest::addColumn<unsigned>("seed");
    for (const unsigned seed : {1U, 2U, 3U}) {
        const QByteArray s = QByteArray::number(seed);
        QTest::newRow("rods out, seed " + s) << 0 << false << 0 << seed;
        QTest::newRow("rods 55 %, seed " + s) << 55 << false << 0 << seed;
        QTest::newRow("rods in, seed " + s) << 100 << false << 0 << seed;
        QTest::newRow("automatic, seed " + s) << 30 << true << 0 << seed;
        QTest::newRow("no water, seed " + s) << 0 << false << 1 << seed;
    }
}

void ReactorWindowTest::statusLineTrue()
{
    QFETCH(int, rods);
    QFETCH(bool, automatic);
    QFETCH(int, moderator);
    QFETCH(unsigned, seed);
    Reactor run({rods, automatic, static_cast<reactor::Moderator>(moderator), seed});
    reactor::Window& form = run.form();
    form.Start.press();
    constexpr int Window = Core::stepsOf(reactor::TrendS);
    constexpr int Second = Core::stepsOf(1);
    std::deque<std::int64_t> fissions{form.core().fissions()};
    QMap<reactor::Status, int> seen;
    for (int step = 1; step <= Core::stepsOf(40); ++step) {
        run.tick();
        fissions.push_back(form.core().fissions());
        if (fissions.size() > Window + 1)
            fissions.pop_front();
        const reactor::Status claim = claimOf(run.caption(form.State));
        ++seen[claim];
        if (claim == reactor::Status::Measuring) {
            QVERIFY2(step < Window, "still measuring after TrendS");
            continue;
        }
        if (claim == reactor::Status::Extinct) {
            QVERIFY(form.core().inFlight() == 0 && form.core().delayed().empty());
            continue;
        }
        if (claim == reactor::Status::Faint) {
            QVERIFY(fissions.back() - fissions.front() < reactor::LeastFissions);
            continue;
        }
        const auto first = static_cast<double>(fissions[Second] - fissions.front());
        const auto last = static_cast<double>(fissions.back() - fissions[fissions.size() - 1 - Second]);
        const double noise = 2 * std::sqrt(first + last);
        const QByteArray at = "at " + QByteArray::number(step * Core::StepS) + " s: first second "
            + QByteArray::number(first) + ", last " + QByteArray::number(last);
        if (claim == reactor::Status::Rising)
            QVERIFY2(last > first - noise, "rising, " + at);
        else if (claim == reactor::Status::Falling)
            QVERIFY2(last < first + noise, "falling, " + at);
        else
            QVERIFY2(std::abs(last - first) <= 0.1 * (first + last) / 2 + noise, "steady, " + at);
    }
    // Each kind of run shows the line it is for.
    const reactor::Status expected = automatic ? reactor::Status::Steady
        : moderator == 1 || rods == 100        ? reactor::Status::Falling
        : rods == 0                            ? reactor::Status::Rising
                                               : reactor::Status::Steady;
    QVERIFY(seen.value(expected) > 0);
}

void ReactorWindowTest::fastAndSlowNeutronsApartInGrey()
{
    // One fast and one slow neutron in the water between two fuel rods, no nuclei.
    const float x = Core::fuelRod(0).right + 15;
    const Core core
        = Core::arranged(reactor::Moderator::Water, {}, {{x, 100, 0, 1, false, 0}, {x, 300, 0, 1, true, 0}}, 0);
    const QImage image = drawn(core, 0);
    const int water = greyAt(image, x, 200);
    // A fast neutron is dark at its centre; a slow one light at its centre inside a dark ring, and larger.
    QVERIFY(greyAt(image, x, 100) < water / 3);
    QVERIFY(greyAt(image, x, 300) > water - 20);
    QVERIFY(greyAt(image, x + reactor::SlowRadiusPx - 0.5, 300) < water / 2);
    QVERIFY(greyAt(image, x + reactor::SlowRadiusPx - 0.5, 100) > water - 20);
}

void ReactorWindowTest::nucleiRodsAndWaterDrawn()
{
    const reactor::Band fuel = Core::fuelRod(1);
    const std::vector<reactor::Nucleus> nuclei{{fuel.centre(), 50, reactor::Isotope::U235, false},
                                               {fuel.centre(), 60, reactor::Isotope::U235, true},
                                               {fuel.centre(), 70, reactor::Isotope::U238, false}};
    const Core core = Core::arranged(reactor::Moderator::Water, nuclei, {}, 50);
    const QImage running = drawn(core, 50);
    QCOMPARE(rgbAt(running, fuel.centre(), 50), painted(0x0000C0));
    QCOMPARE(rgbAt(running, fuel.centre(), 60), painted(0x00C000));
    QCOMPARE(rgbAt(running, fuel.centre(), 70), painted(reactor::Uranium238));
    QCOMPARE(rgbAt(running, fuel.centre(), 200), painted(reactor::Fuel));
    // The control rods reach half way down; water lies below them and beside them.
    const reactor::Band rod = Core::controlRod(0);
    QCOMPARE(rgbAt(running, rod.centre(), Core::HeightPx / 2 - 2), painted(reactor::ControlRod));
    QCOMPARE(rgbAt(running, rod.centre(), Core::HeightPx / 2 + 2), painted(reactor::Water));
    QCOMPARE(rgbAt(running, rod.left - 5, 20), painted(reactor::Water));
    // Before Start no nucleus shows split.
    QCOMPARE(rgbAt(drawn(core, 50, false), fuel.centre(), 60), painted(0x0000C0));
    // Without water the space between the rods is empty.
    const Core dry = Core::arranged(reactor::Moderator::None, {}, {}, 0);
    QCOMPARE(rgbAt(drawn(dry, 0), rod.centre(), 300), painted(reactor::Empty));
}

void ReactorWindowTest::screenReaderNames()
{
    Reactor run({55, false, reactor::Moderator::Water, 1});
    reactor::Window& form = run.form();
    QCOMPARE(run.widget(form.RodsSlider).accessibleName(),
             QStringLiteral("Steuerstäbe: wie weit sie eingefahren werden sollen, in Prozent"));
    QCOMPARE(run.widget(form.ModeratorChoice).accessibleName(), QStringLiteral("Moderator zwischen den Brennstäben"));
    // The picture counts the neutrons it shows: none before Start.
    QCOMPARE(form.CoreSection.Tally().neutrons, 0);
    form.Start.press();
    QCOMPARE(form.CoreSection.Tally().neutrons, form.core().inFlight());
    QVERIFY(form.CoreSection.Tally().neutrons > 0);
}

void ReactorWindowTest::keyROpensTheReactor()
{
    runtime::Clock clock;
    desktop::WindowedProgram windowed(clock);
    QVERIFY(!windowed.start());
    auto& lesson = *dynamic_cast<qt::FormWindow*>(windowed.project().Form1().host());
    QVERIFY(!hasForm(windowed.program(), "Reaktor"));
    sendKey(lesson, Qt::Key_R);
    QVERIFY(hasForm(windowed.program(), "Reaktor"));
    QVERIFY(windowed.project().Reactor().visible());
    QVERIFY(windowed.project().Form1().visible());
}

// The menu of a lesson's window and of the experiment's window has the entry, which opens the reactor.
void ReactorWindowTest::menuEntriesOpenTheReactor()
{
    runtime::Clock clock;
    desktop::WindowedProgram windowed(clock);
    QVERIFY(!windowed.startExperiment({50, 1, 1}));
    auto& window = *dynamic_cast<qt::FormWindow*>(windowed.project().Experiment().host());
    QMenu menu;
    windowed.classroom().fillMenu(window, menu);
    QAction* entry = menuEntry(menu, QStringLiteral("Reaktor …\tR"));
    QVERIFY(entry);
    entry->trigger();
    QVERIFY(windowed.project().Reactor().visible());
    QVERIFY(windowed.project().Experiment().visible());
}

QTEST_MAIN(ReactorWindowTest)
#include "ReactorWindowTest.moc"
