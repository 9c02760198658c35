// Prints the Serie's curve at each density: the share of runs that took most of the nuclei against the amount,
// and the amount where it crosses one half. With a count, the Series of that many seeds from SEED on, each one's
// crossing, and their pooled curve with its crossing.
//   experiment_curve [SEED [COUNT]]

#include "Series.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void printCrossing(const char* what, std::optional<double> crossing)
{
    if (crossing)
        std::printf("  %s crosses one half at %.1f nuclei\n", what, *crossing);
    else
        std::printf("  %s never reaches one half\n", what);
}

} // namespace

int main(int argc, char** argv)
{
    const auto seed = static_cast<std::uint32_t>(argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 0);
    const int count = argc > 2 ? std::atoi(argv[2]) : 1;
    if (count < 1) {
        std::fprintf(stderr, "usage: experiment_curve [SEED [COUNT]]\n");
        return EXIT_FAILURE;
    }
    for (int density = experiment::Density.min; density <= experiment::Density.max; ++density) {
        std::vector<experiment::Series::Point> pooled;
        std::printf("density %d\n", density);
        for (int i = 0; i < count; ++i) {
            experiment::Series series(density, seed + static_cast<std::uint32_t>(i));
            while (series.advance(experiment::SeriesRuns)) { }
            if (pooled.empty())
                pooled.assign(series.points().begin(), series.points().end());
            else
                for (std::size_t p = 0; p < pooled.size(); ++p)
                    pooled[p].share += series.points()[p].share;
            if (count > 1)
                printCrossing(("seed " + std::to_string(seed + static_cast<std::uint32_t>(i))).c_str(),
                              series.halfCrossing());
        }
        std::printf("  amount:share");
        for (auto& point : pooled) {
            point.share /= count;
            std::printf(" %d:%.3f", point.amount, point.share);
        }
        std::printf("\n");
        printCrossing(count > 1 ? "pooled curve" : "curve", experiment::Series::halfCrossingOf(pooled));
    }
    return EXIT_SUCCESS;
}
