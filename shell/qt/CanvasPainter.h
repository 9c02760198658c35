#pragma once

#include "Drawing.h"

class QPainter;

namespace shell {

// A canvas's drawing calls carried out with a QPainter that stands at the canvas's top-left corner.
class CanvasPainter final : public rt::Painter {
public:
    explicit CanvasPainter(QPainter& painter)
        : m_painter(painter)
    {
    }

    void dots(std::span<const rt::Point> centres, float radius, rt::Colour fill, rt::Colour outline) override;
    void ring(rt::Point centre, float radius, rt::Colour colour, float width) override;
    void polyline(std::span<const rt::Point> points, rt::Colour colour, float width) override;
    void rectangle(rt::Rect rect, rt::Colour fill) override;
    void text(rt::Point at, std::string_view text, rt::Font font, rt::Colour colour, rt::Align align) override;

private:
    QPainter& m_painter;
};

// Paints a canvas in its box: its background, then its picture, clipped to the box.
void paintCanvas(QPainter& painter, const rt::Canvas& canvas);

} // namespace shell
