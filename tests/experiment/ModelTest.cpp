// The experiment's model on hand-placed nuclei and neutrons, where every hit can be worked out on paper, and
// seeded runs and shares against the tables that the windows of both editions are compared with too, which a
// separately written reference of the runs vouches for.

#include "experiment/model/Directions.h"
#include "experiment/model/Random.h"
#include "experiment/model/Run.h"
#include "experiment/model/Series.h"
#include "tests/experiment/Reference.h"
#include "tests/support/Table.h"

#include <QTest>

#include <cmath>
#include <map>
#include <numbers>
#include <numeric>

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
    void kAtStartCountsTheEarlyFissionsChildren_data();
    void kAtStartCountsTheEarlyFissionsChildren();
    void uraniumTakesUpANeutronWithoutSplitting_data();
    void uraniumTakesUpANeutronWithoutSplitting();
    void theReflectorSendsHalfTheLeavingNeutronsBackInward();
    void aPathInSpaceHitsWithinTheCaptureRadius_data();
    void aPathInSpaceHitsWithinTheCaptureRadius();
    void placingEndsEvenWhenTheNucleiCannotFit();
    void theVerdictsClaimsHoldForEveryRun_data();
    void theVerdictsClaimsHoldForEveryRun();
    void theCriticalAmountIsInterpolated();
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
    QVERIFY(run.kPerGeneration().empty());

    run.step();
    QCOMPARE(run.splitCount(), 5);
    QCOMPARE(run.generation(), 2);
    QVERIFY(run.inFlight() >= 1 + 5 * 2 && run.inFlight() <= 1 + 5 * 3);
    // Generation 1's neutrons are still in flight: it may yet cause fissions.
    QVERIFY(run.kPerGeneration().empty());

    // The released neutrons leave the disc within (280 + 100) / 6 steps of it.
    for (int i = 0; i < 69; ++i)
        run.step();
    QCOMPARE(run.inFlight(), 1);
    QCOMPARE(run.kPerGeneration(), std::vector<double>{3.0 / 2});
    QCOMPARE(run.outcome(), Run::Outcome::Running);

    for (int i = 0; i < 10; ++i)
        run.step();
    QCOMPARE(run.steps(), 80);
    QVERIFY(!run.finished());
    run.step();
    QVERIFY(run.finished());
    QCOMPARE(run.kPerGeneration(), (std::vector<double>{3.0 / 2, 0}));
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
    QCOMPARE(run.radius(), static_cast<float>(discRadius));
    QCOMPARE(static_cast<int>(run.nuclei().size()), placed);
    // Two thirds of the mean spacing, sqrt(500 / density).
    const double least = 2.0 / 3 * std::sqrt(500.0 / placedDensity);
    QVERIFY(least > 2 * Run::nucleusRadius());
    // At 500 nuclei, normal density, the disc fits in 600 × 600 logical pixels.
    QVERIFY(run.radius() <= 300);
    float nearest = 2 * run.radius();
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
// desktop: amount, density, seed, fissions, steps, outcome, hash, enrichment, reflector, shape and the nuclei of
// uranium-235.
void ModelTest::runsMatchTheTableOfExpectedRuns()
{
    const QList<QStringList> rows = tableRows(KR_EXPECTED_RUNS, "amount\t");
    QVERIFY(rows.size() > 5);
    for (const QStringList& cells : rows) {
        QCOMPARE(cells.size(), 11);
        experiment::Settings settings{cells[0].toInt(), cells[1].toInt(), cells[2].toUInt(), cells[7].toInt(),
                                      cells[8] == "1"};
        settings.shape = cells[9] == "ball" ? experiment::Shape::Ball : experiment::Shape::Disc;
        Run run(settings);
        run.fire();
        run.finish();
        const QString outcome = run.outcome() == Run::Outcome::TookMost ? "took-most" : "died-out";
        const QString actual = QStringList{cells[0],
                                           cells[1],
                                           cells[2],
                                           QString::number(run.splitCount()),
                                           QString::number(run.steps()),
                                           outcome,
                                           QString("%1").arg(run.hash(), 16, 16, QChar('0')),
                                           cells[7],
                                           cells[8],
                                           cells[9],
                                           QString::number(run.fissileCount())}
                                   .join('\t');
        QCOMPARE(actual, cells.join('\t'));
    }
}

