// The reactor's model over minutes of model time, without drawing, for a few seeds each. The bounds come from
// measured runs of seeds 1 to 8 (docs/reactor.md gives them) with the margins stated beside each, or from the
// kinetics of one group of delayed neutrons where the model has to follow them.

#include "reactor/model/Core.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

using reactor::Core;
using reactor::Course;
using reactor::Criticality;
using reactor::Moderator;
using reactor::Setup;

namespace {

constexpr std::uint32_t Seeds = 3;

Setup setupOf(int rodsPercent, std::uint32_t seed, bool delayed = true, Moderator moderator = Moderator::Water)
{
    Setup setup;
    setup.rodsPercent = rodsPercent;
    setup.seed = seed;
    setup.delayed = delayed;
    setup.moderator = moderator;
    return setup;
}

// The least and the most relative power, and the mean k and rod position, from fromS until toS.
struct Span {
    double least = 1e9;
    double most = 0;
    double meanK = 0;
    double meanRods = 0;
};

Span watch(Core& core, double fromS, double toS)
{
    Span span;
    int samples = 0;
    int kSamples = 0;
    while (core.timeS() < toS) {
        core.step();
        if (core.timeS() < fromS)
            continue;
        span.least = std::min(span.least, core.relativePower());
        span.most = std::max(span.most, core.relativePower());
        span.meanRods += core.rodsPercent();
        ++samples;
        if (const auto k = core.k()) {
            span.meanK += *k;
            ++kSamples;
        }
    }
    span.meanRods /= std::max(samples, 1);
    span.meanK /= std::max(kSamples, 1);
    return span;
}

bool extinct(const Core& core)
{
    return core.inFlight() == 0 && core.waiting().empty();
}

// Where the automatic control holds the rods from 30 s to 90 s: the critical position of a seed.
double criticalRods(std::uint32_t seed)
{
    Setup setup = setupOf(reactor::RodsPercent.fallback, seed);
    setup.automatic = true;
    Core core(setup);
    core.run(30);
    return watch(core, 30, 90).meanRods;
}

// The time in which the power doubles, from a straight line fitted to the logarithm of the fissions of each second
// from fromS until the protection trips or untilS.
double doublingS(Core& core, double fromS, double untilS)
{
    core.run(fromS);
    double n = 0, sumT = 0, sumY = 0, sumTT = 0, sumTY = 0;
    while (core.timeS() < untilS && core.shutdown() == Core::Shutdown::None) {
        const std::int64_t before = core.fissions();
        core.run(1);
        const double t = core.timeS();
        const double y = std::log(static_cast<double>(std::max<std::int64_t>(core.fissions() - before, 1)));
        n += 1;
        sumT += t;
        sumY += y;
        sumTT += t * t;
        sumTY += t * y;
    }
    const double slope = (n * sumTY - sumT * sumY) / (n * sumTT - sumT * sumT);
    return std::numbers::ln2 / slope;
}

// Steps the core until untilS and counts the steps whose status says each criticality.
std::map<Criticality, int> criticalities(Core& core, double untilS)
{
    std::map<Criticality, int> counted;
    while (core.timeS() < untilS) {
        core.step();
        ++counted[core.status().criticality];
    }
    return counted;
}

} // namespace

class StatisticsTest : public QObject {
    Q_OBJECT

private slots:
    void startKeepsThePowerAtFirst();
    void withTheRodsInThePowerDiesAway();
    void withTheRodsOutItGrowsUntilTheProtectionTrips();
    void theAutomaticControlHoldsTheNominalPower();
    void withoutWaterTheReactionDiesEvenWithTheRodsOut();
    void theRodsAloneDecide();
    void theDelayedNeutronsLiveTheirMeanLife();
    void theDelayedNeutronsSlowTheGrowth();
    void afterAShutdownThePowerFallsSmoothly();
    void theStatusNeverContradictsAPlainK_data();
    void theStatusNeverContradictsAPlainK();
    void theCriticalBandIsNarrowAtNominalPower();
    void promptCriticalityIsNamed();
};

// Started at the fallback, near critical for most seeds (critical between 68 and 81 % for seeds 1 to 8), the power
// stays near nominal for the first seconds and the protection does not trip. Measured over the first 5 s for seeds
// 1 to 3: 0.6 to 1.7.
void StatisticsTest::startKeepsThePowerAtFirst()
{
    for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
        Core core(setupOf(reactor::RodsPercent.fallback, seed));
        const Span span = watch(core, 0, 5);
        QVERIFY2(span.least >= 0.5 && span.most <= Core::TripMultiple,
                 qPrintable(QString("seed %1: %2 to %3").arg(seed).arg(span.least).arg(span.most)));
    }
}

