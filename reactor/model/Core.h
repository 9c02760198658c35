#pragma once

#include "experiment/model/Random.h"
#include "reactor/model/Setup.h"
#include "reactor/model/Status.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

namespace reactor {

// Lengths are logical pixels, with (0, 0) at the top left of the section and y downwards; times are in seconds of
// model time, counted in steps of StepMs.

enum class Isotope : std::uint8_t { U235, U238 };

struct Nucleus {
    float x, y;
    Isotope isotope;
    // Just split: drawn as split for FlashS, while a fresh nucleus already stands in its place.
    bool split;
};

// dx and dy are the way the neutron moves in one step. A fast neutron counts how far it has flown through water.
struct Neutron {
    float x, y;
    float dx, dy;
    bool slow;
    float waterPx;
};

// A neutron that a fission product will release: where, and in which step; of those due in the same step, the one
// made first comes first.
struct Delayed {
    float x, y;
    std::int64_t releaseStep;
    std::int64_t made;

    // The queue of waiting neutrons is a heap with the earliest release on top. The order is total, so that every
    // standard library takes them out in the same order, natively and in the browser.
    bool operator<(const Delayed& other) const
    {
        return releaseStep != other.releaseStep ? releaseStep > other.releaseStep : made > other.made;
    }
};

// A vertical band of the section, from left to right.
struct Band {
    float left, right;

    constexpr float centre() const { return (left + right) / 2; }
    constexpr bool contains(float x) const { return x >= left && x <= right; }
};

// One row of the log.
struct Sample {
    double timeS = 0;
    double fissionsPerS = 0;
    // None until KWindowS have passed since Start, or while hardly any neutron ended its flight within it.
    std::optional<double> k;
    double rodsPercent = 0;
    Status status;
};

// A section through the core of a reactor, along its rods: vertical fuel rods of uranium oxide, U-235 nuclei among
// U-238 nuclei on a lattice, water between them, and control rods of boron that come in from the top between the
// fuel rods. Neutrons are born fast; fast ones seldom split a U-235 nucleus and are caught by U-238 more often than
// that, so that without water the chain reaction dies; a fast neutron that has flown a set distance through water
// is slow, and slow ones split U-235 readily. A control rod swallows every neutron that enters it. A share of each
// fission's neutrons comes later from the fission products, after a time drawn at random around a mean life, which
// is what gives the rods time to act. The section's edges mirror the neutrons: around it lies more of the same core.
// A split nucleus is replaced at once, so that the rods alone decide whether the chain reaction grows.
class Core {
public:
    // The model's time step, and the interval of the timer that drives it, StepsPerTick steps a tick.
    static constexpr int StepMs = 10;
    static constexpr double StepS = StepMs / 1000.0;
    static constexpr int TickMs = 20;
    static constexpr int StepsPerTick = TickMs / StepMs;

    // The section and its rods.
    static constexpr float WidthPx = 600;
    static constexpr float HeightPx = 420;
    static constexpr int FuelRodCount = 6;
    static constexpr float FuelRodWidthPx = 40;
    // The distance between the centres of neighbouring fuel rods.
    static constexpr float PitchPx = WidthPx / FuelRodCount;
    // Control rods stand in the middle of each gap between two fuel rods.
    static constexpr int ControlRodCount = FuelRodCount - 1;
    static constexpr float ControlRodWidthPx = 10;
    // The distance between the centres of neighbouring nuclei in a fuel rod, across and down.
    static constexpr float LatticePx = 4;

    // The share of U-235 among the uranium nuclei, in per cent. Fuel for power stations holds 3 to 5 %; the model
    // has more, so that enough of the few nuclei it can show are fissile.
    static constexpr int EnrichmentPercent = 10;
    // Each fission releases 2 or 3 neutrons, equally often: 2.5 on average; uranium-235 releases about 2.4.
    static constexpr int FewestReleased = 2;
    static constexpr double MeanReleased = FewestReleased + 0.5;

    // How fast neutrons fly: fast ones as they are born, slow ones after the water has slowed them. Real ones are
    // millions of times faster; these can still be followed by eye, and fast enough that a generation passes
    // quickly against the delayed neutrons' mean life.
    static constexpr float FastSpeedPxPerS = 1200;
    static constexpr float SlowSpeedPxPerS = 300;
    // How far a fast neutron flies through water before it is slow: in water the collisions with hydrogen nuclei
    // slow it within a few centimetres.
    static constexpr float ModerationPx = 40;
    // How far a slow neutron flies through water, on average, before a collision turns it in a new direction.
    static constexpr float SlowScatterPx = 20;

