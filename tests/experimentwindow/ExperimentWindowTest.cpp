#include "core/description/Description.h"
#include "core/text/Text.h"
#include "experiment/window/Plots.h"
#include "experiment/window/Window.h"
#include "hosts/desktop/CommandLine.h"
#include "hosts/desktop/SeriesFile.h"
#include "hosts/desktop/WindowedProgram.h"
#include "hosts/qt/CanvasPainter.h"
#include "hosts/qt/FormWindow.h"
#include "hosts/qt/Look.h"
#include "hosts/qt/Saving.h"
#include "scenes/subcritical/Form1.h"
#include "tests/support/Colours.h"
#include "tests/support/Menu.h"
#include "tests/support/Program.h"
#include "tests/support/Shown.h"
#include "tests/support/Table.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using experiment::Settings;

// Colours as the painter writes them, 0xRRGGBB.
constexpr QRgb PlotBlue = 0x0000FF;
// A channel at most this bright counts as a black neutron.
constexpr int DarkChannel = 0x40;
// Beyond this distance from every nucleus's centre, in the model's lengths and then in pixels, nothing is red or
// green; antialiasing reaches half a pixel past a nucleus's circle.
constexpr double NucleusReach = experiment::Run::nucleusRadius();
constexpr double AntialiasingPx = 1;
// A neutron's dot and its antialiasing reach no nearer than this to a nucleus's centre pixels, in the model's
// lengths.
constexpr double NeutronReach = 6;

// The experiment's real window offscreen, on a virtual clock that only the test moves on, or on the host's time that
// a test gives.
struct Experiment {
    runtime::Clock clock;
    desktop::WindowedProgram windowed{clock};

    explicit Experiment(const Settings& settings, runtime::Clock::TimeSource host = {})
        : clock(std::move(host))
    {
        if (const auto error = windowed.startExperiment(settings))
            qFatal("%s", qPrintable(*error));
    }

    experiment::Window& form() { return windowed.project().Experiment(); }
    qt::FormWindow& window() { return *dynamic_cast<qt::FormWindow*>(form().host()); }
    QWidget& widget(const runtime::Control& control) { return *window().controlWidget(control); }

    // What the window shows, as its changes repainted it.
    QImage shows() { return shown(window()); }

    void tick() { clock.advanceTo(*clock.nextDue()); }
    // Moves the clock on until the run has finished.
    void finishRun()
    {
        while (form().StepTimer.Enabled)
            tick();
    }
    void finishSeries()
    {
        while (form().SeriesTimer.Enabled)
            tick();
    }
    QString caption(const runtime::Label& label) { return QString::fromStdString(label.Caption); }
};

// A key pressed and released as the window system delivers it, to the window's focus.
void sendKey(QWidget& window, Qt::Key key)
{
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    QWidget* receiver = window.focusWidget() ? window.focusWidget() : &window;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(receiver, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(receiver, &release);
}

// Where a point of the model lies in the window, in logical pixels.
QPointF inWindow(Experiment& run, float x, float y)
{
    const runtime::Point centre = run.form().discCentre();
    const float scale = run.form().discScale();
    const runtime::Box box = run.form().Assembly.box();
    return {box.Left / runtime::TwipsPerPixel + centre.x + x * scale,
            box.Top / runtime::TwipsPerPixel + centre.y + y * scale};
}

// The pixel that holds a point.
QRgb rgb(const QImage& image, QPointF at)
{
    return image.pixel(static_cast<int>(at.x()), static_cast<int>(at.y())) & RGB_MASK;
}

QRect boxPixels(const runtime::Visual& visual)
{
    const runtime::Box box = visual.box();
    return QRect(
        static_cast<int>(box.Left / runtime::TwipsPerPixel), static_cast<int>(box.Top / runtime::TwipsPerPixel),
        static_cast<int>(box.Width / runtime::TwipsPerPixel), static_cast<int>(box.Height / runtime::TwipsPerPixel));
}

// Whether a pixel's colour lies within a few steps of another's in each channel, as antialiasing blends it.
bool nearColour(QRgb colour, QRgb other)
{
    constexpr int Steps = 24;
    return std::abs(qRed(colour) - qRed(other)) <= Steps && std::abs(qGreen(colour) - qGreen(other)) <= Steps
        && std::abs(qBlue(colour) - qBlue(other)) <= Steps;
}

// A run's assembly drawn alone offscreen, centred in a white square of side pixels, in shades of grey.
QImage drawnAlone(const experiment::Run& run, int side, float scale)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        qt::CanvasPainter canvas(painter);
        experiment::paintDisc(canvas, run, {static_cast<float>(side) / 2, static_cast<float>(side) / 2}, scale);
    }
    return image.convertToFormat(QImage::Format_Grayscale8);
}

// The pixels of that colour in an area of the image.
QList<QPoint> pixelsOf(const QImage& image, QRect area, QRgb colour)
{
    QList<QPoint> found;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if ((image.pixel(x, y) & RGB_MASK) == colour)
                found << QPoint(x, y);
        }
    }
    return found;
}

// Where the series' plot and its legend lie in the window.
QRect inKurve(const experiment::Window& form, const runtime::Rect& part)
{
    const QRect box = boxPixels(form.Curve);
    return QRectF(box.left() + part.left, box.top() + part.top, part.width, part.height).toAlignedRect();
}

experiment::SeriesPlotLayout kurveLayout(const experiment::Window& form)
{
    return experiment::seriesPlotLayout(form.Curve.Width / runtime::TwipsPerPixel,
                                        form.Curve.Height / runtime::TwipsPerPixel);
}

// How many of a series' runs of the settings take most of the nuclei, from the table of shares.
QString expectedShare(int amount, int density, std::uint32_t seed)
{
    const QStringList settings{QString::number(amount), QString::number(density), QString::number(seed)};
    for (const QStringList& row : tableRows(QStringLiteral(KR_EXPECTED_SHARES), QStringLiteral("amount\t"))) {
        if (row.mid(0, 3) == settings)
            return row[3];
    }
    qFatal("no share for %s in the table", qPrintable(settings.join(QLatin1Char(' '))));
}

// A plot's labels apart from its data: each line of text is kept as the box its font gives it, from its ascent to its
// descent, and only what is drawn in neither the axes' nor the guides' colour is painted, into a transparent image.
class LabelsApart final : public runtime::Painter {
public:
    explicit LabelsApart(QSize size)
        : m_data(size, QImage::Format_ARGB32_Premultiplied)
    {
        m_data.fill(Qt::transparent);
        m_painter.begin(&m_data);
        m_painter.setRenderHint(QPainter::Antialiasing);
    }

    void dots(std::span<const runtime::Point> centres, float radius, runtime::Colour fill,
              runtime::Colour outline) override
    {
        if (isData(fill))
            m_canvas.dots(centres, radius, fill, outline);
    }
    void ring(runtime::Point centre, float radius, runtime::Colour colour, float width) override
    {
        if (isData(colour))
            m_canvas.ring(centre, radius, colour, width);
    }
    void polyline(std::span<const runtime::Point> points, runtime::Colour colour, float width) override
    {
        if (isData(colour))
            m_canvas.polyline(points, colour, width);
    }
    void rectangle(runtime::Rect rect, runtime::Colour fill) override
    {
        if (isData(fill))
            m_canvas.rectangle(rect, fill);
    }
    void text(runtime::Point at, std::string_view text, runtime::Font font, runtime::Colour /*colour*/,
              runtime::Align align) override
    {
        const QFontMetricsF metrics(qt::toQFont(font));
        const QString string = qt::toQString(text);
        const qreal width = metrics.horizontalAdvance(string);
        qreal left = at.x;
        if (align == runtime::Align::Centre)
            left -= width / 2;
        else if (align == runtime::Align::Right)
            left -= width;
        m_labels.append({QRectF(left, at.y - metrics.ascent(), width, metrics.ascent() + metrics.descent()), string});
    }

