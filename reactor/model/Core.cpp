#include "reactor/model/Core.h"

#include "experiment/model/Directions.h"
#include "experiment/model/Entry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace reactor {

namespace {

// The side of a cell of the grid that finds the nuclei near a step: a slow neutron's step and the capture radii
// around it span one to four cells of four nuclei.
constexpr float CellPx = 2 * Core::LatticePx;
constexpr int GridColumns = static_cast<int>((Core::WidthPx + CellPx - 1) / CellPx);
constexpr int GridRows = static_cast<int>((Core::HeightPx + CellPx - 1) / CellPx);
// Every capture circle for a fast or a slow neutron lies within this distance of its nucleus.
constexpr float FastReachPx = std::max(Core::U235FastRadiusPx, Core::U238FastRadiusPx);
constexpr float SlowReachPx = std::max(Core::U235SlowRadiusPx, Core::U238SlowRadiusPx);

// Before Start the reactor runs this long at the nominal power, fed by a steady source in place of its own
// fissions, at places where its own fissions happened lately. That is long enough for the neutrons in flight, the
// split nuclei and where the fissions happen to settle as they are in steady running: with the rods half in, most
// happen low in the core.
constexpr double WarmUpS = 6;
// How many of the latest fissions the source draws its places from.
constexpr std::size_t RecentFissions = 500;

// The automatic control: rods in by ControlGainPercent per cent for each nominal power too much, and further the
// longer the power stays off, by that much again every ControlResetS. Its gain and the rods' speed keep it from
// overshooting far.
constexpr double ControlGainPercent = 30;
constexpr double ControlResetS = 6;

// k is measured once at least this many neutrons ended within KWindowS.
constexpr std::int64_t LeastEndedForK = 20;

// The directions a neutron can take, less the four along the axes: a neutron flying exactly along a fuel rod or a
// gap, or exactly across the rows of nuclei, could miss everything for ever.
constexpr int QuarterDirections = experiment::DirectionCount / 4;
constexpr int OffAxisDirections = experiment::DirectionCount - 4;

struct Span {
    float from, to;
};

// A number drawn from the exponential distribution of mean one, by von Neumann's method: only comparisons of
// uniform numbers, so that it is the same on every platform, where a logarithm of the standard library might
// differ in its last place.
double exponential(experiment::Random& random)
{
    for (int whole = 0;; ++whole) {
        const float first = random.unit();
        float previous = first;
        int run = 1;
        for (float next = random.unit(); next < previous; next = random.unit()) {
            previous = next;
            ++run;
        }
        if (run % 2 == 1)
            return whole + static_cast<double>(first);
    }
}

// The first and last of count bands halfWidth either side of firstCentre + i PitchPx that may reach into the
// stretch from low to high; the first is past the last when none may.
std::pair<int, int> bandsNear(float low, float high, float firstCentre, float halfWidth, int count)
{
    const auto first = static_cast<int>(std::ceil((low - halfWidth - firstCentre) / Core::PitchPx));
    const auto last = static_cast<int>(std::floor((high + halfWidth - firstCentre) / Core::PitchPx));
    return {std::max(first, 0), std::min(last, count - 1)};
}

// The parts of the step from x by dx, as shares 0 to 1 of it, that lie within a fuel rod, in order.
struct FuelSpans {
    std::array<Span, Core::FuelRodCount> spans{};
    int count = 0;

    FuelSpans(float x, float dx)
    {
        const auto [first, last] = bandsNear(std::min(x, x + dx), std::max(x, x + dx), Core::PitchPx / 2,
                                             Core::FuelRodWidthPx / 2, Core::FuelRodCount);
        for (int i = first; i <= last; ++i) {
            const Band band = Core::fuelRod(dx < 0 ? first + last - i : i);
            if (dx == 0) {
                if (band.contains(x))
                    spans.at(count++) = {0, 1};
                continue;
            }
            const float a = (band.left - x) / dx;
            const float b = (band.right - x) / dx;
            const Span span{std::max(std::min(a, b), 0.0F), std::min(std::max(a, b), 1.0F)};
            if (span.to > span.from)
                spans.at(count++) = span;
        }
    }

    // How much of the step up to t lies outside the fuel.
    float outsideUpTo(float t) const
    {
        float inside = 0;
        for (int i = 0; i < count; ++i)
            inside += std::max(0.0F, std::min(spans.at(i).to, t) - spans.at(i).from);
        return t - inside;
    }

