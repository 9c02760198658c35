// The experiment's model over many seeds: how often a run takes most of the nuclei, against the amount and the
// density. The bounds come from the measured curve (docs/benchmarks.md and docs/manual.md give it) with margins: each
// share below is of Seeds runs, whose standard deviation is at most 0.025.

#include "experiment/model/Run.h"
#include "experiment/model/Series.h"

#include <QTest>

#include <array>
#include <cmath>

namespace {

constexpr int Seeds = 400;

double shareTakingMost(int amount, int density)
{
    int count = 0;
    for (int seed = 0; seed < Seeds; ++seed) {
        experiment::Run run({amount, density, static_cast<std::uint32_t>(seed)});
        run.fire();
        run.finish();
        count += run.outcome() == experiment::Run::Outcome::TookMost ? 1 : 0;
    }
    return static_cast<double>(count) / Seeds;
}

} // namespace

class StatisticsTest : public QObject {
    Q_OBJECT

private slots:
    void theShareRisesWithTheAmount_data();
    void theShareRisesWithTheAmount();
    void fiveNucleiAlmostNeverDo();
    void threeTimesTheDensityNeedsLess();
    void kAtTheStartRisesWithTheAmount_data();
    void kAtTheStartRisesWithTheAmount();
    void reactorFuelNeverRunsAway_data();
    void reactorFuelNeverRunsAway();
    void theReflectorRaisesK_data();
    void theReflectorRaisesK();
    void theAmountForTheSameKFollowsTheShapesLaw_data();
    void theAmountForTheSameKFollowsTheShapesLaw();
    void theCrossingFallsWithTheDensity_data();
    void theCrossingFallsWithTheDensity();
};

void StatisticsTest::theShareRisesWithTheAmount_data()
{
    QTest::addColumn<int>("amount");
    QTest::addColumn<double>("least");
    QTest::addColumn<double>("most");
    // Measured at normal density: 0.015 at 20, 0.09 at 50, 0.54 at 80, 0.90 at 115, 0.99 at 200.
    QTest::newRow("20") << 20 << 0.0 << 0.07;
    QTest::newRow("50") << 50 << 0.03 << 0.2;
    QTest::newRow("80") << 80 << 0.35 << 0.75;
    QTest::newRow("115") << 115 << 0.8 << 1.0;
    QTest::newRow("200") << 200 << 0.96 << 1.0;
}

void StatisticsTest::theShareRisesWithTheAmount()
{
    QFETCH(int, amount);
    QFETCH(double, least);
    QFETCH(double, most);
    const double share = shareTakingMost(amount, 1);
    QVERIFY2(share >= least && share <= most, qPrintable(QString("share %1").arg(share)));
}

// Most of the nuclei means three quarters, so four of the five here. The neutrons of a fission reach one of the
// few others now and then, and four or five split in about three runs in a hundred at normal density (measured:
// 3.0 % of these seeds, 3.1 % of 2000).
void StatisticsTest::fiveNucleiAlmostNeverDo()
{
    const double share = shareTakingMost(5, 1);
    QVERIFY2(share <= 0.06, qPrintable(QString("share %1").arg(share)));
}

// Three times as dense, the crossing of one half falls to about a third: 40 nuclei then mostly take most, where at
// normal density they almost never do (measured 0.855 and 0.055); 25 nuclei take most about half the time (0.415).
void StatisticsTest::threeTimesTheDensityNeedsLess()
{
    const double normal = shareTakingMost(40, 1);
    const double compressed = shareTakingMost(40, 3);
    QVERIFY2(normal <= 0.12 && compressed >= 0.7, qPrintable(QString("shares %1, %2").arg(normal).arg(compressed)));
    const double fewer = shareTakingMost(25, 3);
    QVERIFY2(fewer >= 0.25 && fewer <= 0.65, qPrintable(QString("share %1").arg(fewer)));
}

namespace {

// k at the start pooled over a Serie's runs of these settings.
double startK(experiment::Settings settings)
{
    experiment::Batch batch(settings);
    batch.advance(experiment::SeriesRuns);
    return batch.k().value_or(0);
}

experiment::Settings settingsOf(int amount, int density, bool ball, int enrichment = experiment::PureEnrichment,
                                bool reflector = false)
{
    experiment::Settings settings{amount, density, 1, enrichment, reflector};
    settings.shape = ball ? experiment::Shape::Ball : experiment::Shape::Disc;
    return settings;
}

} // namespace

