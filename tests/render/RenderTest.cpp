/*
 * Paints the program's two windows into images through the Qt painter and checks the pixels: which
 * fonts are used, the colours of nuclei, the size and outline of circles, which elements are drawn
 * over which, the final photograph and the fit of label text. Each test builds a Run, and play
 * shows a window, presses its Start unless told not to, and advances the run's clock to a time
 * taken from the schedule helpers. render then paints the form into a magenta-filled RGB32 image
 * at a chosen device pixel ratio, and the helpers read pixels with alpha masked off and compare
 * them exactly or within a tolerance. initMain must run before the application is created so that
 * the program's own font configuration takes effect. initTestCase loads the explosion picture once
 * into the pictures member that every rendering uses.
 */
#include "hosts/qt/FontConfiguration.h"
#include "hosts/qt/FormPainter.h"
#include "hosts/qt/Look.h"
#include "hosts/qt/Pictures.h"
#include "scenes/critical/Form2Layout.h"
#include "tests/support/Colours.h"
#include "tests/support/Run.h"
#include "tests/support/Schedule.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <vector>

using runtime::Clock;

namespace {

// Colours as the painter writes them, 0xRRGGBB.
constexpr QRgb Background = 0xF0F0F0;
constexpr QRgb Black = 0x000000;
// A channel at most this bright counts as the dark outline or a black neutron.
constexpr int DarkChannel = 0x40;
// Antialiasing may move a flat fill by a few steps at a circle's edge.
constexpr int FillTolerance = 8;

// No run reaches this time after Start, so play takes it to mean that Start stays unpressed and
// advances the clock only to 0.
constexpr Clock::Ms NotStarted = -1;

// Timer2 of Form1 places its neutrons with the counter value before its raise, one less than the tick.
Clock::Ms form1Timer2Counter(int counter)
{
    // Maps a counter value to the tick that places the neutrons for it: counter 20 is the time of
    // Timer2's tick 21.
    return form1Timer2Tick(counter + 1);
}

QRgb rgb(const QImage& image, QPoint at)
{
    // RGB32 pixels carry an alpha byte of 0xFF, and masking it off lets results compare directly
    // with 0xRRGGBB constants such as Background.
    return image.pixel(at) & RGB_MASK;
}

bool isDark(QRgb colour)
{
    // Every channel must be at most 0x40, so a saturated colour with one bright channel, such as
    // the red fill, never counts as dark.
    return qRed(colour) <= DarkChannel && qGreen(colour) <= DarkChannel && qBlue(colour) <= DarkChannel;
}

bool isNear(QRgb colour, QRgb expected, int tolerance)
{
    // Each channel is compared on its own: with tolerance 8, 0xF8F0F0 is near 0xF0F0F0, but
    // 0xF9F0F0 is not.
    return std::abs(qRed(colour) - qRed(expected)) <= tolerance
        && std::abs(qGreen(colour) - qGreen(expected)) <= tolerance
        && std::abs(qBlue(colour) - qBlue(expected)) <= tolerance;
}

QString hex(QRgb colour)
{
    // Pads to six hex digits so that failure messages show, for example, 00ff00 rather than ff00.
    return QStringLiteral("%1").arg(colour, 6, 16, QLatin1Char('0'));
}

// The pixel holding the centre of an element's box.
QPoint centreOf(const runtime::Visual& visual)
{
    const runtime::Box box = visual.box();
    // Converts from twips to pixels, and the int conversion truncates the centre to the pixel that
    // contains it.
    return {static_cast<int>((box.Left + box.Width / 2) / runtime::TwipsPerPixel),
            static_cast<int>((box.Top + box.Height / 2) / runtime::TwipsPerPixel)};
}

// The pixels within radius of centre, as a square.
QRect around(QPoint centre, int radius)
{
    // The square's side is 2 * radius + 1, so a radius of 2 gives a 5 by 5 square centred on the
    // pixel.
    return {centre.x() - radius, centre.y() - radius, 2 * radius + 1, 2 * radius + 1};
}

bool allOf(const QImage& image, QRect area, QRgb colour)
{
    // QRect's bottom() and right() are inclusive, hence the <= bounds.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Returns at the first pixel that differs, so an empty area counts as all of the
            // colour.
            if (rgb(image, {x, y}) != colour)
                return false;
        }
    }
    return true;
}

