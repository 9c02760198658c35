#include "Look.h"

#include "FocusRing.h"

#include <QApplication>
#include <QFontInfo>
#include <QPalette>
#include <QStyleFactory>

#include <algorithm>
#include <cmath>

namespace shell {

namespace {

// A point is 20 twips, so a point is 20 / 15 = 4/3 pixel, as on a 96 dpi screen.
constexpr double TwipsPerPoint = 20;
constexpr double PixelsPerPoint = TwipsPerPoint / rt::TwipsPerPixel;

} // namespace

void applyLook(QApplication& app)
{
    app.setStyle(new FocusRingStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QPalette palette = app.palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        palette.setColor(role, toQColor(rt::ButtonFace));
    // Disabled buttons keep the style's greyed text.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            palette.setColor(group, role, toQColor(rt::ButtonText));
    }
    app.setPalette(palette);
    app.setFont(toQFont(ButtonFont));
}

std::optional<QString> fontProblem()
{
    const QFontInfo font(toQFont(ButtonFont));
    if (font.family() == QLatin1String(FontFamily))
        return std::nullopt;
    return QStringLiteral("the font %1 is missing (Debian package fonts-liberation); using %2")
        .arg(QLatin1String(FontFamily), font.family());
}

QColor toQColor(rt::Colour colour)
{
    return QColor(QRgb(rt::toRgb(colour)));
}

QFont toQFont(const rt::Font& font)
{
    QFont qfont(QString::fromLatin1(FontFamily));
    qfont.setPixelSize(static_cast<int>(std::lround(font.sizePt * PixelsPerPoint)));
    qfont.setBold(font.bold);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    return qfont;
}

int toPixels(float twips)
{
    return static_cast<int>(std::lround(twips / rt::TwipsPerPixel));
}

QRect toPixels(const rt::Box& box)
{
    return {toPixels(box.Left), toPixels(box.Top), toPixels(box.Width), toPixels(box.Height)};
}

QRect circleRect(const rt::Box& box)
{
    const float diameter = std::min(box.Width, box.Height);
    const int size = toPixels(diameter);
    return {toPixels(box.Left + (box.Width - diameter) / 2), toPixels(box.Top + (box.Height - diameter) / 2), size,
            size};
}

} // namespace shell
