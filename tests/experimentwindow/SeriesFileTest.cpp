// kettenreaktion --series, as a teacher runs it for a worksheet: the table's columns and rows, the same table from
// the same seed, its numbers exact and with points in a German locale too, an existing file kept unless --force, and a
// series stopped halfway that leaves no file.

#include "tests/support/Program.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class SeriesFileTest : public QObject {
    Q_OBJECT

private slots:
    void tableHasItsColumnsAndRows();
    void numbersAreExactWithPointsInAGermanLocale();
    void theDocumentsTableIsTheProgramsOwn();
    void anExistingFileIsKeptUnlessForced();
    void aSerieStoppedHalfwayLeavesNoFile();
    void aMissingFolderIsRefusedAtOnce();
    void semicolonsOnlyForATable_data();
    void semicolonsOnlyForATable();
};

void SeriesFileTest::tableHasItsColumnsAndRows()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("serie.csv"));
    const QStringList arguments{"--series", path, "--runs", "4", "--seed", "9", "--density", "3", "--shape", "ball"};
    const Result result = runProgram(arguments);
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.standardError.contains(QStringLiteral("Serie 50 %")), qPrintable(result.standardError));
    const QString table = contents(path);
    const QStringList lines = table.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.front(),
             QStringLiteral("Menge,Läufe,Anteil der Läufe mit Kettenreaktion,k am Anfang,"
                            "k am Anfang: untere 95-Prozent-Grenze,k am Anfang: obere 95-Prozent-Grenze"));
    // A row for each amount of the series, from 5 to 500.
    QCOMPARE(lines.size(), 1 + 24);
    int previous = 0;
    for (const QString& line : lines.mid(1)) {
        const QStringList cells = line.split(',');
        QCOMPARE(cells.size(), 6);
        QVERIFY(cells[0].toInt() > previous);
        previous = cells[0].toInt();
        QCOMPARE(cells[1], QStringLiteral("4"));
        // The share in steps of a quarter, k from 0 to 3 between its bounds.
        const double share = cells[2].toDouble();
        QVERIFY(share >= 0 && share <= 1 && share * 4 == std::round(share * 4));
        QVERIFY(cells[3].toDouble() >= 0 && cells[3].toDouble() <= 3);
        QVERIFY(cells[4].toDouble() <= cells[3].toDouble() && cells[3].toDouble() <= cells[5].toDouble());
    }
    QCOMPARE(lines[1].section(',', 0, 0), QStringLiteral("5"));
    QCOMPARE(previous, 500);
    // Compressed three times, the ball's k at the start is above one at 500 nuclei.
    QVERIFY(lines.back().section(',', 3, 3).toDouble() > 1);
    // The same seed, the same table; in English, the header only is another.
    const QString again = folder.filePath(QStringLiteral("again.csv"));
    QStringList english = arguments;
    english[1] = again;
    english << "--lang"
            << "en";
    QCOMPARE(runProgram(english).exitCode, 0);
    const QString translated = contents(again);
    QVERIFY(translated.startsWith(QStringLiteral("Number of nuclei,")));
    QCOMPARE(translated.section('\n', 0, 0).split(',').size(), 6);
    QCOMPARE(translated.section('\n', 1), table.section('\n', 1));
}

// Eight runs an amount make shares in eighths, which two places would round (0.13 for 0.125). The program runs under
// German conventions, built here from the system's locale sources, which write a comma for the decimal point.
void SeriesFileTest::numbersAreExactWithPointsInAGermanLocale()
{
    QTemporaryDir folder;
    const QString locales = folder.filePath(QStringLiteral("locales"));
    QVERIFY(QDir().mkpath(locales) && buildGermanLocale(locales));
    qputenv("LOCPATH", locales.toLocal8Bit());
    qputenv("LC_ALL", "de_DE.UTF-8");
    const QString path = folder.filePath(QStringLiteral("serie.csv"));
    const Result result = runProgram({"--series", path, "--runs", "8", "--seed", "3"});
    qunsetenv("LC_ALL");
    qunsetenv("LOCPATH");
    QCOMPARE(result.exitCode, 0);
    const QStringList lines = contents(path).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1 + 24);
    bool between = false;
    for (const QString& line : lines.mid(1)) {
        const QStringList cells = line.split(',');
        QCOMPARE(cells.size(), 6);
        QCOMPARE(cells[2].size(), 6);
        const double eighths = cells[2].toDouble() * 8;
        QCOMPARE(eighths, std::round(eighths));
        between = between || (eighths != 0 && eighths != 8);
        for (const QString& k : cells.mid(3))
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\.\\d{3}$")).match(k).hasMatch(), qPrintable(line));
    }
    // Some amount where a few of the eight runs were a chain reaction, whose share two places would round.
    QVERIFY(between);
}

