#include "experiment/model/Run.h"

#include "experiment/model/Directions.h"
#include "experiment/model/Entry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace experiment {

namespace {

// A square root the compiler can work out, by Newton's method, for checking the constants.
constexpr double rootOf(double x)
{
    double root = x;
    for (int i = 0; i < 64; ++i)
        root = (root + x / root) / 2;
    return root;
}

// A cube root by Newton's method, for x > 0: the same to the bit on every platform, unlike std::cbrt.
constexpr double cubeRootOf(double x)
{
    double root = x > 1 ? x : 1;
    for (int i = 0; i < 100; ++i)
        root = (2 * root + x / (root * root)) / 3;
    return root;
}

// The area of the disc per nucleus at normal density, in square logical pixels; compression by D divides it by
// D. 500 nuclei at normal density fill a disc 564 px across.
constexpr double AreaPerNucleusPx2 = 500;
// The volume of the ball per nucleus at normal density, in cubic logical pixels; compression by D divides it by D.
// Chosen so that k at the start reaches one at about 170 nuclei at normal density, and so, by the law of the ball,
// at about a quarter and a ninth of that when twice and three times as dense (measured: about 48 and 18).
constexpr double VolumePerNucleusPx3 = 800;
// The least distance between the centres of two nuclei, as a share of their mean spacing: the nuclei spread fairly
// evenly, and in the disc still leave a gap at three times the density. The ball's spacing is so tight that at
// three times the density its nuclei may come a little closer than their diameter; a larger share would jam.
constexpr double MinCentreDistanceShare = 2.0 / 3;
constexpr double BallMinCentreDistanceShare = 0.75;
// The side of a cell of the grid that finds the nuclei near a point or a step.
constexpr float CellPx = 16;
// Placing looks for a nucleus too near in the cells next to a point only; and nuclei never touch.
static_assert(MinCentreDistanceShare * rootOf(AreaPerNucleusPx2 / Density.min) <= CellPx);
static_assert(MinCentreDistanceShare * rootOf(AreaPerNucleusPx2 / Density.max) > 2 * Run::nucleusRadius());
static_assert(BallMinCentreDistanceShare * cubeRootOf(VolumePerNucleusPx3 / Density.min) <= CellPx);

// A neutron that meets uranium-238 is taken up by it a quarter as often as by uranium-235 when it meets that: the
// target of uranium-238 is a quarter of uranium-235's, its width in a disc and its area in a ball.
constexpr double UraniumTargetShare = 0.25;
constexpr auto DiscUraniumRadius = static_cast<float>(UraniumTargetShare * Run::captureRadius());
constexpr auto BallUraniumRadius = static_cast<float>(rootOf(UraniumTargetShare) * Run::captureRadius());

// Placing draws at most this many points for one nucleus, then starts afresh with the least distance shrunk by
// FreshStartDistanceShare, so that even a jammed layout ends.
constexpr int MaxDrawsPerNucleus = 10000;
constexpr float FreshStartDistanceShare = 0.9F;

constexpr std::uint64_t FnvOffset = 14695981039346656037ULL;
constexpr std::uint64_t FnvPrime = 1099511628211ULL;

void mix(std::uint64_t& hash, std::uint32_t value)
{
    for (int byte = 0; byte < 4; ++byte) {
        hash ^= (value >> (8 * byte)) & 0xFFU;
        hash *= FnvPrime;
    }
}

float squared(float x, float y, float z = 0)
{
    return x * x + y * y + z * z;
}

// Adds amount to counts[index], making room as needed.
void addAt(std::vector<int>& counts, int index, int amount)
{
    const auto at = static_cast<std::size_t>(index);
    if (at >= counts.size())
        counts.resize(at + 1);
    counts[at] += amount;
}

} // namespace

float Run::radiusOf(const Settings& settings)
{
    if (settings.shape == Shape::Ball) {
        // The centres of the nuclei fill the volume their number and density give, so that the nuclei are as dense
        // at every amount; the ball ends where the outermost of them end. Were the nuclei kept inside the volume
        // instead, a small ball would pack them far closer than its density says.
        const double volume = settings.amount * VolumePerNucleusPx3 / settings.density;
        return static_cast<float>(cubeRootOf(volume / (4.0 / 3 * std::numbers::pi))) + Run::nucleusRadius();
    }
    return static_cast<float>(std::sqrt(settings.amount * AreaPerNucleusPx2 / (std::numbers::pi * settings.density)));
}

