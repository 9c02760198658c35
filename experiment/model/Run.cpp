#include "Run.h"

#include "Directions.h"
#include "Entry.h"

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

// The area of the disc per nucleus at normal density, in square logical pixels; compression by D divides it by
// D. 500 nuclei at normal density fill a disc 564 px across.
constexpr double AreaPerNucleusPx2 = 500;
// The least distance between the centres of two nuclei, as a share of their mean spacing: the nuclei spread fairly
// evenly, and still leave a gap at three times the density.
constexpr double MinCentreDistanceShare = 2.0 / 3;
// The side of a cell of the grid that finds the nuclei near a point or a step.
constexpr float CellPx = 16;
// Placing looks for a nucleus too near in the cells next to a point only; and nuclei never touch.
static_assert(MinCentreDistanceShare * rootOf(AreaPerNucleusPx2 / Density.min) <= CellPx);
static_assert(MinCentreDistanceShare * rootOf(AreaPerNucleusPx2 / Density.max) > 2 * Run::nucleusRadius());

constexpr std::uint64_t FnvOffset = 14695981039346656037ULL;
constexpr std::uint64_t FnvPrime = 1099511628211ULL;

void mix(std::uint64_t& hash, std::uint32_t value)
{
    for (int byte = 0; byte < 4; ++byte) {
        hash ^= (value >> (8 * byte)) & 0xFFU;
        hash *= FnvPrime;
    }
}

float squared(float x, float y)
{
    return x * x + y * y;
}

// Adds amount to counts[index], making room as needed.
void addAt(std::vector<int>& counts, int index, int amount)
{
    const auto at = static_cast<std::size_t>(index);
    if (at >= counts.size())
        counts.resize(at + 1);
    counts[at] += amount;
}

float discRadiusOf(const Settings& settings)
{
    return static_cast<float>(std::sqrt(settings.amount * AreaPerNucleusPx2 / (std::numbers::pi * settings.density)));
}

float minDistanceOf(const Settings& settings)
{
    return static_cast<float>(MinCentreDistanceShare * std::sqrt(AreaPerNucleusPx2 / settings.density));
}

} // namespace

Run::Run(float discRadius, std::uint32_t seed)
    : m_random(seed)
    , m_discRadius(discRadius)
    , m_hash(FnvOffset)
{
}

Run::Run(const Settings& settings)
    : Run(discRadiusOf(settings.withinRanges()), settings.seed)
{
    const Settings within = settings.withinRanges();
    place(within.amount, minDistanceOf(within));
}

void Run::place(int amount, float minDistance)
{
    // Nuclei lie wholly inside the disc.
    const float reach = m_discRadius - NucleusRadiusPx;
    m_nuclei.reserve(static_cast<std::size_t>(amount));
    // The grid's size; it is filled once every nucleus is placed.
    buildGrid();
    // While placing, each cell holds a list of the nuclei placed in it so far, linked from its latest.
    std::vector<int> latestIn(cellCount(), -1);
    std::vector<int> before(static_cast<std::size_t>(amount), -1);
    while (static_cast<int>(m_nuclei.size()) < amount) {
        const float x = (2 * m_random.unit() - 1) * reach;
        const float y = (2 * m_random.unit() - 1) * reach;
        if (squared(x, y) > reach * reach)
            continue;
        const int column = cellOf(x);
        const int row = cellOf(y);
        bool free = true;
        for (int r = std::max(row - 1, 0); free && r <= std::min(row + 1, m_cellsAcross - 1); ++r) {
            for (int c = std::max(column - 1, 0); free && c <= std::min(column + 1, m_cellsAcross - 1); ++c) {
                for (int i = latestIn[cellIndex(c, r)]; free && i >= 0; i = before[static_cast<std::size_t>(i)]) {
                    const Nucleus& other = m_nuclei[static_cast<std::size_t>(i)];
                    free = squared(other.x - x, other.y - y) >= minDistance * minDistance;
                }
            }
        }
        if (!free)
            continue;
        const std::size_t cell = cellIndex(column, row);
        before[m_nuclei.size()] = latestIn[cell];
        latestIn[cell] = static_cast<int>(m_nuclei.size());
        m_nuclei.push_back({x, y, false});
    }
    buildGrid();
}

