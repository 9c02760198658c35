// The experiment's model on hand-placed nuclei and neutrons, where every hit can be worked out on paper, and
// seeded runs and shares against the tables that the windows of both editions are compared with too, which a
// separately written reference of the runs vouches for.

#include "../support/Table.h"
#include "Directions.h"
#include "Random.h"
#include "Reference.h"
#include "Run.h"
#include "Series.h"

#include <QTest>

#include <cmath>
#include <numbers>

using experiment::Neutron;
using experiment::Nucleus;
using experiment::Run;

namespace {

// Neutrons in these fixtures move along +x by one step's length, 6 px, unless they say otherwise.
constexpr float Step = Run::stepLength();
static_assert(Step == 6 && Run::captureRadius() == 3);

Neutron alongX(float x, float y, int generation = 0)
{
    return {x, y, Step, 0, generation};
}

// The step in which nucleus was split, counting from 1, or 0 when it stayed intact; steps run until the run ends.
int stepOfSplit(Run& run, int nucleus)
{
    while (!run.finished()) {
        run.step();
        if (run.nuclei()[nucleus].split)
            return run.steps();
    }
    return 0;
}

} // namespace

class ModelTest : public QObject {
    Q_OBJECT

private slots:
    void hitAlongThePath_data();
    void hitAlongThePath();
    void theFirstCircleEnteredIsHit();
    void aNeutronLeavingTheDiscIsGone();
    void countersAndKAfterAKnownSequence();
    void startAimsAtTheNucleusNearestTheCentre();
    void aClickSplitsTheNucleusUnderIt();
    void placedNucleiKeepTheirDistanceInsideTheDisc_data();
    void placedNucleiKeepTheirDistanceInsideTheDisc();
    void directionsAreEvenAndOfUnitLength();
    void randomRangesAreEven();
    void theSameSeedGivesTheSameRun();
    void runsMatchTheTableOfExpectedRuns();
    void theReferencePlaysTheTableOfExpectedRuns();
    void mostIsThreeQuarters_data();
    void mostIsThreeQuarters();
    void sharesMatchTheTableOfExpectedShares();
    void aShareInSlicesEqualsOneInOneGo();
    void aSlicedSeriesEqualsTheShareOfEachAmount();
};

// One neutron from the centre along +x, one nucleus: steps 1 to 4 take the neutron to x = 24, step 5 to 30.
void ModelTest::hitAlongThePath_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<int>("step");
    QTest::newRow("aimed at the centre, reached at x = 27") << 30.0F << 0.0F << 5;
    QTest::newRow("path inside the circle, both ends of the step outside it") << 27.0F << 2.9F << 5;
    QTest::newRow("path touching the circle") << 27.0F << 3.0F << 5;
    QTest::newRow("path passing just outside the circle") << 27.0F << 3.1F << 0;
    QTest::newRow("behind the neutron") << -10.0F << 0.0F << 0;
    QTest::newRow("circle entered at the very end of a step") << 39.0F << 0.0F << 6;
}

void ModelTest::hitAlongThePath()
{
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(int, step);
    Run run = Run::arranged(100, {{x, y, false}}, {alongX(0, 0)});
    QCOMPARE(stepOfSplit(run, 0), step);
    QCOMPARE(run.splitCount(), step > 0 ? 1 : 0);
}

void ModelTest::theFirstCircleEnteredIsHit()
{
    // In the first step, from x = 0 to 6, the path enters the circle of nucleus 1 at x = 5 - sqrt(6.75) = 2.40, and
    // that of nucleus 0 only at x = 4 - sqrt(1.16) = 2.92, though nucleus 0 comes first and its centre is nearer.
    Run run = Run::arranged(100, {{4, 2.8F, false}, {5, -1.5F, false}}, {alongX(0, 0)});
    run.step();
    QVERIFY(!run.nuclei()[0].split);
    QVERIFY(run.nuclei()[1].split);
    QCOMPARE(run.fissionsPerStep(), std::vector<int>{1});
    // The neutron is taken up by the fission: those in flight are the ones it released, from the nucleus's centre.
    QVERIFY(run.inFlight() == 2 || run.inFlight() == 3);
    for (const Neutron& neutron : run.neutrons()) {
        QCOMPARE(neutron.generation, 1);
        QCOMPARE(neutron.x, 5.0F);
        QCOMPARE(neutron.y, -1.5F);
        QVERIFY(std::abs(std::hypot(neutron.dx, neutron.dy) - Step) < 1e-5F);
    }
}

