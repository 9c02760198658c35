#pragma once

#include <array>

namespace experiment {

struct Direction {
    float x, y;
};

// The directions a neutron can take: DirectionCount unit vectors at even angles, counter-clockwise from +x. The
// table is computed by the compiler in exact IEEE arithmetic, so that no run depends on a platform's sin and cos.
inline constexpr int DirectionCount = 1024;

namespace detail {

// cos and sin of angle in [0, pi/2] by their Taylor series, which converge to double precision there.
constexpr Direction quarterDirection(double angle)
{
    constexpr int Terms = 24;
    double cosine = 0;
    double sine = 0;
    double term = 1; // angle^n / n!
    for (int n = 0; n < Terms; ++n) {
        const double signedTerm = (n / 2) % 2 == 0 ? term : -term;
        (n % 2 == 0 ? cosine : sine) += signedTerm;
        term = term * angle / (n + 1);
    }
    return {static_cast<float>(cosine), static_cast<float>(sine)};
}

constexpr std::array<Direction, DirectionCount> makeDirections()
{
    constexpr double Pi = 3.14159265358979323846;
    constexpr int Quarter = DirectionCount / 4;
    std::array<Direction, DirectionCount> table{};
    for (int i = 0; i < Quarter; ++i) {
        const Direction d = quarterDirection(Pi / 2 * i / Quarter);
        // Each further quarter turn is the first rotated, exactly.
        table.at(i) = d;
        table.at(i + Quarter) = {-d.y, d.x};
        table.at(i + 2 * Quarter) = {-d.x, -d.y};
        table.at(i + 3 * Quarter) = {d.y, -d.x};
    }
    return table;
}

} // namespace detail

inline constexpr std::array<Direction, DirectionCount> Directions = detail::makeDirections();

} // namespace experiment