// The first and last pixel of the run of non-background pixels through from, along one axis.
std::pair<int, int> spanThrough(const QImage& image, QPoint from, Qt::Orientation orientation)
{
    const QPoint step = orientation == Qt::Horizontal ? QPoint(1, 0) : QPoint(0, 1);
    QPoint first = from;
    // Walks outward until the next pixel is Background, so the span is the unbroken non-background
    // run and excludes that background pixel; a background pixel must exist on each side inside
    // the image.
    while (rgb(image, first - step) != Background)
        first -= step;
    QPoint last = from;
    while (rgb(image, last + step) != Background)
        last += step;
    // Only the coordinate along the chosen axis is returned, as a pair that tests compare with a
    // rectangle's left/right or top/bottom.
    return orientation == Qt::Horizontal ? std::pair(first.x(), last.x()) : std::pair(first.y(), last.y());
}

QImage render(const runtime::Form& form, qt::Pictures& pictures, qreal ratio = 1)
{
    // The client size in twips becomes logical pixels, which is the size the painter draws in.
    const QSize logical(qt::toPixels(form.clientWidth()), qt::toPixels(form.clientHeight()));
    // The buffer has ratio times as many device pixels on each axis, and the device pixel ratio
    // makes the painter keep logical coordinates; at ratio 2, Form1 gives 1760 by 1530.
    QImage image(logical * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // Magenta is a colour the painter does not use, so any pixel it leaves untouched never passes
    // for Background or for a picture pixel.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    qt::paintForm(painter, form, pictures);
    return image;
}

// Shows the window and presses its Start at time 0 unless afterStart is NotStarted, then lets
// afterStart pass. The critical window is reached with Weiter right after Form1's Start.
runtime::Form& play(Run& run, const QString& window, Clock::Ms afterStart)
{
    runtime::Form* form = &run.form1();
    // Form2 is not opened directly: weiter brings it up from Form1, as the program does.
    if (window == QLatin1String("Form2"))
        form = &weiter(run);
    if (afterStart != NotStarted)
        form->button("Command1").press();
    // A NotStarted time is clamped to 0, so idle windows are still rendered after the clock has
    // been advanced to time 0.
    run.clock.advanceTo(std::max<Clock::Ms>(afterStart, 0));
    return *form;
}

} // namespace

class RenderTest : public QObject {
    Q_OBJECT

public:
    // Before the application exists, as in the program, so that text is drawn with the program's fonts.
    static void initMain() { ownFontConfigurationTaken = qt::useOwnFontConfiguration(); }

private slots:
    // Each slot ending in _data fills in the rows with which QTest runs the slot of the same name
    // once per row.
    void initTestCase();
    void fontIsLiberationSans();
    void fontConfigurationKnowsOnlyLiberation();
    void systemFontConfigurationKept_data();
    void systemFontConfigurationKept();
    void nucleusColours_data();
    void nucleusColours();
    void circles_data();
    void circles();
    void circlesStayCrispAtRatioTwo();
    void labelsCoverNeutrons_data();
    void labelsCoverNeutrons();
    void firstFissionNeutronPassesBeneathShape9_data();
    void firstFissionNeutronPassesBeneathShape9();
    void cascadeNeutronsAreDrawnOnTop_data();
    void cascadeNeutronsAreDrawnOnTop();
    void photographCoversTheWholeWindow_data();
    void photographCoversTheWholeWindow();
    void labelTextFitsItsBox_data();
    void labelTextFitsItsBox();

private:
    // It is static so that the static initMain can set it before QTEST_MAIN creates the test
    // object, and it stays false if the configuration was not taken.
    static inline bool ownFontConfigurationTaken = false;
    // Filled by initTestCase and passed to every render, which draws the photograph from it.
    qt::Pictures m_pictures;
};

void RenderTest::initTestCase()
{
    // load returns an error text when loading fails and nothing when it succeeds.
    const auto error = m_pictures.load(scenes::ExplosionPicture);
    // The error is dereferenced only when it is present, so a successful load yields an empty
    // message.
    QVERIFY2(!error, error ? qPrintable(*error) : "");
}

