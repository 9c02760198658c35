/*
 * Implements the noise declared in the header from one integer hash: latticeHash mixes a cell's
 * coordinates and the seed through mixBits, and that value picks one of the fixed gradient
 * directions for gradientNoise and places and sizes one hemisphere per cell for domes. fbm sums
 * gradientNoise over octaves, rotating, scaling and halving each one, and fades out those finer
 * than the footprint. Random is a separate counter-based generator that shares no state with the
 * lattice hash.
 */
#include "tools/photo/noise.h"

#include "tools/photo/vec.h"

#include <array>
#include <cmath>

namespace photo {
namespace {

constexpr int kGradientCount = 16;
constexpr float kTwoPi = 6.28318530718f;
constexpr float kOctaveScale = 2.03f;
constexpr float kOctaveGain = 0.5f;
// Each octave is rotated so that lattice directions do not line up.
constexpr float kOctaveCos = 0.8f;
constexpr float kOctaveSin = 0.6f;
constexpr float kDomeJitter = 0.9f;
constexpr float kDomeMinRadius = 0.45f;
constexpr float kDomeRadiusRange = 0.5f;
constexpr float kDomeBlend = 0.12f;

std::uint32_t mixBits(std::uint32_t v)
{
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}

std::uint32_t latticeHash(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
    const auto ux = static_cast<std::uint32_t>(x);
    const auto uy = static_cast<std::uint32_t>(y);
    return mixBits(ux * 0x8da6b343U ^ mixBits(uy * 0xd8163841U ^ seed * 0xcb1ab31fU));
}

// Keeps the top 24 bits, which a float holds exactly, so the result lies in [0, 1): all bits set
// gives 16777215/16777216.
float toUnit(std::uint32_t bits)
{
    return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f);
}

// Built once, on the first call; the half-step offset keeps every direction off the axes, so entry
// 0 points at angle pi/16 rather than 0.
const std::array<std::array<float, 2>, kGradientCount>& gradients()
{
    static const auto table = [] {
        std::array<std::array<float, 2>, kGradientCount> g{};
        for (int i = 0; i < kGradientCount; ++i) {
            const float a = kTwoPi * (static_cast<float>(i) + 0.5f) / kGradientCount;
            g[static_cast<std::size_t>(i)] = {std::cos(a), std::sin(a)};
        }
        return g;
    }();
    return table;
}

float gradientDot(std::int32_t ix, std::int32_t iy, float fx, float fy, std::uint32_t seed)
{
    const auto& g = gradients()[latticeHash(ix, iy, seed) % kGradientCount];
    return g[0] * fx + g[1] * fy;
}

// Fade curve with value 0 at t=0 and 1 at t=1 and zero first and second derivatives at both ends,
// so blends meet across cell borders without creases; t=0.5 gives 0.5.
float quintic(float t)
{
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Polynomial smooth maximum: when a and b differ by at least k, h clamps to 0 or 1 and the plain
// maximum comes out; when a equals b, h is 0.5 and the result is a + k/4.
float smoothMax(float a, float b, float k)
{
    const float h = clamp01(0.5f + 0.5f * (a - b) / k);
    return mix(b, a, h) + k * h * (1.0f - h);
}

} // namespace

float gradientNoise(float x, float y, std::uint32_t seed)
{
    // floor, not truncation, so negative coordinates land in the right cell: x=-0.3 gives cell -1
    // and fraction 0.7.
    const float fx0 = std::floor(x);
    const float fy0 = std::floor(y);
    const auto ix = static_cast<std::int32_t>(fx0);
    const auto iy = static_cast<std::int32_t>(fy0);
    const float fx = x - fx0;
    const float fy = y - fy0;
    const float n00 = gradientDot(ix, iy, fx, fy, seed);
    const float n10 = gradientDot(ix + 1, iy, fx - 1.0f, fy, seed);
    const float n01 = gradientDot(ix, iy + 1, fx, fy - 1.0f, seed);
    const float n11 = gradientDot(ix + 1, iy + 1, fx - 1.0f, fy - 1.0f, seed);
    const float u = quintic(fx);
    const float v = quintic(fy);
    // Gradient noise peaks near +-0.7; scale it to about +-1.
    return 1.4f * mix(mix(n00, n10, u), mix(n01, n11, u), v);
}

float fbm(float x, float y, int octaves, std::uint32_t seed, float footprint)
{
    float sum = 0.0f;
    float norm = 0.0f;
    float amplitude = 1.0f;
    float frequency = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        // Kept in full while footprint*frequency is at most 0.25 and dropped from 0.5 on;
        // footprint 0.1 keeps octave 1 fully, octave 3 (frequency 4.12, product 0.41) at about
        // 0.28, and drops octave 4.
        const float resolved = 1.0f - smoothstep(0.25f, 0.5f, footprint * frequency);
        if (resolved > 0.0f)
            sum += amplitude * resolved * gradientNoise(x, y, seed + static_cast<std::uint32_t>(i) * 101U);
        // Faded octaves still count here, so fading pulls the sum towards 0 rather than rescaling
        // the octaves that remain.
        norm += amplitude;
        // 0.8 and 0.6 form a unit rotation (0.64 + 0.36 = 1) of about 36.9 degrees.
        const float rx = kOctaveCos * x - kOctaveSin * y;
        const float ry = kOctaveSin * x + kOctaveCos * y;
        x = rx * kOctaveScale;
        y = ry * kOctaveScale;
        frequency *= kOctaveScale;
        amplitude *= kOctaveGain;
    }
    return sum / norm;
}

float domes(float x, float y, std::uint32_t seed)
{
    // A centre moves at most 0.45 from its cell's middle and a radius stays below 0.95, so a dome
    // reaches into its neighbouring cells but no farther; the 3x3 scan therefore finds every dome
    // that covers the point.
    const float cx = std::floor(x);
    const float cy = std::floor(y);
    float height = 0.0f;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const auto ix = static_cast<std::int32_t>(cx) + dx;
            const auto iy = static_cast<std::int32_t>(cy) + dy;
            const std::uint32_t h = latticeHash(ix, iy, seed);
            const float px = static_cast<float>(ix) + 0.5f + kDomeJitter * (toUnit(h) - 0.5f);
            const float py = static_cast<float>(iy) + 0.5f + kDomeJitter * (toUnit(mixBits(h)) - 0.5f);
            // Radius in [0.45, 0.95).
            const float radius = kDomeMinRadius + kDomeRadiusRange * toUnit(mixBits(h ^ 0x9e3779b9U));
            const float d2 = (x - px) * (x - px) + (y - py) * (y - py);
            const float cap = radius * radius - d2;
            if (cap > 0.0f)
                height = smoothMax(height, std::sqrt(cap), kDomeBlend);
        }
    }
    return height;
}

std::uint64_t Random::next()
{
    // State moves by a fixed step on every call, so the sequence depends only on the seed and the
    // number of calls.
    std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

float Random::uniform()
{
    // The top 24 bits scaled by 2^-24 give [0, 1).
    return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f);
}

float Random::triangular()
{
    // The difference of two uniforms has a triangular distribution, most likely near 0.
    return uniform() - uniform();
}

} // namespace photo
