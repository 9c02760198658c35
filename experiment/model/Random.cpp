#include "experiment/model/Random.h"

namespace experiment {

std::uint32_t Random::below(std::uint32_t n)
{
    // Drawing again above the largest multiple of n keeps every remainder equally likely.
    const std::uint32_t rejectFrom = UINT32_MAX - (UINT32_MAX % n + 1) % n;
    std::uint32_t value = next();
    while (value > rejectFrom)
        value = next();
    return value % n;
}

float Random::unit()
{
    constexpr int FractionBits = 24;
    constexpr float Step = 1.0F / static_cast<float>(1U << FractionBits);
    return static_cast<float>(next() >> (32 - FractionBits)) * Step;
}

} // namespace experiment