// Each mean is of 100 runs whose k spreads by at most 0.85, so its standard error is at most 0.085; the bounds
// keep three of them (0.25) from the measured means.
void StatisticsTest::kAtTheStartRisesWithTheAmount_data()
{
    QTest::addColumn<bool>("ball");
    QTest::addColumn<int>("density");
    QTest::addColumn<int>("few");
    QTest::addColumn<int>("many");
    QTest::addColumn<double>("below");
    QTest::addColumn<double>("above");
    // Measured: 0.87 at 10 and 1.89 at 200; in the ball 0.49 at 15 and 1.35 at 500.
    QTest::newRow("disc") << false << 1 << 10 << 200 << 1.12 << 1.64;
    QTest::newRow("ball") << true << 1 << 15 << 500 << 0.74 << 1.1;
    // Three times as dense: 0.74 at 5 and 1.78 at 40 in the disc.
    QTest::newRow("compressed disc") << false << 3 << 5 << 40 << 0.99 << 1.53;
}

void StatisticsTest::kAtTheStartRisesWithTheAmount()
{
    QFETCH(bool, ball);
    QFETCH(int, density);
    QFETCH(int, few);
    QFETCH(int, many);
    QFETCH(double, below);
    QFETCH(double, above);
    const double kFew = startK(settingsOf(few, density, ball));
    const double kMany = startK(settingsOf(many, density, ball));
    QVERIFY2(kFew < below && kMany > above, qPrintable(QString("k %1, %2").arg(kFew).arg(kMany)));
}

// Reactor fuel, 3 % uranium-235: not one run of 500 nuclei takes most of it, however dense, and k at the start
// stays far below one (uranium-238 takes up about 89 of 100 neutrons that meet a nucleus, so at most about 0.28).
void StatisticsTest::reactorFuelNeverRunsAway_data()
{
    QTest::addColumn<bool>("ball");
    QTest::newRow("disc") << false;
    QTest::newRow("ball") << true;
}

void StatisticsTest::reactorFuelNeverRunsAway()
{
    QFETCH(bool, ball);
    for (int density = experiment::Density.min; density <= experiment::Density.max; ++density) {
        experiment::Batch batch(settingsOf(experiment::Amount.max, density, ball, experiment::Enrichments.front()));
        batch.advance(experiment::SeriesRuns);
        QCOMPARE(batch.tookMost(), 0);
        QVERIFY2(*batch.k() < 0.6, qPrintable(QString("k %1").arg(*batch.k())));
    }
}

// The reflector sends half the leaving neutrons back: near the critical amount k at the start rises clearly.
void StatisticsTest::theReflectorRaisesK_data()
{
    QTest::addColumn<bool>("ball");
    QTest::addColumn<int>("amount");
    QTest::newRow("disc") << false << 30;
    QTest::newRow("ball") << true << 150;
}

void StatisticsTest::theReflectorRaisesK()
{
    QFETCH(bool, ball);
    QFETCH(int, amount);
    const double bare = startK(settingsOf(amount, 1, ball));
    const double reflected = startK(settingsOf(amount, 1, ball, experiment::PureEnrichment, true));
    QVERIFY2(reflected > bare + 0.25, qPrintable(QString("k %1, %2").arg(bare).arg(reflected)));
}

namespace {

// k at the start pooled over LawRuns runs.
constexpr int LawRuns = 400;

double preciseK(experiment::Settings settings)
{
    experiment::Batch batch(settings, LawRuns);
    batch.advance(LawRuns);
    return batch.k().value_or(0);
}

} // namespace

// Compressed by D, the mean free path shrinks by D. In the disc 1/D of the amount has about the k of the whole at
// normal density, and 1/D² far less. In the ball a quarter of the amount twice as dense, and a ninth three times,
// have a lower k than the whole, and half of it twice as dense a higher: the ball's amount falls faster than 1/D but
// slower than 1/D². Measured (pooled over 400 runs, seeds from 1): the disc 1.62 at 100 nuclei, 1.66 at 50 twice as
// dense, 1.70 at 33 three times, 1.35 at 25 twice as dense; the ball 1.22 at 200, 1.16 at 50 twice as dense, 1.10 at
// 22 three times, 1.37 at 100 twice as dense.
void StatisticsTest::theAmountForTheSameKFollowsTheShapesLaw_data()
{
    QTest::addColumn<bool>("ball");
    QTest::addColumn<int>("amount");
    QTest::newRow("disc") << false << 100;
    QTest::newRow("ball") << true << 200;
}

