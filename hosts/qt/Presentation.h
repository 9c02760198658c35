#pragma once

#include <QFont>
#include <QPointF>
#include <QRect>
#include <QSize>

class QPainter;

namespace qt {

// How a window's client area is shown: as it is, or scaled up evenly to the largest size that fits a screen and
// centred on it. A presentation only changes where things are drawn and where clicks land; the elements keep their
// boxes in twips.
class Presentation {
public:
    // The client area as it is.
    Presentation() = default;
    // The client area of size client, scaled to fit area and centred in it.
    static Presentation fitting(QSize client, QSize area);

    bool isIdentity() const { return m_scale == 1 && m_offset.isNull(); }
    qreal scale() const { return m_scale; }
    QPoint offset() const { return m_offset; }

    // The widget pixels that a rectangle of the client area covers, rounded outwards.
    QRect toWidget(const QRect& client) const;
    QPointF toClient(QPointF widget) const;
    // The painter draws in client coordinates after this.
    void apply(QPainter& painter) const;
    // A font of the client area as drawn at this scale, for widgets that draw their own text.
    QFont scaled(QFont font) const;

private:
    qreal m_scale = 1;
    QPoint m_offset;
};

} // namespace qt
