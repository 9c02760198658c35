#include "tests/experiment/Reference.h"

#include "experiment/model/Directions.h"

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace reference {

namespace {

// The rules of the experiment as its description gives them, in logical pixels.
constexpr double AreaPerNucleus = 500;
constexpr double LeastSpacingShare = 2.0 / 3;
constexpr float Radius = 3;
constexpr float StepLength = 6;

struct Nucleus {
    float x, y;
    bool split;
};

struct Neutron {
    float x, y, dx, dy;
};

class Play {
public:
    Play(int amount, int density, std::uint32_t seed)
        : m_random(seed)
        , m_discRadius(static_cast<float>(std::sqrt(amount * AreaPerNucleus / (std::numbers::pi * density))))
    {
        const auto least = static_cast<float>(LeastSpacingShare * std::sqrt(AreaPerNucleus / density));
        const float reach = m_discRadius - Radius;
        while (static_cast<int>(m_nuclei.size()) < amount) {
            const float x = (2 * unit() - 1) * reach;
            const float y = (2 * unit() - 1) * reach;
            if (x * x + y * y > reach * reach)
                continue;
            bool free = true;
            for (const Nucleus& other : m_nuclei)
                free = free && (other.x - x) * (other.x - x) + (other.y - y) * (other.y - y) >= least * least;
            if (free)
                m_nuclei.push_back({x, y, false});
        }
    }

    Result run()
    {
        fire();
        int steps = 0;
        while (!m_neutrons.empty()) {
            step();
            ++steps;
        }
        int fissions = 0;
        for (const Nucleus& nucleus : m_nuclei)
            fissions += nucleus.split ? 1 : 0;
        // Most of the nuclei: three quarters or more.
        return {fissions, steps, 4 * fissions >= 3 * static_cast<int>(m_nuclei.size())};
    }

private:
    // The twister's next number in [0, 1), from its top 24 bits.
    float unit() { return static_cast<float>(m_random() >> 8) / static_cast<float>(1 << 24); }
    // Both counts the model draws, 2 and the number of directions, divide 2^32, so a remainder is even.
    std::uint32_t below(std::uint32_t n) { return static_cast<std::uint32_t>(m_random()) % n; }

    void fire()
    {
        std::size_t nearest = 0;
        for (std::size_t i = 1; i < m_nuclei.size(); ++i) {
            const Nucleus& a = m_nuclei[i];
            const Nucleus& b = m_nuclei[nearest];
            if (a.x * a.x + a.y * a.y < b.x * b.x + b.y * b.y)
                nearest = i;
        }
        const Nucleus& target = m_nuclei[nearest];
        const float distance = std::sqrt(target.x * target.x + target.y * target.y);
        m_neutrons.push_back({0, 0, target.x / distance * StepLength, target.y / distance * StepLength});
    }

    void step()
    {
        std::vector<Neutron> next;
        std::vector<Neutron> released;
        for (Neutron neutron : m_neutrons) {
            Nucleus* hit = firstHit(neutron);
            neutron.x += neutron.dx;
            neutron.y += neutron.dy;
            if (hit) {
                hit->split = true;
                const std::uint32_t count = 2 + below(2);
                for (std::uint32_t i = 0; i < count; ++i) {
                    const experiment::Direction d = experiment::Directions.at(below(experiment::DirectionCount));
                    released.push_back({hit->x, hit->y, d.x * StepLength, d.y * StepLength});
                }
            } else if (neutron.x * neutron.x + neutron.y * neutron.y <= m_discRadius * m_discRadius) {
                next.push_back(neutron);
            }
        }
        next.insert(next.end(), released.begin(), released.end());
        m_neutrons = std::move(next);
    }

    // The intact nucleus whose capture circle the neutron's path in this step enters first; the earlier in the
    // list of two entered at the same point.
    Nucleus* firstHit(const Neutron& neutron)
    {
        Nucleus* first = nullptr;
        float firstAt = 2;
        const float a = neutron.dx * neutron.dx + neutron.dy * neutron.dy;
        for (Nucleus& nucleus : m_nuclei) {
            if (nucleus.split)
                continue;
            // The path is (x, y) + t (dx, dy), 0 <= t <= 1; it enters the circle at the smaller root of
            // a t^2 + 2 b t + c = 0, or starts inside it.
            const float fx = neutron.x - nucleus.x;
            const float fy = neutron.y - nucleus.y;
            const float c = fx * fx + fy * fy - Radius * Radius;
            float at = 0;
            if (c > 0) {
                const float b = fx * neutron.dx + fy * neutron.dy;
                const float discriminant = b * b - a * c;
                if (b >= 0 || discriminant < 0)
                    continue;
                at = (-b - std::sqrt(discriminant)) / a;
                if (at > 1)
                    continue;
            }
            if (at < firstAt) {
                first = &nucleus;
                firstAt = at;
            }
        }
        return first;
    }

    std::mt19937 m_random;
    float m_discRadius;
    std::vector<Nucleus> m_nuclei;
    std::vector<Neutron> m_neutrons;
};

std::uint32_t mixed(std::uint32_t x)
{
    return x ^ (x >> 27);
}

} // namespace

Result play(int amount, int density, std::uint32_t seed)
{
    return Play(amount, density, seed).run();
}

std::uint32_t seriesSeed(std::uint32_t seed, int amount, int index)
{
    // With one number out, every index into the output is 0: each of the four rounds of mixing in (one more than
    // the numbers in) leaves its r2 as the word, and the one round of mixing out leaves its r4.
    const std::uint32_t in[] = {seed, static_cast<std::uint32_t>(amount), static_cast<std::uint32_t>(index)};
    std::uint32_t word = 0x8b8b8b8bU;
    for (std::uint32_t k = 0; k <= 3; ++k)
        word = 1664525U * mixed(word) + (k == 0 ? 3 : in[k - 1]);
    return 1566083941U * mixed(3 * word);
}

int tookMost(int amount, int density, std::uint32_t seed, int runs)
{
    int count = 0;
    for (int index = 0; index < runs; ++index)
        count += play(amount, density, seriesSeed(seed, amount, index)).tookMost ? 1 : 0;
    return count;
}

} // namespace reference
