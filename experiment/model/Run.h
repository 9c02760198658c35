#pragma once

#include "Random.h"
#include "Settings.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace experiment {

// Lengths are logical pixels, with the disc's centre at (0, 0).
struct Nucleus {
    float x, y;
    bool split;
};

// dx and dy are the way the neutron moves in one step of the model. Its generation is that of the fission that
// released it; the neutron fired by Start is of generation 0.
struct Neutron {
    float x, y;
    float dx, dy;
    int generation;
};

// One run: uranium-235 nuclei placed at random in a disc whose area grows with their number, and the neutrons of
// the chain reaction. A neutron splits the first intact nucleus whose capture radius its path enters; the fission
// turns the nucleus green and releases 2 or 3 neutrons in random directions; a neutron that leaves the disc is gone.
// How far a cascade gets comes out of this geometry alone.
class Run {
public:
    // The model's time step, and the interval of the timer that drives it.
    static constexpr int StepMs = 20;

    // Places settings.amount nuclei at random without overlap, from settings.seed. A setting out of its range is
    // taken at the nearest limit.
    explicit Run(const Settings& settings);
    // A run of the given nuclei and neutrons in a disc of the given radius, for tests. The neutrons are in flight
    // and the run counts as started when there are any.
    static Run arranged(float discRadius, std::vector<Nucleus> nuclei, std::vector<Neutron> neutrons,
                        std::uint32_t seed = 0);

    float discRadius() const { return m_discRadius; }
    static constexpr float nucleusRadius() { return NucleusRadiusPx; }
    static constexpr float captureRadius() { return CaptureRadiusPx; }
    // How far a neutron moves in one step.
    static constexpr float stepLength() { return NeutronSpeedPxPerS * StepMs / 1000; }

    std::span<const Nucleus> nuclei() const { return m_nuclei; }
    std::span<const Neutron> neutrons() const { return m_neutrons; }

    // Start: one neutron from the disc's centre towards the nucleus nearest to it. Only before the run has started.
    void fire();
    // A click at (x, y): splits the intact nucleus drawn there, if any, and starts the run. Only before the run
    // has started; false when nothing was split.
    bool splitAt(float x, float y);
    // StepMs of model time: every neutron moves by one step, in the order they were released.
    void step();
    // Steps until the run has finished; for runs without drawing.
    void finish();

    bool started() const { return m_started; }
    bool finished() const { return m_started && m_neutrons.empty(); }

    int amount() const { return static_cast<int>(m_nuclei.size()); }
    int splitCount() const { return m_splitCount; }
    int inFlight() const { return static_cast<int>(m_neutrons.size()); }
    // The generation of the latest fission: 1 for the first, which Start's neutron or a click causes; 0 before it.
    int generation() const { return static_cast<int>(m_fissionsOfGeneration.size()) - 1; }
    // Fissions of generation g + 1 over those of generation g, for the last generation g whose neutrons are all
    // gone, so that it cannot change any more; none before the first generation is complete. It is 0 at the end of
    // every run, since the last generation caused no fission.
    std::optional<double> k() const;
    // The fissions in each step so far; one caused by a click before the first step counts in the first.
    const std::vector<int>& fissionsPerStep() const { return m_fissionsPerStep; }
    int steps() const { return static_cast<int>(m_fissionsPerStep.size()); }

    enum class Outcome { Running, DiedOut, TookMost };
    // Running until the run has finished; then TookMost when at least MostPercent of the nuclei were split.
    Outcome outcome() const;
    static constexpr int MostPercent = 75;
    // Whether count split nuclei of amount are most of them.
    static constexpr bool isMost(int count, int amount) { return 100 * count >= MostPercent * amount; }

    // A fingerprint of the run so far: every fission, in order, with the step it happened in. The same on every
    // platform for the same seed and settings.
    std::uint64_t hash() const { return m_hash; }

private:
    static constexpr float NucleusRadiusPx = 3;
    // A neutron whose centre reaches the circle of an intact nucleus splits it.
    static constexpr float CaptureRadiusPx = NucleusRadiusPx;
    static constexpr float NeutronSpeedPxPerS = 300;

    Run(float discRadius, std::uint32_t seed);
    // Places amount nuclei at random, at least minDistance apart.
    void place(int amount, float minDistance);
    int cellOf(float coordinate) const;
    std::size_t cellIndex(int column, int row) const;
    std::size_t cellCount() const;
    std::size_t cellOfNucleus(const Nucleus& nucleus) const;
    void buildGrid();
    void split(int index, int generation);
    // The index of the first intact nucleus whose capture radius the segment from (x, y) by (dx, dy) enters.
    std::optional<int> firstHit(float x, float y, float dx, float dy) const;

    Random m_random;
    float m_discRadius = 0;
    std::vector<Nucleus> m_nuclei;
    std::vector<Neutron> m_neutrons;
    bool m_started = false;
    int m_splitCount = 0;
    // Index 0 is unused: generations count from 1.
    std::vector<int> m_fissionsOfGeneration{0};
    std::vector<int> m_inFlightOfGeneration;
    std::vector<int> m_fissionsPerStep;
    int m_pendingFissions = 0;
    std::uint64_t m_hash = 0;

    // The nuclei by grid cell: the indices of cell c are m_cellNuclei[m_cellStart[c] .. m_cellStart[c + 1]).
    int m_cellsAcross = 0;
    std::vector<int> m_cellStart;
    std::vector<int> m_cellNuclei;
    // How many of each cell's nuclei are intact: the neutrons pass cells with none without looking.
    std::vector<int> m_intactInCell;
};

} // namespace experiment
