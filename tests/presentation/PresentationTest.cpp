#include "hosts/qt/Presentation.h"
#include "core/runtime/Clock.h"
#include "hosts/desktop/WindowedProgram.h"
#include "hosts/qt/FontConfiguration.h"
#include "hosts/qt/FormPainter.h"
#include "hosts/qt/FormWindow.h"
#include "hosts/qt/Look.h"
#include "hosts/qt/Pictures.h"
#include "scenes/critical/Form2Layout.h"
#include "tests/support/Run.h"
#include "tests/support/Schedule.h"

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using runtime::Clock;

namespace {

constexpr QRgb Background = 0xF0F0F0;
constexpr Clock::Ms PhotographAt = form2Timer2Tick(24);
// A frame of each window with neutrons on their way and explanations shown.
constexpr Clock::Ms Form1Busy = form1Timer2Tick(10);
constexpr Clock::Ms Form2Busy = form2Timer2Tick(12);
// Drawn again at the larger size, an edge lands between the pixels of the window scaled up: circles' outlines and
// letters differ there, so a pixel counts as different only by more than this in some channel, and only a few
// may be; a view shifted or scaled wrongly by a pixel or two differs on every edge.
constexpr int EdgeTolerance = 96;
constexpr double DifferentShare = 0.015;
// How far the photograph drawn full screen may lie from one decoded straight to that size.
constexpr int PhotographTolerance = 2;

QImage blank(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    return image;
}

QSize clientPx(const runtime::Form& form)
{
    return {qt::toPixels(form.clientWidth()), qt::toPixels(form.clientHeight())};
}

QImage window(const runtime::Form& form, qt::Pictures& pictures)
{
    QImage image = blank(clientPx(form));
    QPainter painter(&image);
    qt::paintForm(painter, form, pictures);
    return image;
}

QImage presented(const runtime::Form& form, qt::Pictures& pictures, const qt::Presentation& presentation, QSize area)
{
    QImage image = blank(area);
    QPainter painter(&image);
    qt::paintPresented(painter, form, pictures, presentation, image.rect());
    return image;
}

int channelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The part of the pixels of area in which two pictures differ by more than tolerance.
double shareDifferent(const QImage& a, const QImage& b, QRect area, int tolerance)
{
    int different = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            different += channelDifference(a.pixel(x, y), b.pixel(x, y)) > tolerance ? 1 : 0;
    }
    return double(different) / (area.width() * area.height());
}

bool onlyBackgroundOutside(const QImage& image, QRect shown)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!shown.contains(x, y) && (image.pixel(x, y) & RGB_MASK) != Background)
                return false;
        }
    }
    return true;
}

runtime::Form& play(Run& run, const QString& name, Clock::Ms afterStart)
{
    runtime::Form* form = &run.form1();
    if (name == QLatin1String("Form2"))
        form = &weiter(run);
    form->button("Command1").press();
    run.clock.advanceTo(afterStart);
    return *form;
}

} // namespace

class PresentationTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { qt::useOwnFontConfiguration(); }

private slots:
    void initTestCase();
    void scaledViewIsTheWindowScaledUp_data();
    void scaledViewIsTheWindowScaledUp();
    void photographFullScreen();

private:
    qt::Pictures m_pictures;
};

void PresentationTest::initTestCase()
{
    const auto error = m_pictures.load(scenes::ExplosionPicture);
    QVERIFY2(!error, error ? qPrintable(*error) : "");
}

void PresentationTest::scaledViewIsTheWindowScaledUp_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<Clock::Ms>("afterStart");
    QTest::addColumn<QSize>("screen");
    for (const QSize screen : {QSize(1920, 1080), QSize(1366, 768)}) {
        const QByteArray size = QByteArray::number(screen.width()) + 'x' + QByteArray::number(screen.height());
        QTest::newRow("Form1 " + size) << "Form1" << Form1Busy << screen;
        QTest::newRow("Form2 " + size) << "Form2" << Form2Busy << screen;
    }
}

void PresentationTest::scaledViewIsTheWindowScaledUp()
{
    QFETCH(QString, form);
    QFETCH(Clock::Ms, afterStart);
    QFETCH(QSize, screen);

    Run run;
    const runtime::Form& played = play(run, form, afterStart);
    const QImage full = presented(played, m_pictures, qt::Presentation::fitting(clientPx(played), screen), screen);

    // Both screens are wider for their height than the windows: the client area is scaled evenly to the screen's
    // height and centred across.
    const QSize client = clientPx(played);
    const int width = static_cast<int>(std::lround(double(client.width()) * screen.height() / client.height()));
    const QRect shown((screen.width() - width) / 2, 0, width, screen.height());
    QVERIFY(onlyBackgroundOutside(full, shown.adjusted(-1, 0, 1, 0)));

    QImage scaledUp = blank(screen);
    QPainter(&scaledUp).drawImage(
        shown.topLeft(),
        window(played, m_pictures).scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    const double different = shareDifferent(full, scaledUp, shown, EdgeTolerance);
    QVERIFY2(different < DifferentShare, qPrintable(QString::number(different)));
}

// The photograph full screen is decoded for that size, not the window's copy scaled up, and the window's copy stays.
void PresentationTest::photographFullScreen()
{
    Run run;
    scenes::Form2& form = weiter(run);
    form.Command1.press();
    run.clock.advanceTo(PhotographAt);
    QVERIFY(form.Image1.Visible);

    const QSize screen(1920, 1080);
    const QSize box = qt::toPixels(form.Image1.box()).size();
    const QImage inWindow = window(form, m_pictures);
    const qint64 windowCopy = m_pictures.scaled(scenes::ExplosionPicture, box, 1).cacheKey();
    const auto presentation = qt::Presentation::fitting(clientPx(form), screen);
    const QImage full = presented(form, m_pictures, presentation, screen);
    QCOMPARE(m_pictures.scaled(scenes::ExplosionPicture, box, 1).cacheKey(), windowCopy);
    QCOMPARE(window(form, m_pictures), inWindow);

    QImageReader reader(qt::Pictures::resourcePath(scenes::ExplosionPicture));
    reader.setScaledSize((QSizeF(box) * presentation.scale()).toSize());
    const QImage decoded = reader.read().convertToFormat(QImage::Format_RGB32);
    // The photograph covers the client area but for the fraction of a pixel by which the scaled area ends.
    const QRect shown(presentation.offset(), decoded.size());
    QImage expected = blank(screen);
    QPainter(&expected).drawImage(shown.topLeft(), decoded);
    QCOMPARE(shareDifferent(full, expected, shown, PhotographTolerance), 0.0);
}

QTEST_MAIN(PresentationTest)
#include "PresentationTest.moc"