    // Each pixel of the data that comes nearer than clearPx to a label's box, and how near the data come to a label
    // at all, in pixels.
    struct Finding {
        QStringList crossings;
        qreal nearest = std::numeric_limits<qreal>::max();
    };
    Finding find(qreal clearPx)
    {
        m_painter.end();
        Finding finding;
        for (int y = 0; y < m_data.height(); ++y) {
            for (int x = 0; x < m_data.width(); ++x) {
                if (qAlpha(m_data.pixel(x, y)) == 0)
                    continue;
                const QRectF pixel(x, y, 1, 1);
                for (const auto& [box, name] : m_labels) {
                    const qreal dx = std::max({box.left() - pixel.right(), pixel.left() - box.right(), 0.0});
                    const qreal dy = std::max({box.top() - pixel.bottom(), pixel.top() - box.bottom(), 0.0});
                    const qreal distance = std::hypot(dx, dy);
                    if (distance < clearPx)
                        finding.crossings << QStringLiteral("%1 at %2,%3").arg(name).arg(x).arg(y);
                    finding.nearest = std::min(finding.nearest, distance);
                }
            }
        }
        return finding;
    }

private:
    static bool isData(runtime::Colour colour)
    {
        return colour != experiment::PlotAxis && colour != experiment::PlotGuide;
    }

    QImage m_data;
    QPainter m_painter;
    qt::CanvasPainter m_canvas{m_painter};
    QList<std::pair<QRectF, QString>> m_labels;
};

QSize sizePx(const runtime::Canvas& canvas)
{
    return {static_cast<int>(canvas.Width / runtime::TwipsPerPixel),
            static_cast<int>(canvas.Height / runtime::TwipsPerPixel)};
}

using Curves = std::vector<Settings>;

} // namespace

Q_DECLARE_METATYPE(Curves)

class ExperimentWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opens();
    void fitsSmallScreen();
    void keyboard();
    void amountSlider();
    void amountCountsItsUranium235_data();
    void amountCountsItsUranium235();
    void densityChoice();
    void clickSplitsNucleus();
    void nucleiAndNeutronsDrawn();
    void fissionPlotDrawn();
    void fissionPlotKeepsItsHeight();
    void generationsPlotted();
    void splitNucleusShape();
    void assemblyDrawnToScale_data();
    void assemblyDrawnToScale();
    void ballsNearerNucleiLarger();
    void guideAtTheCriticalAmount();
    void verdict_data();
    void verdict();
    void status();
    void series();
    void seriesSlicesEndOnTime();
    void curvesSideBySide();
    void curvesStayInThePlot();
    void eachCurveKeepsItsColour();
    void labelsNeverCrossed_data();
    void labelsNeverCrossed();
    void savedForWorksheets();
    void savingFailsWithItsReason();
    void pauseAndStep();
    void sameRunAsModel_data();
    void sameRunAsModel();
    void openedFromSceneWindow();
    void commandLine_data();
    void commandLine();
    void modelSettings_data();
    void modelSettings();
    void translated_data();
    void translated();
};

void ExperimentWindowTest::opens()
{
    Experiment run({80, 2, 12345});
    QCOMPARE(run.window().windowTitle(), QStringLiteral("Experiment – Wann setzt die Spaltkaskade ein?"));
    QVERIFY(run.window().isVisible());
    QCOMPARE(run.form().focus(), &run.form().Start);
    QCOMPARE(run.window().focusWidget(), &run.widget(run.form().Start));
    QCOMPARE(static_cast<QSlider&>(run.widget(run.form().AmountSlider)).value(), 80);
    QCOMPARE(static_cast<QComboBox&>(run.widget(run.form().DensityChoice)).currentText(),
             QStringLiteral("doppelt verdichtet"));
    QCOMPARE(run.caption(run.form().AmountValue), QStringLiteral("80 Kerne"));
    QCOMPARE(run.caption(run.form().Seed), QStringLiteral("Startwert 12345"));
    QCOMPARE(run.caption(run.form().Split), QStringLiteral("Gespaltene Kerne: 0 von 80"));
    QCOMPARE(run.form().run().amount(), 80);
    // Before a run, the line of the verdict says what k is.
    QVERIFY(run.form().VerdictLine.Visible);
    QVERIFY(run.caption(run.form().VerdictLine)
                .startsWith(QStringLiteral("k: wie viele weitere Spaltungen eine Spaltung im Mittel auslöst.")));
    QCOMPARE(run.widget(run.form().AmountSlider).accessibleName(), QStringLiteral("Menge: Anzahl der Kerne"));
    QCOMPARE(run.widget(run.form().DensityChoice).accessibleName(), QStringLiteral("Dichte"));
    QCOMPARE(run.widget(run.form().EnrichmentChoice).accessibleName(), QStringLiteral("Anreicherung"));
    QCOMPARE(run.widget(run.form().ShapeChoice).accessibleName(), QStringLiteral("Form"));
    QCOMPARE(run.widget(run.form().ReflectorChoice).accessibleName(), QStringLiteral("Reflektor"));
}

// With a frame of 8 pixels at the sides and the bottom and a title bar of 32, and a panel of 40 pixels at the
// bottom of the screen, the window fits a screen of 1366 by 768.
void ExperimentWindowTest::fitsSmallScreen()
{
    Experiment run({});
    QVERIFY(run.window().width() + 2 * 8 <= 1366);
    QVERIFY(run.window().height() + 32 + 8 + 40 <= 768);
}

void ExperimentWindowTest::keyboard()
{
    Experiment run({50, 1, 1});
    experiment::Window& form = run.form();
    QWidget& window = run.window();
    const QList<const runtime::Control*> order{
        &form.RunSeries,        &form.End,         &form.AmountSlider,    &form.DensityChoice,
        &form.EnrichmentChoice, &form.ShapeChoice, &form.ReflectorChoice, &form.Start};
    for (const runtime::Control* control : order) {
        sendKey(window, Qt::Key_Tab);
        QCOMPARE(form.focus(), control);
        QCOMPARE(window.focusWidget(), &run.widget(*control));
    }
    // The model's settings: each list's arrows change its setting, and back.
    sendKey(window, Qt::Key_Backtab);
    QCOMPARE(form.focus(), &form.ReflectorChoice);
    sendKey(window, Qt::Key_Down);
    QVERIFY(form.settings().reflector && form.run().reflector());
    sendKey(window, Qt::Key_Up);
    QVERIFY(!form.settings().reflector);
    sendKey(window, Qt::Key_Backtab);
    // The line on what the model simplifies says how the shape's critical amount was measured to fall with the density.
    const QString discLaw = QStringLiteral("Doppelt so dicht braucht die Scheibe etwa die Hälfte");
    const QString ballLaw = QStringLiteral("Doppelt so dicht braucht die Kugel etwa ein Drittel");
    QVERIFY(run.caption(form.Simplification).startsWith(QStringLiteral("Vereinfacht: ")));
    QVERIFY(run.caption(form.Simplification).contains(discLaw));
    sendKey(window, Qt::Key_Down);
    QCOMPARE(form.run().shape(), experiment::Shape::Ball);
    QVERIFY(run.caption(form.Simplification).contains(ballLaw));
    QVERIFY(!run.caption(form.Simplification).contains(discLaw));
    sendKey(window, Qt::Key_Up);
    QCOMPARE(form.run().shape(), experiment::Shape::Disc);
    QVERIFY(run.caption(form.Simplification).contains(discLaw));
    sendKey(window, Qt::Key_Backtab);
    QCOMPARE(form.focus(), &form.EnrichmentChoice);
    sendKey(window, Qt::Key_Up);
    QCOMPARE(form.settings().enrichment, 90);
    QCOMPARE(form.run().fissileCount(), 45);
    sendKey(window, Qt::Key_Down);
    QCOMPARE(form.settings().enrichment, 100);
    sendKey(window, Qt::Key_Backtab);
    QCOMPARE(form.focus(), &form.DensityChoice);
    // The arrows of a focused list choose its next option; Space does not open it.
    sendKey(window, Qt::Key_Down);
    QCOMPARE(form.settings().density, 2);
    sendKey(window, Qt::Key_Space);
    QCOMPARE(form.settings().density, 2);
    // The slider's arrows move by one nucleus, Page Up by 25.
    sendKey(window, Qt::Key_Backtab);
    QCOMPARE(form.focus(), &form.AmountSlider);
    sendKey(window, Qt::Key_Right);
    QCOMPARE(form.settings().amount, 51);
    sendKey(window, Qt::Key_PageUp);
    QCOMPARE(form.settings().amount, 76);
    QCOMPARE(run.caption(form.AmountValue), QStringLiteral("76 Kerne"));
    // Space and Enter press Start.
    for (int i = 0; i < 5; ++i)
        sendKey(window, Qt::Key_Tab);
    QCOMPARE(form.focus(), &form.Start);
    sendKey(window, Qt::Key_Space);
    QCOMPARE(form.Start.Caption.get(), std::string("Nochmal"));
    QVERIFY(form.run().started());
    run.finishRun();
    const std::uint32_t first = form.settings().seed;
    sendKey(window, Qt::Key_Return);
    QVERIFY(form.run().started());
    QVERIFY(form.settings().seed != first);
}

