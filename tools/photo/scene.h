#pragma once

#include "tools/photo/format.h"
#include "tools/photo/vec.h"

#include <cstdint>
#include <vector>

// World units are kilometres: x to the right, y up, z away from the camera.
// The camera looks level along +z; a shifted lens puts the horizon in the
// upper third of the frame so the cloud deck fills the lower part.
namespace photo {

constexpr int kSupersampling = 2;

constexpr float kFocalPixels = 1150.0f;
constexpr float kHorizonRow = 0.36f * kImageHeight;
constexpr float kCameraHeight = 7.0f;

constexpr float kBurstDistance = 21.2f;
constexpr float kFireballHeight = 5.35f;
constexpr float kFireballRadius = 1.84f;
constexpr Vec3 kFireballCentre{0.0f, kFireballHeight, kBurstDistance};

// Light shared by the clouds and the stem.
constexpr Vec3 kSunDirection{-0.85f, 0.38f, 0.3f}; // towards the sun, not normalised
constexpr Vec3 kSunLight{0.92f, 0.88f, 0.82f};
constexpr Vec3 kSkyLight{0.12f, 0.16f, 0.33f};

constexpr float kCloudBase = 0.8f;
constexpr float kCloudMaxHeight = 3.8f;

constexpr std::uint32_t kSeed = 0x4b52u;

// Pixel geometry of one rendering pass (the supersampled frame).
struct Camera {
    float width = kImageWidth * kSupersampling;
    float height = kImageHeight * kSupersampling;
    float focal = kFocalPixels * kSupersampling;
    float centreColumn = 0.5f * kImageWidth * kSupersampling;
    float horizonRow = kHorizonRow * kSupersampling;

    float columnOf(Vec3 p) const { return centreColumn + focal * p.x / p.z; }
    float rowOf(Vec3 p) const { return horizonRow + focal * (kCameraHeight - p.y) / p.z; }
    float pixelsPerKm(float depth) const { return focal / depth; }
    Vec3 rayAt(float column, float row, float depth) const
    {
        return {(column - centreColumn) / focal * depth, kCameraHeight - (row - horizonRow) / focal * depth, depth};
    }
};

constexpr float kSkyDepth = 1.0e9f;

// Linear-light HDR colour plus the depth of what the pixel shows.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<Vec3> colour;
    std::vector<float> depth;

    Frame(int w, int h)
        : width(w)
        , height(h)
        , colour(static_cast<std::size_t>(w * h))
        , depth(static_cast<std::size_t>(w * h), kSkyDepth)
    {
    }
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y * width + x); }
};

struct Image8 {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// The rendering stages, in the order main() runs them.
void paintSky(const Camera& camera, Frame& frame);
void paintClouds(const Camera& camera, Frame& frame);
void paintStem(const Camera& camera, Frame& frame);
void paintFireball(const Camera& camera, Frame& frame);
void addGlow(const Camera& camera, Frame& frame);
Image8 develop(const Frame& frame, int factor);
bool writeJpeg(const Image8& image, const char* path);

// Light the fireball throws on a surface at p facing along normal.
Vec3 fireLight(Vec3 p, Vec3 normal);

// Distant cloud dissolves into the haze at the foot of the sky.
Vec3 applyHaze(Vec3 colour, float distance);

} // namespace photo
