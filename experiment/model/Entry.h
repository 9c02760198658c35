#pragma once

#include <cmath>
#include <optional>

namespace experiment {

// Where a neutron's path x + t dx, 0 <= t <= 1, first comes within radius of a nucleus: t, 0 when it starts within
// it, or none. (fx, fy, fz) is the path's start less the nucleus's centre, and a is dx² + dy² + dz², worked out once
// for the many nuclei near a path.
inline std::optional<float> entryInto(float fx, float fy, float fz, float dx, float dy, float dz, float a, float radius)
{
    const float c = fx * fx + fy * fy + fz * fz - radius * radius;
    if (c <= 0)
        return 0.0F;
    const float b = fx * dx + fy * dy + fz * dz;
    const float discriminant = b * b - a * c;
    if (b >= 0 || discriminant < 0)
        return std::nullopt;
    const float t = (-b - std::sqrt(discriminant)) / a;
    return t <= 1 ? std::optional<float>(t) : std::nullopt;
}

// The same in the plane, a being dx² + dy².
inline std::optional<float> entryInto(float fx, float fy, float dx, float dy, float a, float radius)
{
    return entryInto(fx, fy, 0, dx, dy, 0, a, radius);
}

} // namespace experiment
