// The Serie's estimators on fixtures whose answers are known: the pooled k on a branching process whose k is exactly
// one, the bootstrap's bounds on runs whose spread is known, and the critical amount's band from samples worked out
// by hand.

#include "experiment/model/Random.h"
#include "experiment/model/Series.h"

#include <QTest>

#include <deque>
#include <numeric>
#include <vector>

using experiment::EarlyFissions;

namespace {

// A branching process without space: each fission causes none or two with equal chance, so k is exactly one, or
// with surviving set, one or two with equal chance, so k is 1.5. The fissions are counted in the order they happen,
// and the first early of them are the early ones, as a run counts them.
EarlyFissions branching(experiment::Random& random, int early, bool surviving)
{
    EarlyFissions tally;
    // The fissions that have happened and not yet caused theirs, in order.
    std::deque<int> waiting{0};
    while (!waiting.empty() && tally.fissions < early) {
        waiting.pop_front();
        const int caused = surviving ? 1 + static_cast<int>(random.below(2)) : 2 * static_cast<int>(random.below(2));
        ++tally.fissions;
        tally.caused += caused;
        waiting.insert(waiting.end(), static_cast<std::size_t>(caused), 0);
    }
    return tally;
}

constexpr int Runs = 40000;

std::vector<EarlyFissions> branchingRuns(int early, bool surviving)
{
    experiment::Random random(7);
    std::vector<EarlyFissions> runs;
    for (int run = 0; run < Runs; ++run)
        runs.push_back(branching(random, early, surviving));
    return runs;
}

double meanOfEachRunsK(const std::vector<EarlyFissions>& runs)
{
    double sum = 0;
    for (const EarlyFissions& run : runs)
        sum += static_cast<double>(run.caused) / run.fissions;
    return sum / static_cast<double>(runs.size());
}

} // namespace

class EstimatorTest : public QObject {
    Q_OBJECT

private slots:
    void pooledKHasNoBias_data();
    void pooledKHasNoBias();
    void pooledKWithoutFissions();
    void percentilesLieBetweenRanks();
    void bootstrapBoundsMatchTheSpreadOfTheRuns();
    void theCriticalBandComesFromTheSamples_data();
    void theCriticalBandComesFromTheSamples();
};

// The standard error of the pooled k over 40000 runs is below 0.01 here; the mean of each run's own k falls far
// below one where runs end within their first fissions (measured 0.75, 0.58 and 0.47 for 2, 5 and 20).
void EstimatorTest::pooledKHasNoBias_data()
{
    QTest::addColumn<int>("early");
    QTest::addColumn<bool>("surviving");
    QTest::addColumn<double>("k");
    QTest::addColumn<bool>("meanBiased");
    QTest::newRow("k 1, 2 early") << 2 << false << 1.0 << true;
    QTest::newRow("k 1, 5 early") << 5 << false << 1.0 << true;
    QTest::newRow("k 1, 20 early") << 20 << false << 1.0 << true;
    // No run ends early: both estimators agree.
    QTest::newRow("k 1.5, 20 early") << 20 << true << 1.5 << false;
}

void EstimatorTest::pooledKHasNoBias()
{
    QFETCH(int, early);
    QFETCH(bool, surviving);
    QFETCH(double, k);
    QFETCH(bool, meanBiased);
    const std::vector<EarlyFissions> runs = branchingRuns(early, surviving);
    const double pooled = experiment::pooledK(runs).value();
    QVERIFY2(std::abs(pooled - k) < 0.03, qPrintable(QString("pooled %1").arg(pooled)));
    const double mean = meanOfEachRunsK(runs);
    QVERIFY2((k - mean > 0.2) == meanBiased, qPrintable(QString("mean %1").arg(mean)));
}

void EstimatorTest::pooledKWithoutFissions()
{
    QVERIFY(!experiment::pooledK({}));
    const std::vector<EarlyFissions> none(3);
    QVERIFY(!experiment::pooledK(none));
    // Runs that split nothing add nothing.
    const std::vector<EarlyFissions> some{{}, {1, 3}, {3, 2}, {}};
    QCOMPARE(experiment::pooledK(some), std::optional<double>(1.25));
}

void EstimatorTest::percentilesLieBetweenRanks()
{
    const std::vector<double> values{5, 1, 4, 2, 3};
    QCOMPARE(experiment::percentileOf(values, 0), 1.0);
    QCOMPARE(experiment::percentileOf(values, 50), 3.0);
    QCOMPARE(experiment::percentileOf(values, 100), 5.0);
    QCOMPARE(experiment::percentileOf(values, 2.5), 1.1);
    QCOMPARE(experiment::percentileOf(values, 97.5), 4.9);
}

