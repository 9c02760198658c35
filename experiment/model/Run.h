#pragma once

#include "experiment/model/Random.h"
#include "experiment/model/Settings.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace experiment {

// Lengths are logical pixels, with the assembly's centre at (0, 0, 0); in a disc every z is 0.
struct Nucleus {
    float x = 0;
    float y = 0;
    bool split = false;
    // Uranium-235, which a neutron splits; otherwise uranium-238, which takes the neutron up and stays whole.
    bool fissile = true;
    float z = 0;
};

// dx, dy and dz are the way the neutron moves in one step of the model. Its generation is that of the fission that
// released it, and parent that fission's number in the order of fissions; the neutron fired by Start is of
// generation 0 and has no parent (-1).
struct Neutron {
    float x = 0;
    float y = 0;
    float dx = 0;
    float dy = 0;
    int generation = 0;
    float z = 0;
    float dz = 0;
    int parent = -1;
};

// The early fissions of a run, and the fissions they caused between them.
struct EarlyFissions {
    int fissions = 0;
    int caused = 0;
};

// One run: nuclei placed at random in a disc whose area, or a ball whose volume, grows with their number, and the
// neutrons of the chain reaction. A neutron is taken up by the first intact nucleus whose capture radius its path
// enters: uranium-235 splits, turns green and releases 2 or 3 neutrons in random directions; uranium-238 keeps it
// without splitting. A neutron that leaves the assembly is gone, unless the reflector sends it back. How far a
// cascade gets comes out of this geometry alone.
class Run {
public:
    // The model's time step, and the interval of the timer that drives it.
    static constexpr int StepMs = 20;
    // The reflector sends one in ReflectorReturnsOneIn leaving neutrons back inward.
    static constexpr int ReflectorReturnsOneIn = 2;
    // The start of a run lasts while fewer than EarlyPercent of the uranium-235 nuclei are split.
    static constexpr int EarlyPercent = 10;

    // Places settings.amount nuclei at random without overlap, from settings.seed. A setting out of its range is
    // taken at the nearest limit.
    explicit Run(const Settings& settings);
    // A run of the given nuclei and neutrons in an assembly of the given radius, for tests. The neutrons are in
    // flight and the run counts as started when there are any. Each nucleus given as split counts as a fission of
    // generation 1, numbered in their order, which the neutrons can name as their parent.
    static Run arranged(float radius, std::vector<Nucleus> nuclei, std::vector<Neutron> neutrons,
                        std::uint32_t seed = 0, Shape shape = Shape::Disc, bool reflector = false);
    // Places amount nuclei in a disc of the given radius, at least minDistance apart, for tests of placing.
    static Run placed(float radius, int amount, float minDistance, std::uint32_t seed);

    float radius() const { return m_radius; }
    // The radius of the assembly of these settings, which grows with the amount and shrinks with the density.
    static float radiusOf(const Settings& settings);
    Shape shape() const { return m_shape; }
    bool reflector() const { return m_reflector; }
    static constexpr float nucleusRadius() { return NucleusRadiusPx; }
    static constexpr float captureRadius() { return CaptureRadiusPx; }
    // The capture radius of uranium-238 in this shape: its target is UraniumTargetShare of uranium-235's.
    float captureRadiusOf(const Nucleus& nucleus) const;
    // How far a neutron moves in one step.
    static constexpr float stepLength() { return NeutronSpeedPxPerS * StepMs / 1000; }

    std::span<const Nucleus> nuclei() const { return m_nuclei; }
    std::span<const Neutron> neutrons() const { return m_neutrons; }

    // Start: one neutron from the centre towards the uranium-235 nucleus nearest to it. Only before the run has
    // started.
    void fire();
    // A click at (x, y): splits the intact uranium-235 nucleus drawn there, if any, and starts the run. Only before
    // the run has started; false when nothing was split.
    bool splitAt(float x, float y);
    // StepMs of model time: every neutron moves by one step, in the order they were released.
    void step();
    // Steps until the run has finished; for runs without drawing.
    void finish();

    bool started() const { return m_started; }
    bool finished() const { return m_started && m_neutrons.empty(); }

    int amount() const { return static_cast<int>(m_nuclei.size()); }
    // The uranium-235 nuclei, the fuel of the cascade.
    int fissileCount() const { return m_fissileCount; }
    int splitCount() const { return m_splitCount; }
    // Neutrons taken up by uranium-238, and those the reflector sent back.
    int captures() const { return m_captures; }
    int returned() const { return m_returned; }
    int inFlight() const { return static_cast<int>(m_neutrons.size()); }
    // The generation of the latest fission: 1 for the first, which Start's neutron or a click causes; 0 before it.
    // A fission caused by a neutron of a fission of generation g is of generation g + 1.
    int generation() const { return static_cast<int>(m_fissionsOfGeneration.size()) - 1; }
    // The fissions of each generation so far; index 0, before the first, is 0.
    const std::vector<int>& fissionsOfGeneration() const { return m_fissionsOfGeneration; }

