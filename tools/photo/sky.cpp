/*
 * Paints the sky into every pixel of the frame and supplies the haze that distant surfaces fade
 * into. Each row gets its elevation angle from the camera; skyColour blends from zenith to upper
 * sky to horizon haze with exponential falloffs and lightens the left, sun side. A faint fbm
 * mottle in pixel space multiplies the result.
 */
#include "tools/photo/noise.h"
#include "tools/photo/scene.h"

#include <cmath>

namespace photo {
namespace {

constexpr Vec3 kZenith{0.014f, 0.012f, 0.052f};
constexpr Vec3 kUpperSky{0.07f, 0.075f, 0.2f};
constexpr Vec3 kHaze{0.34f, 0.36f, 0.54f};
constexpr float kUpperSkySpread = 0.11f; // radians
constexpr float kHazeSpread = 0.015f;
constexpr float kSunSideBrightening = 0.22f;
constexpr float kHazeDistance = 110.0f; // km
constexpr float kSkyMottle = 0.03f;
constexpr float kSkyMottleScale = 0.004f; // per pixel

Vec3 skyColour(float elevation, float sideways)
{
    // Rows below the horizon clamp to elevation 0 and get the full haze colour.
    const float e = std::max(elevation, 0.0f);
    // At 0.11 rad above the horizon the upper-sky weight is e^-1, about 0.37.
    Vec3 c = mix(kZenith, kUpperSky, std::exp(-e / kUpperSkySpread));
    c = mix(c, kHaze, std::exp(-e / kHazeSpread));
    // The sun is off to the left; its side of the sky is a little lighter.
    return c * (1.0f - kSunSideBrightening * sideways * std::exp(-e / kUpperSkySpread));
}

} // namespace

Vec3 applyHaze(Vec3 colour, float distance)
{
    // At 110 km, e^-1 (about 37%) of the colour remains; at distance 0 it is unchanged.
    return mix(kHaze, colour, std::exp(-distance / kHazeDistance));
}

void paintSky(const Camera& camera, Frame& frame)
{
    for (int y = 0; y < frame.height; ++y) {
        // The +0.5 samples the pixel's centre; rows above horizonRow give a positive elevation.
        const float elevation = std::atan((camera.horizonRow - (static_cast<float>(y) + 0.5f)) / camera.focal);
        for (int x = 0; x < frame.width; ++x) {
            // Runs from -1 at the left edge to almost +1 at the right.
            const float sideways = (static_cast<float>(x) - camera.centreColumn) / camera.centreColumn;
            const float mottle = 1.0f
                + kSkyMottle
                    * fbm(static_cast<float>(x) * kSkyMottleScale, static_cast<float>(y) * kSkyMottleScale, 3,
                          kSeed + 7U);
            frame.colour[frame.index(x, y)] = skyColour(elevation, sideways) * mottle;
        }
    }
}

} // namespace photo