// The table was printed by the model; a reference written apart from it plays the same runs, those of the disc of
// pure uranium-235 without a reflector.
void ModelTest::theReferencePlaysTheTableOfExpectedRuns()
{
    int played = 0;
    for (const QStringList& cells : tableRows(KR_EXPECTED_RUNS, "amount\t")) {
        // The reference knows the disc of pure uranium-235 without a reflector only.
        if (cells[7] != "100" || cells[8] != "0" || cells[9] != "disc")
            continue;
        ++played;
        const reference::Result result = reference::play(cells[0].toInt(), cells[1].toInt(), cells[2].toUInt());
        QCOMPARE(QStringList({QString::number(result.fissions), QString::number(result.steps),
                              result.tookMost ? "took-most" : "died-out"}),
                 cells.mid(3, 3));
    }
    QVERIFY(played > 5);
}

// Three quarters of the nuclei are most of them. Yet a run whose nuclei are split already, far from the one neutron,
// which leaves the disc in its first step, is no chain reaction however many were split: its fissions never
// multiplied.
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
    QTest::newRow("the only one") << 1 << 1 << true;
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
    QCOMPARE(Run::isMost(split, amount), most);
    QVERIFY(!run.multiplied());
    QCOMPARE(run.outcome(), Run::Outcome::DiedOut);
    QCOMPARE(experiment::verdictOf(run)->kind,
             most ? experiment::Verdict::Kind::OneByOne : experiment::Verdict::Kind::DiedOut);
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
        experiment::Batch share(settings);
        while (share.advance(7)) { }
        QVERIFY2(share.tookMost() == expected,
                 qPrintable(QStringLiteral("%1: the model counts %2").arg(row).arg(share.tookMost())));
        QCOMPARE(share.share(), static_cast<double>(expected) / experiment::SeriesRuns);
    }
}

void ModelTest::aShareInSlicesEqualsOneInOneGo()
{
    experiment::Batch share({80, 1, 9});
    QVERIFY(share.advance(30));
    QCOMPARE(share.runs(), 30);
    QVERIFY(!share.complete());
    QVERIFY(!share.advance(experiment::SeriesRuns));
    QCOMPARE(share.runs(), experiment::SeriesRuns);
    QVERIFY(share.complete());
    // Near the crossing at normal density: some runs take most, some do not.
    QVERIFY(share.tookMost() > 0 && share.tookMost() < experiment::SeriesRuns);
    QCOMPARE(share.share(), experiment::shareTakingMost({80, 1, 9}));
    QVERIFY(share.k() && share.bootstrap().low < *share.k() && share.bootstrap().high > *share.k());
}

void ModelTest::aSlicedSeriesEqualsTheShareOfEachAmount()
{
    experiment::Settings settings;
    settings.density = 2;
    settings.seed = 5;
    experiment::Series series(settings);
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
    // Another seed, another curve: the Serie's runs come from its seed.
    settings.seed = 6;
    experiment::Series other(settings);
    while (other.advance(experiment::SeriesRuns)) { }
    bool differs = false;
    for (std::size_t i = 0; i < amounts.size(); ++i)
        differs = differs || other.points()[i].k != series.points()[i].k;
    QVERIFY(differs);
}