    // Where along the step the part outside the fuel reaches length, if it does within the step.
    std::optional<float> outsideReaching(float length) const
    {
        float from = 0;
        for (int i = 0; i < count; ++i) {
            if (spans.at(i).from - from >= length)
                return from + length;
            length -= spans.at(i).from - from;
            from = std::max(from, spans.at(i).to);
        }
        return 1 - from >= length ? std::optional<float>(from + length) : std::nullopt;
    }
};

bool inFuel(float x)
{
    const int nearest = std::clamp(static_cast<int>(x / Core::PitchPx), 0, Core::FuelRodCount - 1);
    return Core::fuelRod(nearest).contains(x);
}

float lengthOf(float dx, float dy)
{
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

Band Core::fuelRod(int index)
{
    const float centre = (static_cast<float>(index) + 0.5F) * PitchPx;
    return {centre - FuelRodWidthPx / 2, centre + FuelRodWidthPx / 2};
}

Band Core::controlRod(int index)
{
    const float centre = (fuelRod(index).right + fuelRod(index + 1).left) / 2;
    return {centre - ControlRodWidthPx / 2, centre + ControlRodWidthPx / 2};
}

float Core::radiusOf(Isotope isotope, bool slow)
{
    if (isotope == Isotope::U235)
        return slow ? U235SlowRadiusPx : U235FastRadiusPx;
    return slow ? U238SlowRadiusPx : U238FastRadiusPx;
}

Core::Core(Moderator moderator, std::uint32_t seed, bool delayed)
    : m_moderator(moderator)
    , m_random(seed)
    , m_delayedNeutrons(delayed)
    , m_window(stepsOf(KWindowS))
{
}

Core::Core(const Setup& setup)
    : Core(setup.moderator, setup.seed, setup.delayed)
{
    // NOLINTBEGIN(cppcoreguidelines-prefer-member-initializer): a delegating constructor cannot initialise members.
    m_rodsPercent = RodsPercent.nearest(setup.rodsPercent);
    m_rodTargetPercent = m_rodsPercent;
    // NOLINTEND(cppcoreguidelines-prefer-member-initializer)
    placeNuclei();
    buildGrid();
    warmUp();
    if (setup.automatic)
        setAutomatic(true);
}

Core Core::arranged(Moderator moderator, std::vector<Nucleus> nuclei, std::vector<Neutron> neutrons, double rodsPercent,
                    std::uint32_t seed, bool delayed)
{
    Core core(moderator, seed, delayed);
    core.m_nuclei = std::move(nuclei);
    for (std::size_t i = 0; i < core.m_nuclei.size(); ++i) {
        if (core.m_nuclei[i].isotope == Isotope::U235)
            core.m_u235.push_back(static_cast<int>(i));
    }
    core.m_neutrons = std::move(neutrons);
    core.m_rodsPercent = rodsPercent;
    core.m_rodTargetPercent = rodsPercent;
    core.buildGrid();
    core.sample();
    return core;
}

void Core::placeNuclei()
{
    constexpr int Columns = static_cast<int>(FuelRodWidthPx / LatticePx);
    constexpr int Rows = static_cast<int>(HeightPx / LatticePx);
    for (int rod = 0; rod < FuelRodCount; ++rod) {
        for (int row = 0; row < Rows; ++row) {
            for (int column = 0; column < Columns; ++column) {
                m_nuclei.push_back({fuelRod(rod).left + (static_cast<float>(column) + 0.5F) * LatticePx,
                                    (static_cast<float>(row) + 0.5F) * LatticePx, Isotope::U238, false});
            }
        }
    }
    // Exactly the share of U-235, at places drawn at random: the first of a shuffle.
    const auto count = m_nuclei.size();
    const auto fissile = (count * EnrichmentPercent + 50) / 100;
    std::vector<int> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = static_cast<int>(i);
    for (std::size_t i = 0; i < fissile; ++i) {
        const auto j = i + m_random.below(static_cast<std::uint32_t>(count - i));
        std::swap(order[i], order[j]);
        m_nuclei[static_cast<std::size_t>(order[i])].isotope = Isotope::U235;
    }
    m_u235.assign(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(fissile));
    std::sort(m_u235.begin(), m_u235.end());
}

int Core::cellOf(float coordinate, int cells) const
{
    return std::clamp(static_cast<int>(std::floor(coordinate / CellPx)), 0, cells - 1);
}

void Core::buildGrid()
{
    constexpr auto Cells = static_cast<std::size_t>(GridColumns) * GridRows;
    const auto cellOfNucleus = [this](const Nucleus& nucleus) {
        return static_cast<std::size_t>(cellOf(nucleus.y, GridRows)) * GridColumns
            + static_cast<std::size_t>(cellOf(nucleus.x, GridColumns));
    };
    m_cellStart.assign(Cells + 1, 0);
    for (const Nucleus& nucleus : m_nuclei)
        ++m_cellStart[cellOfNucleus(nucleus) + 1];
    for (std::size_t cell = 0; cell < Cells; ++cell)
        m_cellStart[cell + 1] += m_cellStart[cell];
    std::vector<int> filled(m_cellStart.begin(), m_cellStart.end() - 1);
    m_sites.resize(m_nuclei.size());
    m_siteOf.resize(m_nuclei.size());
    m_flashEnds.assign(m_nuclei.size(), 0);
    for (std::size_t i = 0; i < m_nuclei.size(); ++i) {
        const Nucleus& nucleus = m_nuclei[i];
        const auto site = static_cast<std::size_t>(filled[cellOfNucleus(nucleus)]++);
        m_siteOf[i] = site;
        m_sites[site] = {nucleus.x,
                         nucleus.y,
                         {radiusOf(nucleus.isotope, false), radiusOf(nucleus.isotope, true)},
                         static_cast<int>(i)};
    }
}

void Core::flash(int index)
{
    const auto nucleus = static_cast<std::size_t>(index);
    m_nuclei[nucleus].split = true;
    m_flashEnds[nucleus] = m_step + stepsOf(FlashS);
    m_flashes.emplace_back(index, m_flashEnds[nucleus]);
}

int Core::sourceNucleus()
{
    // Where a fission happened lately; any U-235 nucleus while there are too few.
    if (m_recentFissions.size() < RecentFissions)
        return m_u235[m_random.below(static_cast<std::uint32_t>(m_u235.size()))];
    return m_recentFissions[m_random.below(static_cast<std::uint32_t>(m_recentFissions.size()))];
}

void Core::warmUp()
{
    // The source splits nuclei as at the nominal power, each releasing its neutrons at once; the neutrons are
    // taken up as usual, but the fissions they cause release none, since the source stands for them: it takes
    // their places.
    constexpr double SourcePerStep = NominalFissionsPerS * StepS;
    m_warmingUp = true;
    m_step = -stepsOf(WarmUpS);
    double due = 0;
    while (m_step < 0) {
        for (due += SourcePerStep; due >= 1; due -= 1) {
            const int index = sourceNucleus();
            flash(index);
            const Nucleus& nucleus = m_nuclei[static_cast<std::size_t>(index)];
            for (int n = released(); n > 0; --n)
                sendOut(nucleus.x, nucleus.y);
        }
        step();
    }
    m_warmingUp = false;
    // The fission products of steady running at the nominal power, each still to release its neutron: as many as
    // are made in a mean life, and since their lives are spread exponentially, each waits a time drawn afresh.
    if (m_delayedNeutrons) {
        const auto waiting
            = static_cast<int>(std::lround(NominalFissionsPerS * MeanReleased * DelayedShare * DelayedMeanLifeS));
        for (int i = 0; i < waiting; ++i)
            delay(m_nuclei[static_cast<std::size_t>(sourceNucleus())]);
    }
    m_recentFissions = {};
    m_fissionsPerS = NominalFissionsPerS;
    // k and the status are the run's own, from its first step on.
    m_window = CountWindow(stepsOf(KWindowS));
    m_watch = {};
    m_status = {};
    m_fissions = 0;
    m_log.clear();
    sample();
}

void Core::run(double seconds)
{
    for (int i = stepsOf(seconds); i > 0; --i)
        step();
}

void Core::step()
{
    moveRodsOneStep();
    unflash();
    releaseDelayed();
    m_fissionsInStep = 0;
    m_counts = {};
    const std::size_t moving = m_neutrons.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < moving; ++i) {
        Neutron neutron = m_neutrons[i];
        if (fly(neutron))
            m_neutrons[kept++] = neutron;
    }
    // The neutrons released in this step follow those that are left, in the order they were released.
    m_neutrons.erase(m_neutrons.begin() + static_cast<std::ptrdiff_t>(kept),
                     m_neutrons.begin() + static_cast<std::ptrdiff_t>(moving));
    takeReadings();
    ++m_step;
    if (!m_warmingUp && m_step % LogEverySteps == 0)
        sample();
}

void Core::moveRods(double percent)
{
    if (m_shutdown != Shutdown::None)
        return;
    m_automatic = false;
    m_rodTargetPercent = std::clamp(percent, 0.0, 100.0);
}

void Core::setAutomatic(bool on)
{
    if (m_shutdown != Shutdown::None)
        return;
    m_automatic = on;
    // The control takes over where the rods are, without a jolt, at any power: its integral may lie beyond the
    // rods' travel by as much as its proportional part can take back.
    m_controlIntegral = m_rodsPercent + ControlGainPercent * (1 - relativePower());
    m_rodTargetPercent = m_rodsPercent;
}

void Core::scram()
{
    shutDown(Shutdown::Operator);
}

void Core::shutDown(Shutdown reason)
{
    if (m_shutdown == Shutdown::None)
        m_shutdown = reason;
    m_automatic = false;
    m_rodTargetPercent = 100;
}

void Core::regulate()
{
    const double error = 1 - relativePower();
    m_controlIntegral = std::clamp(m_controlIntegral - ControlGainPercent * error * StepS / ControlResetS,
                                   -ControlGainPercent * TripMultiple, 100 + ControlGainPercent);
    m_rodTargetPercent = std::clamp(m_controlIntegral - ControlGainPercent * error, 0.0, 100.0);
}

void Core::moveRodsOneStep()
{
    if (m_automatic)
        regulate();
    const double most = (m_shutdown == Shutdown::None ? RodSpeedPercentPerS : DropSpeedPercentPerS) * StepS;
    m_rodsPercent += std::clamp(m_rodTargetPercent - m_rodsPercent, -most, most);
}

void Core::unflash()
{
    while (!m_flashes.empty() && m_flashes.front().second <= m_step) {
        const auto nucleus = static_cast<std::size_t>(m_flashes.front().first);
        m_flashes.pop_front();
        // A nucleus split again since stays drawn as split.
        if (m_flashEnds[nucleus] <= m_step)
            m_nuclei[nucleus].split = false;
    }
}

void Core::releaseDelayed()
{
    while (!m_waiting.empty() && m_waiting.front().releaseStep <= m_step) {
        const Delayed delayed = m_waiting.front();
        std::pop_heap(m_waiting.begin(), m_waiting.end());
        m_waiting.pop_back();
        sendOut(delayed.x, delayed.y);
    }
}

bool Core::fly(Neutron& neutron)
{
    const bool inWater = m_moderator == Moderator::Water;
    if (neutron.slow && inWater && !inFuel(neutron.x) && m_random.unit() < slowStepPx() / SlowScatterPx)
        turn(neutron);

    Event event;
    nearestNucleus(neutron, event);
    nearestControlRod(neutron, event);
    // Where the step would leave the section, across a side or the top or bottom, or both at a corner.
    const auto edgeAt = [](float from, float by, float limit) {
        if (from + by > limit)
            return (limit - from) / by;
        return from + by < 0 ? -from / by : 2.0F;
    };
    const float acrossX = edgeAt(neutron.x, neutron.dx, WidthPx);
    const float acrossY = edgeAt(neutron.y, neutron.dy, HeightPx);
    if (const float edge = std::min(acrossX, acrossY); edge < event.t)
        event = {Event::Kind::Edge, edge, -1};
    if (!neutron.slow && inWater)
        slowingPoint(neutron, event);

    const float t = event.t;
    if (!neutron.slow && inWater)
        neutron.waterPx += FuelSpans(neutron.x, neutron.dx).outsideUpTo(t) * lengthOf(neutron.dx, neutron.dy);
    neutron.x += neutron.dx * t;
    neutron.y += neutron.dy * t;
    switch (event.kind) {
    case Event::Kind::Nucleus:
        ++m_counts.ended;
        if (m_nuclei[static_cast<std::size_t>(event.nucleus)].isotope == Isotope::U235)
            split(event.nucleus);
        return false;
    case Event::Kind::ControlRod:
        ++m_counts.ended;
        return false;
    case Event::Kind::Edge:
        if (acrossX == t) {
            neutron.x = neutron.dx > 0 ? WidthPx : 0;
            neutron.dx = -neutron.dx;
        }
        if (acrossY == t) {
            neutron.y = neutron.dy > 0 ? HeightPx : 0;
            neutron.dy = -neutron.dy;
        }
        return true;
    case Event::Kind::Slowed:
        neutron.slow = true;
        turn(neutron);
        return true;
    case Event::Kind::None:
        return true;
    }
    return true;
}

void Core::nearestNucleus(const Neutron& neutron, Event& event) const
{
    const float x = neutron.x;
    const float y = neutron.y;
    const float dx = neutron.dx;
    const float dy = neutron.dy;
    const float reach = neutron.slow ? SlowReachPx : FastReachPx;
    const float left = std::min(x, x + dx) - reach;
    const float right = std::max(x, x + dx) + reach;
    // Most steps in the water come nowhere near a fuel rod.
    if (!inFuel(left) && !inFuel(right) && static_cast<int>(left / PitchPx) == static_cast<int>(right / PitchPx))
        return;
    const std::size_t speed = neutron.slow ? 1 : 0;
    const int rowFrom = cellOf(std::min(y, y + dy) - reach, GridRows);
    const int rowTo = cellOf(std::max(y, y + dy) + reach, GridRows);
    const float a = dx * dx + dy * dy;
    for (int row = rowFrom; row <= rowTo; ++row) {
        // Only the cells beside the part of the step that comes within reach of this row.
        float from = 0;
        float to = 1;
        if (dy != 0) {
            const float top = (static_cast<float>(row) * CellPx - reach - y) / dy;
            const float bottom = (static_cast<float>(row + 1) * CellPx + reach - y) / dy;
            from = std::max(std::min(top, bottom), 0.0F);
            to = std::min(std::max(top, bottom), 1.0F);
        }
        const int columnFrom = cellOf(std::min(x + from * dx, x + to * dx) - reach, GridColumns);
        const int columnTo = cellOf(std::max(x + from * dx, x + to * dx) + reach, GridColumns);
        for (int column = columnFrom; column <= columnTo; ++column) {
            const auto cell = static_cast<std::size_t>(row) * GridColumns + static_cast<std::size_t>(column);
            for (int k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k) {
                const Site& site = m_sites[static_cast<std::size_t>(k)];
                const float fx = x - site.x;
                const float fy = y - site.y;
                // A neutron that starts its step within a nucleus's circle was born there, in a fission: it leaves
                // the fresh nucleus that took the split one's place.
                if (fx * fx + fy * fy <= site.radius[speed] * site.radius[speed])
                    continue;
                const auto entry = experiment::entryInto(fx, fy, dx, dy, a, site.radius[speed]);
                if (!entry)
                    continue;
                const float t = *entry;
                if (t < event.t || (t == event.t && event.kind == Event::Kind::Nucleus && site.index < event.nucleus))
                    event = {Event::Kind::Nucleus, t, site.index};
            }
        }
    }
}

void Core::nearestControlRod(const Neutron& neutron, Event& event) const
{
    const float depth = rodDepthPx();
    if (depth <= 0 || std::min(neutron.y, neutron.y + neutron.dy) > depth)
        return;
    // Where the path enters the rod's rectangle, from the times it lies between its sides and between its ends.
    const auto between = [](float from, float by, float low, float high) -> std::optional<Span> {
        if (by == 0)
            return from >= low && from <= high ? std::optional<Span>(Span{0, 1}) : std::nullopt;
        const float a = (low - from) / by;
        const float b = (high - from) / by;
        return Span{std::min(a, b), std::max(a, b)};
    };
    const auto down = between(neutron.y, neutron.dy, 0, depth);
    if (!down)
        return;
    const auto [first, last]
        = bandsNear(std::min(neutron.x, neutron.x + neutron.dx), std::max(neutron.x, neutron.x + neutron.dx), PitchPx,
                    ControlRodWidthPx / 2, ControlRodCount);
    for (int i = first; i <= last; ++i) {
        const Band rod = controlRod(i);
        const auto across = between(neutron.x, neutron.dx, rod.left, rod.right);
        if (!across)
            continue;
        const float enter = std::max({across->from, down->from, 0.0F});
        const float leave = std::min({across->to, down->to, 1.0F});
        if (enter <= leave && enter < event.t)
            event = {Event::Kind::ControlRod, enter, -1};
    }
}

void Core::slowingPoint(const Neutron& neutron, Event& event) const
{
    const float length = lengthOf(neutron.dx, neutron.dy);
    const float left = std::max(0.0F, ModerationPx - neutron.waterPx) / length;
    if (const auto t = FuelSpans(neutron.x, neutron.dx).outsideReaching(left); t && *t < event.t)
        event = {Event::Kind::Slowed, *t, -1};
}

int Core::released()
{
    return FewestReleased + static_cast<int>(m_random.below(2));
}

void Core::delay(const Nucleus& nucleus)
{
    // The fission product has left the place of its nucleus, which a fresh one has taken: the neutron comes from the
    // middle between it and its neighbours, after a time drawn from the exponential distribution of the mean life.
    const double waitS = DelayedMeanLifeS * exponential(m_random);
    m_waiting.push_back({nucleus.x + LatticePx / 2, nucleus.y + LatticePx / 2, m_step + 1 + stepsOf(waitS), m_made++});
    std::push_heap(m_waiting.begin(), m_waiting.end());
}

void Core::split(int index)
{
    const int count = released();
    ++m_fissionsInStep;
    ++m_fissions;
    m_counts.released += count;
    m_counts.releasedSquared += static_cast<std::int64_t>(count) * count;
    if (m_warmingUp) {
        if (m_recentFissions.size() < RecentFissions)
            m_recentFissions.push_back(index);
        else
            m_recentFissions[static_cast<std::size_t>(m_fissions) % RecentFissions] = index;
        return;
    }
    flash(index);
    const Nucleus& nucleus = m_nuclei[static_cast<std::size_t>(index)];
    for (int n = 0; n < count; ++n) {
        if (m_delayedNeutrons && m_random.unit() < DelayedShare)
            delay(nucleus);
        else
            sendOut(nucleus.x, nucleus.y);
    }
}

void Core::sendOut(float x, float y)
{
    m_neutrons.push_back({x, y, 0, 0, false, 0});
    turn(m_neutrons.back());
}

void Core::turn(Neutron& neutron)
{
    const auto drawn = static_cast<int>(m_random.below(OffAxisDirections));
    const int index = drawn / (QuarterDirections - 1) * QuarterDirections + drawn % (QuarterDirections - 1) + 1;
    const experiment::Direction d = experiment::Directions.at(static_cast<std::size_t>(index));
    const float length = neutron.slow ? slowStepPx() : fastStepPx();
    neutron.dx = d.x * length;
    neutron.dy = d.y * length;
}

void Core::takeReadings()
{
    m_fissionsPerS += (m_fissionsInStep / StepS - m_fissionsPerS) * (StepS / PowerSmoothingS);
    if (m_warmingUp)
        return;
    m_window.add(m_counts);
    const double promptShare = m_delayedNeutrons ? 1 - DelayedShare : 1;
    m_status = m_watch.next(m_window.full() ? estimateK(m_window.sums(), LeastEndedForK) : std::nullopt,
                            m_window.full(), promptShare, m_fissionsInStep, inFlight() > 0 || !m_waiting.empty());
    if (m_shutdown == Shutdown::None && relativePower() > TripMultiple)
        shutDown(Shutdown::Protection);
}

std::optional<double> Core::k() const
{
    if (!m_window.full())
        return std::nullopt;
    const auto estimate = estimateK(m_window.sums(), LeastEndedForK);
    return estimate ? std::optional<double>(estimate->k) : std::nullopt;
}

double Core::kMargin() const
{
    const auto estimate = estimateK(m_window.sums(), LeastEndedForK);
    return estimate ? estimate->margin : 0;
}

int Core::fastInFlight() const
{
    return static_cast<int>(
        std::count_if(m_neutrons.begin(), m_neutrons.end(), [](const Neutron& n) { return !n.slow; }));
}

void Core::sample()
{
    m_log.push_back({timeS(), m_fissionsPerS, k(), m_rodsPercent, m_status});
}

} // namespace reactor
