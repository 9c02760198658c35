// The experiment's model over many seeds: how often a run takes most of the nuclei, against the amount and the
// density. The bounds come from the measured curve (docs/benchmarks.md and the README give it) with margins: each
// share below is of Seeds runs, whose standard deviation is at most 0.025.

#include "Run.h"

#include <QTest>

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

QTEST_APPLESS_MAIN(StatisticsTest)
#include "StatisticsTest.moc"
