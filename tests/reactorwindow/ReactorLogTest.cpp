// kettenreaktion --reactor --log, as a teacher runs it for a worksheet: the log's columns and rows, what the rods do
// to the power, the same log from the same seed, an existing file kept unless --force, and bad values refused in one
// line that names them, with no file written.

#include "tests/support/Program.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The rows of a log, each as its four numbers; k is -1 where the log leaves it empty.
QList<QList<double>> rowsOf(const QString& log)
{
    QList<QList<double>> rows;
    for (const QString& line : log.split('\n', Qt::SkipEmptyParts).mid(1)) {
        const QStringList cells = line.split(',');
        if (cells.size() != 4)
            qFatal("a row without four cells: %s", qPrintable(line));
        rows.append({cells[0].toDouble(), cells[1].toDouble(), cells[2].isEmpty() ? -1 : cells[2].toDouble(),
                     cells[3].toDouble()});
    }
    return rows;
}

// The mean power of the rows from one time to another.
double meanPower(const QList<QList<double>>& rows, double from, double to)
{
    double sum = 0;
    int count = 0;
    for (const QList<double>& row : rows) {
        if (row[0] >= from && row[0] <= to) {
            sum += row[1];
            ++count;
        }
    }
    return sum / count;
}

} // namespace

class ReactorLogTest : public QObject {
    Q_OBJECT

private slots:
    void logHasItsColumnsAndRows();
    void theRodsDecideThePower();
    void anExistingFileIsKeptUnlessForced();
    void badValuesAreRefused_data();
    void badValuesAreRefused();
};

void ReactorLogTest::logHasItsColumnsAndRows()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("reaktor.csv"));
    QCOMPARE(runProgram({"--reactor", "--log", path, "--seconds", "30", "--seed", "4"}).exitCode, 0);
    const QString log = contents(path);
    QCOMPARE(log.section('\n', 0, 0),
             QStringLiteral("Zeit in s,Leistung in Spaltungen pro Sekunde,k,Steuerstäbe eingefahren in %"));
    const auto rows = rowsOf(log);
    // Two rows a second, from Start to the last second asked for.
    QCOMPARE(rows.size(), 61);
    for (qsizetype i = 0; i < rows.size(); ++i)
        QCOMPARE(rows[i][0], 0.5 * static_cast<double>(i));
    // Start finds the reactor at its nominal power, the rods at 55 %.
    QCOMPARE(rows[0][1], 1000.0);
    QCOMPARE(rows[0][3], 55.0);
    QVERIFY(rows.back()[2] > 0.5 && rows.back()[2] < 1.5);
    // The English log speaks English, numbers still with a point.
    const QString english = folder.filePath(QStringLiteral("reactor.csv"));
    QCOMPARE(runProgram({"--lang", "en", "--reactor", "--log", english, "--seconds", "30", "--seed", "4"}).exitCode, 0);
    QCOMPARE(contents(english).section('\n', 1), log.section('\n', 1));
    QCOMPARE(contents(english).section('\n', 0, 0),
             QStringLiteral("Time in s,Power in fissions per second,k,Control rods inserted in %"));
}

// Measured: with the rods fully in the power is under a twentieth of the nominal after 30 s; with them out it
// doubles within 9 to 13 s and the protection drops them; the automatic control holds it within a tenth; without
// water it is gone after 30 s. The margins below are wide of these.
void ReactorLogTest::theRodsDecideThePower()
{
    QTemporaryDir folder;
    int logs = 0;
    const auto logOf = [&folder, &logs](const QStringList& settings) {
        const QString path = folder.filePath(QString::number(++logs) + ".csv");
        const QStringList arguments
            = QStringList{"--reactor", "--log", path, "--seconds", "60", "--seed", "2"} + settings;
        if (runProgram(arguments).exitCode != 0)
            qFatal("the log of %s failed", qPrintable(settings.join(' ')));
        return rowsOf(contents(path));
    };
    QVERIFY(meanPower(logOf({"--rods", "100"}), 30, 60) < 100);
    const auto out = logOf({"--rods", "0"});
    QVERIFY(meanPower(out, 5, 8) > 1200);
    QCOMPARE(out.back()[3], 100.0);
    const auto automatic = logOf({"--rods", "40", "--auto"});
    QVERIFY(std::abs(meanPower(automatic, 30, 60) - 1000) < 150);
    QVERIFY(meanPower(logOf({"--moderator", "none", "--rods", "0"}), 30, 60) < 20);
    // The same seed gives the same log.
    QCOMPARE(logOf({"--rods", "0"}), out);
}

void ReactorLogTest::anExistingFileIsKeptUnlessForced()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("reaktor.csv"));
    QVERIFY(writeFile(path, "the pupil's own notes\n"));
    const Result kept = runProgram({"--reactor", "--log", path, "--seconds", "2"});
    QVERIFY(kept.exitCode != 0);
    QVERIFY2(kept.standardError.contains(QStringLiteral("--force")), qPrintable(kept.standardError));
    QCOMPARE(contents(path), QStringLiteral("the pupil's own notes\n"));
    QCOMPARE(runProgram({"--reactor", "--log", path, "--seconds", "2", "--force"}).exitCode, 0);
    QCOMPARE(rowsOf(contents(path)).size(), 5);
}

void ReactorLogTest::badValuesAreRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("rods beyond 100") << QStringList{"--rods", "150"}
                                     << "Ungültige Stellung der Steuerstäbe: 150 (ganze Zahl von 0 bis 100)";
    QTest::newRow("rods not a number") << QStringList{"--rods", "halb"}
                                       << "Ungültige Stellung der Steuerstäbe: halb (ganze Zahl von 0 bis 100)";
    QTest::newRow("oil") << QStringList{"--moderator", "oil"} << "Ungültiger Moderator: oil (erlaubt: water, none)";
    QTest::newRow("seconds not a number")
        << QStringList{"--seconds", "x"} << "Ungültige Dauer: x (ganze Zahl von 1 bis 3600)";
    QTest::newRow("no seconds") << QStringList{"--seconds", "0"} << "Ungültige Dauer: 0 (ganze Zahl von 1 bis 3600)";
    QTest::newRow("the experiment's amount")
        << QStringList{"--amount", "50"} << "--amount gilt nur zusammen mit --experiment.";
}

void ReactorLogTest::badValuesAreRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, refusal);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("reaktor.csv"));
    const Result result = runProgram(QStringList{"--reactor", "--log", path} + arguments);
    QVERIFY(result.exitCode != 0);
    QCOMPARE(result.standardError.section('\n', 0, 0), "kettenreaktion: " + refusal);
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(ReactorLogTest)
#include "ReactorLogTest.moc"
