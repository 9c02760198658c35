/*
 * Value types and helpers for vector arithmetic and blending. Every function takes its arguments
 * by value, and all are constexpr except length and normalize, which call std::sqrt.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace photo {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

constexpr Vec3 operator+(Vec3 a, Vec3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vec3 operator-(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
// Component-wise product, which lets a light colour tint a surface colour.
constexpr Vec3 operator*(Vec3 a, Vec3 b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
constexpr Vec3 operator*(Vec3 a, float s)
{
    return {a.x * s, a.y * s, a.z * s};
}
constexpr Vec3 operator*(float s, Vec3 a)
{
    return a * s;
}
constexpr Vec3& operator+=(Vec3& a, Vec3 b)
{
    return a = a + b;
}

constexpr float dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline float length(Vec3 a)
{
    return std::sqrt(dot(a, a));
}
inline Vec3 normalize(Vec3 a)
{
    // The vector must have nonzero length.
    return a * (1.0f / length(a));
}

// t is not clamped, so values outside [0, 1] extrapolate beyond a and b.
constexpr float mix(float a, float b, float t)
{
    return a + (b - a) * t;
}
constexpr Vec3 mix(Vec3 a, Vec3 b, float t)
{
    return a + (b - a) * t;
}
constexpr float clamp01(float v)
{
    return std::clamp(v, 0.0f, 1.0f);
}

// The edges must differ; the result is 0 at or below edge0, 1 at or above edge1, and 0.5 halfway
// between them.
constexpr float smoothstep(float edge0, float edge1, float v)
{
    const float t = clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

constexpr float luminance(Vec3 c)
{
    // Rec. 709 weights for linear RGB.
    return 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z;
}

} // namespace photo
