// The reactor's model on hand-placed neutrons and nuclei, where every step can be worked out on paper; its rods,
// its start and its log.

#include "reactor/model/Core.h"
#include "reactor/window/Log.h"

#include <QCryptographicHash>
#include <QTest>

#include <cmath>

using reactor::Core;
using reactor::Isotope;
using reactor::Moderator;
using reactor::Neutron;
using reactor::Nucleus;

namespace {

// The fixtures' geometry: the first fuel rod spans x = 30 to 70 and the first control rod x = 95 to 105, with
// water between them; fast neutrons move 12 px a step, slow ones 3 px.
constexpr float Fast = Core::fastStepPx();
constexpr float Slow = Core::slowStepPx();
static_assert(Fast == 12 && Slow == 3 && Core::ModerationPx == 40);
static_assert(Core::U235FastRadiusPx < 1 && Core::U235SlowRadiusPx > 1);
static_assert(Core::U238FastRadiusPx > 0.1F && Core::U238SlowRadiusPx < 0.1F);

Neutron neutron(float x, float y, float dx, float dy, bool slow = false)
{
    return {x, y, dx, dy, slow, 0};
}

Neutron alongX(float x, float y, bool slow)
{
    return neutron(x, y, slow ? Slow : Fast, 0, slow);
}

// The step, counting from 1, after which no neutron is in flight; 0 when one still is after the given steps.
int stepOfEnd(Core& core, int steps)
{
    for (int i = 1; i <= steps; ++i) {
        core.step();
        if (core.inFlight() == 0)
            return i;
    }
    return 0;
}

QByteArray fingerprint(const Core& core)
{
    return QCryptographicHash::hash(
        QByteArray::fromStdString(table::write(reactor::logTable(core.log()), table::Dialect::Comma)),
        QCryptographicHash::Sha256);
}

} // namespace

class ModelTest : public QObject {
    Q_OBJECT

private slots:
    void theFixturesStandWhereTheySay();
    void aNeutronEnteringAControlRodIsAbsorbed_data();
    void aNeutronEnteringAControlRodIsAbsorbed();
    void aFastNeutronIsSlowAfterItsDistanceInWater_data();
    void aFastNeutronIsSlowAfterItsDistanceInWater();
    void nucleiTakeUpNeutronsWithinTheirRadius_data();
    void nucleiTakeUpNeutronsWithinTheirRadius();
    void delayedNeutronsComeWhenTheirTimeIsUp();
    void withoutDelayedNeutronsAllComeAtOnce();
    void aSplitNucleusIsReplacedAtOnce();
    void theEdgesMirrorNeutrons();
    void rodsMoveAtTheirSpeedAndDropWhenScrammed();
    void theAutomaticControlTakesOverWithoutAJolt_data();
    void theAutomaticControlTakesOverWithoutAJolt();
    void startFindsTheReactorRunningAtNominalPower();
    void theSameSeedGivesTheSameLog();
    void theLogAsCsv();
};

void ModelTest::theFixturesStandWhereTheySay()
{
    QCOMPARE(Core::fuelRod(0).left, 30.0F);
    QCOMPARE(Core::fuelRod(0).right, 70.0F);
    QCOMPARE(Core::controlRod(0).left, 95.0F);
    QCOMPARE(Core::controlRod(0).right, 105.0F);
    QCOMPARE(Core::fuelRod(Core::FuelRodCount - 1).right, Core::WidthPx - 30);
}

void ModelTest::aNeutronEnteringAControlRodIsAbsorbed_data()
{
    QTest::addColumn<Neutron>("start");
    QTest::addColumn<double>("rodsPercent");
    QTest::addColumn<int>("step");
    // The rod's face at x = 95 lies in the second step of each.
    QTest::newRow("fast") << alongX(80, 100, false) << 100.0 << 2;
    QTest::newRow("slow") << alongX(90, 100, true) << 100.0 << 2;
    // Half in, the rods reach down to y = 210.
    QTest::newRow("just above the tip of a rod half in") << alongX(80, 209, false) << 50.0 << 2;
    QTest::newRow("below a rod half in") << alongX(80, 211, false) << 50.0 << 0;
    QTest::newRow("rods out") << alongX(80, 100, false) << 0.0 << 0;
    // From below, straight up into the tip.
    QTest::newRow("into the tip from below") << neutron(100, 230, 0, -Fast) << 50.0 << 2;
}

