#include "tools/photo/noise.h"
#include "tools/photo/scene.h"

#include <array>
#include <cmath>

namespace photo {
namespace {

// Shape of the cloud deck.
constexpr float kWarpScale = 0.12f; // per km
constexpr float kWarpAmount = 0.9f; // km
constexpr float kCoverScale = 0.045f;
// A second, finer warp makes the small puffs irregular.
constexpr float kFineWarpScale = 0.7f;
constexpr float kFineWarpAmount = 0.22f;
constexpr float kTowerCell = 4.5f;
constexpr float kTowerHeight = 2.1f;
// The blast wave has flattened the towers close to the burst.
constexpr float kCalmRadius = 1.5f;
constexpr float kCalmFade = 7.0f;
constexpr float kCalmCover = 0.4f;
constexpr float kHeadCell = 1.4f;
constexpr float kHeadHeight = 0.8f;
constexpr float kPuffCell = 0.5f;
constexpr float kPuffHeight = 0.13f;
constexpr float kTextureCell = 0.12f;
constexpr float kTextureHeight = 0.02f;
constexpr float kDomeMean = 0.45f;

// The collar: a ring of condensation around the foot of the stem.
constexpr float kCollarRadius = 1.4f;
constexpr float kCollarRadiusNoise = 0.35f;
constexpr float kCollarTube = 1.45f;
constexpr float kCollarTop = 1.95f;
constexpr float kCollarPuffCell = 0.6f;
constexpr float kCollarPuffHeight = 0.2f;

// Lighting, in linear units before exposure.
constexpr Vec3 kBounceLight{0.06f, 0.06f, 0.07f};
constexpr float kWrap = 0.15f; // soft terminator of a scattering medium
constexpr float kCloudAlbedo = 0.95f;
constexpr float kCollarBrightness = 1.1f;
constexpr float kCreviceLight = 0.35f;
constexpr float kShadowSoftness = 0.35f;
// Shadows come from the larger billows only; puffs smaller than this are skipped.
constexpr float kShadowFootprint = 0.4f;
constexpr std::array<float, 4> kShadowProbes{0.12f, 0.3f, 0.7f, 1.5f}; // km towards the sun
// Normals are taken over this distance at least: light diffuses inside a
// cloud, so its shading is softer than its outline.
constexpr float kMinNormalStep = 0.1f;

// Marching the deck column by column, near to far.
constexpr float kRelativeStep = 0.004f;
constexpr float kMinStep = 0.02f;
constexpr float kFarDistance = 420.0f;
// A depth step this many times the spacing of a level deck marks an outline.
constexpr float kOutlineJump = 3.0f;

struct CloudPoint {
    float height = 0.0f;
    float puff = 0.0f; // 0 in the creases between small puffs, 1 on their crowns
    float collar = 0.0f;
};

float resolvedDomes(float x, float y, std::uint32_t seed, float footprintCells)
{
    const float detail = 1.0f - smoothstep(0.3f, 0.8f, footprintCells);
    if (detail <= 0.0f)
        return kDomeMean;
    return mix(kDomeMean, domes(x, y, seed), detail);
}

float collarHeight(float x, float z, float footprint, float& weight)
{
    const float dz = z - kBurstDistance;
    const float fromAxis = std::sqrt(x * x + dz * dz);
    weight = 0.0f;
    if (std::abs(fromAxis - kCollarRadius) >= kCollarTube + kCollarRadiusNoise)
        return 0.0f;
    const float radius = kCollarRadius + kCollarRadiusNoise * fbm(x * 0.9f, z * 0.9f, 3, kSeed + 30U);
    const float across = (fromAxis - radius) / kCollarTube;
    if (std::abs(across) >= 1.0f)
        return 0.0f;
    weight = (1.0f - across * across) * (1.0f - across * across);
    const float puff
        = resolvedDomes(x / kCollarPuffCell, z / kCollarPuffCell, kSeed + 31U, footprint / kCollarPuffCell);
    return kCloudBase + (kCollarTop - kCloudBase - kCollarPuffHeight) * weight + kCollarPuffHeight * puff * weight;
}

CloudPoint cloudAt(float x, float z, float footprint)
{
    const float wx = kWarpAmount * fbm(x * kWarpScale, z * kWarpScale, 3, kSeed + 1U, footprint * kWarpScale);
    const float wz = kWarpAmount * fbm(x * kWarpScale, z * kWarpScale, 3, kSeed + 2U, footprint * kWarpScale);
    const float coarseX = x + wx;
    const float coarseZ = z + wz;
    const float fineFootprint = footprint * kFineWarpScale;
    const float px = coarseX
        + kFineWarpAmount * fbm(coarseX * kFineWarpScale, coarseZ * kFineWarpScale, 2, kSeed + 9U, fineFootprint);
    const float pz = coarseZ
        + kFineWarpAmount * fbm(coarseX * kFineWarpScale, coarseZ * kFineWarpScale, 2, kSeed + 10U, fineFootprint);
    const float fromBurst = std::sqrt(x * x + (z - kBurstDistance) * (z - kBurstDistance));
    const float cover = smoothstep(-0.15f, 0.3f, fbm(px * kCoverScale, pz * kCoverScale, 3, kSeed + 3U))
        * smoothstep(kCalmRadius, kCalmFade, fromBurst);

    const float tower = resolvedDomes(px / kTowerCell, pz / kTowerCell, kSeed + 4U, footprint / kTowerCell);
    // Rotated lattices keep the three scales from stacking on one grid.
    const float head = resolvedDomes((0.8f * px - 0.6f * pz) / kHeadCell, (0.6f * px + 0.8f * pz) / kHeadCell,
                                     kSeed + 5U, footprint / kHeadCell);
    const float puff = resolvedDomes((0.5f * px + 0.87f * pz) / kPuffCell, (0.87f * px - 0.5f * pz) / kPuffCell,
                                     kSeed + 6U, footprint / kPuffCell);
    const float texture = fbm(px / kTextureCell, pz / kTextureCell, 3, kSeed + 8U, footprint / kTextureCell);

    CloudPoint c;
    c.height = kCloudBase + kTowerHeight * tower * cover + kHeadHeight * head * (0.25f + 0.75f * cover)
        + kPuffHeight * puff + kTextureHeight * texture;
    c.puff = puff;
    float collarWeight = 0.0f;
    const float collar = collarHeight(x, z, footprint, collarWeight);
    if (collar > c.height) {
        c.height = collar;
        c.collar = collarWeight;
    }
    return c;
}

float sunVisibility(Vec3 p, Vec3 sun, float footprint)
{
    const float horizontal = std::sqrt(sun.x * sun.x + sun.z * sun.z);
    const float tanElevation = sun.y / horizontal;
    float blocked = 0.0f;
    for (float d : kShadowProbes) {
        const float h
            = cloudAt(p.x + sun.x / horizontal * d, p.z + sun.z / horizontal * d, std::max(footprint, kShadowFootprint))
                  .height;
        blocked = std::max(blocked, (h - p.y) / d - tanElevation);
    }
    return 1.0f - smoothstep(0.0f, kShadowSoftness, blocked);
}

Vec3 shadeCloud(Vec3 hit, float footprint)
{
    const Vec3 sun = normalize(kSunDirection);
    const CloudPoint c = cloudAt(hit.x, hit.z, footprint);
    const float step = std::max(footprint, kMinNormalStep);
    const float hx = cloudAt(hit.x + step, hit.z, footprint).height;
    const float hz = cloudAt(hit.x, hit.z + step, footprint).height;
    const Vec3 normal = normalize({(c.height - hx) / step, 1.0f, (c.height - hz) / step});
    const Vec3 p{hit.x, c.height, hit.z};

    const float sunDiffuse = std::max(0.0f, (dot(normal, sun) + kWrap) / (1.0f + kWrap));
    const float lowness = 1.0f - smoothstep(kCloudBase, kCloudBase + kTowerHeight, c.height);
    const float occlusion = mix(1.0f, kCreviceLight, lowness) * mix(0.6f, 1.0f, c.puff);

    Vec3 light = kSunLight * (sunDiffuse * sunVisibility(p, sun, footprint));
    light += kSkyLight * ((0.6f + 0.4f * normal.y) * occlusion);
    light += kBounceLight * occlusion;

    light += fireLight(p, normal);

    const float albedo = kCloudAlbedo * mix(1.0f, kCollarBrightness, c.collar);
    return light * albedo;
}

float footprintAt(const Camera& camera, float depth)
{
    return depth / camera.focal * std::sqrt(depth / (kCameraHeight - kCloudBase));
}

// Walks one column of the deck from near to far and records, for every row
// whose ray meets the clouds, the depth of that meeting.
void marchColumn(const Camera& camera, Frame& frame, int column)
{
    const float columnCentre = static_cast<float>(column) + 0.5f;
    const float perDepth = (columnCentre - camera.centreColumn) / camera.focal;
    float depth = camera.focal * (kCameraHeight - kCloudMaxHeight) / (camera.height - camera.horizonRow);
    float previousDepth = depth;
    float previousRow = camera.height + 1.0f;
    int row = frame.height - 1;
    while (row >= 0 && depth < kFarDistance) {
        const float h = cloudAt(perDepth * depth, depth, footprintAt(camera, depth)).height;
        const float surfaceRow = camera.rowOf({0.0f, h, depth});
        for (; row >= 0 && static_cast<float>(row) + 0.5f > surfaceRow; --row) {
            const float rowCentre = static_cast<float>(row) + 0.5f;
            const float t = clamp01((previousRow - rowCentre) / std::max(previousRow - surfaceRow, 1e-6f));
            frame.depth[frame.index(column, row)] = mix(previousDepth, depth, t);
        }
        previousDepth = depth;
        previousRow = surfaceRow;
        depth += std::max(kMinStep, depth * kRelativeStep);
    }
}

Vec3 shadeRay(const Camera& camera, float column, float row, float depth)
{
    const Vec3 hit = camera.rayAt(column, row, depth);
    const float distance = length(hit - Vec3{0.0f, kCameraHeight, 0.0f});
    return applyHaze(shadeCloud(hit, footprintAt(camera, depth)), distance);
}

// Shading is the expensive part, so a block of subpixels lying on one smooth
// surface is shaded once; only blocks across an outline get every subpixel.
void shadeBlock(const Camera& camera, Frame& frame, int blockX, int blockY)
{
    constexpr int n = kSupersampling;
    float nearest = kSkyDepth;
    float farthest = 0.0f;
    for (int sy = 0; sy < n; ++sy) {
        for (int sx = 0; sx < n; ++sx) {
            const float d = frame.depth[frame.index(blockX * n + sx, blockY * n + sy)];
            nearest = std::min(nearest, d);
            farthest = std::max(farthest, d);
        }
    }
    if (nearest >= kSkyDepth)
        return;
    // How far apart the rows of a level deck lie at this depth.
    const float rowSpacing = nearest * nearest / (camera.focal * (kCameraHeight - kCloudMaxHeight));
    if (farthest < kSkyDepth && farthest - nearest < kOutlineJump * n * rowSpacing) {
        const float centre = 0.5f * static_cast<float>(n);
        const Vec3 colour = shadeRay(camera, static_cast<float>(blockX * n) + centre,
                                     static_cast<float>(blockY * n) + centre, 0.5f * (nearest + farthest));
        for (int sy = 0; sy < n; ++sy)
            for (int sx = 0; sx < n; ++sx)
                frame.colour[frame.index(blockX * n + sx, blockY * n + sy)] = colour;
        return;
    }
    for (int sy = 0; sy < n; ++sy) {
        for (int sx = 0; sx < n; ++sx) {
            const int x = blockX * n + sx;
            const int y = blockY * n + sy;
            const std::size_t i = frame.index(x, y);
            if (frame.depth[i] < kSkyDepth)
                frame.colour[i]
                    = shadeRay(camera, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, frame.depth[i]);
        }
    }
}

} // namespace

void paintClouds(const Camera& camera, Frame& frame)
{
    for (int column = 0; column < frame.width; ++column)
        marchColumn(camera, frame, column);
    for (int y = 0; y < frame.height / kSupersampling; ++y)
        for (int x = 0; x < frame.width / kSupersampling; ++x)
            shadeBlock(camera, frame, x, y);
}

} // namespace photo