Run Run::arranged(float discRadius, std::vector<Nucleus> nuclei, std::vector<Neutron> neutrons, std::uint32_t seed)
{
    Run run(discRadius, seed);
    run.m_nuclei = std::move(nuclei);
    for (const Nucleus& nucleus : run.m_nuclei)
        run.m_splitCount += nucleus.split ? 1 : 0;
    run.m_neutrons = std::move(neutrons);
    for (const Neutron& neutron : run.m_neutrons)
        addAt(run.m_inFlightOfGeneration, neutron.generation, 1);
    run.m_started = !run.m_neutrons.empty();
    run.buildGrid();
    return run;
}

int Run::cellOf(float coordinate) const
{
    const auto cell = static_cast<int>(std::floor((coordinate + m_discRadius) / CellPx));
    return std::clamp(cell, 0, m_cellsAcross - 1);
}

std::size_t Run::cellIndex(int column, int row) const
{
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_cellsAcross) + static_cast<std::size_t>(column);
}

std::size_t Run::cellCount() const
{
    return cellIndex(0, m_cellsAcross);
}

void Run::buildGrid()
{
    m_cellsAcross = std::max(1, static_cast<int>(std::ceil(2 * m_discRadius / CellPx)));
    m_cellStart.assign(cellCount() + 1, 0);
    m_cellNuclei.assign(m_nuclei.size(), 0);
    m_intactInCell.assign(cellCount(), 0);
    for (const Nucleus& nucleus : m_nuclei) {
        ++m_cellStart[cellOfNucleus(nucleus) + 1];
        m_intactInCell[cellOfNucleus(nucleus)] += nucleus.split ? 0 : 1;
    }
    for (std::size_t cell = 0; cell < cellCount(); ++cell)
        m_cellStart[cell + 1] += m_cellStart[cell];
    std::vector<int> filled(m_cellStart.begin(), m_cellStart.end() - 1);
    for (std::size_t i = 0; i < m_nuclei.size(); ++i)
        m_cellNuclei[static_cast<std::size_t>(filled[cellOfNucleus(m_nuclei[i])]++)] = static_cast<int>(i);
}

std::size_t Run::cellOfNucleus(const Nucleus& nucleus) const
{
    return cellIndex(cellOf(nucleus.x), cellOf(nucleus.y));
}

void Run::fire()
{
    if (m_started)
        return;
    m_started = true;
    m_inFlightOfGeneration.assign(1, 1);
    // Aimed at the nucleus nearest the centre, so that every run begins with a fission there.
    const auto nearest = std::min_element(m_nuclei.begin(), m_nuclei.end(), [](const Nucleus& a, const Nucleus& b) {
        return squared(a.x, a.y) < squared(b.x, b.y);
    });
    Neutron neutron{0, 0, stepLength(), 0, 0};
    if (nearest != m_nuclei.end()) {
        if (const float distance = std::sqrt(squared(nearest->x, nearest->y)); distance > 0) {
            neutron.dx = nearest->x / distance * stepLength();
            neutron.dy = nearest->y / distance * stepLength();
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
        if (!m_nuclei[i].split && distance <= nearestDistance) {
            nearest = static_cast<int>(i);
            nearestDistance = distance;
        }
    }
    if (!nearest)
        return false;
    m_started = true;
    split(*nearest, 1);
    return true;
}

void Run::step()
{
    const std::size_t moving = m_neutrons.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < moving; ++i) {
        Neutron neutron = m_neutrons[i];
        const auto hit = firstHit(neutron.x, neutron.y, neutron.dx, neutron.dy);
        neutron.x += neutron.dx;
        neutron.y += neutron.dy;
        if (!hit && squared(neutron.x, neutron.y) <= m_discRadius * m_discRadius) {
            m_neutrons[kept++] = neutron;
            continue;
        }
        addAt(m_inFlightOfGeneration, neutron.generation, -1);
        if (hit)
            split(*hit, neutron.generation + 1);
    }
    // The neutrons released in this step follow those that are left, in the order they were released.
    m_neutrons.erase(m_neutrons.begin() + static_cast<std::ptrdiff_t>(kept),
                     m_neutrons.begin() + static_cast<std::ptrdiff_t>(moving));
    m_fissionsPerStep.push_back(m_pendingFissions);
    m_pendingFissions = 0;
}