namespace {

float minDistanceOf(const Settings& settings)
{
    if (settings.shape == Shape::Ball)
        return static_cast<float>(BallMinCentreDistanceShare * cubeRootOf(VolumePerNucleusPx3 / settings.density));
    return static_cast<float>(MinCentreDistanceShare * std::sqrt(AreaPerNucleusPx2 / settings.density));
}

// The uranium-235 nuclei among amount at this enrichment, rounded, and at least one, so that every run can start.
int fissileOf(const Settings& settings)
{
    constexpr int Percent = 100;
    return std::max(1, (settings.amount * settings.enrichment + Percent / 2) / Percent);
}

} // namespace

Run::Run(float radius, std::uint32_t seed, Shape shape, bool reflector)
    : m_random(seed)
    , m_radius(radius)
    , m_shape(shape)
    , m_reflector(reflector)
    , m_hash(FnvOffset)
{
}

Run::Run(const Settings& settings)
    : Run(radiusOf(settings.withinRanges()), settings.seed, settings.withinRanges().shape, settings.reflector)
{
    const Settings within = settings.withinRanges();
    place(within.amount, minDistanceOf(within));
    chooseFissile(fissileOf(within));
}

Run Run::placed(float radius, int amount, float minDistance, std::uint32_t seed)
{
    Run run(radius, seed, Shape::Disc, false);
    run.place(amount, minDistance);
    run.m_fissileCount = amount;
    return run;
}

void Run::place(int amount, float minDistance)
{
    // The grid's size; it is filled once every nucleus is placed.
    buildGrid();
    for (float distance = minDistance; !tryToPlace(amount, distance); distance *= FreshStartDistanceShare) { }
    buildGrid();
}

bool Run::tryToPlace(int amount, float minDistance)
{
    // Nuclei lie wholly inside the assembly.
    const float reach = m_radius - NucleusRadiusPx;
    const bool ball = m_shape == Shape::Ball;
    m_nuclei.clear();
    m_nuclei.reserve(static_cast<std::size_t>(amount));
    // While placing, each cell holds a list of the nuclei placed in it so far, linked from its latest.
    std::vector<int> latestIn(cellCount(), -1);
    std::vector<int> before(static_cast<std::size_t>(amount), -1);
    int draws = 0;
    while (static_cast<int>(m_nuclei.size()) < amount) {
        if (++draws > MaxDrawsPerNucleus)
            return false;
        const float x = (2 * m_random.unit() - 1) * reach;
        const float y = (2 * m_random.unit() - 1) * reach;
        const float z = ball ? (2 * m_random.unit() - 1) * reach : 0;
        if (squared(x, y, z) > reach * reach)
            continue;
        const int column = cellOf(x);
        const int row = cellOf(y);
        const int layer = layerOf(z);
        bool free = true;
        for (int l = std::max(layer - 1, 0); free && l <= std::min(layer + 1, m_layers - 1); ++l) {
            for (int r = std::max(row - 1, 0); free && r <= std::min(row + 1, m_cellsAcross - 1); ++r) {
                for (int c = std::max(column - 1, 0); free && c <= std::min(column + 1, m_cellsAcross - 1); ++c) {
                    for (int i = latestIn[cellIndex(c, r, l)]; free && i >= 0;
                         i = before[static_cast<std::size_t>(i)]) {
                        const Nucleus& other = m_nuclei[static_cast<std::size_t>(i)];
                        free = squared(other.x - x, other.y - y, other.z - z) >= minDistance * minDistance;
                    }
                }
            }
        }
        if (!free)
            continue;
        const std::size_t cell = cellIndex(column, row, layer);
        before[m_nuclei.size()] = latestIn[cell];
        latestIn[cell] = static_cast<int>(m_nuclei.size());
        m_nuclei.push_back({x, y, false, true, z});
        draws = 0;
    }
    return true;
}

void Run::chooseFissile(int fissile)
{
    m_fissileCount = fissile;
    const int amount = this->amount();
    if (fissile >= amount)
        return;
    // The first fissile of a random order of the nuclei.
    std::vector<int> order(static_cast<std::size_t>(amount));
    for (int i = 0; i < amount; ++i) {
        order[static_cast<std::size_t>(i)] = i;
        m_nuclei[static_cast<std::size_t>(i)].fissile = false;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(fissile); ++i) {
        const std::size_t chosen = i + m_random.below(static_cast<std::uint32_t>(order.size() - i));
        std::swap(order[i], order[chosen]);
        m_nuclei[static_cast<std::size_t>(order[i])].fissile = true;
    }
}

