#pragma once

#include "core/runtime/Colour.h"

#include <cstdint>

// A nucleus that is whole and one that has split, as the scenes store colours: 0x00BBGGRR.
constexpr runtime::Colour IntactRed = 0x0000C0;
constexpr runtime::Colour SplitGreen = 0x00C000;

// A colour as a painter writes it into an image: 0xRRGGBB, a QRgb without its alpha.
constexpr std::uint32_t painted(runtime::Colour colour)
{
    return (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu);
}

constexpr std::uint32_t IntactRedRgb = painted(IntactRed);
constexpr std::uint32_t SplitGreenRgb = painted(SplitGreen);