// P and Q are split already, fissions 0 and 1. P's three neutrons go to B, to C and away from everything; Q's one
// neutron goes nowhere. B and C are split in the second step. With far nuclei beside them, 4 or 11 nuclei of
// uranium-235 in all, the early fissions are the first one (P: k = 2) or the first two (P and Q: k = 1).
void ModelTest::kAtStartCountsTheEarlyFissionsChildren_data()
{
    QTest::addColumn<int>("farNuclei");
    QTest::addColumn<double>("k");
    QTest::newRow("one early fission") << 1 << 2.0;
    QTest::newRow("two early fissions") << 8 << 1.0;
}

void ModelTest::kAtStartCountsTheEarlyFissionsChildren()
{
    QFETCH(int, farNuclei);
    QFETCH(double, k);
    std::vector<Nucleus> nuclei{{0, 0, true}, {0, 50, true}, {10, 0, false}, {-10, 0, false}};
    for (int i = 0; i < farNuclei; ++i)
        nuclei.push_back({-150.0F + 20.0F * static_cast<float>(i), 150, false});
    Neutron away{0, 0, 0, Step, 1};
    away.parent = 0;
    Neutron toB = alongX(0, 0, 1);
    toB.parent = 0;
    Neutron toC{0, 0, -Step, 0, 1};
    toC.parent = 0;
    Neutron fromQ{0, 50, 0, Step, 1};
    fromQ.parent = 1;
    Run run = Run::arranged(240, nuclei, {toB, toC, away, fromQ});
    run.step();
    run.step();
    QCOMPARE(run.splitCount(), 4);
    // P's third neutron is still in flight: it might yet split a nucleus.
    QVERIFY(!run.kAtStart());
    run.finish();
    QCOMPARE(run.causedBy()[0], 2);
    QCOMPARE(run.causedBy()[1], 0);
    QCOMPARE(run.kAtStart(), std::optional<double>(k));
}

// A neutron along +x past uranium-238 at (30, y): its target in a disc is a quarter as wide as uranium-235's.
void ModelTest::uraniumTakesUpANeutronWithoutSplitting_data()
{
    QTest::addColumn<float>("y");
    QTest::addColumn<bool>("taken");
    QTest::newRow("aimed at its centre") << 0.0F << true;
    QTest::newRow("within a quarter of the capture radius") << 0.7F << true;
    QTest::newRow("outside it, within uranium-235's") << 0.8F << false;
}

void ModelTest::uraniumTakesUpANeutronWithoutSplitting()
{
    QFETCH(float, y);
    QFETCH(bool, taken);
    Run run = Run::arranged(100, {{30, y, false, false}}, {alongX(0, 0)});
    run.finish();
    QVERIFY(!run.nuclei()[0].split);
    QCOMPARE(run.splitCount(), 0);
    QCOMPARE(run.captures(), taken ? 1 : 0);
    QCOMPARE(run.fissionsPerStep(), std::vector<int>(static_cast<std::size_t>(taken ? 5 : 17), 0));
}

// A neutron 5 px inside the rim, heading out: its next step would take it out.
void ModelTest::theReflectorSendsHalfTheLeavingNeutronsBackInward()
{
    constexpr int Seeds = 400;
    int returned = 0;
    for (std::uint32_t seed = 0; seed < Seeds; ++seed) {
        Run run = Run::arranged(100, {{0, 90, false}}, {alongX(95, 0)}, seed, experiment::Shape::Disc, true);
        run.step();
        QCOMPARE(run.returned(), run.inFlight());
        if (run.inFlight() == 0)
            continue;
        ++returned;
        // From where it was, inward, at the same speed.
        const Neutron& neutron = run.neutrons()[0];
        QCOMPARE(neutron.x, 95.0F);
        QCOMPARE(neutron.y, 0.0F);
        QVERIFY(neutron.dx <= 0);
        QVERIFY(std::abs(std::hypot(neutron.dx, neutron.dy) - Step) < 1e-5F);
    }
    // One in two: 200 of 400, give or take five standard deviations (50).
    QVERIFY2(std::abs(returned - Seeds / 2) <= 50, qPrintable(QString::number(returned)));
    Run without = Run::arranged(100, {{0, 90, false}}, {alongX(95, 0)}, 1);
    without.step();
    QCOMPARE(without.inFlight(), 0);
    QCOMPARE(without.returned(), 0);
}