void ModelTest::aNeutronLeavingTheDiscIsGone()
{
    // On the rim after one step, which still counts as inside; beyond it after the second.
    Run run = Run::arranged(100, {{0, 50, false}}, {alongX(88, 0)});
    run.step();
    run.step();
    QCOMPARE(run.inFlight(), 1);
    QCOMPARE(run.neutrons()[0].x, 100.0F);
    QVERIFY(!run.finished());
    QCOMPARE(run.outcome(), Run::Outcome::Running);
    run.step();
    QCOMPARE(run.inFlight(), 0);
    QVERIFY(run.finished());
    QCOMPARE(run.outcome(), Run::Outcome::DiedOut);
    QCOMPARE(run.fissionsPerStep(), (std::vector<int>{0, 0, 0}));
}

void ModelTest::countersAndKAfterAKnownSequence()
{
    // Five nuclei far apart, each hit in the first step by a neutron 7 px before it: A and B by neutrons of
    // generation 0, which makes them the two fissions of generation 1; C, D and E by neutrons of generation 1, the
    // three of generation 2. Once all five are split, what they release meets nothing. A slow neutron of generation
    // 2 near the rim holds generation 2 open until it leaves, after step 81: 270 + 81 / 8 > 280.
    const std::vector<Nucleus> nuclei{
        {0, 0, false}, {100, 0, false}, {-100, 0, false}, {0, 100, false}, {0, -100, false}};
    std::vector<Neutron> neutrons{alongX(-7, 0, 0),   alongX(93, 0, 0),    alongX(-107, 0, 1),
                                  alongX(-7, 100, 1), alongX(-7, -100, 1), Neutron{270, 0, 0.125F, 0, 2}};
    Run run = Run::arranged(280, nuclei, neutrons, 7);
    QVERIFY(run.started());
    QCOMPARE(run.generation(), 0);
    QVERIFY(!run.k());

    run.step();
    QCOMPARE(run.splitCount(), 5);
    QCOMPARE(run.generation(), 2);
    QVERIFY(run.inFlight() >= 1 + 5 * 2 && run.inFlight() <= 1 + 5 * 3);
    // Generation 1's neutrons are still in flight: it may yet cause fissions.
    QVERIFY(!run.k());

    // The released neutrons leave the disc within (280 + 100) / 6 steps of it.
    for (int i = 0; i < 69; ++i)
        run.step();
    QCOMPARE(run.inFlight(), 1);
    QCOMPARE(run.k(), std::optional<double>(3.0 / 2));
    QCOMPARE(run.outcome(), Run::Outcome::Running);

    for (int i = 0; i < 10; ++i)
        run.step();
    QCOMPARE(run.steps(), 80);
    QVERIFY(!run.finished());
    run.step();
    QVERIFY(run.finished());
    QCOMPARE(run.k(), std::optional<double>(0));
    QCOMPARE(run.generation(), 2);
    QCOMPARE(run.outcome(), Run::Outcome::TookMost);
    std::vector<int> perStep(81, 0);
    perStep[0] = 5;
    QCOMPARE(run.fissionsPerStep(), perStep);
    // Nothing more happens once the run is over.
    run.fire();
    QVERIFY(run.neutrons().empty());
}

void ModelTest::startAimsAtTheNucleusNearestTheCentre()
{
    Run run = Run::arranged(100, {{50, 0, false}, {-21, 20, false}, {0, -30, false}, {-40, -40, false}}, {});
    QVERIFY(!run.started());
    run.fire();
    QVERIFY(run.started());
    QCOMPARE(run.inFlight(), 1);
    QCOMPARE(run.neutrons()[0].generation, 0);
    // 29 px to go, the last 3 inside the capture radius: in the fifth step.
    QCOMPARE(stepOfSplit(run, 1), 5);
    QCOMPARE(run.splitCount(), 1);
    QCOMPARE(run.generation(), 1);
}