void Run::finish()
{
    while (m_started && !m_neutrons.empty())
        step();
}

void Run::split(int index, int generation)
{
    Nucleus& nucleus = m_nuclei[static_cast<std::size_t>(index)];
    nucleus.split = true;
    --m_intactInCell[cellOfNucleus(nucleus)];
    ++m_splitCount;
    ++m_pendingFissions;
    addAt(m_fissionsOfGeneration, generation, 1);
    mix(m_hash, static_cast<std::uint32_t>(m_fissionsPerStep.size()));
    mix(m_hash, static_cast<std::uint32_t>(index));

    // Two or three neutrons, equally often: 2.5 on average.
    const int released = 2 + static_cast<int>(m_random.below(2));
    addAt(m_inFlightOfGeneration, generation, released);
    for (int n = 0; n < released; ++n) {
        const Direction d = Directions.at(m_random.below(DirectionCount));
        m_neutrons.push_back({nucleus.x, nucleus.y, d.x * stepLength(), d.y * stepLength(), generation});
    }
}

std::optional<int> Run::firstHit(float x, float y, float dx, float dy) const
{
    const float reach = captureRadius();
    const int columnFrom = cellOf(std::min(x, x + dx) - reach);
    const int columnTo = cellOf(std::max(x, x + dx) + reach);
    const int rowFrom = cellOf(std::min(y, y + dy) - reach);
    const int rowTo = cellOf(std::max(y, y + dy) + reach);
    const float a = squared(dx, dy);
    std::optional<int> first;
    float firstT = 2;
    for (int row = rowFrom; row <= rowTo; ++row) {
        for (int column = columnFrom; column <= columnTo; ++column) {
            const std::size_t cell = cellIndex(column, row);
            if (m_intactInCell[cell] == 0)
                continue;
            for (int k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k) {
                const int index = m_cellNuclei[static_cast<std::size_t>(k)];
                const Nucleus& nucleus = m_nuclei[static_cast<std::size_t>(index)];
                if (nucleus.split)
                    continue;
                const auto entry = entryInto(x - nucleus.x, y - nucleus.y, dx, dy, a, reach);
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
    return first;
}

std::optional<double> Run::k() const
{
    // Generation g is complete once no neutron of generation g or earlier is in flight.
    int earliestInFlight = static_cast<int>(m_inFlightOfGeneration.size());
    for (std::size_t g = 0; g < m_inFlightOfGeneration.size(); ++g) {
        if (m_inFlightOfGeneration[g] > 0) {
            earliestInFlight = static_cast<int>(g);
            break;
        }
    }
    const int complete = std::min(earliestInFlight - 1, generation());
    if (complete < 1)
        return std::nullopt;
    const int next = complete + 1 <= generation() ? m_fissionsOfGeneration[static_cast<std::size_t>(complete) + 1] : 0;
    return static_cast<double>(next) / m_fissionsOfGeneration[static_cast<std::size_t>(complete)];
}

Run::Outcome Run::outcome() const
{
    if (!finished())
        return Outcome::Running;
    return isMost(m_splitCount, amount()) ? Outcome::TookMost : Outcome::DiedOut;
}

} // namespace experiment
