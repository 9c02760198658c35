/*
 * Carries out a canvas's drawing calls with Qt. paintCanvas clips to the canvas's box, fills the
 * background and moves the origin to the box's top-left, so the Paint callback draws in canvas
 * coordinates through a CanvasPainter. Saving and restoring the painter keeps the clip and the
 * shift from reaching later visuals.
 */
#include "CanvasPainter.h"

#include "Look.h"

#include <QFontMetricsF>
#include <QPainter>

#include <vector>

namespace shell {

void CanvasPainter::dots(std::span<const rt::Point> centres, float radius, rt::Colour fill, rt::Colour outline)
{
    // As a shape of the scenes: the one-pixel outline runs along the inside of the circle's square.
    m_painter.setPen(QPen(toQColor(outline), 1));
    m_painter.setBrush(toQColor(fill));
    // For radius 5 at (10,10), the rectangle runs from 5.5 to 14.5 with side 9. The one-pixel pen
    // centred on it covers pixels 5 to 14, a square ten pixels wide.
    const qreal side = 2 * radius - 1;
    for (const rt::Point& centre : centres)
        m_painter.drawEllipse(QRectF(centre.x - radius + 0.5, centre.y - radius + 0.5, side, side));
}

void CanvasPainter::ring(rt::Point centre, float radius, rt::Colour colour, float width)
{
    m_painter.setPen(QPen(toQColor(colour), width));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawEllipse(QPointF(centre.x, centre.y), radius, radius);
}

void CanvasPainter::polyline(std::span<const rt::Point> points, rt::Colour colour, float width)
{
    // A single point, or none, draws nothing.
    if (points.size() < 2)
        return;
    std::vector<QPointF> qpoints;
    qpoints.reserve(points.size());
    for (const rt::Point& point : points)
        qpoints.emplace_back(point.x, point.y);
    // Flat caps and mitre joins make the line end exactly at its first and last points and keep
    // its corners sharp.
    m_painter.setPen(QPen(toQColor(colour), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPolyline(qpoints.data(), static_cast<int>(qpoints.size()));
}

void CanvasPainter::rectangle(rt::Rect rect, rt::Colour fill)
{
    m_painter.fillRect(QRectF(rect.left, rect.top, rect.width, rect.height), toQColor(fill));
}

void CanvasPainter::text(rt::Point at, std::string_view text, rt::Font font, rt::Colour colour, rt::Align align)
{
    const QFont qfont = toQFont(font);
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    qreal x = at.x;
    // Centred text moves left by half its width, and right-aligned text by its whole width; the y
    // coordinate is the baseline.
    if (align != rt::Align::Left) {
        const qreal width = QFontMetricsF(qfont).horizontalAdvance(string);
        x -= align == rt::Align::Centre ? width / 2 : width;
    }
    m_painter.setFont(qfont);
    m_painter.setPen(toQColor(colour));
    m_painter.drawText(QPointF(x, at.y), string);
}

void paintCanvas(QPainter& painter, const rt::Canvas& canvas)
{
    const QRect box = toPixels(canvas.box());
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.fillRect(box, toQColor(canvas.BackColor));
    painter.translate(box.topLeft());
    if (canvas.Paint) {
        CanvasPainter drawing(painter);
        canvas.Paint(drawing);
    }
    painter.restore();
}

} // namespace shell