void ModelTest::aClickSplitsTheNucleusUnderIt()
{
    Run run = Run::arranged(100, {{20, 20, false}, {-20, 0, false}}, {});
    // Just outside the drawn circle: nothing.
    QVERIFY(!run.splitAt(20, 23.1F));
    QVERIFY(!run.started());
    QVERIFY(run.splitAt(-17.5F, 1));
    QVERIFY(run.started());
    QVERIFY(run.nuclei()[1].split);
    QVERIFY(!run.nuclei()[0].split);
    QCOMPARE(run.generation(), 1);
    QVERIFY(run.inFlight() == 2 || run.inFlight() == 3);
    // A run already going takes no second click; the fission counts in the first step.
    QVERIFY(!run.splitAt(20, 20));
    QVERIFY(run.fissionsPerStep().empty());
    run.step();
    QCOMPARE(run.fissionsPerStep(), std::vector<int>{1});
}

void ModelTest::placedNucleiKeepTheirDistanceInsideTheDisc_data()
{
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("density");
    QTest::addColumn<int>("placed");
    QTest::addColumn<int>("placedDensity");
    QTest::newRow("500, normal") << 500 << 1 << 500 << 1;
    QTest::newRow("500, three times") << 500 << 3 << 500 << 3;
    QTest::newRow("5, three times") << 5 << 3 << 5 << 3;
    QTest::newRow("77, twice") << 77 << 2 << 77 << 2;
    QTest::newRow("beyond the limits") << 9999 << 7 << 500 << 3;
    QTest::newRow("below the limits") << 0 << 0 << 5 << 1;
}

void ModelTest::placedNucleiKeepTheirDistanceInsideTheDisc()
{
    QFETCH(int, amount);
    QFETCH(int, density);
    QFETCH(int, placed);
    QFETCH(int, placedDensity);
    const Run run({amount, density, 12345});
    // The disc's area is 500 px² per nucleus, divided by the density.
    const double discRadius = std::sqrt(placed * 500 / std::numbers::pi / placedDensity);
    QCOMPARE(run.discRadius(), static_cast<float>(discRadius));
    QCOMPARE(static_cast<int>(run.nuclei().size()), placed);
    // Two thirds of the mean spacing, sqrt(500 / density).
    const double least = 2.0 / 3 * std::sqrt(500.0 / placedDensity);
    QVERIFY(least > 2 * Run::nucleusRadius());
    // At 500 nuclei, normal density, the disc fits in 600 × 600 logical pixels.
    QVERIFY(run.discRadius() <= 300);
    float nearest = 2 * run.discRadius();
    for (std::size_t i = 0; i < run.nuclei().size(); ++i) {
        const Nucleus& a = run.nuclei()[i];
        QVERIFY(!a.split);
        QVERIFY(std::hypot(a.x, a.y) + Run::nucleusRadius() <= discRadius + 1e-4);
        for (std::size_t j = 0; j < i; ++j)
            nearest = std::min(nearest, std::hypot(a.x - run.nuclei()[j].x, a.y - run.nuclei()[j].y));
    }
    QVERIFY2(nearest >= least - 1e-4F, qPrintable(QString("%1 px apart").arg(nearest)));
}

void ModelTest::directionsAreEvenAndOfUnitLength()
{
    for (int i = 0; i < experiment::DirectionCount; ++i) {
        const double angle = 2 * std::numbers::pi * i / experiment::DirectionCount;
        const experiment::Direction d = experiment::Directions.at(static_cast<std::size_t>(i));
        QVERIFY2(std::abs(d.x - std::cos(angle)) < 1e-6 && std::abs(d.y - std::sin(angle)) < 1e-6,
                 qPrintable(QString::number(i)));
    }
}

