/*
 * Paints the nuclear burst into the linear HDR frame and supplies fireLight, the orange point
 * light that clouds.cpp also uses for shading. paintStem and paintFireball blend over colours
 * already in the frame, and they skip pixels whose recorded cloud depth lies nearer than the
 * burst, so the cloud depths must be written first. addGlow then adds glare to every pixel without
 * any depth test. The ball is built from noise: a wobbling rim, heat from cells and filaments that
 * cools towards the limb, and soot near the edge, all mapped through a colour ramp.
 */
#include "tools/photo/noise.h"
#include "tools/photo/scene.h"

#include <array>
#include <cmath>

namespace photo {
namespace {

// fireLight scales this colour by power times facing over distance squared plus softening. At 2
// km² with facing 1 that gives 30 / (2 + 2) = 7.5.
constexpr Vec3 kFireLightColour{1.0f, 0.52f, 0.2f};
constexpr float kFirePower = 30.0f;
constexpr float kFireSoftening = 2.0f; // km^2, keeps the light finite close to the ball

// The fireball, in units of its radius on screen.
constexpr float kFireballAspect = 0.9f; // a little wider than tall, as it flattens while rising
constexpr float kRimTurbulence = 0.09f;
constexpr float kRimScale = 3.2f;
constexpr float kRimSoftness = 0.025f;
constexpr float kKnobScale = 5.0f;
constexpr float kKnobHeight = 0.07f;
constexpr float kCellScale = 3.5f;
constexpr float kFilamentScale = 6.0f;
constexpr float kLimbCooling = 2.0f;
constexpr float kHeatBase = 0.62f;
constexpr float kHeatCells = 0.35f;
constexpr float kHeatFilaments = 0.22f;
constexpr float kHeatRise = 0.12f; // the upper side is hotter than the underside
constexpr float kSoot = 0.7f;

// One stop of the heat ramp; the stops must be sorted by at, from 0 to 1.
struct RampStop {
    float at = 0;
    Vec3 colour;
};
// Glowing gas from cooled smoke to the white-hot core, linear HDR.
constexpr std::array<RampStop, 6> kFireRamp{{
    {0.0f, {0.06f, 0.015f, 0.008f}},
    {0.2f, {0.32f, 0.045f, 0.01f}},
    {0.4f, {1.0f, 0.13f, 0.015f}},
    {0.6f, {2.1f, 0.5f, 0.06f}},
    {0.8f, {4.0f, 1.7f, 0.32f}},
    {1.0f, {8.0f, 5.6f, 2.3f}},
}};

// The stem, in km.
constexpr float kStemRadius = 0.17f;
constexpr float kStemBaseFlare = 0.8f;
constexpr float kStemTopFlare = 1.3f;
constexpr float kStemWobble = 0.08f;
constexpr float kStemEdgeNoise = 0.35f;
constexpr float kStemOpacity = 0.92f;
// Rising dust is drawn out into vertical streaks.
constexpr float kStreakAcross = 2.5f;
constexpr float kStreakAlong = 0.7f; // per km
constexpr Vec3 kStemAlbedo{0.62f, 0.55f, 0.5f};
constexpr Vec3 kStemEmission{0.9f, 0.3f, 0.06f};

// Glare and atmospheric scatter around the ball, in units of its radius.
constexpr Vec3 kGlowColour{1.0f, 0.5f, 0.2f};
constexpr float kGlowInner = 0.5f;
constexpr float kGlowInnerWidth = 0.18f;
constexpr float kGlowOuter = 0.12f;
constexpr float kGlowOuterWidth = 1.6f;

struct Disc {
    float column;
    float row;
    float radius;
};

Disc fireballOnScreen(const Camera& camera)
{
    return {camera.columnOf(kFireballCentre), camera.rowOf(kFireballCentre),
            kFireballRadius * camera.pixelsPerKm(kBurstDistance)};
}

Vec3 fireColour(float heat)
{
    heat = clamp01(heat);
    for (std::size_t i = 1; i < kFireRamp.size(); ++i) {
        if (heat <= kFireRamp[i].at) {
            const RampStop& a = kFireRamp[i - 1];
            const RampStop& b = kFireRamp[i];
            return mix(a.colour, b.colour, (heat - a.at) / (b.at - a.at));
        }
    }
    // Reached only if a clamped heat lay above the last stop, which cannot happen while that stop
    // sits at 1.
    return kFireRamp.back().colour;
}

// Colour and coverage of the ball at (dx, dy), measured in radii from its centre.
float fireballAt(float dx, float dy, Vec3& colour)
{
    const float r = std::sqrt(dx * dx + dy * dy);
    const float knobs = domes(dx * kKnobScale, dy * kKnobScale, kSeed + 44U);
    // The edge is the radius pushed out by rim noise and pulled in by knobs, so coverage is full
    // inside 0.975 and zero beyond 1.
    const float edge = r + kRimTurbulence * fbm(dx * kRimScale, dy * kRimScale, 4, kSeed + 40U) - kKnobHeight * knobs;
    const float coverage = 1.0f - smoothstep(1.0f - kRimSoftness, 1.0f, edge);
    if (coverage <= 0.0f)
        return 0.0f;
    const float rr = clamp01(edge);
    // Facing is 1 at the centre and 0 at the limb, like the cosine of a sphere's normal to the
    // viewer.
    const float facing = std::sqrt(1.0f - rr * rr);
    // Cells shrink towards the limb as the sphere turns away.
    const float foreshorten = 0.3f + 0.7f * facing;
    const float sx = dx / foreshorten;
    const float sy = dy / foreshorten;
    const float warp = fbm(sx * 1.5f, sy * 1.5f, 3, kSeed + 41U);
    const float cells = fbm(sx * kCellScale + warp, sy * kCellScale - warp, 5, kSeed + 42U);
    const float filaments
        = 1.0f - std::abs(fbm(sx * kFilamentScale - warp, sy * kFilamentScale + warp, 4, kSeed + 45U));
    // Rows grow downward, so dy is negative above the centre and the kHeatRise term heats the
    // upper side.
    const float heat = std::pow(facing, kLimbCooling) * (kHeatBase + kHeatCells * cells + kHeatFilaments * filaments)
        - kHeatRise * dy;
    // Soot appears only beyond 0.45 radii, where the noise allows it.
    const float soot = smoothstep(0.45f, 1.0f, rr)
        * smoothstep(0.0f, 0.5f, fbm(sx * 5.0f, sy * 5.0f, 4, kSeed + 43U) + 0.5f * rr - 0.25f);
    colour = fireColour(heat) * (1.0f - kSoot * soot);
    return coverage;
}

// Along runs from 0 at the cloud base to 1 at the fireball. The radius is 0.17 × 1.8 = 0.306 at
// the foot, about 0.188 halfway up and 0.17 × 2.3 = 0.391 at the top.
float stemRadius(float along)
{
    const float base = 1.0f - along;
    return kStemRadius * (1.0f + kStemBaseFlare * base * base * base + kStemTopFlare * std::pow(along, 8.0f));
}

// Colour and opacity of the stem at world (x, y) in the plane of the burst.
float stemAt(float x, float y, Vec3& colour)
{
    const float along = (y - kCloudBase) / (kFireballHeight - kCloudBase);
    // Outside the stem's height the function returns zero and leaves colour untouched.
    if (along < 0.0f || along > 1.0f)
        return 0.0f;
    const float radius = stemRadius(along);
    const float centre = kStemWobble * fbm(y * 0.8f, 0.5f, 3, kSeed + 50U);
    const float u = (x - centre) / radius + kStemEdgeNoise * fbm(x * 4.0f, y * 2.0f, 4, kSeed + 51U);
    if (std::abs(u) >= 1.0f)
        return 0.0f;
    // The stem is treated as a cylinder seen across its width, so thickness is the depth of that
    // cylinder at u.
    const float thickness = std::sqrt(1.0f - u * u);
    const float streaks = fbm(u * kStreakAcross, y * kStreakAlong, 5, kSeed + 52U);

    // This normal points towards the camera and bends sideways towards the stem's edges.
    const Vec3 normal{u, 0.0f, -thickness};
    const Vec3 sun = normalize(kSunDirection);
    const float sunDiffuse = std::max(0.0f, dot(normal, sun) * 0.7f + 0.3f);
    Vec3 light = kSunLight * sunDiffuse + kSkyLight * 0.8f;
    light += fireLight({x, y, kBurstDistance}, normalize(Vec3{u, 1.0f, -thickness}));
    colour = kStemAlbedo * light * (0.75f + 0.5f * streaks) + kStemEmission * std::pow(along, 4.0f);
    return kStemOpacity * std::sqrt(thickness) * clamp01(0.75f + 0.6f * streaks);
}

// Sky pixels are expected to carry a large depth so that they never hide anything.
bool hiddenByCloud(const Frame& frame, std::size_t i, float depth)
{
    return frame.depth[i] < depth;
}

} // namespace

Vec3 fireLight(Vec3 p, Vec3 normal)
{
    const Vec3 toFire = kFireballCentre - p;
    const float distance2 = dot(toFire, toFire);
    const float facing = std::max(0.0f, 0.75f * dot(normal, toFire) / std::sqrt(distance2) + 0.25f);
    return kFireLightColour * (kFirePower * facing / (distance2 + kFireSoftening));
}

void paintStem(const Camera& camera, Frame& frame)
{
    const float maxRadius = stemRadius(1.0f) + kStemWobble;
    // The half width is twice the widest radius, leaving room for the edge noise that can push u
    // outward.
    const float halfWidth = 2.0f * maxRadius * camera.pixelsPerKm(kBurstDistance);
    const int top = std::max(0, static_cast<int>(camera.rowOf({0.0f, kFireballHeight, kBurstDistance})));
    const int bottom = std::min(frame.height - 1, static_cast<int>(camera.rowOf({0.0f, kCloudBase, kBurstDistance})));
    const int left = std::max(0, static_cast<int>(camera.centreColumn - halfWidth));
    const int right = std::min(frame.width - 1, static_cast<int>(camera.centreColumn + halfWidth));
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const std::size_t i = frame.index(column, row);
            const Vec3 p
                = camera.rayAt(static_cast<float>(column) + 0.5f, static_cast<float>(row) + 0.5f, kBurstDistance);
            Vec3 colour;
            const float alpha = stemAt(p.x, p.y, colour);
            // The stem is tested at its near side, one stem radius in front of the burst plane.
            if (alpha > 0.0f && !hiddenByCloud(frame, i, kBurstDistance - kStemRadius))
                frame.colour[i] = mix(frame.colour[i], colour, alpha);
        }
    }
}

