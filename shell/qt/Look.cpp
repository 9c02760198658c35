/*
 * Sets up the application's look and turns runtime values into Qt ones. applyLook wraps Fusion in
 * FocusRingStyle, gives windows and buttons the ButtonFace background, gives active and inactive
 * text ButtonText, and sets the button font. fontProblem reports when font matching chose a family
 * other than FontFamily. The twip and box conversions leave the arithmetic to rt and only
 * repackage its results as Qt types.
 */
#include "Look.h"

#include "FocusRing.h"
#include "Text.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPalette>
#include <QStyleFactory>

namespace shell {

void applyLook(QApplication& app)
{
    // The application takes ownership of the proxy style, and the proxy takes ownership of the
    // Fusion base.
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
    app.setFont(toQFont(rt::ButtonFont));
}

std::optional<QString> fontProblem()
{
    const QFontInfo font(toQFont(rt::ButtonFont));
    // QFontInfo names the family actually matched, so a substituted font shows up here as a
    // different name.
    if (font.family() == QLatin1String(FontFamily))
        return std::nullopt;
    return toQString(text::tr("Die Schrift %1 fehlt (Debian-Paket fonts-liberation); an ihrer Stelle steht %2."))
        .arg(QLatin1String(FontFamily), font.family());
}

QString toQString(std::string_view text)
{
    // Passing the length means the view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor toQColor(rt::Colour colour)
{
    return QColor(QRgb(rt::toRgb(colour)));
}

QFont toQFont(const rt::Font& font)
{
    QFont qfont(QString::fromLatin1(FontFamily));
    qfont.setPixelSize(rt::fontPixels(font));
    qfont.setBold(font.bold);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    return qfont;
}

QFont labelFont(const rt::Label& label)
{
    // A font fits when the caption, laid out with the label's flags inside its box, has a bounding
    // rectangle that lies wholly within the box. Label::drawnFont keeps the first result, so this
    // test runs only at the label's first draw.
    return toQFont(label.drawnFont([&label](const rt::Font& font) {
        const QRect box = toPixels(label.box());
        return box.contains(
            QFontMetrics(toQFont(font)).boundingRect(box, LabelTextFlags, QString::fromStdString(label.Caption)));
    }));
}

int toPixels(float twips)
{
    return rt::pixels(twips);
}

QRect toPixels(const rt::Box& box)
{
    return toQRect(rt::pixelBox(box));
}

QRect circleRect(const rt::Box& box)
{
    return toQRect(rt::circleBox(box));
}

QRect toQRect(const rt::PixelBox& box)
{
    return {box.left, box.top, box.width, box.height};
}

} // namespace shell
