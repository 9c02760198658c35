#pragma once

#include "core/runtime/Drawing.h"

class QPainter;

namespace qt {

// A canvas's drawing calls carried out with a QPainter that stands at the canvas's top-left corner.
class CanvasPainter final : public runtime::Painter {
public:
    explicit CanvasPainter(QPainter& painter)
        : m_painter(painter)
    {
    }

    void dots(std::span<const runtime::Point> centres, float radius, runtime::Colour fill,
              runtime::Colour outline) override;
    void ring(runtime::Point centre, float radius, runtime::Colour colour, float width) override;
    void polyline(std::span<const runtime::Point> points, runtime::Colour colour, float width) override;
    void rectangle(runtime::Rect rect, runtime::Colour fill) override;
    void text(runtime::Point at, std::string_view text, runtime::Font font, runtime::Colour colour,
              runtime::Align align) override;

private:
    QPainter& m_painter;
};

// Paints a canvas in its box: its background, then its picture, clipped to the box.
void paintCanvas(QPainter& painter, const runtime::Canvas& canvas);

} // namespace qt
