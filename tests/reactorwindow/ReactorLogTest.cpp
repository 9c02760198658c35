// kettenreaktion --reactor --log, as a teacher runs it for a worksheet: the log's columns and rows, what the rods do
// to the power, the same log from the same seed, an existing file kept unless --force, and bad values refused in one
// line that names them, with no file written.

#include "tests/support/Program.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// The fields of a line of comma-separated values, with quoted fields as RFC 4180 writes them.
QStringList fieldsOf(const QString& line)
{
    QStringList fields{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted && c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
            fields.back() += c;
            ++i;
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (c == QLatin1Char(',') && !quoted) {
            fields << QString();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// The rows of a log, each as its four numbers; k is -1 where the log leaves it empty. The status lines go to
// statuses when asked for.
QList<QList<double>> rowsOf(const QString& log, QStringList* statuses = nullptr)
{
    QList<QList<double>> rows;
    for (const QString& line : log.split('\n', Qt::SkipEmptyParts).mid(1)) {
        const QStringList cells = fieldsOf(line);
        if (cells.size() != 5)
            qFatal("a row without five cells: %s", qPrintable(line));
        rows.append({cells[0].toDouble(), cells[1].toDouble(), cells[2].isEmpty() ? -1 : cells[2].toDouble(),
                     cells[3].toDouble()});
        if (statuses)
            *statuses << cells[4];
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
    void theRodsDropWhenAsked();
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
             QStringLiteral("Zeit in s,Leistung in Spaltungen pro Sekunde,k,Steuerstäbe eingefahren in %,Status"));
    QStringList statuses;
    const auto rows = rowsOf(log, &statuses);
    // Two rows a second, from Start to the last second asked for.
    QCOMPARE(rows.size(), 61);
    for (qsizetype i = 0; i < rows.size(); ++i)
        QCOMPARE(rows[i][0], 0.5 * static_cast<double>(i));
    // Start finds the reactor at its nominal power, the rods at 75 %; k is counted once its window of 3 s is full,
    // and the status line says so until then.
    QCOMPARE(rows[0][1], 1000.0);
    QCOMPARE(rows[0][3], 75.0);
    QCOMPARE(rows[5][2], -1.0);
    QVERIFY(rows[6][2] > 0.5);
    QVERIFY(rows.back()[2] > 0.5 && rows.back()[2] < 1.5);
    QVERIFY(statuses[0].startsWith(QStringLiteral("k wird noch gemessen")));
    QVERIFY(statuses.back().contains(QStringLiteral("(k ")));
    // The English log speaks English, numbers still with a point.
    const QString english = folder.filePath(QStringLiteral("reactor.csv"));
    QCOMPARE(runProgram({"--lang", "en", "--reactor", "--log", english, "--seconds", "30", "--seed", "4"}).exitCode, 0);
    QStringList englishStatuses;
    QCOMPARE(rowsOf(contents(english), &englishStatuses), rows);
    QCOMPARE(contents(english).section('\n', 0, 0),
             QStringLiteral("Time in s,Power in fissions per second,k,Control rods inserted in %,Status"));
    QVERIFY(englishStatuses != statuses);
}

// Measured for seed 2: with the rods fully in the power is about a tenth of the nominal after 30 s; with them out
// it passes twice the nominal within 3 s and the protection drops them; the automatic control holds it within a
// tenth; without water it is under a fiftieth after 30 s. The margins below are wide of these.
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
    QVERIFY(meanPower(logOf({"--rods", "100"}), 30, 60) < 200);
    const auto out = logOf({"--rods", "0"});
    QVERIFY(meanPower(out, 1, 2.5) > 1200);
    QCOMPARE(out.back()[3], 100.0);
    const auto automatic = logOf({"--rods", "70", "--auto"});
    QVERIFY(std::abs(meanPower(automatic, 30, 60) - 1000) < 150);
    QVERIFY(meanPower(logOf({"--moderator", "none", "--rods", "0"}), 30, 60) < 50);
    // Without delayed neutrons the same rods let the power grow faster: from 70 % it trips sooner.
    const auto first = [](const QList<QList<double>>& rows) {
        return std::find_if(rows.begin(), rows.end(), [](const QList<double>& row) { return row[3] > 95; })->at(0);
    };
    QVERIFY(first(logOf({"--rods", "65", "--delayed", "off"})) < first(logOf({"--rods", "65"})));
    // The same seed gives the same log.
    QCOMPARE(logOf({"--rods", "0"}), out);
}

// --scram-at drops the rods at that second as Schnellabschaltung does, and the status line follows the power down.
void ReactorLogTest::theRodsDropWhenAsked()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("reaktor.csv"));
    QCOMPARE(runProgram({"--reactor", "--log", path, "--seconds", "30", "--seed", "3", "--auto", "--scram-at", "10"})
                 .exitCode,
             0);
    QStringList statuses;
    const auto rows = rowsOf(contents(path), &statuses);
    QCOMPARE(rows.size(), 61);
    QVERIFY(rows[20][3] < 95);
    QCOMPARE(rows[22][3], 100.0);
    QVERIFY(meanPower(rows, 20, 30) < 0.5 * meanPower(rows, 5, 10));
    QVERIFY2(statuses[26].startsWith(QStringLiteral("unterkritisch (k < 1) – ")), qPrintable(statuses[26]));
    QVERIFY(std::any_of(statuses.begin() + 21, statuses.begin() + 31,
                        [](const QString& status) { return status.contains(QStringLiteral("die Leistung fällt")); }));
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
    QTest::newRow("delayed neutrons neither on nor off")
        << QStringList{"--delayed", "maybe"}
        << "Ungültige Angabe zu den verzögerten Neutronen: maybe (erlaubt: on, off)";
    QTest::newRow("shutdown after the end")
        << QStringList{"--seconds", "60", "--scram-at", "90"}
        << "Ungültiger Zeitpunkt der Schnellabschaltung: 90 liegt nach dem Ende des Verlaufs (60 s).";
    QTest::newRow("shutdown at no time") << QStringList{
        "--scram-at", "bald"} << "Ungültiger Zeitpunkt der Schnellabschaltung: bald (ganze Zahl von 0 bis 3600)";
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