void ModelTest::aNeutronEnteringAControlRodIsAbsorbed()
{
    QFETCH(Neutron, start);
    QFETCH(double, rodsPercent);
    QFETCH(int, step);
    Core core = Core::arranged(Moderator::Water, {}, {start}, rodsPercent);
    QCOMPARE(stepOfEnd(core, 3), step);
    QCOMPARE(core.fissions(), std::int64_t{0});
}

void ModelTest::aFastNeutronIsSlowAfterItsDistanceInWater_data()
{
    QTest::addColumn<Moderator>("moderator");
    QTest::addColumn<Neutron>("start");
    QTest::addColumn<int>("step");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::newRow("down a gap: 36 px after three steps, 40 in the fourth")
        << Moderator::Water << neutron(80, 10, 0, Fast) << 4 << 80.0F << 50.0F;
    QTest::newRow("out of a fuel rod, whose 30 px do not count")
        << Moderator::Water << alongX(40, 100, false) << 6 << 110.0F << 100.0F;
    QTest::newRow("mirrored at the left edge after 20 px")
        << Moderator::Water << neutron(20, 100, -Fast, 0) << 4 << 20.0F << 100.0F;
    QTest::newRow("without water, never") << Moderator::None << neutron(80, 10, 0, Fast) << 0 << 0.0F << 0.0F;
}

void ModelTest::aFastNeutronIsSlowAfterItsDistanceInWater()
{
    QFETCH(Moderator, moderator);
    QFETCH(Neutron, start);
    QFETCH(int, step);
    QFETCH(float, x);
    QFETCH(float, y);
    Core core = Core::arranged(moderator, {}, {start}, 0);
    int slowAfter = 0;
    for (int i = 1; i <= 20 && slowAfter == 0; ++i) {
        core.step();
        QCOMPARE(core.inFlight(), 1);
        if (core.neutrons()[0].slow)
            slowAfter = i;
    }
    QCOMPARE(slowAfter, step);
    if (step == 0)
        return;
    // It stops where it turns slow, in a new direction at the slow speed.
    const Neutron& slowed = core.neutrons()[0];
    QCOMPARE(slowed.x, x);
    QCOMPARE(slowed.y, y);
    QCOMPARE(std::hypot(slowed.dx, slowed.dy), Slow);
    QCOMPARE(core.fastInFlight(), 0);
    QCOMPARE(core.slowInFlight(), 1);
}

// One nucleus at (50, 100 + offset) in the first fuel rod and one neutron from (38, 100) along +x past it, with no
// water to slow or turn it.
void ModelTest::nucleiTakeUpNeutronsWithinTheirRadius_data()
{
    QTest::addColumn<Isotope>("isotope");
    QTest::addColumn<bool>("slow");
    QTest::addColumn<float>("offset");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("U-235, fast, 1 px off: missed") << Isotope::U235 << false << 1.0F << "missed";
    QTest::newRow("U-235, slow, 1 px off: split") << Isotope::U235 << true << 1.0F << "split";
    QTest::newRow("U-235, fast, 0.2 px off: split") << Isotope::U235 << false << 0.2F << "split";
    QTest::newRow("U-238, fast, 0.1 px off: captured") << Isotope::U238 << false << 0.1F << "captured";
    QTest::newRow("U-238, slow, 0.1 px off: missed") << Isotope::U238 << true << 0.1F << "missed";
    QTest::newRow("U-238, slow, dead on: captured") << Isotope::U238 << true << 0.0F << "captured";
}