void paintFireball(const Camera& camera, Frame& frame)
{
    const Disc disc = fireballOnScreen(camera);
    // The box is widened by twice the rim turbulence. Because dy is divided by the aspect, the
    // ball is 0.9 radii tall, so the box covers it vertically.
    const float reach = disc.radius * (1.0f + 2.0f * kRimTurbulence);
    const int top = std::max(0, static_cast<int>(disc.row - reach));
    const int bottom = std::min(frame.height - 1, static_cast<int>(disc.row + reach));
    const int left = std::max(0, static_cast<int>(disc.column - reach));
    const int right = std::min(frame.width - 1, static_cast<int>(disc.column + reach));
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const std::size_t i = frame.index(column, row);
            // Hidden pixels are skipped before any noise is evaluated.
            if (hiddenByCloud(frame, i, kBurstDistance - kFireballRadius))
                continue;
            const float dx = (static_cast<float>(column) + 0.5f - disc.column) / disc.radius;
            const float dy = (static_cast<float>(row) + 0.5f - disc.row) / (disc.radius * kFireballAspect);
            Vec3 colour;
            const float coverage = fireballAt(dx, dy, colour);
            if (coverage > 0.0f)
                frame.colour[i] = mix(frame.colour[i], colour, coverage);
        }
    }
}

// Glare is circular, with no aspect, and is added to every pixel, including pixels in front of
// clouds. At r = 2 the inner term is about 0.002 and the outer about 0.034, so far from the ball
// the wide halo dominates.
void addGlow(const Camera& camera, Frame& frame)
{
    const Disc disc = fireballOnScreen(camera);
    for (int row = 0; row < frame.height; ++row) {
        for (int column = 0; column < frame.width; ++column) {
            const float dx = (static_cast<float>(column) + 0.5f - disc.column) / disc.radius;
            const float dy = (static_cast<float>(row) + 0.5f - disc.row) / disc.radius;
            const float r = std::sqrt(dx * dx + dy * dy);
            // The ball itself is bright enough; its glare starts at the rim.
            const float glow
                = kGlowInner * std::exp(-std::max(0.0f, r - 1.0f) / kGlowInnerWidth) * smoothstep(0.9f, 1.08f, r)
                + kGlowOuter * std::exp(-r / kGlowOuterWidth);
            frame.colour[frame.index(column, row)] += kGlowColour * glow;
        }
    }
}

} // namespace photo