    // A neutron whose centre reaches the circle of this radius around a nucleus is taken up by it: a U-235
    // nucleus splits, a U-238 nucleus keeps it. Slow neutrons are taken up by U-235 far more readily than fast
    // ones. U-238 takes neutrons that are not yet slow more readily than slow ones: on their way down in speed they
    // pass the speeds at which it catches them most.
    static constexpr float U235FastRadiusPx = 0.3F;
    static constexpr float U235SlowRadiusPx = 1.8F;
    static constexpr float U238FastRadiusPx = 0.18F;
    static constexpr float U238SlowRadiusPx = 0.05F;

    // The share of each fission's neutrons that a fission product releases only later (β), and the mean life of
    // that fission product: each waits a time drawn from an exponential distribution with this mean. In
    // uranium-235 the share is about 0.65 %, in six groups with mean lives of 0.3 to 80 s (about 13 s on average);
    // the model has one group with more of them, so that their brake shows against its slow generations.
    static constexpr double DelayedShare = 0.075;
    static constexpr double DelayedMeanLifeS = 25;
    // Above this k the prompt neutrons alone make the chain reaction grow: k (1 - β) > 1.
    static constexpr double PromptCriticalK = 1 / (1 - DelayedShare);
    // How long a split nucleus is drawn as split. The model replaces it at once: the section stands for a small
    // part of a fuel load that lasts for years, and the fresh nucleus stands for all the others.
    static constexpr double FlashS = 0.1;
    // The time from a neutron's birth to the end of its flight, on average, as measured in steady running with the
    // rods near critical; a real reactor's neutrons live about RealGenerationS.
    static constexpr double GenerationS = 0.24;
    static constexpr double RealGenerationS = 1e-4;

    // The power at which Start finds the reactor running, in fissions per second of the section.
    static constexpr double NominalFissionsPerS = 1000;
    // Above this multiple of the nominal power the protection drops the rods in.
    static constexpr double TripMultiple = 2;
    // How fast the drives move the rods, in per cent of the core's height per second; and how fast they fall when
    // the protection or the operator drops them.
    static constexpr double RodSpeedPercentPerS = 5;
    static constexpr double DropSpeedPercentPerS = 100;
    // The time over which the power is averaged: the fissions come one by one, and the power shown is their rate
    // over about this long. k is counted over the last KWindowS.
    static constexpr double PowerSmoothingS = 1;
    static constexpr double KWindowS = 3;
    // How often the log takes a row.
    static constexpr int LogEverySteps = 50;

    // A running reactor at the nominal power, as if it had run there for a while: neutrons in flight, split nuclei
    // and the neutrons the fission products will release later all as they are then. Nothing keeps it going but its
    // own fissions.
    explicit Core(const Setup& setup);
    // A core of the given nuclei and neutrons, with the rods at rodsPercent and none waiting in fission products,
    // for tests.
    static Core arranged(Moderator moderator, std::vector<Nucleus> nuclei, std::vector<Neutron> neutrons,
                         double rodsPercent, std::uint32_t seed = 0, bool delayed = true);

    // Where the fuel rods and the control rods stand.
    static Band fuelRod(int index);
    static Band controlRod(int index);
    // How far a neutron moves in one step.
    static constexpr float fastStepPx() { return FastSpeedPxPerS * StepMs / 1000; }
    static constexpr float slowStepPx() { return SlowSpeedPxPerS * StepMs / 1000; }
    static constexpr int stepsOf(double seconds)
    {
        // Rounded to the nearest step; the times are never negative.
        return static_cast<int>(seconds * 1000 / StepMs + 0.5); // NOLINT(bugprone-incorrect-roundings)
    }
    static float radiusOf(Isotope isotope, bool slow);

    Moderator moderator() const { return m_moderator; }
    std::span<const Nucleus> nuclei() const { return m_nuclei; }
    std::span<const Neutron> neutrons() const { return m_neutrons; }
    // The neutrons that fission products will still release, in no particular order.
    std::span<const Delayed> waiting() const { return m_waiting; }
    bool delayedNeutrons() const { return m_delayedNeutrons; }

    // StepMs of model time: the rods move, delayed neutrons are released, every neutron moves by one step, and the
    // power, k, the status, the protection and the automatic control take their new readings.
    void step();
    // Steps for the given model time; for runs without drawing.
    void run(double seconds);

    // Where the rods should go, in per cent; they move there at RodSpeedPercentPerS. Turns the automatic control
    // off; ignored after a shutdown.
    void moveRods(double percent);
    // The automatic control: it moves the rods to hold the nominal power. Ignored after a shutdown.
    void setAutomatic(bool on);
    bool automatic() const { return m_automatic; }
    // Drops the rods in, as the protection does.
    void scram();