// Moving the slider chooses the amount: a new disc with that many nuclei, not yet started.
void ExperimentWindowTest::amountSlider()
{
    Experiment run({50, 1, 3});
    experiment::Window& form = run.form();
    form.Start.press();
    run.tick();
    static_cast<QSlider&>(run.widget(form.AmountSlider)).setValue(120);
    QCOMPARE(form.settings().amount, 120);
    QCOMPARE(form.run().amount(), 120);
    QCOMPARE(run.caption(form.AmountValue), QStringLiteral("120 Kerne"));
    QCOMPARE(run.caption(form.Split), QStringLiteral("Gespaltene Kerne: 0 von 120"));
    QVERIFY(!form.run().started());
    QVERIFY(!form.StepTimer.Enabled);
    QCOMPARE(form.settings().seed, 3U);
}

// Below pure uranium-235 the amount names its nuclei of uranium-235, as many as the counter counts: the share of the
// amount, rounded, and half a nucleus up.
void ExperimentWindowTest::amountCountsItsUranium235_data()
{
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("enrichment");
    QTest::addColumn<QString>("amountText");
    QTest::addColumn<int>("fissile");
    QTest::newRow("210 at 3 %") << 210 << 3 << "210 Kerne, davon 6 Uran-235" << 6;
    QTest::newRow("50 at 3 %") << 50 << 3 << "50 Kerne, davon 2 Uran-235" << 2;
    QTest::newRow("17 at 20 %") << 17 << 20 << "17 Kerne, davon 3 Uran-235" << 3;
    QTest::newRow("5 at 3 %, at least one") << 5 << 3 << "5 Kerne, davon 1 Uran-235" << 1;
    QTest::newRow("pure") << 210 << 100 << "210 Kerne" << 210;
}

void ExperimentWindowTest::amountCountsItsUranium235()
{
    QFETCH(int, amount);
    QFETCH(int, enrichment);
    QFETCH(QString, amountText);
    QFETCH(int, fissile);
    Experiment run({amount, 1, 3, enrichment});
    experiment::Window& form = run.form();
    QCOMPARE(run.caption(form.AmountValue), amountText);
    QCOMPARE(run.caption(form.Split), QStringLiteral("Gespaltene Kerne: 0 von %1").arg(fissile));
    // Moved there with the slider, the same.
    static_cast<QSlider&>(run.widget(form.AmountSlider)).setValue(Settings().amount);
    static_cast<QSlider&>(run.widget(form.AmountSlider)).setValue(amount);
    QCOMPARE(run.caption(form.AmountValue), amountText);
    QCOMPARE(run.caption(form.Split), QStringLiteral("Gespaltene Kerne: 0 von %1").arg(fissile));
}

// Compressing the material packs the same nuclei into a smaller disc, and a curve of another density goes.
void ExperimentWindowTest::densityChoice()
{
    Experiment run({100, 1, 3});
    experiment::Window& form = run.form();
    const float normal = form.run().radius();
    form.RunSeries.press();
    run.tick();
    static_cast<QComboBox&>(run.widget(form.DensityChoice)).setCurrentIndex(2);
    QCOMPARE(form.settings().density, 3);
    QCOMPARE(form.run().amount(), 100);
    QVERIFY(form.run().radius() < normal * 0.6F);
    QCOMPARE(form.series().size(), std::size_t{1});
    QVERIFY(!form.Share.Visible);
}

void ExperimentWindowTest::clickSplitsNucleus()
{
    Experiment run({60, 1, 9});
    experiment::Window& form = run.form();
    // Outside the disc, a click does nothing.
    QTest::mouseClick(&run.window(), Qt::LeftButton, {}, inWindow(run, 0, form.run().radius() + 10).toPoint());
    QVERIFY(!form.run().started());
    const experiment::Nucleus target = form.run().nuclei()[7];
    QTest::mouseClick(&run.window(), Qt::LeftButton, {}, inWindow(run, target.x, target.y).toPoint());
    QVERIFY(form.run().started());
    QVERIFY(form.run().nuclei()[7].split);
    QCOMPARE(form.run().splitCount(), 1);
    QCOMPARE(form.Start.Caption.get(), std::string("Nochmal"));
    QVERIFY(form.StepTimer.Enabled);
}

// Every nucleus is drawn where the model has it, red and whole while intact, green and in two pieces with a gap at
// the centre once split, and every neutron as a dark dot; nothing else in the window is that red or green.
void ExperimentWindowTest::nucleiAndNeutronsDrawn()
{
    Experiment run({300, 1, 21});
    experiment::Window& form = run.form();
    form.Start.press();
    for (int i = 0; i < 40; ++i)
        run.tick();
    QVERIFY(form.run().splitCount() > 10);
    QVERIFY(form.run().inFlight() > 10);
    const QImage image = run.shows();

    QList<QPointF> centres;
    int checked = 0;
    for (const experiment::Nucleus& nucleus : form.run().nuclei()) {
        const QPointF at = inWindow(run, nucleus.x, nucleus.y);
        centres << at;
        // A neutron drawn over a nucleus hides part of it.
        const auto neutrons = form.run().neutrons();
        if (std::any_of(neutrons.begin(), neutrons.end(), [&](const experiment::Neutron& neutron) {
                return std::hypot(neutron.x - nucleus.x, neutron.y - nucleus.y) < NeutronReach;
            }))
            continue;
        ++checked;
        // Whole, the pixel of the centre lies inside the fill, within the outline. Split, it lies in the gap between
        // the pieces, and the pixels two thirds of the way to the edge on either side lie inside them. At the true
        // scale a piece is little more than a pixel wide, so its pixels may blend a little with the background.
        const QRgb colour = rgb(image, at);
        const double inPiece = experiment::Run::nucleusRadius() * form.discScale() * 2 / 3;
        const auto piece = [&](QPointF pixel) { return nearColour(rgb(image, pixel), SplitGreenRgb); };
        const bool drawn = nucleus.split
            ? colour != SplitGreenRgb && piece(at - QPointF(inPiece, 0)) && piece(at + QPointF(inPiece, 0))
            : colour == IntactRedRgb;
        QVERIFY2(drawn, qPrintable(QStringLiteral("nucleus at %1,%2: %3").arg(at.x()).arg(at.y()).arg(colour, 6, 16)));
    }
    QVERIFY(checked > 250);
    for (const experiment::Neutron& neutron : form.run().neutrons()) {
        const QRgb colour = rgb(image, inWindow(run, neutron.x, neutron.y));
        QVERIFY2(qRed(colour) <= DarkChannel && qGreen(colour) <= DarkChannel && qBlue(colour) <= DarkChannel,
                 qPrintable(QStringLiteral("neutron at %1,%2").arg(neutron.x).arg(neutron.y)));
    }
    for (const QRgb colour : {IntactRedRgb, SplitGreenRgb}) {
        for (const QPoint& pixel : pixelsOf(image, image.rect(), colour)) {
            const bool nearNucleus = std::any_of(centres.begin(), centres.end(), [&](QPointF centre) {
                return std::hypot(pixel.x() + 0.5 - centre.x(), pixel.y() + 0.5 - centre.y())
                    <= NucleusReach * form.discScale() + AntialiasingPx;
            });
            QVERIFY2(nearNucleus,
                     qPrintable(QStringLiteral("%1 at %2,%3").arg(colour, 6, 16).arg(pixel.x()).arg(pixel.y())));
        }
    }
}

// The plot of fissions over time is empty before the run and follows it: its line reaches the top of the plot at
// the busiest moment and runs further right as time goes on.
void ExperimentWindowTest::fissionPlotDrawn()
{
    Experiment run({200, 1, 5});
    experiment::Window& form = run.form();
    const QRect plot = boxPixels(form.History);
    QVERIFY(pixelsOf(run.shows(), plot, PlotBlue).isEmpty());
    form.Start.press();
    for (int i = 0; i < 25; ++i)
        run.tick();
    const QList<QPoint> early = pixelsOf(run.shows(), plot, PlotBlue);
    QVERIFY(!early.isEmpty());
    run.finishRun();
    const QList<QPoint> late = pixelsOf(run.shows(), plot, PlotBlue);
    const auto right = [](const QList<QPoint>& pixels) {
        return std::max_element(pixels.begin(), pixels.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); })->x();
    };
    const int top = std::min_element(late.begin(), late.end(), [](QPoint a, QPoint b) { return a.y() < b.y(); })->y();
    QVERIFY(right(late) > right(early) + 20);
    QVERIFY2(top < plot.top() + plot.height() / 4, qPrintable(QString::number(top - plot.top())));
}

