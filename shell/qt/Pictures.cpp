#include "Pictures.h"

#include <QFile>
#include <QImageReader>

namespace shell {

QString Pictures::resourcePath(const std::string& name)
{
    return QStringLiteral(":/assets/") + QString::fromStdString(name);
}

std::optional<QString> Pictures::load(const std::string& name)
{
    // Decoding waits until the picture is first drawn, so start-up does not hold the picture. Its header is
    // read now: a picture that cannot be decoded stops the program before a window shows, not at the end.
    if (!QFile::exists(resourcePath(name)))
        return QStringLiteral("the picture %1 is missing").arg(resourcePath(name));
    QImageReader reader(resourcePath(name));
    if (!reader.canRead() || !reader.size().isValid())
        return QStringLiteral("the picture %1 cannot be decoded: %2").arg(resourcePath(name), reader.errorString());
    m_pictures[name] = Picture{};
    return std::nullopt;
}

const QPixmap& Pictures::scaled(const std::string& name, QSize size, qreal ratio)
{
    Picture& picture = m_pictures.at(name);
    const QSize devicePixels = (QSizeF(size) * ratio).toSize();
    if (picture.devicePixels != devicePixels || picture.ratio != ratio) {
        // The decoder scales smoothly as it decodes, so the full-size original is never kept.
        QImageReader reader(resourcePath(name));
        reader.setScaledSize(devicePixels);
        picture.devicePixels = devicePixels;
        picture.ratio = ratio;
        picture.scaled = QPixmap::fromImage(reader.read());
        picture.scaled.setDevicePixelRatio(ratio);
    }
    return picture.scaled;
}

} // namespace shell