// docs/experiment.md quotes the pooled k of six Series at some amounts and where k first rises through one: each cell
// as the program writes it, and each crossing interpolated here between the rows around it.
void SeriesFileTest::theDocumentsTableIsTheProgramsOwn()
{
    QFile document(QStringLiteral(KR_DOCUMENT));
    QVERIFY(document.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(document.readAll()).split('\n');
    const auto cellsOf = [](const QString& line) {
        QStringList cells = line.split('|');
        cells = cells.mid(1, cells.size() - 2);
        for (QString& cell : cells)
            cell = cell.trimmed();
        return cells;
    };
    const auto header = std::find_if(lines.begin(), lines.end(),
                                     [](const QString& line) { return line.startsWith("| Shape, density |"); });
    QVERIFY(header != lines.end());
    const QStringList columns = cellsOf(*header);
    QTemporaryDir folder;
    int rows = 0;
    for (auto line = header + 2; line != lines.end() && line->startsWith('|'); ++line) {
        const QStringList cells = cellsOf(*line);
        QCOMPARE(cells.size(), columns.size());
        const QStringList setting = cells.front().split(QStringLiteral(", "));
        const QString shape
            = setting.front() == QStringLiteral("Ball") ? QStringLiteral("ball") : QStringLiteral("disc");
        const QString path = folder.filePath(QStringLiteral("%1-%2.csv").arg(shape, setting.back()));
        QCOMPARE(runProgram(
                     {"--series", path, "--shape", shape, "--density", setting.back(), "--runs", "100", "--seed", "0"})
                     .exitCode,
                 0);
        std::map<int, QString> k;
        std::vector<std::pair<int, double>> curve;
        for (const QString& row : contents(path).split('\n', Qt::SkipEmptyParts).mid(1)) {
            const QStringList values = row.split(',');
            k[values[0].toInt()] = values[3];
            curve.emplace_back(values[0].toInt(), values[3].toDouble());
        }
        for (int column = 1; column + 1 < columns.size(); ++column)
            QCOMPARE(cells[column], k.at(columns[column].toInt()));
        std::optional<double> crossing;
        for (std::size_t i = 1; i < curve.size() && !crossing; ++i) {
            const auto [before, kBefore] = curve[i - 1];
            const auto [after, kAfter] = curve[i];
            if (kBefore < 1 && kAfter >= 1)
                crossing = before + (1 - kBefore) / (kAfter - kBefore) * (after - before);
        }
        QVERIFY(crossing);
        QCOMPARE(cells.back().toLong(), std::lround(*crossing));
        ++rows;
    }
    QCOMPARE(rows, 6);
}

void SeriesFileTest::anExistingFileIsKeptUnlessForced()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("serie.csv"));
    QVERIFY(writeFile(path, "die Tabelle der letzten Stunde\n"));
    const Result kept = runProgram({"--series", path, "--runs", "1"});
    QCOMPARE(kept.exitCode, 1);
    QCOMPARE(kept.standardError.trimmed(),
             QStringLiteral("kettenreaktion: Die Datei %1 gibt es schon; --force überschreibt sie.").arg(path));
    QCOMPARE(contents(path), QStringLiteral("die Tabelle der letzten Stunde\n"));
    QCOMPARE(runProgram({"--series", path, "--runs", "1", "--force"}).exitCode, 0);
    QVERIFY(contents(path).startsWith(QStringLiteral("Menge,")));
}

void SeriesFileTest::aSerieStoppedHalfwayLeavesNoFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("serie.csv"));
    QProcess process;
    process.setReadChannel(QProcess::StandardError);
    process.start(program(), {"--series", path, "--runs", "2000"});
    // Stopped once it has begun to count.
    QVERIFY(process.waitForReadyRead(60000));
    QVERIFY(process.readAllStandardError().startsWith("Serie "));
    process.kill();
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList());
}

void SeriesFileTest::aMissingFolderIsRefusedAtOnce()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("fehlt/serie.csv"));
    const Result result = runProgram({"--series", path, "--runs", "10000"});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.standardError.contains(QStringLiteral("fehlt")), qPrintable(result.standardError));
    QVERIFY(!result.standardError.contains(QStringLiteral("Serie ")));
    QVERIFY(!QFile::exists(path));
}

// --semicolons changes only the file of --series or --log; with a window, or alone, it is refused in one line.
void SeriesFileTest::semicolonsOnlyForATable_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("alone") << QStringList{"--semicolons"};
    QTest::newRow("the experiment's window") << QStringList{"--experiment", "--semicolons"};
    QTest::newRow("the reactor's window") << QStringList{"--reactor", "--semicolons"};
}

void SeriesFileTest::semicolonsOnlyForATable()
{
    QFETCH(QStringList, arguments);
    const Result result = runProgram(arguments);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.standardError.section('\n', 0, 0),
             QStringLiteral("kettenreaktion: --semicolons gilt nur zusammen mit --series oder --log."));
}

QTEST_GUILESS_MAIN(SeriesFileTest)
#include "SeriesFileTest.moc"
