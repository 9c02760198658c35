#include "core/runtime/Clock.h"
#include "experiment/window/Window.h"
#include "hosts/desktop/WindowedProgram.h"
#include "hosts/qt/FontConfiguration.h"
#include "hosts/qt/FormWindow.h"
#include "hosts/qt/Look.h"
#include "scenes/critical/Form2.h"
#include "scenes/subcritical/Form1.h"

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using runtime::Clock;

Q_DECLARE_METATYPE(runtime::Clock::Ms)

namespace {

constexpr Clock::Ms NotStarted = -1;
// The ring of every focused control: 3 px of navy, which stands out at least 3:1 on a projector.
constexpr int RingPx = 3;
constexpr QRgb Navy = 0x000080;
constexpr double MinimumContrast = 3;
// Far enough inside a button to be its face, beyond any ring.
constexpr int FaceDepthPx = 8;

// Relative luminance and contrast ratio as the Web Content Accessibility Guidelines define them.
double luminance(QRgb colour)
{
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QImage grab(QWidget& window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A point on a button's edge, and the step that goes inwards from it.
struct EdgePoint {
    QPoint at;
    QPoint inwards;
};

// Points a quarter, a half and three quarters along each side of a button.
std::vector<EdgePoint> edgePoints(const QRect& button)
{
    std::vector<EdgePoint> points;
    for (const int quarter : {1, 2, 3}) {
        const int x = button.left() + button.width() * quarter / 4;
        const int y = button.top() + button.height() * quarter / 4;
        points.push_back({{x, button.top()}, {0, 1}});
        points.push_back({{x, button.bottom()}, {0, -1}});
        points.push_back({{button.left(), y}, {1, 0}});
        points.push_back({{button.right(), y}, {-1, 0}});
    }
    return points;
}

} // namespace

class FocusRingTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { qt::useOwnFontConfiguration(); }

private slots:
    void initTestCase();
    void ring_data();
    void ring();

private:
    // The program's look without the focus ring, to compare the unfocused buttons with.
    std::unique_ptr<QStyle> m_plainStyle;
};

void FocusRingTest::initTestCase()
{
    qt::applyLook(*qApp);
    m_plainStyle.reset(QStyleFactory::create(QStringLiteral("Fusion")));
}

void FocusRingTest::ring_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<Clock::Ms>("afterStart");

    QTest::newRow("Form1 Start at start") << "Form1"
                                          << "Command1" << NotStarted;
    QTest::newRow("Form1 Ende while running") << "Form1"
                                              << "Command3" << Clock::Ms{3500};
    QTest::newRow("Form2 Start at start") << "Form2"
                                          << "Command1" << NotStarted;
    QTest::newRow("Form2 Nochmal above the photograph") << "Form2"
                                                        << "Command1" << Clock::Ms{7000};
    QTest::newRow("Form2 Ende above the photograph") << "Form2"
                                                     << "Command3" << Clock::Ms{7000};
    QTest::newRow("Experiment Start") << "Experiment"
                                      << "Start" << NotStarted;
    QTest::newRow("Experiment slider") << "Experiment"
                                       << "AmountSlider" << NotStarted;
    QTest::newRow("Experiment list") << "Experiment"
                                     << "DensityChoice" << Clock::Ms{500};
}

// The focused control carries a ring of 3 px of navy along its whole edge that stands out at least 3:1 against the
// control's face and the pixels around it; without the focus, every pixel of the window is what the base style draws.
void FocusRingTest::ring()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(Clock::Ms, afterStart);

    runtime::Clock clock;
    desktop::WindowedProgram windowed(clock);
    runtime::Form* form = nullptr;
    if (window == QLatin1String("Experiment")) {
        QVERIFY(!windowed.startExperiment({}));
        form = &windowed.project().Experiment();
    } else {
        QVERIFY(!windowed.start());
        form = &windowed.project().Form1();
    }
    if (window == QLatin1String("Form2")) {
        windowed.project().Form1().Command1.press();
        windowed.project().Form1().Command2.press();
        form = &windowed.project().Form2();
    }
    if (afterStart != NotStarted) {
        form->button(window == QLatin1String("Experiment") ? "Start" : "Command1").press();
        clock.advanceBy(afterStart);
    }
    auto& formWindow = dynamic_cast<qt::FormWindow&>(*form->host());
    const auto focusable
        = std::find_if(form->controls().begin(), form->controls().end(),
                       [&control](const runtime::Control* each) { return each->name() == control.toStdString(); });
    QVERIFY(focusable != form->controls().end());
    form->setFocus(**focusable);
    QWidget* widget = formWindow.controlWidget(**focusable);
    QVERIFY(QTest::qWaitForWindowActive(&formWindow));
    QTRY_VERIFY(widget->hasFocus());
    const QImage focused = grab(formWindow);
    widget->clearFocus();
    QVERIFY(!widget->hasFocus());
    const QImage unfocused = grab(formWindow);
    const QList<QWidget*> controls = formWindow.findChildren<QWidget*>();
    for (QWidget* each : controls)
        each->setStyle(m_plainStyle.get());
    const QImage plain = grab(formWindow);
    for (QWidget* each : controls)
        each->setStyle(nullptr);
    QCOMPARE(unfocused, plain);

    const QRect rect = widget->geometry();
    for (const EdgePoint& edge : edgePoints(rect)) {
        const QRgb outside = focused.pixel(edge.at - edge.inwards);
        const QRgb face = unfocused.pixel(edge.at + FaceDepthPx * edge.inwards);
        int ringPx = 0;
        for (QPoint at = edge.at; rect.contains(at) && (focused.pixel(at) & RGB_MASK) == Navy; at += edge.inwards)
            ++ringPx;
        if (ringPx != RingPx || contrast(Navy, face) < MinimumContrast || contrast(Navy, outside) < MinimumContrast) {
            focused.save(QStringLiteral("focus-ring-%1.png").arg(QLatin1String(QTest::currentDataTag())));
            QFAIL(qPrintable(QStringLiteral("the ring at (%1, %2) is %3 px wide against face %4 and outside %5")
                                 .arg(edge.at.x())
                                 .arg(edge.at.y())
                                 .arg(ringPx)
                                 .arg(face, 6, 16)
                                 .arg(outside, 6, 16)));
        }
    }
}

QTEST_MAIN(FocusRingTest)
#include "FocusRingTest.moc"
