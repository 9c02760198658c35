#include "Pictures.h"

#include "JpegHeader.h"

#include <QImageReader>
#include <QResource>

namespace shell {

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
        return QStringLiteral("the picture %1 is missing").arg(resourcePath(name));
    if (const auto problem = problemWith(resource.uncompressedData()))
        return QStringLiteral("the picture %1 cannot be decoded: %2").arg(resourcePath(name), *problem);
    m_pictures[name].clear();
    return std::nullopt;
}

std::optional<QString> Pictures::problemWith(QByteArrayView bytes)
{
    JpegHeader header;
    if (QString error = readJpegHeader(bytes, header); !error.isEmpty())
        return error;
    if (header.frames.isEmpty() || QSize(header.frames.first().width, header.frames.first().height).isEmpty())
        return QStringLiteral("no picture size before its first scan");
    // A stream cut short still has a sound header; without its end-of-image marker the decoder would fill the
    // missing part with grey.
    if (!endsWithEndOfImage(bytes))
        return QStringLiteral("the picture ends before its end-of-image marker");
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

} // namespace shell