void ModelTest::nucleiTakeUpNeutronsWithinTheirRadius()
{
    QFETCH(Isotope, isotope);
    QFETCH(bool, slow);
    QFETCH(float, offset);
    QFETCH(QString, outcome);
    const float y = 100 + offset;
    Core core = Core::arranged(Moderator::None, {{50, y, isotope, false}}, {alongX(38, 100, slow)}, 0, 3);
    // Far enough to pass the nucleus, 24 px, unless it splits first.
    for (int i = 0; i < (slow ? 8 : 2) && core.fissions() == 0; ++i)
        core.step();
    const bool split = outcome == "split";
    QCOMPARE(core.nuclei()[0].split, split);
    QCOMPARE(core.fissions(), std::int64_t{split ? 1 : 0});
    if (outcome == "missed") {
        QCOMPARE(core.inFlight(), 1);
        QVERIFY(core.neutrons()[0].x > 50 + Core::U235SlowRadiusPx);
    } else if (outcome == "captured") {
        QCOMPARE(core.inFlight(), 0);
        QVERIFY(core.waiting().empty());
    } else {
        // Two or three neutrons, fast, from the nucleus in the step it split, or, delayed, later from beside it.
        const int released = core.inFlight() + static_cast<int>(core.waiting().size());
        QVERIFY2(released == 2 || released == 3, qPrintable(QString::number(released)));
        for (const Neutron& born : core.neutrons()) {
            QVERIFY(!born.slow);
            QVERIFY(std::hypot(born.x - 50, born.y - y) <= Fast * 1.0001F);
        }
    }
}

namespace {

// Forty U-235 nuclei down the first fuel rod, each split by a slow neutron in the first step.
Core fortyFissions(bool delayed)
{
    std::vector<Nucleus> nuclei;
    std::vector<Neutron> neutrons;
    for (int i = 1; i <= 40; ++i) {
        nuclei.push_back({50, 10.0F * i, Isotope::U235, false});
        neutrons.push_back(alongX(47, 10.0F * i, true));
    }
    Core core = Core::arranged(Moderator::None, nuclei, neutrons, 100, 5, delayed);
    core.step();
    return core;
}

} // namespace

// About 7.5 % of the forty fissions' hundred neutrons wait in the fission products, each until its own step,
// then come out fast from beside their nucleus.
void ModelTest::delayedNeutronsComeWhenTheirTimeIsUp()
{
    Core core = fortyFissions(true);
    QCOMPARE(core.fissions(), std::int64_t{40});
    const auto batch = static_cast<int>(core.waiting().size());
    QVERIFY2(batch > 0 && batch < 40, qPrintable(QString::number(batch)));
    QVERIFY(core.inFlight() + batch >= 80 && core.inFlight() + batch <= 120);
    std::vector<std::int64_t> due;
    for (const reactor::Delayed& waiting : core.waiting())
        due.push_back(waiting.releaseStep);
    std::sort(due.begin(), due.end());
    QVERIFY(due.front() > core.steps());
    // Not all at the same time: their waits are drawn one by one.
    QVERIFY(due.front() < due.back());
    const auto dueBy = [&core](std::int64_t step) {
        return std::count_if(core.waiting().begin(), core.waiting().end(),
                             [step](const reactor::Delayed& d) { return d.releaseStep <= step; });
    };
    for (const std::int64_t step : due) {
        while (core.steps() < step)
            core.step();
        QVERIFY(dueBy(step) > 0);
        QCOMPARE(dueBy(step - 1), std::ptrdiff_t{0});
        core.step();
        QCOMPARE(dueBy(step), std::ptrdiff_t{0});
    }
}

void ModelTest::withoutDelayedNeutronsAllComeAtOnce()
{
    const Core core = fortyFissions(false);
    QVERIFY(core.waiting().empty());
    QVERIFY(!core.delayedNeutrons());
    QVERIFY(core.inFlight() >= 80 && core.inFlight() <= 120);
    // Started without them, nothing waits at Start either.
    const Core started({reactor::RodsPercent.fallback, false, Moderator::Water, 3, false});
    QVERIFY(started.waiting().empty());
    QVERIFY(started.inFlight() > 0);
}