// A neutron along +x in a ball past a nucleus at (30, y, z): only the distance in space counts.
void ModelTest::aPathInSpaceHitsWithinTheCaptureRadius_data()
{
    QTest::addColumn<float>("y");
    QTest::addColumn<float>("z");
    QTest::addColumn<bool>("hit");
    QTest::newRow("below, within") << 0.0F << 2.9F << true;
    QTest::newRow("below, outside") << 0.0F << 3.1F << false;
    // 2.8 px away in space, 2.0 in the plane.
    QTest::newRow("aside and below, within") << 2.0F << 2.0F << true;
    // 3.1 px away in space, only 2.2 in the plane.
    QTest::newRow("aside and below, outside") << 2.2F << 2.2F << false;
}

void ModelTest::aPathInSpaceHitsWithinTheCaptureRadius()
{
    QFETCH(float, y);
    QFETCH(float, z);
    QFETCH(bool, hit);
    Run run = Run::arranged(100, {{30, y, false, true, z}}, {alongX(0, 0)}, 0, experiment::Shape::Ball);
    QCOMPARE(stepOfSplit(run, 0), hit ? 5 : 0);
}

void ModelTest::placingEndsEvenWhenTheNucleiCannotFit()
{
    // Forty nuclei 100 px apart do not fit into a disc 60 px across: placing starts afresh, nearer each time.
    const Run run = Run::placed(30, 40, 100, 3);
    QCOMPARE(run.amount(), 40);
    for (const Nucleus& nucleus : run.nuclei())
        QVERIFY(std::hypot(nucleus.x, nucleus.y) + Run::nucleusRadius() <= 30 + 1e-4F);
    // From the same seed, the same layout.
    const Run again = Run::placed(30, 40, 100, 3);
    for (std::size_t i = 0; i < run.nuclei().size(); ++i)
        QCOMPARE(again.nuclei()[i].x, run.nuclei()[i].x);
}

void ModelTest::theVerdictsClaimsHoldForEveryRun_data()
{
    QTest::addColumn<int>("amount");
    QTest::addColumn<int>("density");
    QTest::addColumn<int>("enrichment");
    QTest::addColumn<bool>("reflector");
    QTest::addColumn<bool>("ball");
    QTest::newRow("few, disc") << 10 << 1 << 100 << false << false;
    QTest::newRow("near critical, disc") << 40 << 1 << 100 << false << false;
    QTest::newRow("many, compressed disc") << 200 << 2 << 100 << false << false;
    QTest::newRow("reactor fuel") << 300 << 3 << 3 << false << false;
    // Among 60 nuclei of reactor fuel only 2 are uranium-235: split one after the other, they are no chain reaction.
    QTest::newRow("few nuclei of reactor fuel") << 60 << 1 << 3 << false << false;
    QTest::newRow("half enriched, reflector") << 150 << 2 << 50 << true << false;
    QTest::newRow("ball near critical") << 150 << 1 << 100 << false << true;
    QTest::newRow("compressed ball, reflector") << 60 << 3 << 90 << true << true;
}