void RenderTest::fontIsLiberationSans()
{
    Run run;
    // The button font is checked along with the font of every label in the painting order of both
    // forms.
    std::vector<runtime::Font> fonts{runtime::ButtonFont};
    for (const runtime::Form* form :
         {static_cast<runtime::Form*>(&run.form1()), static_cast<runtime::Form*>(&run.form2())}) {
        for (const runtime::Visual* visual : form->paintingOrder()) {
            if (visual->kind() == runtime::Kind::Label)
                fonts.push_back(static_cast<const runtime::Label*>(visual)->Font);
        }
    }
    for (const runtime::Font& font : fonts) {
        // QFontInfo reports the family that was actually matched, and that differs from the
        // requested family when the font is missing.
        const QFontInfo info(qt::toQFont(font));
        QVERIFY2(info.family() == QLatin1String("Liberation Sans"),
                 qPrintable(QStringLiteral("text would be drawn in %1, not Liberation Sans: install the "
                                           "Debian package fonts-liberation")
                                .arg(info.family())));
    }
}

void RenderTest::fontConfigurationKnowsOnlyLiberation()
{
    // Fails if initMain could not put the program's font configuration in place.
    QVERIFY(ownFontConfigurationTaken);
    const QStringList families = QFontDatabase::families();
    QVERIFY(families.contains(QLatin1String(qt::FontFamily)));
    // Qt names the generic families itself, whatever fontconfig knows.
    const QStringList generic{"Monospace", "Sans Serif", "Serif"};
    // Any family that neither starts with Liberation nor is one of Qt's generic names fails, and
    // the message names it.
    for (const QString& family : families)
        QVERIFY2(family.startsWith(QLatin1String("Liberation")) || generic.contains(family), qPrintable(family));
}

void RenderTest::systemFontConfigurationKept_data()
{
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");

    // The three rows cover a folder without the font, and the Liberation folder with either
    // fontconfig variable preset; the program's own configuration must not be taken in any of
    // them.
    QTest::newRow("a folder without Liberation Sans") << QByteArray("/nonexistent") << QByteArray() << QByteArray();
    QTest::newRow("FONTCONFIG_FILE set") << QByteArray(qt::LiberationFolder) << QByteArray("FONTCONFIG_FILE")
                                         << QByteArray("/etc/fonts/fonts.conf");
    QTest::newRow("FONTCONFIG_PATH set") << QByteArray(qt::LiberationFolder) << QByteArray("FONTCONFIG_PATH")
                                         << QByteArray("/etc/fonts");
}

void RenderTest::systemFontConfigurationKept()
{
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);

    // The variable is set only around the call and then removed, so later rows and tests do not
    // inherit it.
    if (!variable.isEmpty())
        qputenv(variable.constData(), value);
    const bool taken = qt::useOwnFontConfiguration(folder.constData());
    if (!variable.isEmpty())
        qunsetenv(variable.constData());
    QVERIFY(!taken);
}

void RenderTest::nucleusColours_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<Clock::Ms>("afterStart");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QRgb>("colour");

    // Idle rows leave Start unpressed; the other rows check a nucleus just before and just after
    // the tick that splits it, for example Shape9 is still red at tick 27 and green at tick 28.
    QTest::newRow("Form1 idle, Shape4") << "Form1" << NotStarted << "Shape4" << IntactRedRgb;
    QTest::newRow("Form1 idle, legend Shape10") << "Form1" << NotStarted << "Shape10" << IntactRedRgb;
    QTest::newRow("Form1 Timer1 tick 10, Shape4") << "Form1" << form1Timer1Tick(10) << "Shape4" << SplitGreenRgb;
    QTest::newRow("Form1 Timer1 tick 27, Shape9") << "Form1" << form1Timer1Tick(27) << "Shape9" << IntactRedRgb;
    QTest::newRow("Form1 Timer1 tick 28, Shape9") << "Form1" << form1Timer1Tick(28) << "Shape9" << SplitGreenRgb;
    QTest::newRow("Form1 Timer1 tick 28, Shape5") << "Form1" << form1Timer1Tick(28) << "Shape5" << IntactRedRgb;
    QTest::newRow("Form2 idle, Shape21") << "Form2" << NotStarted << "Shape21" << IntactRedRgb;
    QTest::newRow("Form2 idle, Shape40") << "Form2" << NotStarted << "Shape40" << IntactRedRgb;
    QTest::newRow("Form2 Timer1 tick 1, Shape21") << "Form2" << form2Timer1Tick(1) << "Shape21" << SplitGreenRgb;
    QTest::newRow("Form2 Timer2 tick 1, Shape26") << "Form2" << form2Timer2Tick(1) << "Shape26" << SplitGreenRgb;
    QTest::newRow("Form2 Timer2 tick 22, Shape40") << "Form2" << form2Timer2Tick(22) << "Shape40" << IntactRedRgb;
    QTest::newRow("Form2 Timer2 tick 23, Shape40") << "Form2" << form2Timer2Tick(23) << "Shape40" << SplitGreenRgb;
    QTest::newRow("Form2 Timer2 tick 23, Shape36") << "Form2" << form2Timer2Tick(23) << "Shape36" << IntactRedRgb;
}