// The fission plot keeps the height that the busiest run so far needed: a small run after a large one is drawn low,
// on the same scale, so that runs can be compared by eye.
void ExperimentWindowTest::fissionPlotKeepsItsHeight()
{
    Experiment run({300, 2, 5});
    experiment::Window& form = run.form();
    const QRect plot = boxPixels(form.History);
    const auto highest = [&] {
        const QList<QPoint> line = pixelsOf(run.shows(), plot, PlotBlue);
        return std::min_element(line.begin(), line.end(), [](QPoint a, QPoint b) { return a.y() < b.y(); })->y();
    };
    form.Start.press();
    run.finishRun();
    const int top = form.fissionTop();
    const int large = highest();
    static_cast<QSlider&>(run.widget(form.AmountSlider)).setValue(30);
    form.Start.press();
    run.finishRun();
    QVERIFY(form.run().splitCount() > 1);
    QCOMPARE(form.fissionTop(), top);
    QVERIFY2(highest() > large + plot.height() / 3, qPrintable(QStringLiteral("%1 %2").arg(highest()).arg(large)));
}

// The plot of k per generation is empty before a generation is complete; after a run that took most of the nuclei
// it shows k above the line k = 1 at first and below it as the fuel ran short.
void ExperimentWindowTest::generationsPlotted()
{
    Experiment run({400, 3, 2});
    experiment::Window& form = run.form();
    const QRect plot = boxPixels(form.Generations);
    form.Start.press();
    run.tick();
    QVERIFY(pixelsOf(run.shows(), plot, PlotBlue).isEmpty());
    run.finishRun();
    QCOMPARE(int(form.run().outcome()), int(experiment::Run::Outcome::TookMost));
    const QImage image = run.shows();
    // The line k = 1 is the highest row that is dark over more than half the plot's width; the axis of k = 0 is the
    // other.
    constexpr int Dark = 0xA0;
    int one = plot.bottom();
    for (int y = plot.bottom(); y >= plot.top(); --y) {
        int dark = 0;
        for (int x = plot.left(); x <= plot.right(); ++x)
            dark += qGray(image.pixel(x, y)) < Dark ? 1 : 0;
        if (dark > plot.width() / 2)
            one = y;
    }
    QVERIFY(one < plot.bottom() - 10);
    const QList<QPoint> points = pixelsOf(image, plot, PlotBlue);
    QVERIFY(std::any_of(points.begin(), points.end(), [&](QPoint p) { return p.y() < one - 3; }));
    QVERIFY(std::any_of(points.begin(), points.end(), [&](QPoint p) { return p.y() > one + 3; }));
}

// A split nucleus differs from a whole one by its shape, not only by its colour, for pupils who cannot tell red from
// green: in grey, with every pixel that differs from the background taken as ink, the whole nucleus is a solid disc
// and the split one has a gap through its centre.
// One scale for each shape, at which 500 nuclei at normal density fill the 560 px inside the margins: a quarter of the
// disc's nuclei make half its width, twice as dense 1/√2 of it. The ball's edge lies a nucleus's radius, 3, beyond
// the ball of its nuclei's centres, whose radius is 45.71 at 500 nuclei: at 500 three times as dense (31.69 + 3) /
// 48.71 of the width, at 62 nuclei (22.79 + 3) / 48.71. A disc of 20 nuclei three times as dense is 32 px wide at
// that scale, too small to see, and is drawn twice as large.
void ExperimentWindowTest::assemblyDrawnToScale_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("density");
    QTest::addColumn<double>("widthPx");
    QTest::addColumn<int>("magnification");
    QTest::newRow("disc 500") << 0 << 500 << 1 << 560.0 << 1;
    QTest::newRow("disc 125") << 0 << 125 << 1 << 280.0 << 1;
    QTest::newRow("disc 500 twice as dense") << 0 << 500 << 2 << 396.0 << 1;
    QTest::newRow("disc 20 three times as dense") << 0 << 20 << 3 << 2 * 64.7 << 2;
    QTest::newRow("ball 500") << 1 << 500 << 1 << 560.0 << 1;
    QTest::newRow("ball 500 three times as dense") << 1 << 500 << 3 << 398.9 << 1;
    QTest::newRow("ball 62") << 1 << 62 << 1 << 296.5 << 1;
}

void ExperimentWindowTest::assemblyDrawnToScale()
{
    QFETCH(int, shape);
    QFETCH(int, amount);
    QFETCH(int, density);
    QFETCH(double, widthPx);
    QFETCH(int, magnification);
    Settings settings{amount, density, 4};
    settings.shape = static_cast<experiment::Shape>(shape);
    Experiment run(settings);
    experiment::Window& form = run.form();
    QCOMPARE(form.magnification(), magnification);
    // The outermost ink in the row through the centre is the grey edge, all nuclei lying inside it.
    const QImage image = run.shows();
    const QRect box = boxPixels(form.Assembly);
    const int centreRow = box.top() + box.height() / 2;
    constexpr int Ink = 200;
    std::vector<int> inked;
    for (int x = box.left(); x <= box.right(); ++x) {
        if (qGray(image.pixel(x, centreRow)) < Ink)
            inked.push_back(x);
    }
    QVERIFY(!inked.empty());
    constexpr double AntialiasingPx = 3;
    const double drawn = inked.back() - inked.front();
    QVERIFY2(std::abs(drawn - widthPx) <= AntialiasingPx, qPrintable(QString::number(drawn)));
    // A magnified view says so at the top right, where no assembly reaches.
    constexpr int NoteWidth = 200;
    constexpr int NoteHeight = 20;
    int note = 0;
    for (int y = box.top(); y < box.top() + NoteHeight; ++y) {
        for (int x = box.right() - NoteWidth; x <= box.right(); ++x)
            note += qGray(image.pixel(x, y)) < Ink ? 1 : 0;
    }
    QCOMPARE(note > 0, magnification > 1);
}

// Seen from the front, a nucleus of the ball nearer the viewer is drawn larger than one further back; both lie far
// enough apart to count their ink alone.
void ExperimentWindowTest::ballsNearerNucleiLarger()
{
    constexpr float Scale = 8;
    constexpr int Side = 200;
    constexpr float Apart = 6;
    constexpr float Depth = 9;
    constexpr int Background = 250;
    const experiment::Run arranged = experiment::Run::arranged(
        10, {{-Apart, 0, false, true, Depth}, {Apart, 0, false, true, -Depth}}, {}, 0, experiment::Shape::Ball);
    const QImage grey = drawnAlone(arranged, Side, Scale);
    const auto inkIn = [&](int from, int to) {
        int ink = 0;
        for (int y = Side / 4; y < 3 * Side / 4; ++y) {
            for (int x = from; x < to; ++x)
                ink += qGray(grey.pixel(x, y)) < Background ? 1 : 0;
        }
        return ink;
    };
    // The ring of the ball lies outside the columns counted.
    const int nearer = inkIn(Side / 2 - static_cast<int>(2 * Apart * Scale) + 1, Side / 2);
    const int further = inkIn(Side / 2, Side / 2 + static_cast<int>(2 * Apart * Scale) - 1);
    QVERIFY2(further > 0 && nearer > 2 * further, qPrintable(QStringLiteral("%1, %2").arg(nearer).arg(further)));
}

void ExperimentWindowTest::splitNucleusShape()
{
    constexpr float Scale = 8;
    constexpr int Side = 200;
    constexpr float Apart = 6;
    constexpr int Background = 250;
    const experiment::Run arranged = experiment::Run::arranged(10, {{-Apart, 0, false}, {Apart, 0, true}}, {});
    const QImage grey = drawnAlone(arranged, Side, Scale);
    const auto ink = [&](QPoint at) { return qGray(grey.pixel(at)) < Background; };
    const QPoint whole(static_cast<int>(Side / 2 - Apart * Scale), Side / 2);
    const QPoint split(static_cast<int>(Side / 2 + Apart * Scale), Side / 2);
    QVERIFY(ink(whole));
    QVERIFY(!ink(split));
    const auto reach = static_cast<int>(experiment::Run::nucleusRadius() * Scale);
    int differing = 0;
    int area = 0;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            area += ink(whole + QPoint(dx, dy)) ? 1 : 0;
            differing += ink(whole + QPoint(dx, dy)) != ink(split + QPoint(dx, dy)) ? 1 : 0;
        }
    }
    QVERIFY2(differing > area / 4, qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(area)));
}