void StatisticsTest::theAmountForTheSameKFollowsTheShapesLaw()
{
    QFETCH(bool, ball);
    QFETCH(int, amount);
    const double normal = preciseK(settingsOf(amount, 1, ball));
    const double twice = preciseK(settingsOf(ball ? amount / 4 : amount / 2, 2, ball));
    const double threeTimes = preciseK(settingsOf(ball ? amount / 9 : amount / 3, 3, ball));
    const double otherLaw = preciseK(settingsOf(ball ? amount / 2 : amount / 4, 2, ball));
    const QString measured = QString("k %1, %2, %3, %4").arg(normal).arg(twice).arg(threeTimes).arg(otherLaw);
    if (ball) {
        QVERIFY2(twice < normal && threeTimes < normal && otherLaw > normal, qPrintable(measured));
        return;
    }
    QVERIFY2(std::abs(twice - normal) < 0.15, qPrintable(measured));
    QVERIFY2(std::abs(threeTimes - normal) < 0.15, qPrintable(measured));
    QVERIFY2(normal - otherLaw > 0.2, qPrintable(measured));
}

// The Serie's crossing of one at the three densities, as the window finds it from 100 runs an amount. Measured over
// seeds 1 to 5: the ball 87 to 96 nuclei at normal density, 3.0 to 3.8 times fewer twice as dense and 5.2 to 6.4 times
// fewer three times as dense (1/D² would give 4 and 9); the disc 19 to 25, 2.0 to 2.7 and 2.9 to 3.4 times fewer (1/D:
// 2 and 3). The bounds leave a margin beyond the measured range, and keep the shapes apart three times as dense.
void StatisticsTest::theCrossingFallsWithTheDensity_data()
{
    QTest::addColumn<bool>("ball");
    QTest::addColumn<double>("least");
    QTest::addColumn<double>("most");
    QTest::addColumn<double>("twiceLeast");
    QTest::addColumn<double>("twiceMost");
    QTest::addColumn<double>("thriceLeast");
    QTest::addColumn<double>("thriceMost");
    QTest::newRow("disc") << false << 15.0 << 30.0 << 1.6 << 3.2 << 2.4 << 4.0;
    QTest::newRow("ball") << true << 70.0 << 120.0 << 2.5 << 4.5 << 4.5 << 8.0;
}

void StatisticsTest::theCrossingFallsWithTheDensity()
{
    QFETCH(bool, ball);
    QFETCH(double, least);
    QFETCH(double, most);
    QFETCH(double, twiceLeast);
    QFETCH(double, twiceMost);
    QFETCH(double, thriceLeast);
    QFETCH(double, thriceMost);
    std::array<double, 3> crossing{};
    for (int density = experiment::Density.min; density <= experiment::Density.max; ++density) {
        experiment::Series series(settingsOf(experiment::Amount.min, density, ball));
        while (series.advance(experiment::SeriesRuns)) { }
        const auto critical = series.critical();
        QVERIFY(critical);
        QVERIFY(critical->amount >= experiment::Amount.min && critical->amount <= experiment::Amount.max);
        crossing.at(static_cast<std::size_t>(density - 1)) = critical->amount;
    }
    const QString measured = QString("crossings %1, %2, %3").arg(crossing[0]).arg(crossing[1]).arg(crossing[2]);
    QVERIFY2(crossing[0] >= least && crossing[0] <= most, qPrintable(measured));
    const double twice = crossing[0] / crossing[1];
    const double thrice = crossing[0] / crossing[2];
    QVERIFY2(twice >= twiceLeast && twice <= twiceMost, qPrintable(measured));
    QVERIFY2(thrice >= thriceLeast && thrice <= thriceMost, qPrintable(measured));
}

QTEST_APPLESS_MAIN(StatisticsTest)
#include "StatisticsTest.moc"
