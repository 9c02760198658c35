/*
 * Converts the toolkit-free runtime's colours, fonts, texts and twip boxes into Qt's types. It
 * also sets the application-wide look: Fusion wrapped in the focus-ring style, a button-face
 * palette and the button font. Pixel rounding and circle boxes are taken from the runtime, so each
 * caller gets the same rects.
 */
#include "hosts/qt/Look.h"

#include "core/text/Text.h"
#include "hosts/qt/FocusRing.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPalette>
#include <QStyleFactory>

namespace qt {

void applyLook(QApplication& app)
{
    app.setStyle(new FocusRingStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QPalette palette = app.palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        palette.setColor(role, toQColor(runtime::ButtonFace));
    // Disabled buttons keep the style's greyed text.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            palette.setColor(group, role, toQColor(runtime::ButtonText));
    }
    app.setPalette(palette);
    app.setFont(toQFont(runtime::ButtonFont));
}

std::optional<QString> fontProblem()
{
    const QFontInfo font(toQFont(runtime::ButtonFont));
    // QFontInfo reports the family that was actually resolved, so a fallback face shows up here
    // under another name.
    if (font.family() == QLatin1String(FontFamily))
        return std::nullopt;
    return toQString(text::tr("Die Schrift %1 fehlt (Debian-Paket fonts-liberation); an ihrer Stelle steht %2."))
        .arg(QLatin1String(FontFamily), font.family());
}

QString toQString(std::string_view text)
{
    // Passing the size explicitly needs no terminator, which a string_view need not have.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor toQColor(runtime::Colour colour)
{
    return QColor(QRgb(runtime::toRgb(colour)));
}

QFont toQFont(const runtime::Font& font)
{
    QFont qfont(QString::fromLatin1(FontFamily));
    qfont.setPixelSize(runtime::fontPixels(font));
    qfont.setBold(font.bold);
    // Without hinting, glyph outlines are not snapped to the pixel grid.
    qfont.setHintingPreference(QFont::PreferNoHinting);
    return qfont;
}

QFont labelFont(const runtime::Label& label)
{
    // drawnFont asks the lambda about candidate fonts. The lambda says whether the caption, laid
    // out with the same flags paintLabel draws with, fits inside the label's box.
    return toQFont(label.drawnFont([&label](const runtime::Font& font) {
        const QRect box = toPixels(label.box());
        return box.contains(
            QFontMetrics(toQFont(font)).boundingRect(box, LabelTextFlags, QString::fromStdString(label.Caption)));
    }));
}

int toPixels(float twips)
{
    return runtime::pixels(twips);
}

QRect toPixels(const runtime::Box& box)
{
    return toQRect(runtime::pixelBox(box));
}

QRect circleRect(const runtime::Box& box)
{
    return toQRect(runtime::circleBox(box));
}

QRect toQRect(const runtime::PixelBox& box)
{
    return {box.left, box.top, box.width, box.height};
}

} // namespace qt