Run Run::arranged(float radius, std::vector<Nucleus> nuclei, std::vector<Neutron> neutrons, std::uint32_t seed,
                  Shape shape, bool reflector)
{
    Run run(radius, seed, shape, reflector);
    run.m_nuclei = std::move(nuclei);
    for (const Nucleus& nucleus : run.m_nuclei) {
        run.m_fissileCount += nucleus.fissile ? 1 : 0;
        if (nucleus.split) {
            ++run.m_splitCount;
            addAt(run.m_fissionsOfGeneration, 1, 1);
            run.m_causedBy.push_back(0);
            run.m_inFlightOfFission.push_back(0);
        }
    }
    run.m_neutrons = std::move(neutrons);
    for (const Neutron& neutron : run.m_neutrons) {
        addAt(run.m_inFlightOfGeneration, neutron.generation, 1);
        if (neutron.parent >= 0)
            ++run.m_inFlightOfFission.at(static_cast<std::size_t>(neutron.parent));
    }
    run.m_started = !run.m_neutrons.empty();
    run.buildGrid();
    return run;
}

float Run::captureRadiusOf(const Nucleus& nucleus) const
{
    if (nucleus.fissile)
        return CaptureRadiusPx;
    return m_shape == Shape::Ball ? BallUraniumRadius : DiscUraniumRadius;
}

int Run::cellOf(float coordinate) const
{
    const auto cell = static_cast<int>(std::floor((coordinate + m_radius) / CellPx));
    return std::clamp(cell, 0, m_cellsAcross - 1);
}

int Run::layerOf(float z) const
{
    return m_layers == 1 ? 0 : cellOf(z);
}

std::size_t Run::cellIndex(int column, int row, int layer) const
{
    const auto across = static_cast<std::size_t>(m_cellsAcross);
    return (static_cast<std::size_t>(layer) * across + static_cast<std::size_t>(row)) * across
        + static_cast<std::size_t>(column);
}

std::size_t Run::cellCount() const
{
    return cellIndex(0, 0, m_layers);
}

void Run::buildGrid()
{
    m_cellsAcross = std::max(1, static_cast<int>(std::ceil(2 * m_radius / CellPx)));
    m_layers = m_shape == Shape::Ball ? m_cellsAcross : 1;
    m_cellStart.assign(cellCount() + 1, 0);
    m_cellNuclei.assign(m_nuclei.size(), 0);
    m_targetsInCell.assign(cellCount(), 0);
    for (const Nucleus& nucleus : m_nuclei) {
        ++m_cellStart[cellOfNucleus(nucleus) + 1];
        m_targetsInCell[cellOfNucleus(nucleus)] += nucleus.split ? 0 : 1;
    }
    for (std::size_t cell = 0; cell < cellCount(); ++cell)
        m_cellStart[cell + 1] += m_cellStart[cell];
    std::vector<int> filled(m_cellStart.begin(), m_cellStart.end() - 1);
    for (std::size_t i = 0; i < m_nuclei.size(); ++i)
        m_cellNuclei[static_cast<std::size_t>(filled[cellOfNucleus(m_nuclei[i])]++)] = static_cast<int>(i);
}

std::size_t Run::cellOfNucleus(const Nucleus& nucleus) const
{
    return cellIndex(cellOf(nucleus.x), cellOf(nucleus.y), layerOf(nucleus.z));
}

void Run::fire()
{
    if (m_started)
        return;
    m_started = true;
    m_inFlightOfGeneration.assign(1, 1);
    // Aimed at the uranium-235 nucleus nearest the centre, so that every run begins with a fission there.
    const Nucleus* nearest = nullptr;
    for (const Nucleus& nucleus : m_nuclei) {
        if (nucleus.fissile
            && (!nearest || squared(nucleus.x, nucleus.y, nucleus.z) < squared(nearest->x, nearest->y, nearest->z)))
            nearest = &nucleus;
    }
    Neutron neutron{0, 0, stepLength(), 0, 0};
    if (nearest) {
        if (const float distance = std::sqrt(squared(nearest->x, nearest->y, nearest->z)); distance > 0) {
            neutron.dx = nearest->x / distance * stepLength();
            neutron.dy = nearest->y / distance * stepLength();
            neutron.dz = nearest->z / distance * stepLength();
        }
    }
    m_neutrons.push_back(neutron);
}

bool Run::splitAt(float x, float y)
{
    if (m_started)
        return false;
    std::optional<int> nearest;
    float nearestDistance = NucleusRadiusPx * NucleusRadiusPx;
    for (std::size_t i = 0; i < m_nuclei.size(); ++i) {
        const float distance = squared(m_nuclei[i].x - x, m_nuclei[i].y - y);
        if (m_nuclei[i].fissile && !m_nuclei[i].split && distance <= nearestDistance) {
            nearest = static_cast<int>(i);
            nearestDistance = distance;
        }
    }
    if (!nearest)
        return false;
    m_started = true;
    split(*nearest, 1, -1);
    return true;
}