// Once a Serie has found where k reaches one, an amount within its band says, before the run, what k = 1 means; an
// amount far above it, or another material, does not.
void ExperimentWindowTest::guideAtTheCriticalAmount()
{
    Experiment run({50, 3, 3});
    experiment::Window& form = run.form();
    form.RunSeries.press();
    run.finishSeries();
    const auto critical = form.series().back().critical();
    QVERIFY(critical);
    auto& slider = static_cast<QSlider&>(run.widget(form.AmountSlider));
    const QString atOne = QStringLiteral("Hier ist k etwa 1: Im Mittel wächst die Kette weder, noch erlischt sie");
    slider.setValue(static_cast<int>(std::ceil(critical->amount)));
    QVERIFY(run.caption(form.VerdictLine).startsWith(atOne));
    slider.setValue(static_cast<int>(critical->high) + 100);
    QVERIFY(run.caption(form.VerdictLine).startsWith(QStringLiteral("k: wie viele")));
    slider.setValue(static_cast<int>(std::ceil(critical->amount)));
    form.ShapeChoice.choose(1);
    QVERIFY(run.caption(form.VerdictLine).startsWith(QStringLiteral("k: wie viele")));
    form.ShapeChoice.choose(0);
    QVERIFY(run.caption(form.VerdictLine).startsWith(atOne));
    // Started, the run hides the guide.
    form.Start.press();
    QVERIFY(!form.VerdictLine.Visible);
}

void ExperimentWindowTest::verdict_data()
{
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("density");
    QTest::addColumn<int>("enrichment");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("line");
    // The run's numbers: k at the start, the nuclei split, all nuclei and those left whole.
    QTest::newRow("few") << 10 << 1 << 100 << int(experiment::Run::Outcome::DiedOut)
                         << QStringLiteral("Die Kaskade ist nach %2 von %3 Kernen erloschen: Am Anfang löste jede "
                                           "Spaltung im Mittel nur %1 weitere aus, weniger als eine.");
    QTest::newRow("many, compressed")
        << 400 << 3 << 100 << int(experiment::Run::Outcome::TookMost)
        << QStringLiteral("Die Kaskade hat %2 von %3 Kernen gespalten: Am Anfang löste jede Spaltung im Mittel %1 "
                          "weitere aus; sie erlosch erst, als %4 ungespalten übrig waren.");
    // Reactor fuel: one of ten nuclei is uranium-235, and its fission is all there is.
    QTest::newRow("the only uranium-235")
        << 10 << 1 << 3 << int(experiment::Run::Outcome::DiedOut)
        << QStringLiteral("1 von 1 Kern Uran-235 wurde gespalten. Eine einzelne Spaltung ist keine Kettenreaktion.");
}

void ExperimentWindowTest::verdict()
{
    QFETCH(int, amount);
    QFETCH(int, density);
    QFETCH(int, enrichment);
    QFETCH(int, outcome);
    QFETCH(QString, line);
    Experiment run({amount, density, 2, enrichment});
    experiment::Window& form = run.form();
    form.Start.press();
    run.tick();
    QVERIFY(!form.VerdictLine.Visible);
    run.finishRun();
    QCOMPARE(int(form.run().outcome()), outcome);
    QVERIFY(form.VerdictLine.Visible);
    const experiment::Run& done = form.run();
    const QString k = QString::number(*done.kAtStart(), 'f', 2).replace('.', ',');
    const int left = done.fissileCount() - done.splitCount();
    QCOMPARE(run.caption(form.VerdictLine),
             line.contains(QStringLiteral("%1")) ? line.arg(k).arg(done.splitCount()).arg(done.fissileCount()).arg(left)
                                                 : line);
    // Nochmal takes the verdict away.
    form.Start.press();
    QVERIFY(!form.VerdictLine.Visible);
}

void ExperimentWindowTest::status()
{
    Experiment run({150, 2, 8});
    experiment::Window& form = run.form();
    QCOMPARE(description::statusText(form), std::string("0 von 150 Kernen gespalten."));
    form.Start.press();
    for (int i = 0; i < 30; ++i)
        run.tick();
    const std::string expected = std::to_string(form.run().splitCount()) + " von 150 Kernen gespalten, "
        + std::to_string(form.run().inFlight()) + " Neutronen unterwegs.";
    QCOMPARE(description::statusText(form), expected);
}

// The series counts its runs in slices over many ticks, then shows the share at the current settings, as the table
// of shares has it, and the whole curve, which rises from below one half to above it.
void ExperimentWindowTest::series()
{
    Experiment run({50, 1, 77});
    experiment::Window& form = run.form();
    QVERIFY(pixelsOf(run.shows(), boxPixels(form.Curve), PlotBlue).isEmpty());
    form.RunSeries.press();
    QVERIFY(!form.RunSeries.Enabled);
    QCOMPARE(run.caption(form.Share), QStringLiteral("Serie läuft …"));
    int ticks = 0;
    while (form.SeriesTimer.Enabled) {
        run.tick();
        ++ticks;
    }
    QVERIFY2(ticks > 20, qPrintable(QString::number(ticks)));
    QVERIFY(form.series().back().complete());
    QVERIFY(form.RunSeries.Enabled);
    const QRect curve = inKurve(form, kurveLayout(form).plot);
    // The name of k and its numbers stay together on one line: no-break spaces join them.
    QCOMPARE(run.caption(form.Share),
             QStringLiteral("%1 von 100 Läufen mit 50 Kernen wurden zur Kettenreaktion. k\u00A0am\u00A0Anfang: 1,33 "
                            "(95\u00A0%: 1,25 bis 1,41)")
                 .arg(expectedShare(50, 1, 77)));
    const QList<QPoint> blue = pixelsOf(run.shows(), curve, PlotBlue);
    const auto below
        = std::count_if(blue.begin(), blue.end(), [&](QPoint p) { return p.y() > curve.center().y() + 10; });
    const auto above
        = std::count_if(blue.begin(), blue.end(), [&](QPoint p) { return p.y() < curve.center().y() - 10; });
    QVERIFY(below > 0);
    QVERIFY(above > 0);
}

// On a slow machine a slice of the series ends on time, after the run that passes its time on the host's clock, not
// after a fixed amount of work; the curve comes out the same as the model's for the same seed.
void ExperimentWindowTest::seriesSlicesEndOnTime()
{
    // Each reading of the host's clock finds that much more time gone: a slice ends after its second run.
    constexpr runtime::Clock::Ms ReadMs = experiment::Window::SliceWorkMs * 2 / 3;
    runtime::Clock::Ms host = 0;
    const Settings settings{50, 2, 13};
    Experiment run(settings, [&host] { return host += ReadMs; });
    experiment::Window& form = run.form();
    form.RunSeries.press();
    int ticks = 0;
    while (form.SeriesTimer.Enabled) {
        run.tick();
        ++ticks;
    }
    const int runs = experiment::SeriesRuns * static_cast<int>(1 + experiment::Series::amounts().size());
    QCOMPARE(ticks, runs / 2);
    experiment::Series model(settings);
    model.advance(runs);
    QCOMPARE(form.series().size(), std::size_t{1});
    const auto& points = form.series().back().points();
    QCOMPARE(points.size(), model.points().size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        QCOMPARE(points[i].share, model.points()[i].share);
        QCOMPARE(points[i].k, model.points()[i].k);
        QCOMPARE(points[i].bootstrap.samples, model.points()[i].bootstrap.samples);
    }
}