void ModelTest::randomRangesAreEven()
{
    experiment::Random random(99);
    constexpr int Draws = 60000;
    std::array<int, 3> counts{};
    float least = 1;
    float most = 0;
    for (int i = 0; i < Draws; ++i) {
        ++counts.at(random.below(3));
        const float u = random.unit();
        least = std::min(least, u);
        most = std::max(most, u);
    }
    // Each of three values 20000 times, give or take five standard deviations (115).
    for (const int count : counts)
        QVERIFY2(std::abs(count - Draws / 3) < 600, qPrintable(QString::number(count)));
    QVERIFY(least >= 0 && least < 0.001F);
    QVERIFY(most < 1 && most > 0.999F);
}

void ModelTest::theSameSeedGivesTheSameRun()
{
    const auto play = [](std::uint32_t seed) {
        Run run({120, 1, seed});
        run.fire();
        run.finish();
        return run;
    };
    const Run first = play(42);
    const Run again = play(42);
    const Run other = play(43);
    QVERIFY(first.splitCount() > 0);
    QCOMPARE(again.splitCount(), first.splitCount());
    QCOMPARE(again.fissionsPerStep(), first.fissionsPerStep());
    QCOMPARE(again.hash(), first.hash());
    QVERIFY(other.hash() != first.hash());
}

// The table the browser edition's run is compared with, written by tools/experiment's experiment_run on the
// desktop: amount, density, seed, fissions, steps, outcome, hash.
void ModelTest::runsMatchTheTableOfExpectedRuns()
{
    const QList<QStringList> rows = tableRows(KR_EXPECTED_RUNS, "amount\t");
    QVERIFY(rows.size() > 5);
    for (const QStringList& cells : rows) {
        QCOMPARE(cells.size(), 7);
        Run run({cells[0].toInt(), cells[1].toInt(), cells[2].toUInt()});
        run.fire();
        run.finish();
        const QString outcome = run.outcome() == Run::Outcome::TookMost ? "took-most" : "died-out";
        const QString actual = QStringList{cells[0],
                                           cells[1],
                                           cells[2],
                                           QString::number(run.splitCount()),
                                           QString::number(run.steps()),
                                           outcome,
                                           QString("%1").arg(run.hash(), 16, 16, QChar('0'))}
                                   .join('\t');
        QCOMPARE(actual, cells.join('\t'));
    }
}

// The table was printed by the model; a reference written apart from it plays the same runs.
void ModelTest::theReferencePlaysTheTableOfExpectedRuns()
{
    for (const QStringList& cells : tableRows(KR_EXPECTED_RUNS, "amount\t")) {
        const reference::Result result = reference::play(cells[0].toInt(), cells[1].toInt(), cells[2].toUInt());
        QCOMPARE(QStringList({QString::number(result.fissions), QString::number(result.steps),
                              result.tookMost ? "took-most" : "died-out"}),
                 cells.mid(3, 3));
    }
}

// A run that took three quarters of its nuclei took most of them; one that took fewer died out. The nuclei are
// split already, far from the one neutron, which leaves the disc in its first step.
void ModelTest::mostIsThreeQuarters_data()
{
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("split");
    QTest::addColumn<bool>("most");
    QTest::newRow("3 of 4") << 4 << 3 << true;
    QTest::newRow("2 of 4") << 4 << 2 << false;
    QTest::newRow("2 of 3") << 3 << 2 << false;
    QTest::newRow("4 of 5") << 5 << 4 << true;
    QTest::newRow("5 of 7") << 7 << 5 << false;
    QTest::newRow("all") << 2 << 2 << true;
}

void ModelTest::mostIsThreeQuarters()
{
    QFETCH(int, amount);
    QFETCH(int, split);
    QFETCH(bool, most);
    std::vector<Nucleus> nuclei;
    for (int i = 0; i < amount; ++i)
        nuclei.push_back({-50.0F + 10 * i, -50, i < split});
    Run run = Run::arranged(100, nuclei, {alongX(97, 0)});
    run.step();
    QVERIFY(run.finished());
    QCOMPARE(run.splitCount(), split);
    QCOMPARE(run.outcome(), most ? Run::Outcome::TookMost : Run::Outcome::DiedOut);
}