// 100 runs of one early fission each, half of which caused none and half two: the pooled k is 1, twice a share of
// 100 draws, whose standard deviation is 0.1; 95 % of the samples lie within 1.96 of that (measured 0.80 to 1.20).
void EstimatorTest::bootstrapBoundsMatchTheSpreadOfTheRuns()
{
    std::vector<EarlyFissions> runs;
    for (int run = 0; run < 100; ++run)
        runs.push_back({1, run % 2 == 0 ? 0 : 2});
    const experiment::Bootstrap bootstrap = experiment::bootstrapOf(runs, 3);
    QCOMPARE(bootstrap.samples.size(), std::size_t{experiment::BootstrapSamples});
    QVERIFY2(bootstrap.low > 0.78 && bootstrap.low < 0.82, qPrintable(QString::number(bootstrap.low)));
    QVERIFY2(bootstrap.high > 1.18 && bootstrap.high < 1.22, qPrintable(QString::number(bootstrap.high)));
    // The seed decides the samples.
    QCOMPARE(experiment::bootstrapOf(runs, 3).samples, bootstrap.samples);
    QVERIFY(experiment::bootstrapOf(runs, 4).samples != bootstrap.samples);
    // Runs that all did the same leave no doubt.
    const std::vector<EarlyFissions> same(50, EarlyFissions{2, 3});
    const experiment::Bootstrap sure = experiment::bootstrapOf(same, 3);
    QCOMPARE(sure.low, 1.5);
    QCOMPARE(sure.high, 1.5);
}

// Points at 10, 20 and 30 nuclei with k 0.8, 1.2 and 1.4: k reaches one at 15. Five samples of the curve, in which
// k at 20 is 1.0 to 1.4, cross at 20, 16.67, 15, 14 and 13.33; a sample that never rises to one counts as crossing
// at 30, one that starts at one as crossing at 10.
void EstimatorTest::theCriticalBandComesFromTheSamples_data()
{
    QTest::addColumn<QVector<double>>("atTen");
    QTest::addColumn<QVector<double>>("atTwenty");
    QTest::addColumn<QVector<double>>("atThirty");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    // 2.5 % lies a tenth of the way from the first to the second, 97.5 % nine tenths from the fourth to the fifth.
    const QVector<double> below{0.8, 0.8, 0.8, 0.8, 0.8};
    const QVector<double> rising{1.0, 1.1, 1.2, 1.3, 1.4};
    const QVector<double> above{1.4, 1.4, 1.4, 1.4, 1.4};
    QTest::newRow("all cross") << below << rising << above << 13 + 1 / 3.0 + 0.1 * 2 / 3.0
                               << 16 + 2 / 3.0 + 0.9 * 10 / 3.0;
    QTest::newRow("one never") << below << QVector<double>{0.9, 1.1, 1.2, 1.3, 1.4}
                               << QVector<double>{0.95, 1.4, 1.4, 1.4, 1.4} << 13 + 1 / 3.0 + 0.1 * 2 / 3.0
                               << 16 + 2 / 3.0 + 0.9 * 40 / 3.0;
    QTest::newRow("one at once") << QVector<double>{1.0, 0.8, 0.8, 0.8, 0.8} << rising << above << 10 + 0.1 * 10 / 3.0
                                 << 15 + 0.9 * 5 / 3.0;
}

void EstimatorTest::theCriticalBandComesFromTheSamples()
{
    QFETCH(QVector<double>, atTen);
    QFETCH(QVector<double>, atTwenty);
    QFETCH(QVector<double>, atThirty);
    QFETCH(double, low);
    QFETCH(double, high);
    using Point = experiment::Series::Point;
    const auto sampled = [](const QVector<double>& samples) {
        return experiment::Bootstrap{0, 0, std::vector<double>(samples.begin(), samples.end())};
    };
    const std::vector<Point> points{
        {10, 0, 0.8, sampled(atTen)}, {20, 0, 1.2, sampled(atTwenty)}, {30, 0, 1.4, sampled(atThirty)}};
    const auto critical = experiment::Series::criticalOf(points);
    QVERIFY(critical);
    QCOMPARE(critical->amount, 15.0);
    QCOMPARE(critical->low, low);
    QCOMPARE(critical->high, high);
}

QTEST_APPLESS_MAIN(EstimatorTest)
#include "EstimatorTest.moc"