void Run::step()
{
    const std::size_t moving = m_neutrons.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < moving; ++i) {
        Neutron neutron = m_neutrons[i];
        const auto hit = firstHit(neutron);
        if (!hit) {
            Neutron moved = neutron;
            moved.x += moved.dx;
            moved.y += moved.dy;
            moved.z += moved.dz;
            if (squared(moved.x, moved.y, moved.z) <= m_radius * m_radius) {
                m_neutrons[kept++] = moved;
                continue;
            }
            if (m_reflector && sendBack(neutron)) {
                m_neutrons[kept++] = neutron;
                continue;
            }
        }
        gone(neutron);
        if (hit && m_nuclei[static_cast<std::size_t>(*hit)].fissile)
            split(*hit, neutron.generation + 1, neutron.parent);
        else if (hit)
            ++m_captures;
    }
    // The neutrons released in this step follow those that are left, in the order they were released.
    m_neutrons.erase(m_neutrons.begin() + static_cast<std::ptrdiff_t>(kept),
                     m_neutrons.begin() + static_cast<std::ptrdiff_t>(moving));
    m_fissionsPerStep.push_back(m_pendingFissions);
    m_pendingFissions = 0;
}

bool Run::sendBack(Neutron& neutron)
{
    if (m_random.below(ReflectorReturnsOneIn) != 0)
        return false;
    // From where it was before the step that would take it out, in a random direction turned inward.
    aim(neutron);
    if (neutron.x * neutron.dx + neutron.y * neutron.dy + neutron.z * neutron.dz > 0) {
        neutron.dx = -neutron.dx;
        neutron.dy = -neutron.dy;
        neutron.dz = -neutron.dz;
    }
    ++m_returned;
    return true;
}

void Run::aim(Neutron& neutron)
{
    const Direction d = Directions.at(m_random.below(DirectionCount));
    if (m_shape == Shape::Disc) {
        neutron.dx = d.x * stepLength();
        neutron.dy = d.y * stepLength();
        return;
    }
    // A height drawn evenly from -1 to 1 makes the directions even over the sphere (Archimedes' hat-box theorem).
    const float height = 2 * m_random.unit() - 1;
    const float across = std::sqrt(1 - height * height);
    neutron.dx = d.x * across * stepLength();
    neutron.dy = d.y * across * stepLength();
    neutron.dz = height * stepLength();
}

void Run::finish()
{
    while (m_started && !m_neutrons.empty())
        step();
}

void Run::gone(const Neutron& neutron)
{
    addAt(m_inFlightOfGeneration, neutron.generation, -1);
    if (neutron.parent >= 0)
        --m_inFlightOfFission[static_cast<std::size_t>(neutron.parent)];
}

void Run::split(int index, int generation, int parent)
{
    Nucleus& nucleus = m_nuclei[static_cast<std::size_t>(index)];
    nucleus.split = true;
    --m_targetsInCell[cellOfNucleus(nucleus)];
    ++m_splitCount;
    ++m_pendingFissions;
    addAt(m_fissionsOfGeneration, generation, 1);
    if (parent >= 0)
        ++m_causedBy[static_cast<std::size_t>(parent)];
    const auto fission = static_cast<int>(m_causedBy.size());
    m_causedBy.push_back(0);
    mix(m_hash, static_cast<std::uint32_t>(m_fissionsPerStep.size()));
    mix(m_hash, static_cast<std::uint32_t>(index));

    // Two or three neutrons, equally often: 2.5 on average.
    const int released = 2 + static_cast<int>(m_random.below(2));
    addAt(m_inFlightOfGeneration, generation, released);
    m_inFlightOfFission.push_back(released);
    for (int n = 0; n < released; ++n) {
        Neutron neutron{nucleus.x, nucleus.y, 0, 0, generation, nucleus.z, 0, fission};
        aim(neutron);
        m_neutrons.push_back(neutron);
    }
}

