#pragma once

#include "core/runtime/Elements.h"

namespace runtime {

// A box in whole logical pixels. Every host rounds twips the same way, so the windows agree to the pixel.
struct PixelBox {
    int left;
    int top;
    int width;
    int height;
};

// Twips to logical pixels, rounded to whole pixels so that outlines stay crisp.
int pixels(float twips);
PixelBox pixelBox(const Box& box);
// The circle of a shape: diameter min(Width, Height), centred in the box.
PixelBox circleBox(const Box& box);
// A font's size in whole pixels: a point is 20 twips, 4/3 pixel, as on a 96 dpi screen.
int fontPixels(const Font& font);

} // namespace runtime