// Each claim the verdict makes, checked against the run's own counts: k at the start from each early fission's
// count of fissions it caused, the nuclei split and those left.
void ModelTest::theVerdictsClaimsHoldForEveryRun()
{
    QFETCH(int, amount);
    QFETCH(int, density);
    QFETCH(int, enrichment);
    QFETCH(bool, reflector);
    QFETCH(bool, ball);
    using Kind = experiment::Verdict::Kind;
    std::map<Kind, int> kinds;
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        experiment::Settings settings{amount, density, seed, enrichment, reflector};
        settings.shape = ball ? experiment::Shape::Ball : experiment::Shape::Disc;
        Run run(settings);
        run.fire();
        QVERIFY(!experiment::verdictOf(run));
        run.finish();
        const auto verdict = experiment::verdictOf(run);
        QVERIFY(verdict);
        ++kinds[verdict->kind];
        QCOMPARE(verdict->split, run.splitCount());
        QCOMPARE(verdict->fissile, run.fissileCount());
        int fissile = 0;
        int split = 0;
        for (const Nucleus& nucleus : run.nuclei()) {
            fissile += nucleus.fissile ? 1 : 0;
            split += nucleus.split ? 1 : 0;
            QVERIFY(nucleus.fissile || !nucleus.split);
        }
        QCOMPARE(run.fissileCount(), fissile);
        QCOMPARE(split, run.splitCount());
        if (verdict->kind == Kind::NoFission) {
            QCOMPARE(split, 0);
            QCOMPARE(run.captures(), 1);
            continue;
        }
        // Every fission but the first was caused by one before it.
        const std::vector<int>& caused = run.causedBy();
        QCOMPARE(static_cast<int>(caused.size()), split);
        QCOMPARE(std::accumulate(caused.begin(), caused.end(), 0), split - 1);
        // The early fissions: those while fewer than a tenth of the fuel was split.
        double early = 0;
        double children = 0;
        for (int i = 0; i < split && 10 * i < fissile; ++i) {
            ++early;
            children += caused[static_cast<std::size_t>(i)];
        }
        QCOMPARE(verdict->kAtStart, children / early);
        const bool most = 4 * split >= 3 * fissile;
        switch (verdict->kind) {
        case Kind::DiedOut:
            QVERIFY(!most && children < early);
            break;
        case Kind::DiedAfterAWhile:
            QVERIFY(!most && children >= early);
            break;
        case Kind::TookMost:
            QVERIFY(most && run.multiplied());
            break;
        case Kind::OneByOne:
            QVERIFY(most && !run.multiplied());
            break;
        case Kind::NoFission:
            break;
        }
        // At the end a whole generation split nothing.
        QCOMPARE(run.kPerGeneration().back(), 0.0);
    }
    qInfo() << "died out" << kinds[Kind::DiedOut] << "after a while" << kinds[Kind::DiedAfterAWhile] << "took most"
            << kinds[Kind::TookMost] << "one by one" << kinds[Kind::OneByOne] << "no fission" << kinds[Kind::NoFission];
}

void ModelTest::theCriticalAmountIsInterpolated()
{
    using Point = experiment::Series::Point;
    // k rises from 0.8 to 1.2 between 20 and 30 nuclei: one at 25; it falls below one again and rises later, which
    // does not count. Without samples, the band is the amount alone.
    const std::vector<Point> points{
        {10, 0, 0.5, {}}, {20, 0, 0.8, {}}, {30, 0.4, 1.2, {}}, {40, 0.6, 0.9, {}}, {50, 0.9, 1.5, {}}};
    const auto critical = experiment::Series::criticalOf(points);
    QVERIFY(critical);
    QCOMPARE(critical->amount, 25.0);
    QCOMPARE(critical->low, 25.0);
    QCOMPARE(critical->high, 25.0);
    // Off the middle, nearer the upper point.
    const std::vector<Point> late{{20, 0, 0.9, {}}, {30, 0.4, 1.3, {}}, {40, 0.4, 1.05, {}}};
    QCOMPARE(experiment::Series::criticalOf(late)->amount, 22.5);
    // Above one from the start, or never there: no crossing.
    QVERIFY(!experiment::Series::criticalOf(std::vector<Point>{{5, 1, 1.1, {}}, {10, 1, 1.5, {}}}));
    QVERIFY(!experiment::Series::criticalOf(std::vector<Point>{{5, 0, 0.1, {}}, {10, 0, 0.5, {}}}));
}

QTEST_APPLESS_MAIN(ModelTest)
#include "ModelTest.moc"