void RenderTest::nucleusColours()
{
    QFETCH(QString, window);
    QFETCH(Clock::Ms, afterStart);
    QFETCH(QString, shape);
    QFETCH(QRgb, colour);

    Run run;
    const runtime::Form& form = play(run, window, afterStart);
    const QImage image = render(form, m_pictures);
    const QRgb centre = rgb(image, centreOf(form.shape(shape.toStdString())));
    // An exact match is required, because the centre pixel lies in flat fill away from antialiased
    // edges.
    QVERIFY2(centre == colour, qPrintable(hex(centre)));
}

// Each circle is measured across its middle row and column: its extent, its dark outline, and the
// background left showing in the corners of its square.
void RenderTest::circles_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<Clock::Ms>("afterStart");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QRect>("circle");

    // The rectangle is the circle's expected pixel extent, with corners inclusive: 304 to 336
    // across for 33 pixels.
    QTest::newRow("Form1 Shape1") << "Form1" << NotStarted << "Shape1" << QRect(304, 272, 33, 33);
    QTest::newRow("Form1 legend Shape10") << "Form1" << NotStarted << "Shape10" << QRect(688, 176, 33, 33);
    QTest::newRow("Form1 split Shape9") << "Form1" << form1Timer1Tick(28) << "Shape9" << QRect(448, 448, 33, 33);
    // A box 255 twips wide draws as a circle 10 pixels across.
    QTest::newRow("Form1 Shape14, 255 wide")
        << "Form1" << form1Timer2Counter(20) << "Shape14" << QRect(504, 507, 10, 10);
    QTest::newRow("Form1 Shape15, 375 wide")
        << "Form1" << form1Timer2Counter(20) << "Shape15" << QRect(401, 413, 10, 10);
    QTest::newRow("Form1 Shape16") << "Form1" << form1Timer2Counter(20) << "Shape16" << QRect(500, 400, 10, 10);
    QTest::newRow("Form2 Shape1") << "Form2" << NotStarted << "Shape1" << QRect(352, 280, 33, 33);
    QTest::newRow("Form2 Shape40, 500 across") << "Form2" << NotStarted << "Shape40" << QRect(808, 488, 33, 33);
    QTest::newRow("Form2 Shape14, 255 wide") << "Form2" << form2Timer1Tick(10) << "Shape14" << QRect(530, 420, 10, 10);
    QTest::newRow("Form2 Shape15, 375 wide") << "Form2" << form2Timer1Tick(3) << "Shape15" << QRect(502, 407, 10, 10);
}

