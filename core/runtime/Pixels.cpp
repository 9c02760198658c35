/*
 * Converts twips to whole logical pixels, rounding each value on its own, and derives circle boxes
 * and font sizes from the same rounding.
 */
#include "core/runtime/Pixels.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

constexpr double TwipsPerPoint = 20;
// Pixels per point, as the ratio of the two twip scales.
constexpr double PixelsPerPoint = TwipsPerPoint / TwipsPerPixel;

} // namespace

int pixels(float twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

PixelBox pixelBox(const Box& box)
{
    return {pixels(box.Left), pixels(box.Top), pixels(box.Width), pixels(box.Height)};
}

PixelBox circleBox(const Box& box)
{
    const float diameter = std::min(box.Width, box.Height);
    const int size = pixels(diameter);
    // The circle is centred in twips before rounding: a 300 by 200 twip box gives a 200 twip
    // diameter, with the left edge moved in by 50 twips.
    return {pixels(box.Left + (box.Width - diameter) / 2), pixels(box.Top + (box.Height - diameter) / 2), size, size};
}

int fontPixels(const Font& font)
{
    return static_cast<int>(std::lround(font.sizePt * PixelsPerPoint));
}

} // namespace runtime