// Measured: k about 0.8 from 3 to 10 s; the power falls by the prompt drop to about a fifth within seconds, then
// with the delayed neutrons' mean life: about 0.1 after 30 s, 0.02 to 0.04 after 60 s, and the last neutron has
// come from the fission products after several minutes.
void StatisticsTest::withTheRodsInThePowerDiesAway()
{
    for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
        Core core(setupOf(100, seed));
        const Span span = watch(core, 3, 10);
        QVERIFY2(span.meanK < 0.9, qPrintable(QString("seed %1: k %2").arg(seed).arg(span.meanK)));
        core.run(20);
        QVERIFY2(core.relativePower() < 0.25, qPrintable(QString("seed %1: %2").arg(seed).arg(core.relativePower())));
        core.run(30);
        QVERIFY2(core.relativePower() < 0.1, qPrintable(QString("seed %1: %2").arg(seed).arg(core.relativePower())));
        core.run(600);
        QVERIFY(extinct(core));
        QCOMPARE(core.status().course, Course::Extinct);
        QCOMPARE(core.shutdown(), Core::Shutdown::None);
    }
}

// Measured: k 1.11 to 1.14 on average from 3 to 5 s; the protection trips within 5 s at 2.0 to 2.1 times the
// nominal power; 60 s after Start the power is under 0.1 of the nominal.
void StatisticsTest::withTheRodsOutItGrowsUntilTheProtectionTrips()
{
    for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
        Core core(setupOf(0, seed));
        double peak = 0;
        while (core.shutdown() == Core::Shutdown::None && core.timeS() < 30) {
            core.step();
            peak = std::max(peak, core.relativePower());
        }
        QCOMPARE(core.shutdown(), Core::Shutdown::Protection);
        QVERIFY2(core.timeS() >= 1 && core.timeS() <= 10,
                 qPrintable(QString("seed %1: %2 s").arg(seed).arg(core.timeS())));
        QVERIFY2(peak > Core::TripMultiple && peak < 2.2, qPrintable(QString("seed %1: %2").arg(seed).arg(peak)));
        core.run(60 - core.timeS());
        QCOMPARE(core.rodsPercent(), 100.0);
        QVERIFY2(core.relativePower() < 0.1, qPrintable(QString("seed %1: %2").arg(seed).arg(core.relativePower())));
    }
}

// Measured from 30 s to 150 s after Start, seeds 1 to 3: the power between 0.85 and 1.15 of the nominal, k 0.999 to
// 1.001 on average, the rods 73 to 81 % in on average.
void StatisticsTest::theAutomaticControlHoldsTheNominalPower()
{
    for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
        Setup setup = setupOf(reactor::RodsPercent.fallback, seed);
        setup.automatic = true;
        Core core(setup);
        const Span span = watch(core, 30, 150);
        const QString figures = QString("seed %1: power %2 to %3, k %4, rods %5")
                                    .arg(seed)
                                    .arg(span.least)
                                    .arg(span.most)
                                    .arg(span.meanK)
                                    .arg(span.meanRods);
        QVERIFY2(span.least >= 0.7 && span.most <= 1.3, qPrintable(figures));
        QVERIFY2(std::abs(span.meanK - 1) < 0.01, qPrintable(figures));
        QVERIFY2(span.meanRods >= 60 && span.meanRods <= 90, qPrintable(figures));
        QVERIFY(core.automatic());
        QCOMPARE(core.shutdown(), Core::Shutdown::None);
    }
}

// Measured: k about 0.45 on average from 3 to 10 s; the prompt neutrons die within seconds, and the delayed ones
// keep a faint power going for minutes.
void StatisticsTest::withoutWaterTheReactionDiesEvenWithTheRodsOut()
{
    for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
        Core core(setupOf(0, seed, true, Moderator::None));
        const Span span = watch(core, 3, 10);
        QVERIFY2(span.meanK < 0.6, qPrintable(QString("seed %1: k %2").arg(seed).arg(span.meanK)));
        core.run(20);
        QVERIFY2(core.relativePower() < 0.1, qPrintable(QString("seed %1: %2").arg(seed).arg(core.relativePower())));
        QCOMPARE(core.status().criticality, Criticality::Subcritical);
    }
}