// Each series adds its curve: a change of the settings keeps the curves, and lets a series that runs finish with the
// settings it began with; the next series draws beside the first in a colour of its own, until Kurven löschen takes
// them all away.
void ExperimentWindowTest::curvesSideBySide()
{
    Experiment run({50, 1, 77});
    experiment::Window& form = run.form();
    QVERIFY(!form.Clear.Enabled && !form.Save.Enabled);
    form.RunSeries.press();
    run.tick();
    QVERIFY(form.Clear.Enabled && !form.Save.Enabled);
    static_cast<QComboBox&>(run.widget(form.ReflectorChoice)).setCurrentIndex(1);
    run.finishSeries();
    QVERIFY(form.Clear.Enabled && form.Save.Enabled);
    static_cast<QComboBox&>(run.widget(form.DensityChoice)).setCurrentIndex(1);
    QCOMPARE(form.series().size(), std::size_t{1});
    form.RunSeries.press();
    run.finishSeries();
    QCOMPARE(form.series().size(), std::size_t{2});
    QVERIFY(form.series()[0].complete() && form.series()[1].complete());
    QCOMPARE(form.series()[0].settings().density, 1);
    QVERIFY(!form.series()[0].settings().reflector);
    QCOMPARE(form.series()[1].settings().density, 2);
    QVERIFY(form.series()[1].settings().reflector);
    const QImage image = run.shows();
    const QRect plot = inKurve(form, kurveLayout(form).plot);
    for (const runtime::Colour colour : {experiment::SeriesColours[0], experiment::SeriesColours[1]})
        QVERIFY(pixelsOf(image, plot, painted(colour)).size() > 100);

    run.window().pushButton(form.RunSeries)->setFocus();
    sendKey(run.window(), Qt::Key_Tab);
    QCOMPARE(form.focus(), &form.Clear);
    // A screen reader names the buttons by their captions.
    for (const auto& [button, name] : {std::pair{&form.Clear, "Kurven löschen"}, {&form.Save, "Speichern …"}})
        QCOMPARE(QAccessible::queryAccessibleInterface(&run.widget(*button))->text(QAccessible::Name),
                 QString::fromUtf8(name));
    sendKey(run.window(), Qt::Key_Space);
    QVERIFY(form.series().empty());
    QVERIFY(!form.Clear.Enabled && !form.Save.Enabled);
    const QImage cleared = run.shows();
    for (const runtime::Colour colour : experiment::SeriesColours)
        QVERIFY(pixelsOf(cleared, boxPixels(form.Curve), painted(colour)).isEmpty());
}

// A fifth series takes the place of the oldest, in its colour: the others keep theirs, in the plot and in the legend,
// whose first name is now the second series'.
void ExperimentWindowTest::eachCurveKeepsItsColour()
{
    Experiment run({50, 3, 3});
    experiment::Window& form = run.form();
    for (int series = 0; series <= static_cast<int>(experiment::Window::MostCurves); ++series) {
        // Each of other settings, so that no curve hides another.
        form.ShapeChoice.choose(series % 2);
        form.DensityChoice.choose(series % 3);
        form.RunSeries.press();
        run.finishSeries();
    }
    QCOMPARE(form.series().size(), experiment::Window::MostCurves);
    QCOMPARE(form.colours(), (std::vector<std::size_t>{1, 2, 3, 0}));
    const QImage image = run.shows();
    const experiment::SeriesPlotLayout layout = kurveLayout(form);
    for (const runtime::Colour colour : experiment::SeriesColours)
        QVERIFY(pixelsOf(image, inKurve(form, layout.plot), painted(colour)).size() > 50);
    runtime::Rect first = layout.legend;
    first.height /= experiment::Window::MostCurves;
    QVERIFY(!pixelsOf(image, inKurve(form, first), painted(experiment::SeriesColours[1])).isEmpty());
    QVERIFY(pixelsOf(image, inKurve(form, first), painted(experiment::SeriesColours[0])).isEmpty());
}

// No label is crossed: every pixel of a curve's colour, while its series runs and once it is complete, lies inside the
// plotting area or on the legend's strokes, never on a title, the axes' numbers or the legend's names; the progress
// is told in the legend, in no curve's colour.
void ExperimentWindowTest::curvesStayInThePlot()
{
    Experiment run({20, 1, 3});
    experiment::Window& form = run.form();
    const experiment::SeriesPlotLayout layout = kurveLayout(form);
    // The thickest line, the span of the critical amount, reaches this far past the points it joins.
    constexpr int LineReach = 3;
    const QRect plot = inKurve(form, layout.plot).adjusted(-LineReach, -LineReach, LineReach, LineReach);
    const int strokesEnd = boxPixels(form.Curve).left() + static_cast<int>(layout.textLeft);
    const auto check = [&] {
        const QImage image = run.shows();
        for (std::size_t index = 0; index < form.series().size(); ++index) {
            const QList<QPoint> pixels
                = pixelsOf(image, boxPixels(form.Curve), painted(experiment::SeriesColours.at(index)));
            QVERIFY(!pixels.isEmpty());
            for (const QPoint pixel : pixels) {
                QVERIFY2(plot.contains(pixel) || (pixel.x() < strokesEnd && pixel.x() > plot.right()),
                         qPrintable(QStringLiteral("%1,%2").arg(pixel.x()).arg(pixel.y())));
            }
        }
    };
    form.RunSeries.press();
    for (int i = 0; i < 40; ++i)
        run.tick();
    QVERIFY(!form.series().back().complete());
    check();
    run.finishSeries();
    form.ShapeChoice.choose(1);
    form.RunSeries.press();
    run.finishSeries();
    QVERIFY(form.series().back().critical());
    check();
}

void ExperimentWindowTest::labelsNeverCrossed_data()
{
    using experiment::Shape;
    QTest::addColumn<Curves>("curves");
    QTest::newRow("ball, density 3, reflector: k high, the share 100 % up to 500, a long run")
        << Curves{{.amount = 500, .density = 3, .seed = 4, .reflector = true, .shape = Shape::Ball}};
    QTest::newRow("3 % uranium-235: k at zero, a run of one generation")
        << Curves{{.amount = 5, .density = 1, .seed = 2, .enrichment = 3}};
    QTest::newRow("disc, density 2, 30 nuclei: a short run") << Curves{{.amount = 30, .density = 2, .seed = 1}};
    QTest::newRow("four curves") << Curves{
        {.amount = 500, .density = 1, .seed = 7},
        {.amount = 200, .density = 3, .seed = 8, .reflector = true},
        {.amount = 100, .density = 1, .seed = 9, .shape = Shape::Ball},
        {.amount = 60, .density = 3, .seed = 10, .enrichment = 90, .reflector = true, .shape = Shape::Ball}};
}

// No curve crosses a label, nor seems to run into one: over settings that push the curves to every edge of the
// series' plot, and the runs of those settings to the edges of the plot of k per generation, every pixel of the data
// keeps two pixels clear of the text box of each title, axis's number and legend's line. Each row's data come near a
// label, or it would prove nothing.
void ExperimentWindowTest::labelsNeverCrossed()
{
    QFETCH(Curves, curves);
    // Runs per amount: enough for curves that reach the edges, few enough to be quick.
    constexpr int FewRuns = 10;
    constexpr qreal ClearPx = 2;
    constexpr qreal NearPx = 6;
    Experiment window(curves.front());
    std::vector<experiment::Series> series;
    for (const Settings& settings : curves) {
        series.emplace_back(settings, FewRuns);
        series.back().advance(FewRuns * static_cast<int>(experiment::Series::amounts().size()));
    }
    const auto check = [&](const char* plot, const LabelsApart::Finding& finding) {
        QVERIFY2(finding.crossings.isEmpty(), qPrintable(plot + QStringLiteral(": ") + finding.crossings.join(", ")));
        QVERIFY2(finding.nearest <= NearPx, qPrintable(plot + QStringLiteral(" %1 px").arg(finding.nearest)));
    };
    const runtime::Canvas& curve = window.form().Curve;
    LabelsApart seriesPlot(sizePx(curve));
    experiment::paintSeriesCurves(seriesPlot, series, curves.front().amount, sizePx(curve).width(),
                                  sizePx(curve).height());
    check("series", seriesPlot.find(ClearPx));
    for (const Settings& settings : curves) {
        experiment::Run run(settings);
        run.fire();
        run.finish();
        const runtime::Canvas& generations = window.form().Generations;
        LabelsApart generationsPlot(sizePx(generations));
        experiment::paintGenerations(generationsPlot, run, sizePx(generations).width(), sizePx(generations).height());
        check("k per generation", generationsPlot.find(ClearPx));
    }
}

