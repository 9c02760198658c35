#include "core/description/Description.h"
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
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <deque>
#include <numbers>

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
        for (int step = 0; step < Core::stepsOf(seconds); step += Core::StepsPerTick)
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

QString statusOf(const Core& core)
{
    return QString::fromStdString(reactor::statusText(core.status()));
}

// The first number in a text, written with a decimal comma or point.
double numberIn(const QString& text)
{
    static const QRegularExpression Number(QStringLiteral("(\\d+(?:[.,]\\d+)?)"));
    const auto match = Number.match(text);
    if (!match.hasMatch())
        qFatal("no number in: %s", qPrintable(text));
    return match.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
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
    void delayedSwitch();
    void startAfterAShutdownPutsTheRodsWhereTheSliderIs();
    void kIsADashUntilItsWindowIsFull();
    void theTimeScaleIsTheModelsOwn();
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
    static_cast<QSlider&>(run.widget(form.RodsSlider)).setValue(70);
    QCOMPARE(run.caption(form.RodsValue), QStringLiteral("70 %"));
    form.Start.press();
    QCOMPARE(form.core().rodsPercent(), 70.0);
    static_cast<QSlider&>(run.widget(form.RodsSlider)).setValue(80);
    run.runFor(3);
    QCOMPARE(form.core().rodsPercent(), 80.0);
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
        // The slider stays where the pupil left it, for the next Start.
        QCOMPARE(run.form().RodsSlider.Value.get(), 55);
    }
    // Rods out: the power doubles within a few seconds and the protection drops the rods.
    Reactor run({0, false, reactor::Moderator::Water, 2});
    run.form().Start.press();
    run.runFor(20);
    QCOMPARE(run.form().core().shutdown(), Core::Shutdown::Protection);
    QVERIFY(run.form().ScramReason.Visible);
    QVERIFY(run.caption(run.form().ScramReason).contains(QStringLiteral("überstieg das 2-Fache der Nennleistung")));
}

void ReactorWindowTest::automaticControl()
{
    Reactor run({65, false, reactor::Moderator::Water, 4});
    reactor::Window& form = run.form();
    form.Start.press();
    form.AutoControl.press();
    QVERIFY(form.core().automatic());
    QVERIFY(run.caption(form.RodsStatus).contains(QStringLiteral("die Regelung hält die Leistung")));
    run.runFor(30);
    // The control has moved the rods in from 65 % toward the critical 68 to 81 %, and the slider shows it.
    QVERIFY(form.core().rodsPercent() > 67);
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
    run.runFor(20);
    QVERIFY(run.caption(form.State).startsWith(QStringLiteral("unterkritisch (k < 1) – ")));
}

void ReactorWindowTest::delayedSwitch()
{
    Reactor run({75, false, reactor::Moderator::Water, 5});
    reactor::Window& form = run.form();
    QCOMPARE(run.widget(form.DelayedChoice).accessibleName(), QStringLiteral("Verzögerte Neutronen"));
    form.Start.press();
    QVERIFY(!form.core().waiting().empty());
    static_cast<QComboBox&>(run.widget(form.DelayedChoice)).setCurrentIndex(1);
    QVERIFY(!form.core().delayedNeutrons());
    QVERIFY(!form.setup().delayed);
    run.runFor(1);
    QVERIFY(form.core().waiting().empty());
    QVERIFY(form.core().inFlight() > 0);
    // Started with them off, the list says so.
    Reactor without({75, false, reactor::Moderator::Water, 5, false});
    QCOMPARE(without.form().DelayedChoice.Value.get(), 1);
}

// Start after a shutdown brings the rods back where the slider stands, as the message says.
void ReactorWindowTest::startAfterAShutdownPutsTheRodsWhereTheSliderIs()
{
    Reactor run({75, false, reactor::Moderator::Water, 2});
    reactor::Window& form = run.form();
    form.Start.press();
    form.Scram.press();
    run.runFor(2);
    QCOMPARE(form.core().rodsPercent(), 100.0);
    QVERIFY(run.caption(form.ScramReason).contains(QStringLiteral("wo der Regler steht")));
    // Drawn where they are: fully in, not where the slider stands.
    QImage image(static_cast<int>(Core::WidthPx), static_cast<int>(Core::HeightPx), QImage::Format_RGB32);
    {
        QPainter painter(&image);
        qt::CanvasPainter canvas(painter);
        form.CoreSection.Paint(canvas);
    }
    QCOMPARE(rgbAt(image, Core::controlRod(0).centre(), Core::HeightPx - 3), painted(reactor::ControlRod));
    form.Start.press();
    QCOMPARE(form.core().rodsPercent(), 75.0);
    QCOMPARE(form.core().shutdown(), Core::Shutdown::None);
    run.runFor(1);
    QVERIFY(std::abs(form.core().relativePower() - 1) < 0.3);
}

// k is counted over its window: a dash until the window is full, then the model's k and its margin.
void ReactorWindowTest::kIsADashUntilItsWindowIsFull()
{
    Reactor run({75, false, reactor::Moderator::Water, 3});
    reactor::Window& form = run.form();
    form.Start.press();
    run.runFor(Core::KWindowS - 0.1);
    QVERIFY2(run.caption(form.Factor).startsWith(QStringLiteral("k = –,")), qPrintable(run.caption(form.Factor)));
    QVERIFY(run.caption(form.State).startsWith(QStringLiteral("k wird noch gemessen")));
    run.runFor(0.2);
    const QString factor = run.caption(form.Factor);
    QVERIFY2(factor.endsWith(QStringLiteral(", gezählt über die letzten 3 s")), qPrintable(factor));
    QCOMPARE(numberIn(factor), std::round(*form.core().k() * 100) / 100);
    QVERIFY(factor.contains(QStringLiteral(" ± 0,0")));
}

