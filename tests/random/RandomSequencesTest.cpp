/*
 * Plays random sequences of monkey actions against the program and fails on the first one the
 * oracle rejects, then checks that the oracle itself notices deliberate faults. The first test
 * plays one generated sequence per seed and ORs together each run's reached flags, so a run whose
 * sequences never cover every stage fails even if none breaks. A failing seed is reported with a
 * shrunk sequence and the variable that replays it. The second test plays a fixed prefix through
 * its own Oracle, requires agreement, then applies one stray write from StrayWrites and requires a
 * mismatch; the data function passes indices into that table.
 */
#include "tests/random/Monkey.h"
#include "tests/support/Colours.h"
#include "tests/support/Run.h"

#include <QTest>

#include <string>
#include <vector>

using monkey::Action;

namespace {

// Sequences played in a normal test run, seeded 0, 1, 2, ... Set KR_RANDOM_SEQUENCES to play more, or
// KR_RANDOM_SEED to replay one sequence with a trace of its actions.
constexpr int DefaultSequences = 3000;

// Prefix for faults on Form1: one press of its button 1, then a 3000 ms wait.
const std::vector<Action> Subcritical{
    {.kind = Action::Press, .form = monkey::Form1, .button = 1},
    {.kind = Action::Wait, .ms = 3000},
};

// Longer prefix that also presses a button on Form2 and waits 7000 ms, for faults in state reached
// only after that.
const std::vector<Action> Critical{
    {.kind = Action::Press, .form = monkey::Form1, .button = 1},
    {.kind = Action::Press, .form = monkey::Form1, .button = 2},
    {.kind = Action::Press, .form = monkey::Form2, .button = 1},
    {.kind = Action::Wait, .ms = 7000},
};

// Faults the oracle has to notice: each write puts the program where no handler would.
struct StrayWrite {
    const char* name;
    // Held by reference, so it must name a vector that outlives the table, as the namespace-scope
    // ones above do.
    const std::vector<Action>& before;
    void (*write)(Run&);
};

const StrayWrite StrayWrites[]{
    {"neutron one twip off its path", Subcritical,
     [](Run& run) { run.form1().Shape11.Left = run.form1().Shape11.Left + 1; }},
    {"neutron shown again after its hit", Subcritical, [](Run& run) { run.form1().Shape12.Visible = true; }},
    {"split nucleus red again", Subcritical, [](Run& run) { run.form1().Shape9.FillColor = IntactRed; }},
    {"label shown early", Subcritical, [](Run& run) { run.form1().Label3.Visible = true; }},
    {"counter off by one", Subcritical, [](Run& run) { ++run.form1().j; }},
    {"one tick too many", Subcritical, [](Run& run) { run.form1().Timer1.fire(); }},
    {"timer stopped early", Subcritical, [](Run& run) { run.form1().Timer2.Enabled = false; }},
    {"Ende disabled again", Subcritical, [](Run& run) { run.form1().Command3.Enabled = false; }},
    {"focus moved unasked", Subcritical, [](Run& run) { run.form1().setFocus(run.form1().Command3); }},
    {"Weiter back after the photograph", Critical, [](Run& run) { run.form2().Command2.Visible = true; }},
    {"last wave's nucleus red", Critical, [](Run& run) { run.form2().Shape40.FillColor = IntactRed; }},
    {"photograph hidden", Critical, [](Run& run) { run.form2().Image1.Visible = false; }},
    {"cascade timer running after the photograph", Critical, [](Run& run) { run.form2().Timer2.Enabled = true; }},
    {"window shown again", Critical, [](Run& run) { run.form1().Show(); }},
    {"program ended unasked", Critical, [](Run& run) { run.program.End(); }},
};

// Builds the failure text: where the seed failed, the shrunk sequence numbered from 1, and how to
// replay it.
std::string report(std::uint64_t seed, const std::vector<Action>& sequence, const monkey::Failure& failure)
{
    std::string text = "seed " + std::to_string(seed) + " fails after " + std::to_string(failure.actions) + " of its "
        + std::to_string(sequence.size()) + " actions: " + failure.message + "\nShortest failing sequence found:";
    const std::vector<Action> shortest = monkey::shrink(sequence, failure);
    for (std::size_t index = 0; index < shortest.size(); ++index)
        text += "\n  " + std::to_string(index + 1) + ". " + monkey::describe(shortest[index]);
    // The shrunk sequence is replayed so the message it fails with is shown; the line is added
    // only when that replay fails.
    if (const auto again = monkey::play(shortest).failure)
        text += "\nwhich fails with: " + again->message;
    text += "\nReplay the whole sequence with KR_RANDOM_SEED=" + std::to_string(seed);
    return text;
}

} // namespace

