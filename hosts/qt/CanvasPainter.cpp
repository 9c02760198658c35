#include "hosts/qt/CanvasPainter.h"

#include "hosts/qt/Look.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>
#include <vector>

namespace qt {

namespace {

// What a picture of a dot is made for: its radius and colours, and the device's pixels per logical pixel of the
// canvas.
struct DotKind {
    float radius;
    qreal scale;
    runtime::Colour fill;
    runtime::Colour outline;

    bool operator==(const DotKind&) const = default;
};

QImage makeDot(const DotKind& kind)
{
    // A pixel of room on each side for the antialiased edge.
    const int side = static_cast<int>(std::ceil(2 * kind.radius * kind.scale)) + 2;
    QImage dot(side, side, QImage::Format_ARGB32_Premultiplied);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(side / 2.0, side / 2.0);
    painter.scale(kind.scale, kind.scale);
    // As a shape of the scenes: the one-pixel outline runs along the inside of the circle's square.
    painter.setPen(QPen(toQColor(kind.outline), 1));
    painter.setBrush(toQColor(kind.fill));
    const qreal inner = 2 * kind.radius - 1;
    painter.drawEllipse(QRectF(-kind.radius + 0.5, -kind.radius + 0.5, inner, inner));
    painter.end();
    return dot;
}

// The pictures of the dots drawn lately are kept from frame to frame: a ball draws some thirty kinds of dot in every
// frame, and making their pictures anew took as long as copying them all. The oldest gives way once MostDots are kept.
constexpr std::size_t MostDots = 64;

QImage dotPicture(const DotKind& kind)
{
    thread_local std::deque<std::pair<DotKind, QImage>> kept;
    const auto found = std::find_if(kept.begin(), kept.end(), [&kind](const auto& dot) { return dot.first == kind; });
    if (found != kept.end())
        return found->second;
    if (kept.size() == MostDots)
        kept.pop_front();
    kept.emplace_back(kind, makeDot(kind));
    return kept.back().second;
}

} // namespace

// Hundreds of dots are drawn as copies of one picture of a dot, made for the device's pixels, which is many times
// faster than drawing each circle and stays as crisp at any scale.
void CanvasPainter::dots(std::span<const runtime::Point> centres, float radius, runtime::Colour fill,
                         runtime::Colour outline)
{
    if (centres.empty())
        return;
    const qreal ratio = m_painter.device()->devicePixelRatioF();
    const QImage dot = dotPicture({radius, m_painter.worldTransform().m11() * ratio, fill, outline});
    // Copied without any scaling: the dots are placed in the device's own coordinates, on whole pixels of it. The
    // world is scaled down by the device's ratio so that nothing scales them up again, which lets the painter copy
    // them as they are, several times faster than through its path for scaled pictures. At ratio 1 the world is reset
    // instead, through which the painter copies faster still (1.6 against 2.4 ms for the ball's busiest frame full
    // screen).
    const QTransform world = m_painter.worldTransform();
    const qreal half = dot.width() / 2.0;
    m_painter.save();
    if (ratio == 1)
        m_painter.resetTransform();
    else
        m_painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    for (const runtime::Point& centre : centres) {
        const QPointF at = world.map(QPointF(centre.x, centre.y)) * ratio;
        m_painter.drawImage(QPointF(std::round(at.x() - half), std::round(at.y() - half)), dot);
    }
    m_painter.restore();
}

void CanvasPainter::ring(runtime::Point centre, float radius, runtime::Colour colour, float width)
{
    m_painter.setPen(QPen(toQColor(colour), width));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawEllipse(QPointF(centre.x, centre.y), radius, radius);
}

void CanvasPainter::polyline(std::span<const runtime::Point> points, runtime::Colour colour, float width)
{
    if (points.size() < 2)
        return;
    std::vector<QPointF> qpoints;
    qpoints.reserve(points.size());
    for (const runtime::Point& point : points)
        qpoints.emplace_back(point.x, point.y);
    m_painter.setPen(QPen(toQColor(colour), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPolyline(qpoints.data(), static_cast<int>(qpoints.size()));
}

void CanvasPainter::rectangle(runtime::Rect rect, runtime::Colour fill)
{
    m_painter.fillRect(QRectF(rect.left, rect.top, rect.width, rect.height), toQColor(fill));
}

void CanvasPainter::text(runtime::Point at, std::string_view text, runtime::Font font, runtime::Colour colour,
                         runtime::Align align)
{
    const QFont qfont = toQFont(font);
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    qreal x = at.x;
    if (align != runtime::Align::Left) {
        const qreal width = QFontMetricsF(qfont).horizontalAdvance(string);
        x -= align == runtime::Align::Centre ? width / 2 : width;
    }
    m_painter.setFont(qfont);
    m_painter.setPen(toQColor(colour));
    m_painter.drawText(QPointF(x, at.y), string);
}

void paintCanvas(QPainter& painter, const runtime::Canvas& canvas)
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

} // namespace qt
