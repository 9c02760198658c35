/*
 * Maps between a window's client area and the widget that shows it, using one even scale and a
 * centring offset. fitting() derives both values. toWidget() and toClient() convert rectangles and
 * points in opposite directions, apply() gives a painter the same transform, and scaled() resizes
 * fonts to match.
 */
#include "hosts/qt/Presentation.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qt {

Presentation Presentation::fitting(QSize client, QSize area)
{
    Presentation presentation;
    // An empty client or area gives the identity, which avoids dividing by zero.
    if (client.isEmpty() || area.isEmpty())
        return presentation;
    // For example, an 800x600 client area in a 1920x1080 area gives min(2.4, 1.8) = 1.8. The shown
    // size is then 1440x1080 and the offset (240, 0).
    presentation.m_scale = std::min(static_cast<qreal>(area.width()) / client.width(),
                                    static_cast<qreal>(area.height()) / client.height());
    const QSize shown = (QSizeF(client) * presentation.m_scale).toSize();
    presentation.m_offset = QPoint((area.width() - shown.width()) / 2, (area.height() - shown.height()) / 2);
    return presentation;
}

QRect Presentation::toWidget(const QRect& client) const
{
    if (isIdentity() || client.isEmpty())
        return client;
    const QRectF scaled(QPointF(m_offset) + QPointF(client.topLeft()) * m_scale, QSizeF(client.size()) * m_scale);
    return scaled.toAlignedRect();
}

QPointF Presentation::toClient(QPointF widget) const
{
    return (widget - QPointF(m_offset)) / m_scale;
}

void Presentation::apply(QPainter& painter) const
{
    if (isIdentity())
        return;
    painter.translate(m_offset);
    painter.scale(m_scale, m_scale);
}

QFont Presentation::scaled(QFont font) const
{
    // A font set in pixels reports no point size, so whichever size is set is the one scaled.
    if (font.pixelSize() > 0)
        font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * m_scale)));
    else
        font.setPointSizeF(font.pointSizeF() * m_scale);
    return font;
}

} // namespace qt