void RenderTest::circles()
{
    QFETCH(QString, window);
    QFETCH(Clock::Ms, afterStart);
    QFETCH(QString, shape);
    QFETCH(QRect, circle);

    Run run;
    const runtime::Form& form = play(run, window, afterStart);
    const runtime::Shape& element = form.shape(shape.toStdString());
    // Rendering an invisible shape would leave only background, so visibility is checked first.
    QVERIFY(element.Visible);
    const QImage image = render(form, m_pictures);

    // The middle pixel: for an even diameter the one just before the middle.
    const QPoint middle = circle.topLeft() + QPoint((circle.width() - 1) / 2, (circle.height() - 1) / 2);
    // The run of non-background pixels through the middle must end exactly at the rectangle's
    // edges: the outline sits at circle.left() and the pixel just outside it is background.
    QCOMPARE(spanThrough(image, middle, Qt::Horizontal), std::pair(circle.left(), circle.right()));
    QCOMPARE(spanThrough(image, middle, Qt::Vertical), std::pair(circle.top(), circle.bottom()));

    // Centred in its box, to the nearest pixel.
    const runtime::Box box = element.box();
    const qreal boxCentreX = (box.Left + box.Width / 2) / runtime::TwipsPerPixel;
    const qreal boxCentreY = (box.Top + box.Height / 2) / runtime::TwipsPerPixel;
    // For the circle at 304 that is 33 pixels wide, the centre is 304 + 16.5 = 320.5, and it must
    // lie within half a pixel of the box centre in pixels.
    QVERIFY(std::abs(circle.left() + circle.width() / 2.0 - boxCentreX) <= 0.5);
    QVERIFY(std::abs(circle.top() + circle.height() / 2.0 - boxCentreY) <= 0.5);

    // A one-pixel dark outline around the fill.
    const QRgb fill = rgb(image, middle);
    for (const auto& [edge, inside] : {std::pair(QPoint(circle.left(), middle.y()), QPoint(1, 0)),
                                       std::pair(QPoint(circle.right(), middle.y()), QPoint(-1, 0)),
                                       std::pair(QPoint(middle.x(), circle.top()), QPoint(0, 1)),
                                       std::pair(QPoint(middle.x(), circle.bottom()), QPoint(0, -1))}) {
        // Each of the four edge pixels must be dark, and the pixel one step inward must already be
        // within 8 of the fill, which means the outline is one pixel wide.
        QVERIFY2(isDark(rgb(image, edge)), qPrintable(hex(rgb(image, edge))));
        QVERIFY2(isNear(rgb(image, edge + inside), fill, FillTolerance), qPrintable(hex(rgb(image, edge + inside))));
    }

    // The shape's background is transparent: its square's corners show the window.
    for (const QPoint corner : {circle.topLeft(), circle.topRight(), circle.bottomLeft(), circle.bottomRight()})
        QCOMPARE(rgb(image, corner), Background);
}

// At twice the pixel density a circle is twice as many device pixels across, and its outline is
// two whole device pixels wide, not a blurred single one.
void RenderTest::circlesStayCrispAtRatioTwo()
{
    constexpr int Ratio = 2;
    Run run;
    const runtime::Form& form = play(run, QStringLiteral("Form1"), NotStarted);
    const QImage image = render(form, m_pictures, Ratio);
    // Twice the 880 by 765 logical client area.
    QCOMPARE(image.size(), QSize(1760, 1530));

    // Shape1's circle covers logical pixels 304 to 336.
    const QRect circle(304 * Ratio, 272 * Ratio, 33 * Ratio, 33 * Ratio);
    // QRect::center truncates: (608 + 673) / 2 gives 640.
    const QPoint middle = circle.center();
    QCOMPARE(spanThrough(image, middle, Qt::Horizontal), std::pair(circle.left(), circle.right()));
    QCOMPARE(spanThrough(image, middle, Qt::Vertical), std::pair(circle.top(), circle.bottom()));
    // Offsets 0 and 1 from each edge are near black, which makes the outline two device pixels
    // wide.
    for (int offset : {0, 1}) {
        QVERIFY(isNear(rgb(image, {circle.left() + offset, middle.y()}), Black, FillTolerance));
        QVERIFY(isNear(rgb(image, {circle.right() - offset, middle.y()}), Black, FillTolerance));
    }
    // Two device pixels in from each edge the red fill begins, so the outline does not blur into a
    // third pixel.
    QVERIFY(isNear(rgb(image, {circle.left() + Ratio, middle.y()}), IntactRedRgb, FillTolerance));
    QVERIFY(isNear(rgb(image, {circle.right() - Ratio, middle.y()}), IntactRedRgb, FillTolerance));
    QCOMPARE(rgb(image, middle), IntactRedRgb);
}

// Near the ends of their paths Shape15 runs under Label2 and Shape16 under Label4.
void RenderTest::labelsCoverNeutrons_data()
{
    QTest::addColumn<QString>("neutron");
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("label");

    QTest::newRow("j = 70, Shape15 under Label2") << "Shape15" << 70 << "Label2";
    QTest::newRow("j = 90, Shape15 under Label2") << "Shape15" << 90 << "Label2";
    QTest::newRow("j = 95, Shape16 under Label4") << "Shape16" << 95 << "Label4";
    QTest::newRow("j = 98, Shape16 under Label4") << "Shape16" << 98 << "Label4";
}

