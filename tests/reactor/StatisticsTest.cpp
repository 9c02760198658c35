// The reactor's model over minutes of model time, without drawing, for a few seeds each. The bounds come from
// measured runs of seeds 1 to 8 (docs/reactor.md gives them) with the margins stated beside each.

#include "reactor/model/Core.h"

#include <QTest>

#include <algorithm>

using reactor::Core;
using reactor::Moderator;

namespace {

constexpr std::uint32_t Seeds = 3;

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
    return core.inFlight() == 0 && core.delayed().empty();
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
};

// Started with the rods where most seeds are near critical, 55 %, the power stays near nominal for the first
// seconds: the delayed neutrons of the fissions before Start keep coming. Measured over the first 8 s for seeds 1
// to 8 (critical between 50 and 59 %): 0.80 to 1.06 of the nominal; without those neutrons, 0.46 to 0.64.
void StatisticsTest::startKeepsThePowerAtFirst()
{
    for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
        Core core({55, false, Moderator::Water, seed});
        const Span span = watch(core, 0, 8);
        QVERIFY2(span.least >= 0.7 && span.most <= 1.2,
                 qPrintable(QString("seed %1: %2 to %3").arg(seed).arg(span.least).arg(span.most)));
    }
}

// Measured: k 0.69 to 0.78 on average from 1 to 10 s; under 0.04 of the nominal power after 30 s and under 0.004
// after 60 s; no neutron left, nor one waiting, after 51 to 89 s.
void StatisticsTest::withTheRodsInThePowerDiesAway()
{
    for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
        Core core({100, false, Moderator::Water, seed});
        const Span span = watch(core, 1, 10);
        QVERIFY2(span.meanK < 0.85, qPrintable(QString("seed %1: k %2").arg(seed).arg(span.meanK)));
        core.run(20);
        QVERIFY2(core.relativePower() < 0.1, qPrintable(QString("seed %1: %2").arg(seed).arg(core.relativePower())));
        core.run(30);
        QVERIFY2(core.relativePower() < 0.02, qPrintable(QString("seed %1: %2").arg(seed).arg(core.relativePower())));
        core.run(90);
        QVERIFY(extinct(core));
        QCOMPARE(core.shutdown(), Core::Shutdown::None);
    }
}

// Measured: k 1.085 to 1.10 on average from 1 to 5 s; the protection trips after 9.3 to 12.6 s, at 2.0 to 2.05 times
// the nominal power; 60 s after Start the power is under 0.007 of the nominal.
void StatisticsTest::withTheRodsOutItGrowsUntilTheProtectionTrips()
{
    for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
        Core core({0, false, Moderator::Water, seed});
        const Span first = watch(core, 1, 5);
        QVERIFY2(first.meanK > 1.04, qPrintable(QString("seed %1: k %2").arg(seed).arg(first.meanK)));
        double peak = first.most;
        while (core.shutdown() == Core::Shutdown::None && core.timeS() < 30) {
            core.step();
            peak = std::max(peak, core.relativePower());
        }
        QCOMPARE(core.shutdown(), Core::Shutdown::Protection);
        QVERIFY2(core.timeS() >= 5 && core.timeS() <= 20,
                 qPrintable(QString("seed %1: %2 s").arg(seed).arg(core.timeS())));
        QVERIFY2(peak > Core::TripMultiple && peak < 2.2, qPrintable(QString("seed %1: %2").arg(seed).arg(peak)));
        core.run(60 - core.timeS());
        QCOMPARE(core.rodsPercent(), 100.0);
        QVERIFY2(core.relativePower() < 0.05, qPrintable(QString("seed %1: %2").arg(seed).arg(core.relativePower())));
    }
}

// Measured from 30 s to 180 s after Start at 55 %, seeds 1 to 5: the power between 0.88 and 1.12 of the nominal,
// k 0.9997 to 1.0002 on average, the rods 50 to 59 % in on average. The band allows twice the deviation seen.
void StatisticsTest::theAutomaticControlHoldsTheNominalPower()
{
    for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
        Core core({reactor::RodsPercent.fallback, true, Moderator::Water, seed});
        const Span span = watch(core, 30, 150);
        const QString figures = QString("seed %1: power %2 to %3, k %4, rods %5")
                                    .arg(seed)
                                    .arg(span.least)
                                    .arg(span.most)
                                    .arg(span.meanK)
                                    .arg(span.meanRods);
        QVERIFY2(span.least >= 0.75 && span.most <= 1.25, qPrintable(figures));
        QVERIFY2(std::abs(span.meanK - 1) < 0.01, qPrintable(figures));
        QVERIFY2(span.meanRods >= 30 && span.meanRods <= 70, qPrintable(figures));
        QVERIFY(core.automatic());
        QCOMPARE(core.shutdown(), Core::Shutdown::None);
    }
}

// Measured: k 0.42 to 0.47 on average from 1 to 10 s; under 0.002 of the nominal power after 30 s; no neutron left
// after 29 to 41 s.
void StatisticsTest::withoutWaterTheReactionDiesEvenWithTheRodsOut()
{
    for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
        Core core({0, false, Moderator::None, seed});
        const Span span = watch(core, 1, 10);
        QVERIFY2(span.meanK < 0.6, qPrintable(QString("seed %1: k %2").arg(seed).arg(span.meanK)));
        core.run(20);
        QVERIFY2(core.relativePower() < 0.01, qPrintable(QString("seed %1: %2").arg(seed).arg(core.relativePower())));
        QCOMPARE(core.slowInFlight(), 0);
        core.run(60);
        QVERIFY(extinct(core));
    }
}

QTEST_APPLESS_MAIN(StatisticsTest)
#include "StatisticsTest.moc"