// How many of a Serie's runs at one setting took most of the nuclei, as the windows of both editions show it
// after a Serie: amount, density, seed, runs that took most. The reference counts the same, and so does the
// model's sliced share.
void ModelTest::sharesMatchTheTableOfExpectedShares()
{
    const QList<QStringList> rows = tableRows(KR_EXPECTED_SHARES, "amount\t");
    QVERIFY(rows.size() >= 3);
    for (const QStringList& cells : rows) {
        QCOMPARE(cells.size(), 4);
        const experiment::Settings settings{cells[0].toInt(), cells[1].toInt(), cells[2].toUInt()};
        const int expected = cells[3].toInt();
        const QString row = cells.join(' ');
        const int counted
            = reference::tookMost(settings.amount, settings.density, settings.seed, experiment::SeriesRuns);
        QVERIFY2(counted == expected, qPrintable(QStringLiteral("%1: the reference counts %2").arg(row).arg(counted)));
        experiment::Share share(settings);
        while (share.advance(7)) { }
        QVERIFY2(share.tookMost() == expected,
                 qPrintable(QStringLiteral("%1: the model counts %2").arg(row).arg(share.tookMost())));
        QCOMPARE(share.share(), static_cast<double>(expected) / experiment::SeriesRuns);
    }
}

void ModelTest::aShareInSlicesEqualsOneInOneGo()
{
    experiment::Share share({80, 1, 9});
    QVERIFY(share.advance(30));
    QCOMPARE(share.runs(), 30);
    QVERIFY(!share.complete());
    QVERIFY(!share.advance(experiment::SeriesRuns));
    QCOMPARE(share.runs(), experiment::SeriesRuns);
    QVERIFY(share.complete());
    // Near the crossing at normal density: some runs take most, some do not.
    QVERIFY(share.tookMost() > 0 && share.tookMost() < experiment::SeriesRuns);
    QCOMPARE(share.share(), experiment::shareTakingMost({80, 1, 9}));
}

void ModelTest::aSlicedSeriesEqualsTheShareOfEachAmount()
{
    experiment::Series series(2, 5);
    const auto amounts = experiment::Series::amounts();
    QCOMPARE(amounts.front(), experiment::Amount.min);
    QCOMPARE(amounts.back(), experiment::Amount.max);
    const int total = static_cast<int>(amounts.size()) * experiment::SeriesRuns;
    QCOMPARE(series.progress(), 0.0);
    QVERIFY(series.advance(experiment::SeriesRuns - 1));
    QVERIFY(series.points().empty());
    QCOMPARE(series.progress(), (experiment::SeriesRuns - 1.0) / total);
    QVERIFY(series.advance(1));
    QCOMPARE(series.points().size(), std::size_t{1});
    // Slices of uneven size.
    int slices = 2;
    while (series.advance(37))
        ++slices;
    QCOMPARE(slices, 2 + (total - experiment::SeriesRuns + 36) / 37 - 1);
    QVERIFY(series.complete());
    QCOMPARE(series.progress(), 1.0);
    QVERIFY(!series.advance(10));
    QCOMPARE(series.points().size(), amounts.size());
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        QCOMPARE(series.points()[i].amount, amounts[i]);
        QCOMPARE(series.points()[i].share, experiment::shareTakingMost({amounts[i], 2, 5}));
    }
    // The crossing lies between the two amounts around the first share of one half or more.
    const auto half = series.halfCrossing();
    QVERIFY(half);
    const auto& points = series.points();
    const auto above = std::find_if(points.begin(), points.end(), [](const auto& p) { return p.share >= 0.5; });
    QVERIFY(above != points.begin() && above != points.end());
    QVERIFY(*half > std::prev(above)->amount && *half <= above->amount);
}

QTEST_APPLESS_MAIN(ModelTest)
#include "ModelTest.moc"