void RenderTest::labelsCoverNeutrons()
{
    QFETCH(int, counter);
    QFETCH(QString, neutron);
    QFETCH(QString, label);

    Run run;
    // Runs Form1 until its Timer2 has placed the neutrons for the given counter value.
    const runtime::Form& form = play(run, QStringLiteral("Form1"), form1Timer2Counter(counter));
    const runtime::Shape& shape = form.shape(neutron.toStdString());
    runtime::Label& cover = form.label(label.toStdString());
    QVERIFY(shape.Visible);
    QVERIFY(cover.Visible);
    // Precondition: the whole circle of the neutron lies inside the label's pixel box, so only the
    // drawing order can hide it.
    QVERIFY(qt::toPixels(cover.box()).contains(qt::circleRect(shape.box())));

    // The label's white and blue show where the neutron is; nothing of the black neutron does.
    const QRect place = around(centreOf(shape), 5);
    const QImage covered = render(form, m_pictures);
    // No pixel of the 11 by 11 square around the neutron may be dark, since the label is painted
    // over it.
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x)
            QVERIFY2(!isDark(rgb(covered, {x, y})), qPrintable(QStringLiteral("dark at %1, %2").arg(x).arg(y)));
    }
    // With the label hidden, the neutron's centre shows black, which proves the neutron was there
    // and was only covered.
    cover.Visible = false;
    QCOMPARE(rgb(render(form, m_pictures), centreOf(shape)), Black);
}

// Shape15 lies beneath every nucleus: from Timer1's tick 5 on it is inside Shape9 and not seen.
void RenderTest::firstFissionNeutronPassesBeneathShape9_data()
{
    QTest::addColumn<int>("tick");
    QTest::addColumn<QRgb>("seen");

    // At tick 4 the neutron is still outside Shape9 and shows black; from tick 5 on, the red fill
    // of Shape9 covers it.
    QTest::newRow("tick 4, above Shape9") << 4 << Black;
    QTest::newRow("tick 5, inside Shape9") << 5 << IntactRedRgb;
    QTest::newRow("tick 6, inside Shape9") << 6 << IntactRedRgb;
}

void RenderTest::firstFissionNeutronPassesBeneathShape9()
{
    QFETCH(int, tick);
    QFETCH(QRgb, seen);

    Run run;
    const runtime::Form& form = play(run, QStringLiteral("Form2"), form2Timer1Tick(tick));
    const runtime::Shape& neutron = form.shape("Shape15");
    QVERIFY(neutron.Visible);
    // The whole 5 by 5 square must be exactly the expected colour, so a partly drawn neutron
    // fails.
    QVERIFY(allOf(render(form, m_pictures), around(centreOf(neutron), 2), seen));
}

// The cascade neutrons lie above every nucleus and both labels.
void RenderTest::cascadeNeutronsAreDrawnOnTop_data()
{
    QTest::addColumn<QString>("neutron");
    QTest::addColumn<int>("tick");
    QTest::addColumn<QString>("beneath");

    QTest::newRow("tick 11, Shape42 over Shape28") << "Shape42" << 11 << "Shape28";
    QTest::newRow("tick 21, Shape41 over split Shape6") << "Shape41" << 21 << "Shape6";
    QTest::newRow("tick 23, Shape44 over split Shape1") << "Shape44" << 23 << "Shape1";
    // Shape45 is checked at several ticks along its path over Label3.
    for (int tick : {18, 19, 21, 22})
        QTest::addRow("tick %d, Shape45 over Label3", tick) << "Shape45" << tick << "Label3";
}

void RenderTest::cascadeNeutronsAreDrawnOnTop()
{
    QFETCH(int, tick);
    QFETCH(QString, neutron);
    QFETCH(QString, beneath);

    Run run;
    runtime::Form& form = play(run, QStringLiteral("Form2"), form2Timer2Tick(tick));
    runtime::Shape& shape = form.shape(neutron.toStdString());
    // The cast gives both branches of the conditional the same type, so a label or a shape binds
    // to the one reference.
    const runtime::Visual& under = beneath.startsWith(QLatin1String("Label"))
        ? static_cast<const runtime::Visual&>(form.label(beneath.toStdString()))
        : form.shape(beneath.toStdString());
    QVERIFY(shape.Visible);
    QVERIFY(under.Visible);
    const QRect place = around(centreOf(shape), 2);
    // Precondition: the sampled square lies inside the element beneath, so a black result can only
    // come from the neutron.
    QVERIFY(qt::toPixels(under.box()).contains(place));

    QVERIFY(allOf(render(form, m_pictures), place, Black));
    // Without the neutron the element beneath shows there.
    shape.Visible = false;
    // With the neutron hidden, the square must no longer be all black, which shows that the
    // element beneath was drawn there.
    QVERIFY(!allOf(render(form, m_pictures), place, Black));
}

