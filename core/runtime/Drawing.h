#pragma once

#include "core/runtime/Colour.h"
#include "core/runtime/Elements.h"

#include <span>
#include <string_view>

namespace runtime {

// A point of a drawing area, in logical pixels from its top-left corner.
struct Point {
    float x;
    float y;
};

// A rectangle of a drawing area, in logical pixels.
struct Rect {
    float left;
    float top;
    float width;
    float height;
};

enum class Align { Left, Centre, Right };

// What a Canvas draws with. Each host implements it with its own painter, antialiased, in the drawing area's
// logical pixels, so the picture scales with the window.
class Painter {
public:
    Painter() = default;
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    virtual ~Painter() = default;

    // Filled circles of one radius, each with a one-pixel outline along the inside of its edge.
    virtual void dots(std::span<const Point> centres, float radius, Colour fill, Colour outline) = 0;
    // The outline of a circle, width pixels wide.
    virtual void ring(Point centre, float radius, Colour colour, float width) = 0;
    // Straight lines through the points, width pixels wide, with flat ends.
    virtual void polyline(std::span<const Point> points, Colour colour, float width) = 0;
    virtual void rectangle(Rect rect, Colour fill) = 0;
    // One line of text; at is its baseline's point at the side or centre that align names.
    virtual void text(Point at, std::string_view text, Font font, Colour colour, Align align) = 0;
};

} // namespace runtime
