#include "Pictures.h"

#include <QImageReader>

namespace shell {

QString Pictures::resourcePath(const std::string& name)
{
    return QStringLiteral(":/assets/") + QString::fromStdString(name);
}

std::optional<QString> Pictures::load(const std::string& name)
{
    QImageReader reader(resourcePath(name));
    QImage image = reader.read();
    if (image.isNull())
        return QStringLiteral("the picture %1 cannot be decoded: %2").arg(resourcePath(name), reader.errorString());
    m_pictures[name] = Picture{std::move(image), {}};
    return std::nullopt;
}

const QPixmap& Pictures::scaled(const std::string& name, QSize size, qreal ratio)
{
    Picture& picture = m_pictures.at(name);
    const QSize devicePixels = (QSizeF(size) * ratio).toSize();
    if (picture.scaled.size() != devicePixels || picture.scaled.devicePixelRatio() != ratio) {
        picture.scaled = QPixmap::fromImage(
            picture.original.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        picture.scaled.setDevicePixelRatio(ratio);
    }
    return picture.scaled;
}

} // namespace shell