// Fuel is not used up: a nucleus hit again just after it split splits again, while it is drawn as split for FlashS.
void ModelTest::aSplitNucleusIsReplacedAtOnce()
{
    Core core = Core::arranged(Moderator::None, {{50, 100, Isotope::U235, false}},
                               {alongX(47, 100, true), alongX(41, 100, true)}, 100);
    core.step();
    QCOMPARE(core.fissions(), std::int64_t{1});
    QVERIFY(core.nuclei()[0].split);
    core.step();
    core.step();
    QCOMPARE(core.fissions(), std::int64_t{2});
    const int flash = Core::stepsOf(Core::FlashS);
    for (int i = 0; i < flash - 1; ++i)
        core.step();
    QVERIFY(core.nuclei()[0].split);
    core.step();
    QVERIFY(!core.nuclei()[0].split);
}

void ModelTest::theEdgesMirrorNeutrons()
{
    // Right edge in the first step, where the rest of that step is lost, then back; the bottom edge likewise.
    Core core = Core::arranged(Moderator::None, {}, {alongX(594, 100, false), neutron(580, 414, 0, Fast)}, 0);
    core.step();
    QCOMPARE(core.neutrons()[0].x, Core::WidthPx);
    QCOMPARE(core.neutrons()[0].dx, -Fast);
    QCOMPARE(core.neutrons()[1].y, Core::HeightPx);
    QCOMPARE(core.neutrons()[1].dy, -Fast);
    core.step();
    QCOMPARE(core.neutrons()[0].x, Core::WidthPx - Fast);
    QCOMPARE(core.neutrons()[1].y, Core::HeightPx - Fast);
    QCOMPARE(core.inFlight(), 2);
}

void ModelTest::rodsMoveAtTheirSpeedAndDropWhenScrammed()
{
    static_assert(Core::RodSpeedPercentPerS == 5 && Core::DropSpeedPercentPerS == 100);
    Core core = Core::arranged(Moderator::Water, {}, {}, 50);
    core.moveRods(80);
    QCOMPARE(core.rodTargetPercent(), 80.0);
    core.run(1);
    QCOMPARE(core.rodsPercent(), 55.0);
    core.run(5);
    QCOMPARE(core.rodsPercent(), 80.0);
    core.moveRods(150);
    QCOMPARE(core.rodTargetPercent(), 100.0);
    core.moveRods(70);

    core.setAutomatic(true);
    QVERIFY(core.automatic());
    QCOMPARE(core.shutdown(), Core::Shutdown::None);
    core.scram();
    QCOMPARE(core.shutdown(), Core::Shutdown::Operator);
    QVERIFY(!core.automatic());
    // From 80 % at full speed: 20 % in a fifth of a second.
    core.run(0.2);
    QCOMPARE(core.rodsPercent(), 100.0);
    core.moveRods(0);
    core.setAutomatic(true);
    core.run(1);
    QCOMPARE(core.rodsPercent(), 100.0);
    QVERIFY(!core.automatic());
}

// Switched on at any power, the control first keeps the rods where they are: far from the nominal power its integral
// lies beyond the rods' travel, and bound within it, the rods would jump.
void ModelTest::theAutomaticControlTakesOverWithoutAJolt_data()
{
    QTest::addColumn<int>("rodsPercent");
    QTest::addColumn<double>("afterS");
    QTest::newRow("rods in, the power down to a few per cent") << 100 << 30.0;
    QTest::newRow("rods out, the power up to about 1.5 times") << 0 << 1.5;
    QTest::newRow("at Start, at nominal power") << 75 << 0.0;
}

void ModelTest::theAutomaticControlTakesOverWithoutAJolt()
{
    QFETCH(int, rodsPercent);
    QFETCH(double, afterS);
    Core core({rodsPercent, false, Moderator::Water, 2});
    core.run(afterS);
    QCOMPARE(core.shutdown(), Core::Shutdown::None);
    core.setAutomatic(true);
    QCOMPARE(core.rodTargetPercent(), static_cast<double>(rodsPercent));
    core.step();
    const QString figures = QString("power %1, target %2").arg(core.relativePower()).arg(core.rodTargetPercent());
    QVERIFY2(std::abs(core.rodTargetPercent() - rodsPercent) < 0.5, qPrintable(figures));
}

