#pragma once

#include <cstdint>

namespace runtime {

// A colour in the run time's format: 0x00BBGGRR for an explicit colour,
// 0x800000nn for the system colour with index nn.
using Colour = std::uint32_t;

constexpr Colour Black = 0x000000;
constexpr Colour Blue = 0xFF0000;

constexpr Colour WindowText = 0x80000008;
constexpr Colour CaptionText = 0x80000009;
constexpr Colour HighlightText = 0x8000000E;
constexpr Colour ButtonFace = 0x8000000F;
constexpr Colour ButtonText = 0x80000012;

// The ring that marks the focused button, in both editions: this many logical pixels wide, inside the button's
// edge, in navy, which stands out far more than 3:1 against the button's face and the window around it.
constexpr int FocusRingPx = 3;
constexpr Colour FocusRingColour = 0x800000;

// The colour as 0x00RRGGBB. System colours have fixed values so that a
// scene looks the same on every desktop theme.
std::uint32_t toRgb(Colour colour);

} // namespace runtime
