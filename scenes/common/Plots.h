#pragma once

#include "core/runtime/Colour.h"
#include "core/runtime/Elements.h"

// How the extra windows draw their plots alike: the fonts, the colours and the room around the plotting area, in
// logical pixels.
namespace scenes::plot {

inline constexpr runtime::Font AxisFont{8, false};
inline constexpr runtime::Font TitleFont{8, true};
inline constexpr runtime::Colour Line = runtime::Blue;
inline constexpr runtime::Colour Axis = runtime::Black;
inline constexpr runtime::Colour Guide = 0xA0A0A0; // light grey
// Room for the axes' numbers and the titles.
inline constexpr float LeftMargin = 44;
inline constexpr float RightMargin = 14;
inline constexpr float TopMargin = 20;
inline constexpr float BottomMargin = 18;
inline constexpr float TitleBaseline = 12;
inline constexpr float TickLength = 4;
// From the top of a line of AxisFont to its baseline.
inline constexpr float AxisAscent = 9;
inline constexpr float LabelGap = 3;
inline constexpr float LineWidth = 1.5F;
inline constexpr float AxisWidth = 1;

} // namespace scenes::plot