// The fuel does not follow the power: six points out from the critical position the power at least doubles within
// 150 s (or the protection trips), six points in it at least halves. Before the nuclei were replaced at once, a
// hidden feedback held the power wherever the rods stood.
void StatisticsTest::theRodsAloneDecide()
{
    constexpr int Points = 6;
    for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
        const auto critical = static_cast<int>(std::lround(criticalRods(seed)));
        Core out(setupOf(critical - Points, seed));
        double most = 0;
        while (out.timeS() < 150 && out.shutdown() == Core::Shutdown::None) {
            out.step();
            most = std::max(most, out.relativePower());
        }
        Core in(setupOf(critical + Points, seed));
        double least = 1;
        while (in.timeS() < 150) {
            in.step();
            least = std::min(least, in.relativePower());
        }
        const QString figures
            = QString("seed %1, critical at %2 %: out %3, in %4").arg(seed).arg(critical).arg(most).arg(least);
        QVERIFY2(most >= 2 || out.shutdown() == Core::Shutdown::Protection, qPrintable(figures));
        QVERIFY2(least <= 0.5, qPrintable(figures));
    }
}

// In steady running as many fission products wait as are made over their mean life (Little's law): the count
// waiting over the rate they are made in gives the mean life the model claims.
void StatisticsTest::theDelayedNeutronsLiveTheirMeanLife()
{
    for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
        Setup setup = setupOf(reactor::RodsPercent.fallback, seed);
        setup.automatic = true;
        Core core(setup);
        core.run(60);
        double waiting = 0;
        int samples = 0;
        const std::int64_t fissions = core.fissions();
        const double fromS = core.timeS();
        while (core.timeS() < 180) {
            core.step();
            waiting += static_cast<double>(core.waiting().size());
            ++samples;
        }
        const double madePerS = static_cast<double>(core.fissions() - fissions) / (core.timeS() - fromS)
            * Core::MeanReleased * Core::DelayedShare;
        const double meanLifeS = waiting / samples / madePerS;
        QVERIFY2(std::abs(meanLifeS - Core::DelayedMeanLifeS) < 0.1 * Core::DelayedMeanLifeS,
                 qPrintable(QString("seed %1: %2 s").arg(seed).arg(meanLifeS)));
    }
}

// One point out from the critical position, the power doubles in minutes with the delayed neutrons and in seconds
// without them (the same k: without them, every neutron comes at once). Measured for seeds 1 to 4 from a line
// through the logarithm of the power, after the prompt jump has settled: 60 to 155 s with them, 11 to 39 s without,
// 101 s and 20 s on average.
void StatisticsTest::theDelayedNeutronsSlowTheGrowth()
{
    constexpr std::uint32_t Runs = 4;
    constexpr double SettledS = 15;
    double with = 0;
    double without = 0;
    for (std::uint32_t seed = 1; seed <= Runs; ++seed) {
        const auto rods = static_cast<int>(std::lround(criticalRods(seed))) - 1;
        Core slow(setupOf(rods, seed, true));
        Core fast(setupOf(rods, seed, false));
        with += doublingS(slow, SettledS, 180);
        without += doublingS(fast, 2, 180);
    }
    with /= Runs;
    without /= Runs;
    const QString figures = QString("doubling in %1 s with, %2 s without").arg(with).arg(without);
    QVERIFY2(with >= 15, qPrintable(figures));
    QVERIFY2(without > 0 && without <= with / 4, qPrintable(figures));
}

// After a shutdown at nominal power the prompt neutrons die within a few generations (the prompt drop, as in a
// real reactor); then the delayed neutrons keep a falling power going, which falls by 10 to 80 % in each 5 s of the
// following 20 s: no plateau, no cliff. A single run wavers at a tenth of the power, so the mean over the seeds
// is compared.
void StatisticsTest::afterAShutdownThePowerFallsSmoothly()
{
    constexpr int Windows = 5;
    constexpr double WindowS = 5;
    constexpr double ScramS = 10;
    constexpr double PromptDropS = 3;
    constexpr std::uint32_t Runs = 16;
    std::array<double, Windows> fissions{};
    for (std::uint32_t seed = 1; seed <= Runs; ++seed) {
        Core core(setupOf(reactor::RodsPercent.fallback, seed));
        core.run(ScramS);
        core.scram();
        core.run(PromptDropS);
        for (double& counted : fissions) {
            const std::int64_t before = core.fissions();
            core.run(WindowS);
            counted += static_cast<double>(core.fissions() - before);
        }
    }
    for (std::size_t i = 1; i < Windows; ++i) {
        const double fell = 1 - fissions.at(i) / fissions.at(i - 1);
        QVERIFY2(
            fell >= 0.1 && fell <= 0.8,
            qPrintable(QString("window %1: %2 fissions, then %3").arg(i).arg(fissions.at(i - 1)).arg(fissions.at(i))));
    }
}

