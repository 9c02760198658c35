#pragma once

#include <cstdint>

namespace experiment {

// The limits of a setting and its value when none is given. The command line, the page and the controls all read
// these.
struct Range {
    int min, max, fallback;

    constexpr bool contains(long long value) const { return value >= min && value <= max; }
    constexpr int nearest(int value) const { return value < min ? min : value > max ? max : value; }
};

// Nuclei in the disc.
inline constexpr Range Amount{5, 500, 50};
// How many times the material is compressed: 1 normal, 2 and 3 twice and three times as dense.
inline constexpr Range Density{1, 3, 1};

struct Settings {
    int amount = Amount.fallback;
    int density = Density.fallback;
    std::uint32_t seed = 0;

    // Each setting at the nearest value within its range.
    constexpr Settings withinRanges() const { return {Amount.nearest(amount), Density.nearest(density), seed}; }
};

} // namespace experiment
