#include "Look.h"

#include <algorithm>
#include <cmath>

namespace shell {

namespace {

constexpr double PixelsPerPoint = 96.0 / 72.0;

} // namespace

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
