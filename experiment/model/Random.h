#pragma once

#include <cstdint>
#include <random>

namespace experiment {

// Random numbers that are the same on every compiler and in WebAssembly: the Mersenne Twister is specified to the
// bit, and its output is mapped to ranges here rather than by the standard distributions, which are not.
class Random {
public:
    explicit Random(std::uint32_t seed)
        : m_engine(seed)
    {
    }

    std::uint32_t next() { return static_cast<std::uint32_t>(m_engine()); }
    // A whole number from 0 to n - 1, each equally likely; n > 0.
    std::uint32_t below(std::uint32_t n);
    // A number from 0 up to but excluding 1, in steps of 2^-24, each exact in single precision.
    float unit();

private:
    std::mt19937 m_engine;
};

} // namespace experiment