class RandomSequencesTest : public QObject {
    Q_OBJECT

private slots:
    void everySequenceFollowsTheTables();
    void oracleNoticesStrayWrites_data();
    void oracleNoticesStrayWrites();
};

void RandomSequencesTest::everySequenceFollowsTheTables()
{
    // Replay mode plays only the given seed with a trace printed line by line, and skips the
    // coverage check.
    if (qEnvironmentVariableIsSet("KR_RANDOM_SEED")) {
        const std::uint64_t seed = qEnvironmentVariable("KR_RANDOM_SEED").toULongLong();
        const std::vector<Action> sequence = monkey::generate(seed);
        const auto outcome = monkey::play(sequence, [](const std::string& line) { qInfo("%s", line.c_str()); });
        if (outcome.failure)
            QFAIL(report(seed, sequence, *outcome.failure).c_str());
        qInfo("reached: %s", monkey::describeReached(outcome.reached).c_str());
        return;
    }

    const int sequences = qEnvironmentVariableIsSet("KR_RANDOM_SEQUENCES")
        ? qEnvironmentVariableIntValue("KR_RANDOM_SEQUENCES")
        : DefaultSequences;
    unsigned reached = 0;
    std::size_t actions = 0;
    // Seeds run 0 to sequences - 1, so a failure's seed can be replayed on its own with
    // KR_RANDOM_SEED.
    for (std::uint64_t seed = 0; seed < static_cast<std::uint64_t>(sequences); ++seed) {
        const std::vector<Action> sequence = monkey::generate(seed);
        actions += sequence.size();
        const auto outcome = monkey::play(sequence);
        if (outcome.failure)
            QFAIL(report(seed, sequence, *outcome.failure).c_str());
        // Each bit is set by at least one sequence; the check below lists the bits no sequence
        // set.
        reached |= outcome.reached;
    }
    qInfo("%d sequences, %zu actions", sequences, actions);
    // Sequences that never get far would pass without testing much.
    QVERIFY2(reached == monkey::AllReached,
             ("no sequence reached " + monkey::describeReached(monkey::AllReached & ~reached)).c_str());
}

void RandomSequencesTest::oracleNoticesStrayWrites_data()
{
    QTest::addColumn<int>("row");
    // The row index is the data and the fault's name is the row tag, so a failing row is named by
    // its fault.
    for (int row = 0; row < static_cast<int>(std::size(StrayWrites)); ++row)
        QTest::newRow(StrayWrites[row].name) << row;
}

void RandomSequencesTest::oracleNoticesStrayWrites()
{
    QFETCH(int, row);
    const StrayWrite& stray = StrayWrites[row];
    Run run;
    monkey::Oracle oracle;
    for (const Action& action : stray.before)
        monkey::perform(action, run, oracle);
    // The oracle must agree before the write, or the mismatch after it would not show that the
    // write was noticed.
    const auto before = oracle.compare(run);
    QVERIFY2(!before, before.value_or("").c_str());
    stray.write(run);
    QVERIFY(oracle.compare(run).has_value());
}

// Runs the tests under a QCoreApplication, without a GUI application object.
QTEST_GUILESS_MAIN(RandomSequencesTest)
#include "RandomSequencesTest.moc"