// Save asks in a file dialog where to save, and writes there each complete series' table, the same table that
// --series writes for its settings, with points for decimals under German conventions too, and the plot as a picture
// at twice its size.
void ExperimentWindowTest::savedForWorksheets()
{
    QTemporaryDir folder;
    QVERIFY(buildGermanLocale(folder.path()));
    qputenv("LOCPATH", folder.path().toLocal8Bit());
    const std::string before = std::setlocale(LC_ALL, nullptr);
    QVERIFY(std::setlocale(LC_ALL, "de_DE.UTF-8"));
    const auto restore = qScopeGuard([&] {
        std::setlocale(LC_ALL, before.c_str());
        qunsetenv("LOCPATH");
    });
    Experiment run({50, 1, 77});
    experiment::Window& form = run.form();
    form.RunSeries.press();
    run.finishSeries();
    form.ShapeChoice.choose(1);
    form.RunSeries.press();
    run.finishSeries();
    QString offered;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        dialog->selectFile(folder.filePath(QStringLiteral("Arbeitsblatt.csv")));
        static_cast<QDialog*>(dialog)->accept();
    });
    QTest::mouseClick(run.window().pushButton(form.Save), Qt::LeftButton);
    // Each table's name carries its series' number and settings.
    QCOMPARE(offered, QStringLiteral("Serie-1-Scheibe-Dichte-1-100-Prozent.csv"));
    const QStringList names{QStringLiteral("Arbeitsblatt-1-Scheibe-Dichte-1-100-Prozent.csv"),
                            QStringLiteral("Arbeitsblatt-2-Kugel-Dichte-1-100-Prozent.csv")};
    for (int index = 0; index < 2; ++index) {
        desktop::CommandLine line;
        line.experiment = form.series().at(static_cast<std::size_t>(index)).settings();
        line.seriesTarget = folder.filePath(QStringLiteral("headless.csv"));
        line.seriesRuns = experiment::SeriesRuns;
        line.force = true;
        QCOMPARE(desktop::writeSeries(line), 0);
        QFile saved(folder.filePath(names.at(index)));
        QFile headless(line.seriesTarget);
        QVERIFY(saved.open(QIODevice::ReadOnly) && headless.open(QIODevice::ReadOnly));
        const QByteArray table = saved.readAll();
        QCOMPARE(table, headless.readAll());
        for (const QByteArray& row : table.trimmed().split('\n'))
            QCOMPARE(row.count(','), 5);
    }
    const QImage picture(folder.filePath(QStringLiteral("Arbeitsblatt.png")));
    QCOMPARE(picture.size(), boxPixels(form.Curve).size() * 2);
    for (const runtime::Colour colour : {experiment::SeriesColours[0], experiment::SeriesColours[1]})
        QVERIFY(!pixelsOf(picture.convertToFormat(QImage::Format_RGB32), picture.rect(), painted(colour)).isEmpty());
}

// A file that cannot be written is named with the reason, and the files before it are whole.
void ExperimentWindowTest::savingFailsWithItsReason()
{
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Arbeitsblatt.png")));
    const runtime::SaveRequest request{"Serie", {{".csv", std::string("Menge\n")}, {".png", std::string("picture")}}};
    const QString error = qt::writeFiles(folder.filePath(QStringLiteral("Arbeitsblatt.csv")), request);
    QVERIFY2(error.startsWith(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: ")
                                  .arg(QDir::toNativeSeparators(folder.filePath(QStringLiteral("Arbeitsblatt.png"))))),
             qPrintable(error));
    QFile table(folder.filePath(QStringLiteral("Arbeitsblatt.csv")));
    QVERIFY(table.open(QIODevice::ReadOnly));
    QCOMPARE(table.readAll(), QByteArray("Menge\n"));
}

// The teacher's keys work here as in the other windows: P pauses the run, the right arrow steps it once.
void ExperimentWindowTest::pauseAndStep()
{
    Experiment run({100, 1, 4});
    experiment::Window& form = run.form();
    form.Start.press();
    run.clock.advanceBy(200);
    const int steps = form.run().steps();
    sendKey(run.window(), Qt::Key_P);
    QVERIFY(run.clock.paused());
    run.clock.advanceBy(1000);
    QCOMPARE(form.run().steps(), steps);
    sendKey(run.window(), Qt::Key_Right);
    QCOMPARE(form.run().steps(), steps + 1);
    QCOMPARE(form.settings().amount, 100);
}

void ExperimentWindowTest::sameRunAsModel_data()
{
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("density");
    QTest::addColumn<uint>("seed");
    QTest::addColumn<int>("fissions");
    QTest::addColumn<int>("enrichment");
    QTest::addColumn<bool>("reflector");
    QTest::addColumn<bool>("ball");
    QTest::addColumn<int>("fuel");
    for (const QStringList& row : tableRows(QStringLiteral(KR_EXPECTED_RUNS), QStringLiteral("amount\t"))) {
        QTest::newRow(qPrintable(row.mid(0, 3).join(QLatin1Char(' '))))
            << row[0].toInt() << row[1].toInt() << row[2].toUInt() << row[3].toInt() << row[7].toInt()
            << (row[8] == QLatin1String("1")) << (row[9] == QLatin1String("ball")) << row[10].toInt();
    }
}

// Start in the window plays the run that the model's tool printed for the same seed and settings.
void ExperimentWindowTest::sameRunAsModel()
{
    QFETCH(int, amount);
    QFETCH(int, density);
    QFETCH(uint, seed);
    QFETCH(int, fissions);
    QFETCH(int, enrichment);
    QFETCH(bool, reflector);
    QFETCH(bool, ball);
    QFETCH(int, fuel);
    experiment::Settings settings{amount, density, seed, enrichment, reflector};
    settings.shape = ball ? experiment::Shape::Ball : experiment::Shape::Disc;
    Experiment run(settings);
    run.form().Start.press();
    run.finishRun();
    QCOMPARE(run.caption(run.form().Split), QStringLiteral("Gespaltene Kerne: %1 von %2").arg(fissions).arg(fuel));
}

// E and the teacher's menu entry "Experiment …" open the experiment from a scene window, which stays as it was.
void ExperimentWindowTest::openedFromSceneWindow()
{
    for (const bool byMenu : {false, true}) {
        runtime::Clock clock;
        desktop::WindowedProgram windowed(clock);
        QVERIFY(!windowed.start());
        runtime::Form& form1 = windowed.project().Form1();
        auto& window1 = *dynamic_cast<qt::FormWindow*>(form1.host());
        // Only the scene window exists, so the experiment's window seen below is the one the key or entry opened.
        QCOMPARE(windowed.program().forms().size(), std::size_t(1));
        if (byMenu) {
            QMenu menu;
            windowed.classroom().fillMenu(window1, menu);
            QAction* entry = menuEntry(menu, QStringLiteral("Experiment …\tE"));
            QVERIFY(entry);
            entry->trigger();
        } else {
            sendKey(window1, Qt::Key_E);
        }
        QCOMPARE(windowed.program().forms().size(), std::size_t(2));
        QVERIFY(windowed.project().Experiment().visible());
        QVERIFY(form1.visible());
        QCOMPARE(windowed.project().Form1().Command1.Caption.get(), std::string("Start"));
    }
}

// The settings --experiment takes; what it refuses is in the table of the command line's refusals.
void ExperimentWindowTest::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("density");
    QTest::addColumn<qlonglong>("seed");
    QTest::newRow("all") << QStringList{"--experiment", "--amount", "120", "--density", "3", "--seed", "4294967295"}
                         << 120 << 3 << 4294967295LL;
    QTest::newRow("edges") << QStringList{"--experiment", "--amount=5", "--density=1", "--seed=0"} << 5 << 1 << 0LL;
    QTest::newRow("defaults") << QStringList{"--experiment"} << 50 << 1 << -1LL;
}

void ExperimentWindowTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, amount);
    QFETCH(int, density);
    QFETCH(qlonglong, seed);
    arguments.prepend(QStringLiteral("kettenreaktion"));
    const desktop::CommandLine line = desktop::parseCommandLine(arguments);
    QCOMPARE(int(line.action), int(desktop::CommandLine::Action::OpenExperiment));
    QCOMPARE(line.experiment.amount, amount);
    QCOMPARE(line.experiment.density, density);
    if (seed >= 0)
        QCOMPARE(qlonglong(line.experiment.seed), seed);
}

void ExperimentWindowTest::modelSettings_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("enrichment");
    QTest::addColumn<bool>("reflector");
    QTest::addColumn<bool>("ball");
    QTest::newRow("defaults") << QStringList{"--experiment"} << 100 << false << false;
    QTest::newRow("all") << QStringList{"--experiment", "--enrichment", "3", "--reflector", "--shape", "ball"} << 3
                         << true << true;
    QTest::newRow("disc, 20 %") << QStringList{"--experiment", "--enrichment=20", "--shape=disc"} << 20 << false
                                << false;
}

