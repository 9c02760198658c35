#pragma once

#include <cstdint>

// A second account of the experiment's runs, written apart from the model, for tests to check the model and its
// tables against: no grid, no bookkeeping per cell or generation, every nucleus looked at for every neutron. It
// draws its random numbers in the same order and works in the same single precision as the model, so that it plays
// the same runs, fission for fission; only the table of directions is shared, and it is checked against the
// standard library's sine and cosine on its own.
namespace reference {

struct Result {
    int fissions;
    int steps;
    bool tookMost;
};

// A run of amount nuclei at the density, from the seed, started by its neutron from the centre.
Result play(int amount, int density, std::uint32_t seed);

// The seed of run index of a Serie of the seed and amount, by the standard's recipe for std::seed_seq, worked
// through for three numbers in and one out.
std::uint32_t seriesSeed(std::uint32_t seed, int amount, int index);

// How many of runs runs of a Serie's settings take most of the nuclei.
int tookMost(int amount, int density, std::uint32_t seed, int runs);

} // namespace reference