// k's long-run value for each case, measured over seeds 1 to 8: rods in 0.76 to 0.83, rods out 1.11 to 1.14, no
// water 0.42 to 0.47. Wherever k plainly lies on one side of one, the status never says the other side or kritisch.
void StatisticsTest::theStatusNeverContradictsAPlainK_data()
{
    QTest::addColumn<int>("rodsPercent");
    QTest::addColumn<Moderator>("moderator");
    QTest::addColumn<bool>("below");
    QTest::newRow("rods in") << 100 << Moderator::Water << true;
    QTest::newRow("no water") << 0 << Moderator::None << true;
    QTest::newRow("rods out") << 0 << Moderator::Water << false;
}

void StatisticsTest::theStatusNeverContradictsAPlainK()
{
    QFETCH(int, rodsPercent);
    QFETCH(Moderator, moderator);
    QFETCH(bool, below);
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        Core core(setupOf(rodsPercent, seed, true, moderator));
        // Rods out, until the protection trips.
        while (core.timeS() < 60 && core.shutdown() == Core::Shutdown::None) {
            core.step();
            const Criticality said = core.status().criticality;
            const QString figures = QString("seed %1 at %2 s: status %3, k %4")
                                        .arg(seed)
                                        .arg(core.timeS())
                                        .arg(static_cast<int>(said))
                                        .arg(core.k().value_or(-1));
            QVERIFY2(said != Criticality::Critical, qPrintable(figures));
            QVERIFY2(said != (below ? Criticality::Supercritical : Criticality::Subcritical), qPrintable(figures));
            QVERIFY2(!below || said != Criticality::PromptCritical, qPrintable(figures));
            if (core.timeS() < Core::KWindowS)
                QCOMPARE(said, Criticality::Measuring);
        }
    }
}

// Held at nominal power by the automatic control, k is one within its 95 % interval of about ±0.03, and the status
// says kritisch nearly all the time. Pushed a few points in and out from there, k leaves the band and the status
// follows within seconds.
void StatisticsTest::theCriticalBandIsNarrowAtNominalPower()
{
    for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
        Setup setup = setupOf(reactor::RodsPercent.fallback, seed);
        setup.automatic = true;
        Core core(setup);
        core.run(30);
        QVERIFY2(core.kMargin() > 0.01 && core.kMargin() < 0.04, qPrintable(QString::number(core.kMargin())));
        auto counted = criticalities(core, 90);
        const int steps = Core::stepsOf(60);
        QVERIFY2(counted[Criticality::Critical] > 0.8 * steps,
                 qPrintable(QString("seed %1: kritisch in %2 of %3 steps")
                                .arg(seed)
                                .arg(counted[Criticality::Critical])
                                .arg(steps)));
        QCOMPARE(counted[Criticality::PromptCritical], 0);

        // Ten points in: k about 0.93, plainly below one at this power.
        const double critical = core.rodsPercent();
        core.moveRods(critical + 10);
        counted = criticalities(core, core.timeS() + 8);
        QCOMPARE(core.status().criticality, Criticality::Subcritical);
        QCOMPARE(counted[Criticality::Supercritical], 0);
    }
}

// Rods out, k about 1.12 lies plainly above 1 / (1 - β) = 1.08; without delayed neutrons there is no brake to
// lose, and the status says überkritisch only.
void StatisticsTest::promptCriticalityIsNamed()
{
    int prompt = 0;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        Core with(setupOf(0, seed, true));
        prompt += criticalities(with, 8)[Criticality::PromptCritical];
        Core without(setupOf(0, seed, false));
        QCOMPARE(criticalities(without, 8)[Criticality::PromptCritical], 0);
    }
    QVERIFY(prompt > 0);
}

QTEST_APPLESS_MAIN(StatisticsTest)
#include "StatisticsTest.moc"
