#include "hosts/qt/Pictures.h"

#include "core/text/Text.h"
#include "hosts/qt/JpegHeader.h"
#include "hosts/qt/Look.h"

#include <QImageReader>
#include <QResource>

namespace qt {

QString Pictures::resourcePath(const std::string& name)
{
    return QStringLiteral(":/assets/") + QString::fromStdString(name);
}

std::optional<QString> Pictures::load(const std::string& name)
{
    // Decoding waits until the picture is first drawn, so start-up neither loads the decoder nor holds the picture.
    // Its header is read now, without the decoder: a picture that cannot be decoded stops the program before a
    // window shows, not at the end.
    const QResource resource(resourcePath(name));
    if (!resource.isValid())
        return toQString(text::tr("Das Bild %1 fehlt.")).arg(resourcePath(name));
    if (const auto problem = problemWith(resource.uncompressedData()))
        // TRANSLATORS: At start-up, when the program's own photograph is damaged; %2 says how, in lower case.
        return toQString(text::tr("Das Bild %1 lässt sich nicht dekodieren: %2")).arg(resourcePath(name), *problem);
    m_pictures[name].clear();
    return std::nullopt;
}

std::optional<QString> Pictures::problemWith(QByteArrayView bytes)
{
    JpegHeader header;
    if (QString error = readJpegHeader(bytes, header); !error.isEmpty())
        return error;
    if (header.frames.isEmpty() || QSize(header.frames.first().width, header.frames.first().height).isEmpty())
        return toQString(text::tr("keine Bildgröße vor dem ersten Scan"));
    // A stream cut short still has a sound header; without its end-of-image marker the decoder would fill the
    // missing part with grey.
    if (!endsWithEndOfImage(bytes))
        return toQString(text::tr("endet vor der Endmarke"));
    return std::nullopt;
}

const QPixmap& Pictures::scaled(const std::string& name, QSize size, qreal ratio)
{
    std::deque<Copy>& copies = m_pictures.at(name);
    const QSize devicePixels = (QSizeF(size) * ratio).toSize();
    for (const Copy& copy : copies) {
        if (copy.devicePixels == devicePixels && copy.ratio == ratio)
            return copy.scaled;
    }
    // The decoder scales smoothly as it decodes, so the full-size original is never kept.
    QImageReader reader(resourcePath(name));
    reader.setScaledSize(devicePixels);
    Copy& copy = copies.emplace_back(Copy{devicePixels, ratio, QPixmap::fromImage(reader.read())});
    copy.scaled.setDevicePixelRatio(ratio);
    return copy.scaled;
}

} // namespace qt