std::optional<int> Run::firstHit(const Neutron& neutron) const
{
    const float reach = captureRadius();
    const float x = neutron.x;
    const float y = neutron.y;
    const float z = neutron.z;
    const float dx = neutron.dx;
    const float dy = neutron.dy;
    const float dz = neutron.dz;
    const int columnFrom = cellOf(std::min(x, x + dx) - reach);
    const int columnTo = cellOf(std::max(x, x + dx) + reach);
    const int rowFrom = cellOf(std::min(y, y + dy) - reach);
    const int rowTo = cellOf(std::max(y, y + dy) + reach);
    const int layerFrom = layerOf(std::min(z, z + dz) - reach);
    const int layerTo = layerOf(std::max(z, z + dz) + reach);
    const float a = squared(dx, dy, dz);
    std::optional<int> first;
    float firstT = 2;
    for (int layer = layerFrom; layer <= layerTo; ++layer) {
        for (int row = rowFrom; row <= rowTo; ++row) {
            for (int column = columnFrom; column <= columnTo; ++column) {
                const std::size_t cell = cellIndex(column, row, layer);
                if (m_targetsInCell[cell] == 0)
                    continue;
                for (int k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k) {
                    const int index = m_cellNuclei[static_cast<std::size_t>(k)];
                    const Nucleus& nucleus = m_nuclei[static_cast<std::size_t>(index)];
                    if (nucleus.split)
                        continue;
                    const auto entry = entryInto(x - nucleus.x, y - nucleus.y, z - nucleus.z, dx, dy, dz, a,
                                                 captureRadiusOf(nucleus));
                    if (!entry)
                        continue;
                    const float t = *entry;
                    if (t < firstT || (t == firstT && first && index < *first)) {
                        first = index;
                        firstT = t;
                    }
                }
            }
        }
    }
    return first;
}

bool Run::completeUpTo(int generation) const
{
    const auto last = std::min(static_cast<std::size_t>(generation) + 1, m_inFlightOfGeneration.size());
    return std::all_of(m_inFlightOfGeneration.begin(),
                       m_inFlightOfGeneration.begin() + static_cast<std::ptrdiff_t>(last),
                       [](int inFlight) { return inFlight == 0; });
}

int Run::earlyFissions() const
{
    // Fission i, counting from 0, happens while i nuclei are split; it is early while 100 i < EarlyPercent F.
    constexpr int Percent = 100;
    return std::max(1, (EarlyPercent * m_fissileCount + Percent - 1) / Percent);
}

std::optional<EarlyFissions> Run::earlyFissionsCaused() const
{
    const auto early = static_cast<std::size_t>(earlyFissions());
    const std::size_t fissions = m_causedBy.size();
    // Until all early fissions have happened, unless the run is over before.
    if (fissions == 0 || (fissions < early && !finished()))
        return std::nullopt;
    const std::size_t counted = std::min(early, fissions);
    int caused = 0;
    for (std::size_t i = 0; i < counted; ++i) {
        if (m_inFlightOfFission[i] > 0)
            return std::nullopt;
        caused += m_causedBy[i];
    }
    return EarlyFissions{static_cast<int>(counted), caused};
}

std::optional<double> Run::kAtStart() const
{
    const auto early = earlyFissionsCaused();
    if (!early)
        return std::nullopt;
    return static_cast<double>(early->caused) / early->fissions;
}

bool Run::multiplied() const
{
    const auto& generations = m_fissionsOfGeneration;
    return generations.size() > 2 && *std::max_element(generations.begin() + 2, generations.end()) > generations[1];
}

std::vector<double> Run::kPerGeneration() const
{
    std::vector<double> k;
    for (int g = 1; g <= generation() && completeUpTo(g); ++g) {
        const int next = g < generation() ? m_fissionsOfGeneration[static_cast<std::size_t>(g) + 1] : 0;
        k.push_back(static_cast<double>(next) / m_fissionsOfGeneration[static_cast<std::size_t>(g)]);
    }
    return k;
}

Run::Outcome Run::outcome() const
{
    if (!finished())
        return Outcome::Running;
    return isMost(m_splitCount, m_fissileCount) && multiplied() ? Outcome::TookMost : Outcome::DiedOut;
}

std::optional<Verdict> verdictOf(const Run& run)
{
    if (!run.finished())
        return std::nullopt;
    const auto k = run.kAtStart();
    Verdict verdict{Verdict::Kind::NoFission, k.value_or(0), run.splitCount(), run.fissileCount()};
    if (!k)
        return verdict;
    if (run.outcome() == Run::Outcome::TookMost)
        verdict.kind = Verdict::Kind::TookMost;
    else if (Run::isMost(run.splitCount(), run.fissileCount()))
        verdict.kind = Verdict::Kind::OneByOne;
    else
        verdict.kind = *k < 1 ? Verdict::Kind::DiedOut : Verdict::Kind::DiedAfterAWhile;
    return verdict;
}

} // namespace experiment
