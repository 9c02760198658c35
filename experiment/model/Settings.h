#pragma once

#include <array>
#include <cstdint>

namespace experiment {

// The limits of a setting and its value when none is given. The command line, the page and the controls all read
// these.
struct Range {
    int min, max, fallback;

    constexpr bool contains(long long value) const { return value >= min && value <= max; }
    constexpr int nearest(int value) const { return value < min ? min : value > max ? max : value; }
};

// Nuclei in the assembly.
inline constexpr Range Amount{5, 500, 50};
// How many times the material is compressed: 1 normal, 2 and 3 twice and three times as dense.
inline constexpr Range Density{1, 3, 1};

// The share of uranium-235 among the nuclei, in percent, that pupils can choose: reactor fuel, the least that
// counts as highly enriched, two between, and pure uranium-235. The rest is uranium-238.
inline constexpr auto Enrichments = std::to_array({3, 20, 50, 90, 100});
inline constexpr int PureEnrichment = Enrichments.back();

// A disc in the plane, or a ball in space.
enum class Shape { Disc, Ball };

struct Settings {
    int amount = Amount.fallback;
    int density = Density.fallback;
    std::uint32_t seed = 0;
    int enrichment = PureEnrichment;
    // A shell around the assembly that sends some of the leaving neutrons back.
    bool reflector = false;
    Shape shape = Shape::Disc;

    // Each setting at the nearest value it can take; an enrichment between two choices at the lower one.
    constexpr Settings withinRanges() const
    {
        Settings within = *this;
        within.amount = Amount.nearest(amount);
        within.density = Density.nearest(density);
        for (const int choice : Enrichments) {
            if (choice <= enrichment || choice == Enrichments.front())
                within.enrichment = choice;
        }
        return within;
    }
};

} // namespace experiment