    // The early fissions are those that happened while fewer than EarlyPercent of the uranium-235 nuclei were
    // split: the first ceil(fissileCount() / 10) of them. None until their count and the fissions they caused can no
    // longer change.
    std::optional<EarlyFissions> earlyFissionsCaused() const;
    // The multiplication factor at the start: the mean number of fissions that one early fission caused.
    std::optional<double> kAtStart() const;
    // Whether the fissions multiplied: some generation had more of them than the first. A few nuclei of uranium-235
    // split one after the other, each fission causing one more, are no chain reaction.
    bool multiplied() const;
    // The fissions each fission caused, in the order of fissions.
    const std::vector<int>& causedBy() const { return m_causedBy; }
    // k of each generation g from 1 whose neutrons are all gone: the fissions of generation g + 1 over those of g.
    std::vector<double> kPerGeneration() const;

    // The fissions in each step so far; one caused by a click before the first step counts in the first.
    const std::vector<int>& fissionsPerStep() const { return m_fissionsPerStep; }
    int steps() const { return static_cast<int>(m_fissionsPerStep.size()); }

    enum class Outcome { Running, DiedOut, TookMost };
    // Running until the run has finished; then TookMost, a chain reaction, when at least MostPercent of the
    // uranium-235 nuclei were split and the fissions multiplied.
    Outcome outcome() const;
    static constexpr int MostPercent = 75;
    // Whether count split nuclei of amount are most of them.
    static constexpr bool isMost(int count, int amount) { return 100 * count >= MostPercent * amount; }

    // A fingerprint of the run so far: every fission, in order, with the step it happened in. The same on every
    // platform for the same seed and settings.
    std::uint64_t hash() const { return m_hash; }

private:
    static constexpr float NucleusRadiusPx = 3;
    // A neutron whose centre reaches the circle of an intact nucleus of uranium-235 splits it.
    static constexpr float CaptureRadiusPx = NucleusRadiusPx;
    static constexpr float NeutronSpeedPxPerS = 300;

    Run(float radius, std::uint32_t seed, Shape shape, bool reflector);
    // Places amount nuclei at random, at least minDistance apart; fissile of them uranium-235.
    void place(int amount, float minDistance);
    // One try at placing amount nuclei: false when a nucleus found no room in MaxDrawsPerNucleus draws.
    bool tryToPlace(int amount, float minDistance);
    void chooseFissile(int fissile);
    int cellOf(float coordinate) const;
    int layerOf(float z) const;
    std::size_t cellIndex(int column, int row, int layer) const;
    std::size_t cellCount() const;
    std::size_t cellOfNucleus(const Nucleus& nucleus) const;
    void buildGrid();
    void split(int index, int generation, int parent);
    // A neutron has been taken up or has left.
    void gone(const Neutron& neutron);
    // A random direction in the assembly's space, of one step's length.
    void aim(Neutron& neutron);
    // The reflector's chance: true when it sends the neutron back inward from where it is.
    bool sendBack(Neutron& neutron);
    // The index of the first intact nucleus whose capture radius the neutron's next step enters.
    std::optional<int> firstHit(const Neutron& neutron) const;
    // Whether no neutron of generation g or earlier is in flight, so that the fissions of generations up to g + 1
    // are all counted.
    bool completeUpTo(int generation) const;
    // How many fissions count as early.
    int earlyFissions() const;

    Random m_random;
    float m_radius = 0;
    Shape m_shape = Shape::Disc;
    bool m_reflector = false;
    std::vector<Nucleus> m_nuclei;
    std::vector<Neutron> m_neutrons;
    bool m_started = false;
    int m_fissileCount = 0;
    int m_splitCount = 0;
    int m_captures = 0;
    int m_returned = 0;
    // Index 0 is unused: generations count from 1.
    std::vector<int> m_fissionsOfGeneration{0};
    std::vector<int> m_inFlightOfGeneration;
    // By fission, in their order: the fissions it caused, and its neutrons in flight.
    std::vector<int> m_causedBy;
    std::vector<int> m_inFlightOfFission;
    std::vector<int> m_fissionsPerStep;
    int m_pendingFissions = 0;
    std::uint64_t m_hash = 0;

    // The nuclei by grid cell: the indices of cell c are m_cellNuclei[m_cellStart[c] .. m_cellStart[c + 1]).
    int m_cellsAcross = 0;
    int m_layers = 1;
    std::vector<int> m_cellStart;
    std::vector<int> m_cellNuclei;
    // How many of each cell's nuclei still take up neutrons: the neutrons pass cells with none without looking.
    std::vector<int> m_targetsInCell;
};

// What a finished run did, as the window's verdict states it.
struct Verdict {
    enum class Kind {
        // Uranium-238 took up Start's neutron before any fission.
        NoFission,
        // The cascade died out, and k at the start was below one.
        DiedOut,
        // It died out before taking most of the uranium-235, though k at the start was one or more: then a whole
        // generation's neutrons split nothing.
        DiedAfterAWhile,
        // It took most of the uranium-235 and died out only when few nuclei were left.
        TookMost,
        // Most of the few uranium-235 nuclei were split, but one after the other: the fissions never multiplied.
        OneByOne,
    };
    Kind kind;
    double kAtStart;
    int split;
    int fissile;
};

// The verdict of a finished run; none while it runs.
std::optional<Verdict> verdictOf(const Run& run);

} // namespace experiment
