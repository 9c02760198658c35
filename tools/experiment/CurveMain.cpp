// Prints the Serie at each density: for each amount the share of runs that took most of the uranium-235 and the
// mean of k at the start with its standard deviation, and the amount where k reaches one.
//   experiment_curve [--ball] [--reflector] [--enrichment PERCENT] [--runs N] [SEED]

#include "experiment/model/Series.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv)
{
    experiment::Settings settings;
    int runs = experiment::SeriesRuns;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--ball")
            settings.shape = experiment::Shape::Ball;
        else if (option == "--reflector")
            settings.reflector = true;
        else if (option == "--enrichment" && i + 1 < argc)
            settings.enrichment = std::atoi(argv[++i]);
        else if (option == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (!option.empty() && option[0] != '-')
            settings.seed = static_cast<std::uint32_t>(std::strtoul(argv[i], nullptr, 10));
        else {
            std::fprintf(stderr,
                         "usage: experiment_curve [--ball] [--reflector] [--enrichment PERCENT] [--runs N] "
                         "[SEED]\n");
            return EXIT_FAILURE;
        }
    }
    for (int density = experiment::Density.min; density <= experiment::Density.max; ++density) {
        settings.density = density;
        experiment::Series series(settings, runs);
        while (series.advance(runs)) { }
        std::printf("density %d\n  amount share k low high\n", density);
        for (const auto& point : series.points()) {
            std::printf("  %d %.3f %.3f %.3f %.3f\n", point.amount, point.share, point.k, point.bootstrap.low,
                        point.bootstrap.high);
        }
        if (const auto critical = series.critical())
            std::printf("  k = 1 at %.1f nuclei (%.1f to %.1f)\n", critical->amount, critical->low, critical->high);
        else
            std::printf("  k does not cross one\n");
    }
    return EXIT_SUCCESS;
}
