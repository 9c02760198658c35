#include "tools/photo/noise.h"
#include "tools/photo/scene.h"

#include <cmath>

// Turns the linear HDR frame into 8-bit sRGB the way film and a scanner would:
// lens blur by downsampling, a filmic shoulder, vignette, grain and dither.
namespace photo {
namespace {

constexpr float kExposure = 0.62f;
constexpr float kVignette = 0.28f;
constexpr float kGrain = 2.2f; // code values at mid grey
constexpr std::uint64_t kGrainSeed = 0x6772u;

// Narkowicz's fit of the ACES filmic curve.
float filmic(float x)
{
    x *= kExposure;
    return clamp01((x * (2.51f * x + 0.03f)) / (x * (2.43f * x + 0.59f) + 0.14f));
}

float encodeSrgb(float v)
{
    return v <= 0.0031308f ? 12.92f * v : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}

Vec3 averageBlock(const Frame& frame, int x, int y, int factor)
{
    Vec3 sum;
    for (int sy = 0; sy < factor; ++sy)
        for (int sx = 0; sx < factor; ++sx)
            sum += frame.colour[frame.index(x * factor + sx, y * factor + sy)];
    return sum * (1.0f / static_cast<float>(factor * factor));
}

float vignette(int x, int y, int width, int height)
{
    const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) * 2.0f - 1.0f;
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height) * 2.0f - 1.0f;
    return 1.0f - kVignette * 0.5f * (u * u + v * v);
}

std::uint8_t quantise(float value, Random& random)
{
    const float dithered = value * 255.0f + random.triangular();
    return static_cast<std::uint8_t>(std::clamp(std::lround(dithered), 0L, 255L));
}

} // namespace

Image8 develop(const Frame& frame, int factor)
{
    Image8 image;
    image.width = frame.width / factor;
    image.height = frame.height / factor;
    image.rgb.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3);
    Random random(kGrainSeed);
    std::size_t out = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Vec3 linear = averageBlock(frame, x, y, factor) * vignette(x, y, image.width, image.height);
            const Vec3 encoded{encodeSrgb(filmic(linear.x)), encodeSrgb(filmic(linear.y)),
                               encodeSrgb(filmic(linear.z))};
            // Grain is strongest in the mid-tones, as on negative film.
            const float midtone = 4.0f * luminance(encoded) * (1.0f - luminance(encoded));
            const float grain = kGrain / 255.0f * midtone * (random.triangular() + random.triangular());
            image.rgb[out++] = quantise(encoded.x + grain, random);
            image.rgb[out++] = quantise(encoded.y + grain, random);
            image.rgb[out++] = quantise(encoded.z + grain, random);
        }
    }
    return image;
}

} // namespace photo
