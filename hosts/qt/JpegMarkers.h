#pragma once

#include <cstdint>

namespace jpeg {

// Every marker in a JPEG stream is this byte followed by the marker's code.
inline constexpr std::uint8_t MarkerPrefix = 0xFF;

// The codes of the markers that the program's reader looks for and the checks of the photograph name.
enum Marker : std::uint8_t {
    BaselineFrame = 0xC0, // SOF0
    ProgressiveFrame = 0xC2, // SOF2
    StartOfImage = 0xD8,
    EndOfImage = 0xD9,
    StartOfScan = 0xDA,
    App0 = 0xE0,
};

} // namespace jpeg