void ModelTest::startFindsTheReactorRunningAtNominalPower()
{
    const Core core({55, false, Moderator::Water, 7});
    QCOMPARE(core.steps(), std::int64_t{0});
    QCOMPARE(core.relativePower(), 1.0);
    QCOMPARE(core.rodsPercent(), 55.0);
    // k is measured on the run itself, once its window is full.
    QVERIFY(!core.k());
    QVERIFY(core.inFlight() > 0);
    // 1000 fissions a second release 2.5 neutrons each, 7.5 % of them after 25 s on average: 4688 are waiting.
    // Their lives are spread exponentially, so those still waiting wait 25 s on average too, and about e^-1 of them
    // longer than that.
    QCOMPARE(core.waiting().size(), std::size_t{4688});
    double sum = 0;
    int longer = 0;
    for (const reactor::Delayed& waiting : core.waiting()) {
        const double waitS = static_cast<double>(waiting.releaseStep) * Core::StepS;
        sum += waitS;
        longer += waitS > Core::DelayedMeanLifeS ? 1 : 0;
    }
    const double mean = sum / 4688;
    QVERIFY2(mean > 24 && mean < 26, qPrintable(QString::number(mean)));
    QVERIFY2(std::abs(longer / 4688.0 - std::exp(-1.0)) < 0.02, qPrintable(QString::number(longer)));
    // Each fission shows its nucleus split for 0.1 s: 100 fissions, at some nuclei more than one.
    const auto split
        = std::count_if(core.nuclei().begin(), core.nuclei().end(), [](const Nucleus& n) { return n.split; });
    QVERIFY2(split >= 80 && split <= 100, qPrintable(QString::number(split)));
    // One U-235 nucleus in ten, on a lattice of 4 px in six rods 40 px wide and 420 px high.
    QCOMPARE(core.nuclei().size(), std::size_t{6 * 10 * 105});
    QCOMPARE(std::count_if(core.nuclei().begin(), core.nuclei().end(),
                           [](const Nucleus& n) { return n.isotope == Isotope::U235; }),
             std::ptrdiff_t{630});
    QCOMPARE(core.log().size(), std::size_t{1});
    QCOMPARE(core.log()[0].timeS, 0.0);
    QCOMPARE(core.log()[0].fissionsPerS, Core::NominalFissionsPerS);
    // k is shown once its window is full, and not a step before.
    Core running = core;
    running.run(Core::KWindowS - Core::StepS);
    QVERIFY(!running.k());
    running.step();
    QVERIFY(running.k());
}

void ModelTest::theSameSeedGivesTheSameLog()
{
    const auto play = [](std::uint32_t seed) {
        Core core({40, true, Moderator::Water, seed});
        core.run(20);
        return core;
    };
    const Core first = play(11);
    const Core again = play(11);
    const Core other = play(12);
    // A row every half second, the first at Start.
    QCOMPARE(first.log().size(), std::size_t{41});
    QCOMPARE(first.log().back().timeS, 20.0);
    QCOMPARE(first.fissions(), again.fissions());
    QCOMPARE(fingerprint(first), fingerprint(again));
    QVERIFY(fingerprint(other) != fingerprint(first));
}

// The log's columns in their order and with their decimals, k empty where there was none.
void ModelTest::theLogAsCsv()
{
    using reactor::Course;
    const std::vector<reactor::Sample> log{{0, 1000, 1.0, 55, {}},
                                           {0.5, 987.654, std::nullopt, 55.26, {{}, Course::Falling, 2.5}}};
    // The status line in words, quoted where it holds a comma.
    QCOMPARE(
        table::write(reactor::logTable(log), table::Dialect::Comma),
        std::string("Zeit in s,Leistung in Spaltungen pro Sekunde,k,Steuerstäbe eingefahren in %,Status\n"
                    "0.00,1000.0,1.000,55.0,k wird noch gemessen – die Leistung wird noch gemessen\n"
                    "0.50,987.7,,55.3,\"k wird noch gemessen – die Leistung fällt und halbiert sich in 2,5 s\"\n"));
}

QTEST_APPLESS_MAIN(ModelTest)
#include "ModelTest.moc"