void RenderTest::photographCoversTheWholeWindow_data()
{
    QTest::addColumn<qreal>("ratio");

    QTest::newRow("ratio 1") << qreal(1);
    QTest::newRow("ratio 2") << qreal(2);
}

// After Timer2's tick 24 every pixel of the client area is the photograph's: no nucleus, neutron
// or label is left, and nothing is drawn where the buttons are, which are windows of their own.
void RenderTest::photographCoversTheWholeWindow()
{
    QFETCH(qreal, ratio);

    Run run;
    const runtime::Form& form = play(run, QStringLiteral("Form2"), form2Timer2Tick(24));
    const runtime::Image& image = form.image("Image1");
    QVERIFY(image.Visible);
    const QImage rendered = render(form, m_pictures, ratio);
    // The picture is scaled to the image's pixel size at the same ratio and converted to RGB32, so
    // that pixels compare one for one with the rendering.
    const QImage photograph = m_pictures.scaled(scenes::ExplosionPicture, qt::toPixels(image.box()).size(), ratio)
                                  .toImage()
                                  .convertToFormat(QImage::Format_RGB32);
    // The photograph must reach every pixel of the rendering, or pixel() below would read outside
    // it.
    QVERIFY(photograph.width() >= rendered.width() && photograph.height() >= rendered.height());
    for (int y = 0; y < rendered.height(); ++y) {
        for (int x = 0; x < rendered.width(); ++x) {
            const QRgb colour = rgb(rendered, {x, y});
            // The exact nucleus colours fail even when the photograph happens to match, so a
            // nucleus left on top cannot pass by chance.
            if (colour != rgb(photograph, {x, y}) || colour == IntactRedRgb || colour == SplitGreenRgb)
                QFAIL(
                    qPrintable(QStringLiteral("%1 at %2, %3 is not the photograph's").arg(hex(colour)).arg(x).arg(y)));
        }
    }
}

void RenderTest::labelTextFitsItsBox_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");

    for (const char* label : {"Label1", "Label2", "Label3", "Label4", "Label5"})
        QTest::addRow("Form1 %s", label) << "Form1" << label;
    // Only Label3 and Label5 are checked on Form2.
    for (const char* label : {"Label3", "Label5"})
        QTest::addRow("Form2 %s", label) << "Form2" << label;
}

// Every caption, wrapped at word boundaries in its label's font, fits its box, so nothing is cut
// off; and the text is drawn in its colour, starting at the box's top left.
void RenderTest::labelTextFitsItsBox()
{
    QFETCH(QString, window);
    QFETCH(QString, label);

    Run run;
    runtime::Form& form = play(run, window, NotStarted);
    runtime::Label& element = form.label(label.toStdString());
    // Forced visible because some labels start hidden, and a hidden label would draw no text to
    // find.
    element.Visible = true;
    const QRect box = qt::toPixels(element.box());
    const QString caption = QString::fromStdString(element.Caption);
    const QFontMetrics metrics(qt::toQFont(element.Font));
    // The rectangle that the word-wrapped caption needs when laid out from the box's top left in
    // the label's font.
    const QRect needed = metrics.boundingRect(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, caption);
    QVERIFY2(box.contains(needed),
             qPrintable(QStringLiteral("needs %1 x %2 px, has %3 x %4")
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(box.width())
                            .arg(box.height())));

    const QImage image = render(form, m_pictures);
    const QRgb fore = qt::toQColor(element.ForeColor).rgb() & RGB_MASK;
    QRect ink;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            // The tolerance of 0x40 per channel catches antialiased glyph pixels, and ink grows
            // into the bounding box of every such pixel.
            if (isNear(rgb(image, {x, y}), fore, DarkChannel))
                ink |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY2(!ink.isEmpty(), "no text drawn");
    // The text must start within one average character width of the box's left and within one
    // ascent of its top.
    QVERIFY(ink.left() - box.left() < metrics.averageCharWidth());
    QVERIFY(ink.top() - box.top() < metrics.ascent());
    // Every pixel near the text colour must lie inside the area the caption needs, so no stray ink
    // counts.
    QVERIFY(needed.contains(ink));
}

// QTEST_MAIN calls initMain before it creates the application, as the font configuration requires.
QTEST_MAIN(RenderTest)
#include "RenderTest.moc"
