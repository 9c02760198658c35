// Prints the Serie's curve at each density: the share of runs that took most of the nuclei against the amount,
// and the amount where it crosses one half.
//   experiment_curve [SEED]

#include "Series.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const std::uint32_t seed = argc > 1 ? static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 0;
    for (int density = experiment::Density.min; density <= experiment::Density.max; ++density) {
        experiment::Series series(density, seed);
        while (series.advance(experiment::SeriesRuns)) { }
        std::printf("density %d:", density);
        for (const auto& point : series.points())
            std::printf(" %d:%.2f", point.amount, point.share);
        if (const auto half = series.halfCrossing())
            std::printf("\n  crosses one half at %.1f nuclei\n", *half);
        else
            std::printf("\n  never reaches one half\n");
    }
    return EXIT_SUCCESS;
}
