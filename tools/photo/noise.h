#pragma once

#include <cstdint>

// Hash-based noise so that the picture depends on nothing but this code.
namespace photo {

// Perlin-style gradient noise, roughly in [-1, 1].
float gradientNoise(float x, float y, std::uint32_t seed);

// Fractal sum of gradient noise, normalised to roughly [-1, 1]. Octaves whose
// wavelength falls below about two `footprint`s fade out, which keeps distant
// areas free of aliasing.
float fbm(float x, float y, int octaves, std::uint32_t seed, float footprint = 0.0f);

// Height of a field of overlapping hemispheres, one per lattice cell, blended
// smoothly where they meet: the rounded heads of cumulus. Range [0, 1).
float domes(float x, float y, std::uint32_t seed);

// splitmix64: small, fast and identical on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed)
        : m_state(seed)
    {
    }
    std::uint64_t next();
    float uniform(); // [0, 1)
    float triangular(); // (-1, 1), peaked at 0

private:
    std::uint64_t m_state;
};

} // namespace photo
