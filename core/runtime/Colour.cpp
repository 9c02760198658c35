/*
 * Converts a colour value to an RGB integer. A value without the flag bit has its red and blue
 * bytes swapped; a flagged value is looked up in a fixed table.
 */
#include "core/runtime/Colour.h"

#include <array>
#include <stdexcept>
#include <string>

namespace runtime {

namespace {

constexpr Colour SystemColourFlag = 0x80000000;

struct SystemColour {
    Colour colour;
    std::uint32_t rgb;
};

// clang-format off
constexpr std::array SystemColours{
    SystemColour{WindowText, 0x000000},
    SystemColour{CaptionText, 0xFFFFFF},
    SystemColour{HighlightText, 0xFFFFFF},
    SystemColour{ButtonFace, 0xF0F0F0},
    SystemColour{ButtonText, 0x000000},
};
// clang-format on

} // namespace

std::uint32_t toRgb(Colour colour)
{
    // Example: 0x0000FF gives red 0xFF, green 0 and blue 0, which makes 0xFF0000.
    if ((colour & SystemColourFlag) == 0) {
        const std::uint32_t red = colour & 0xFF;
        const std::uint32_t green = (colour >> 8) & 0xFF;
        const std::uint32_t blue = (colour >> 16) & 0xFF;
        return (red << 16) | (green << 8) | blue;
    }
    for (const SystemColour& system : SystemColours) {
        if (system.colour == colour)
            return system.rgb;
    }
    // A flagged value missing from the table throws, and only its low byte appears in the message.
    throw std::invalid_argument("unknown system colour " + std::to_string(colour & 0xFF));
}

} // namespace runtime