// The time scale on screen is the model's own: its neutrons' mean life against a real reactor's 10^-4 s, with the
// mean life measured as the neutrons in flight over those born each second in steady running.
void ReactorWindowTest::theTimeScaleIsTheModelsOwn()
{
    Reactor run({75, true, reactor::Moderator::Water, 4});
    reactor::Window& form = run.form();
    form.Start.press();
    run.runFor(20);
    double inFlight = 0;
    int ticks = 0;
    const std::int64_t fissions = form.core().fissions();
    const double fromS = form.core().timeS();
    while (form.core().timeS() < 60) {
        run.tick();
        inFlight += form.core().inFlight();
        ++ticks;
    }
    const double bornPerS
        = static_cast<double>(form.core().fissions() - fissions) / (form.core().timeS() - fromS) * Core::MeanReleased;
    const double lifeS = inFlight / ticks / bornPerS;
    // The figure is written with a thousands separator.
    const double times = numberIn(run.caption(form.TimeScaleNote).remove(QLatin1Char('.')));
    QVERIFY2(std::abs(times * 1e-4 / lifeS - 1) < 0.15, qPrintable(QString("%1 times, %2 s").arg(times).arg(lifeS)));
    QVERIFY(run.caption(form.TimeScaleNote).contains(QStringLiteral("110 bis 120 %")));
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
    QCOMPARE(form.core().steps(), Core::StepsPerTick);
    sendKey(run.window(), Qt::Key_P);
    sendKey(run.window(), Qt::Key_Minus);
    run.clock.advanceBy(1000);
    QCOMPARE(form.core().steps(), Core::StepsPerTick + Core::stepsOf(0.5));
}

// The status line is the model's status in words, and says what the power did, as the fissions the test counts
// itself show: where the counts of the last two seconds plainly rise or fall, the line says the same, with a
// doubling or halving time within a factor of four of theirs; and each kind of run shows the words it is for.
void ReactorWindowTest::statusLineTrue_data()
{
    QTest::addColumn<int>("rods");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("moderator");
    QTest::addColumn<QString>("expected");
    QTest::newRow("rods well out") << 60 << false << 0 << "überkritisch (k > 1) – die Leistung steigt";
    QTest::newRow("rods in") << 100 << false << 0 << "unterkritisch (k < 1) – die Leistung fällt";
    QTest::newRow("automatic") << 75 << true << 0 << "kritisch (k ≈ 1) – die Leistung bleibt etwa gleich";
    QTest::newRow("no water") << 0 << false << 1 << "unterkritisch (k < 1) – die Leistung fällt";
}

void ReactorWindowTest::statusLineTrue()
{
    QFETCH(int, rods);
    QFETCH(bool, automatic);
    QFETCH(int, moderator);
    QFETCH(QString, expected);
    Reactor run({rods, automatic, static_cast<reactor::Moderator>(moderator), 2});
    reactor::Window& form = run.form();
    form.Start.press();
    constexpr auto Second = static_cast<std::size_t>(Core::stepsOf(1) / Core::StepsPerTick);
    std::deque<std::int64_t> fissions{form.core().fissions()};
    bool seen = false;
    while (form.core().timeS() < 30 && form.core().shutdown() == Core::Shutdown::None) {
        run.tick();
        fissions.push_back(form.core().fissions());
        if (fissions.size() > 2 * Second + 1)
            fissions.pop_front();
        const QString caption = run.caption(form.State);
        QCOMPARE(caption, statusOf(form.core()));
        seen = seen || caption.startsWith(expected);
        const auto& doubling = form.core().status().doublingS;
        if (!doubling || fissions.size() <= 2 * Second || *doubling > 10)
            continue;
        const auto first = static_cast<double>(fissions[Second] - fissions.front());
        const auto last = static_cast<double>(fissions.back() - fissions[Second]);
        const double counted = std::numbers::ln2 / std::abs(std::log(last / first));
        const QByteArray at = "at " + QByteArray::number(form.core().timeS()) + " s: " + caption.toUtf8() + ", counted "
            + QByteArray::number(first) + " then " + QByteArray::number(last);
        QVERIFY2(std::abs(numberIn(caption.mid(caption.indexOf(QStringLiteral(" in ")))) - *doubling) < 0.1, at);
        // Plainly: by three standard deviations of counting.
        if (std::abs(last - first) < 3 * std::sqrt(first + last))
            continue;
        QVERIFY2(*doubling<4 * counted&& * doubling> counted / 4, at);
        QVERIFY2(caption.contains(last > first ? QStringLiteral("steigt") : QStringLiteral("fällt")), at);
    }
    QVERIFY2(seen, qPrintable(run.caption(form.State)));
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
    Reactor run({75, true, reactor::Moderator::Water, 1});
    reactor::Window& form = run.form();
    QCOMPARE(run.widget(form.RodsSlider).accessibleName(),
             QStringLiteral("Steuerstäbe: wie weit sie eingefahren werden sollen, in Prozent"));
    QCOMPARE(run.widget(form.ModeratorChoice).accessibleName(), QStringLiteral("Moderator zwischen den Brennstäben"));
    // The picture counts the neutrons it shows: none before Start.
    QCOMPARE(form.CoreSection.Tally().neutrons, 0);
    form.Start.press();
    QCOMPARE(form.CoreSection.Tally().neutrons, form.core().inFlight());
    QVERIFY(form.CoreSection.Tally().neutrons > 0);
    // The screen reader's status says what the status line says.
    run.runFor(4);
    const std::string status = description::statusText(form);
    QVERIFY2(status.ends_with(" " + form.State.Caption.get() + "."), status.c_str());
    QVERIFY(form.State.Caption.get().starts_with("kritisch"));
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