    enum class Shutdown { None, Protection, Operator };
    // Why the rods were dropped in, if they were: the protection, when the power exceeded TripMultiple times the
    // nominal, or the operator.
    Shutdown shutdown() const { return m_shutdown; }

    std::int64_t steps() const { return m_step; }
    double timeS() const { return static_cast<double>(m_step) * StepS; }
    double rodsPercent() const { return m_rodsPercent; }
    double rodTargetPercent() const { return m_rodTargetPercent; }
    // Fissions per second, averaged over about PowerSmoothingS.
    double fissionsPerS() const { return m_fissionsPerS; }
    double relativePower() const { return m_fissionsPerS / NominalFissionsPerS; }
    // The neutrons each neutron leaves behind: those released by the fissions of the neutrons that ended their
    // flight over the last KWindowS, over how many ended. None until KWindowS have passed since Start, and when
    // hardly any neutron ended.
    std::optional<double> k() const;
    // Half the width of k's 95 % interval, from the spread of the neutrons released per neutron counted.
    double kMargin() const;
    // What the status line says, by the rule of Status.h.
    const Status& status() const { return m_status; }
    int fastInFlight() const;
    int slowInFlight() const { return static_cast<int>(m_neutrons.size()) - fastInFlight(); }
    int inFlight() const { return static_cast<int>(m_neutrons.size()); }
    // All fissions since Start, and those of the latest step.
    std::int64_t fissions() const { return m_fissions; }
    int fissionsInStep() const { return m_fissionsInStep; }
    // A row every LogEverySteps, the first at Start.
    const std::vector<Sample>& log() const { return m_log; }

private:
    // What ends a neutron's step early, and where along it (0 to 1).
    struct Event {
        enum class Kind { None, Nucleus, ControlRod, Edge, Slowed };
        Kind kind = Kind::None;
        float t = 1;
        int nucleus = -1;
    };

    Core(Moderator moderator, std::uint32_t seed, bool delayed);
    void placeNuclei();
    void buildGrid();
    void flash(int index);
    void warmUp();
    void moveRodsOneStep();
    void regulate();
    void shutDown(Shutdown reason);
    void unflash();
    void releaseDelayed();
    // Moves the neutron; false when it has ended.
    bool fly(Neutron& neutron);
    void nearestNucleus(const Neutron& neutron, Event& event) const;
    void nearestControlRod(const Neutron& neutron, Event& event) const;
    void slowingPoint(const Neutron& neutron, Event& event) const;
    float waterAlong(float x, float dx, float t) const;
    int released();
    void split(int index);
    void delay(const Nucleus& nucleus);
    void sendOut(float x, float y);
    void turn(Neutron& neutron);
    void takeReadings();
    void sample();
    float rodDepthPx() const { return static_cast<float>(m_rodsPercent / 100 * HeightPx); }
    int sourceNucleus();
    int cellOf(float coordinate, int cells) const;

    Moderator m_moderator;
    experiment::Random m_random;
    std::vector<Nucleus> m_nuclei;
    std::vector<int> m_u235;
    std::vector<Neutron> m_neutrons;
    bool m_delayedNeutrons = true;
    std::vector<Delayed> m_waiting;
    std::int64_t m_made = 0;
    // Nuclei drawn as split, in the order they split, with the step in which each is drawn whole again.
    std::deque<std::pair<int, std::int64_t>> m_flashes;
    // For each nucleus, the step in which its latest flash ends.
    std::vector<std::int64_t> m_flashEnds;
    bool m_warmingUp = false;
    // The nuclei of the latest fissions while warming up.
    std::vector<int> m_recentFissions;

    std::int64_t m_step = 0;
    double m_rodsPercent = 0;
    double m_rodTargetPercent = 0;
    bool m_automatic = false;
    double m_controlIntegral = 0;
    Shutdown m_shutdown = Shutdown::None;

    std::int64_t m_fissions = 0;
    int m_fissionsInStep = 0;
    // The counts of the current step, and their sums over the last KWindowS, for k.
    Counts m_counts;
    CountWindow m_window;
    double m_fissionsPerS = 0;
    Watch m_watch;
    Status m_status;
    std::vector<Sample> m_log;

    // The nuclei by grid cell, with their capture radii for a fast and a slow neutron: those of cell c are
    // m_sites[m_cellStart[c] .. m_cellStart[c + 1]).
    struct Site {
        float x, y;
        std::array<float, 2> radius;
        int index;
    };
    std::vector<int> m_cellStart;
    std::vector<Site> m_sites;
    std::vector<std::size_t> m_siteOf;
};

} // namespace reactor