// The enrichment, the reflector and the shape reach the run, and the window starts with them.
void ExperimentWindowTest::modelSettings()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, enrichment);
    QFETCH(bool, reflector);
    QFETCH(bool, ball);
    arguments.prepend(QStringLiteral("kettenreaktion"));
    const desktop::CommandLine line = desktop::parseCommandLine(arguments);
    QCOMPARE(int(line.action), int(desktop::CommandLine::Action::OpenExperiment));
    QCOMPARE(line.experiment.enrichment, enrichment);
    QCOMPARE(line.experiment.reflector, reflector);
    QCOMPARE(line.experiment.shape == experiment::Shape::Ball, ball);
    experiment::Settings settings = line.experiment;
    settings.amount = 200;
    Experiment run(settings);
    const experiment::Run& first = run.form().run();
    QCOMPARE(first.reflector(), reflector);
    QCOMPARE(first.shape() == experiment::Shape::Ball, ball);
    QCOMPARE(first.fissileCount(), 200 * enrichment / 100);
    // The line with the seed names what differs from the defaults.
    const QString seedLine = run.caption(run.form().Seed);
    QCOMPARE(seedLine.contains(QStringLiteral(" · Kugel")), ball);
    QCOMPARE(seedLine.contains(QStringLiteral(" · %1 % Uran-235").arg(enrichment)), enrichment != 100);
    QCOMPARE(seedLine.contains(QStringLiteral(" · Reflektor")), reflector);
}

void ExperimentWindowTest::translated_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("amount");
    QTest::addColumn<QString>("amountText");
    QTest::addColumn<QString>("split");
    QTest::addColumn<QString>("densest");
    QTest::addColumn<QString>("sliderName");
    QTest::addColumn<QString>("verdict");
    // With seed 5 at normal density, up to 25 nuclei split a few and die out though k at the start is one or more;
    // 150 take most. The verdict's noun follows the count of nuclei.
    const QString deAfterAWhile = QStringLiteral(
        "Die Kaskade hat 5 von 22 Kernen gespalten: Am Anfang löste jede Spaltung im Mittel 1,33 weitere aus, dann "
        "spaltete kein Neutron einer Generation mehr einen Kern.");
    const QString enAfterAWhile = QStringLiteral(
        "The chain reaction split 5 of 22 nuclei: at the start, each fission set off 1.33 others on average; then no "
        "neutron of a whole generation split a nucleus.");
    const QString enTookMost = QStringLiteral(
        "The chain reaction split 142 of 150 nuclei: at the start, each fission set off 2.07 others on average; it "
        "died out only when 8 were left unsplit.");
    const QString trAfterAWhile = QStringLiteral(
        "Zincirleme tepkime 22 çekirdekten 5 tanesini böldü: başlangıçta her fisyon ortalama 1,33 yeni fisyona yol "
        "açtı, sonra bütün bir kuşağın hiçbir nötronu artık çekirdek bölmedi.");
    const QString trTookMost = QStringLiteral(
        "Zincirleme tepkime 150 çekirdekten 142 tanesini böldü: başlangıçta her fisyon ortalama 2,07 yeni fisyona "
        "yol açtı; ancak geriye 8 bölünmemiş çekirdek kaldığında sona erdi.");
    const QString plAfterAWhile22 = QStringLiteral(
        "Reakcja łańcuchowa rozszczepiła 5 z 22 jąder: na początku każde rozszczepienie wywołało średnio 1,33 "
        "kolejnego rozszczepienia, potem żaden neutron całego pokolenia nie rozszczepił już jądra.");
    const QString plAfterAWhile25 = QStringLiteral(
        "Reakcja łańcuchowa rozszczepiła 8 z 25 jąder: na początku każde rozszczepienie wywołało średnio 1,00 "
        "kolejnego rozszczepienia, potem żaden neutron całego pokolenia nie rozszczepił już jądra.");
    const QString plTookMost = QStringLiteral(
        "Reakcja łańcuchowa rozszczepiła 142 z 150 jąder: na początku każde rozszczepienie wywołało średnio 2,07 "
        "kolejnego rozszczepienia; wygasła dopiero, gdy nierozszczepionych zostało 8.");
    const QString ukAfterAWhile21 = QStringLiteral("Ланцюгова реакція поділила ядер: 5 з 21. Спочатку кожен поділ у "
                                                   "середньому спричиняв 1,33 нового поділу, потім "
                                                   "жоден нейтрон цілого покоління вже не поділив ядра.");
    const QString ukAfterAWhile12 = QStringLiteral("Ланцюгова реакція поділила ядер: 6 з 12. Спочатку кожен поділ у "
                                                   "середньому спричиняв 1,50 нового поділу, потім "
                                                   "жоден нейтрон цілого покоління вже не поділив ядра.");
    const QString ukTookMost = QStringLiteral("Ланцюгова реакція поділила ядер: 142 з 150. Спочатку кожен поділ у "
                                              "середньому спричиняв 2,07 нового поділу; вона "
                                              "згасла лише тоді, коли неподіленими лишилося ядер: 8.");
    // German keeps one form for every count; Polish and Ukrainian take three, English two.
    QTest::newRow("de 22") << "de" << 22 << "22 Kerne"
                           << "Gespaltene Kerne: 0 von 22"
                           << "dreifach verdichtet"
                           << "Menge: Anzahl der Kerne" << deAfterAWhile;
    QTest::newRow("en 22") << "en" << 22 << "22 nuclei"
                           << "Nuclei split: 0 of 22"
                           << "three times as dense"
                           << "Amount: number of nuclei" << enAfterAWhile;
    QTest::newRow("en 150") << "en" << 150 << "150 nuclei"
                            << "Nuclei split: 0 of 150"
                            << "three times as dense"
                            << "Amount: number of nuclei" << enTookMost;
    QTest::newRow("tr 22") << "tr" << 22 << "22 çekirdek"
                           << "Bölünen çekirdekler: 0 / 22"
                           << "üç kat yoğun"
                           << "Miktar: çekirdek sayısı" << trAfterAWhile;
    QTest::newRow("tr 150") << "tr" << 150 << "150 çekirdek"
                            << "Bölünen çekirdekler: 0 / 150"
                            << "üç kat yoğun"
                            << "Miktar: çekirdek sayısı" << trTookMost;
    QTest::newRow("pl 22") << "pl" << 22 << "22 jądra"
                           << "Rozszczepione jądra: 0 z 22"
                           << "potrójna"
                           << "Liczba jąder" << plAfterAWhile22;
    QTest::newRow("pl 25") << "pl" << 25 << "25 jąder"
                           << "Rozszczepione jądra: 0 z 25"
                           << "potrójna"
                           << "Liczba jąder" << plAfterAWhile25;
    QTest::newRow("pl 150") << "pl" << 150 << "150 jąder"
                            << "Rozszczepione jądra: 0 z 150"
                            << "potrójna"
                            << "Liczba jąder" << plTookMost;
    QTest::newRow("uk 21") << "uk" << 21 << "21 ядро"
                           << "Поділені ядра: 0 з 21"
                           << "потрійна"
                           << "Кількість: число ядер" << ukAfterAWhile21;
    QTest::newRow("uk 12") << "uk" << 12 << "12 ядер"
                           << "Поділені ядра: 0 з 12"
                           << "потрійна"
                           << "Кількість: число ядер" << ukAfterAWhile12;
    QTest::newRow("uk 150") << "uk" << 150 << "150 ядер"
                            << "Поділені ядра: 0 з 150"
                            << "потрійна"
                            << "Кількість: число ядер" << ukTookMost;
}

// The window's counters, list, slider name and verdict speak the language chosen, with each plural form.
void ExperimentWindowTest::translated()
{
    QFETCH(QString, code);
    QFETCH(int, amount);
    QVERIFY(text::choose(code.toStdString()));
    struct German {
        ~German() { text::choose("de"); }
    } german;
    Experiment run({amount, 1, 5});
    experiment::Window& form = run.form();
    QTEST(run.caption(form.AmountValue), "amountText");
    QTEST(run.caption(form.Split), "split");
    QTEST(static_cast<QComboBox&>(run.widget(form.DensityChoice)).itemText(2), "densest");
    QTEST(run.widget(form.AmountSlider).accessibleName(), "sliderName");
    form.Start.press();
    run.finishRun();
    QTEST(run.caption(form.VerdictLine), "verdict");
}

QTEST_MAIN(ExperimentWindowTest)
#include "ExperimentWindowTest.moc"
