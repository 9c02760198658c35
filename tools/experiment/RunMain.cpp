// Prints what one run of the experiment did, for a seed and settings: the fissions, the steps, the outcome and a
// hash of every fission, then the settings beyond amount and density and the uranium-235 nuclei, so that the
// browser edition's run can be compared with this one.
//   experiment_run [--amount N] [--density D] [--enrichment PERCENT] [--reflector] [--ball] SEED...

#include "experiment/model/Run.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// Accepts a number only if the text is not empty, strtoll consumed every character and the result
// lies in [min, max]. For example, "12x" fails because end stops at 'x'.
bool parse(const char* text, long long min, long long max, long long& value)
{
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    return *text != '\0' && *end == '\0' && value >= min && value <= max;
}

// Any value outside the three enumerators falls through the switch to "?".
const char* outcomeName(experiment::Run::Outcome outcome)
{
    switch (outcome) {
    case experiment::Run::Outcome::Running:
        return "running";
    case experiment::Run::Outcome::DiedOut:
        return "died-out";
    case experiment::Run::Outcome::TookMost:
        return "took-most";
    }
    return "?";
}

} // namespace

int main(int argc, char** argv)
{
    experiment::Settings settings;
    // Counts the runs printed; the exit status is failure unless at least one seed ran.
    int seeds = 0;
    // The header is printed before any argument is checked, so a usage error still leaves it on
    // stdout.
    std::printf("amount\tdensity\tseed\tfissions\tsteps\toutcome\thash\tenrichment\treflector\tshape\tfuel\n");
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        long long value = 0;
        // A valued option is taken only when the next argument parses inside its range. Otherwise,
        // for example "--amount 0" when 0 is below the minimum, control falls through to parsing
        // "--amount" as a seed, which fails and prints the usage.
        const bool hasValue = i + 1 < argc;
        if (option == "--amount" && hasValue
            && parse(argv[i + 1], experiment::Amount.min, experiment::Amount.max, value)) {
            settings.amount = static_cast<int>(value);
            ++i;
        } else if (option == "--density" && hasValue
                   && parse(argv[i + 1], experiment::Density.min, experiment::Density.max, value)) {
            settings.density = static_cast<int>(value);
            ++i;
        } else if (option == "--enrichment" && hasValue && parse(argv[i + 1], 0, experiment::PureEnrichment, value)) {
            settings.enrichment = static_cast<int>(value);
            ++i;
        } else if (option == "--reflector") {
            settings.reflector = true;
        } else if (option == "--ball") {
            settings.shape = experiment::Shape::Ball;
        } else if (parse(argv[i], 0, UINT32_MAX, value)) {
            settings.seed = static_cast<std::uint32_t>(value);
            // The run is fired and then finished before any of its counts, outcome or hash are
            // read.
            experiment::Run run(settings);
            run.fire();
            run.finish();
            // Enrichment is printed as withinRanges() reports it, while the other settings are
            // printed as they were parsed.
            std::printf("%d\t%d\t%u\t%d\t%d\t%s\t%016llx\t%d\t%d\t%s\t%d\n", settings.amount, settings.density,
                        settings.seed, run.splitCount(), run.steps(), outcomeName(run.outcome()),
                        static_cast<unsigned long long>(run.hash()), settings.withinRanges().enrichment,
                        settings.reflector ? 1 : 0, settings.shape == experiment::Shape::Ball ? "ball" : "disc",
                        run.fissileCount());
            ++seeds;
        } else {
            std::fprintf(
                stderr,
                "usage: experiment_run [--amount %d-%d] [--density %d-%d] [--enrichment PERCENT] [--reflector] "
                "[--ball] SEED...\n",
                experiment::Amount.min, experiment::Amount.max, experiment::Density.min, experiment::Density.max);
            return EXIT_FAILURE;
        }
    }
    return seeds > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
