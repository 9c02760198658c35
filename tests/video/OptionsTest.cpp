/*
 * Drives desktop::parseCommandLine with argument lists and checks the CommandLine it returns: the
 * defaults of a video export, values it accepts, the exact text and help pointer of each refusal,
 * and the defaults the help text states. Messages are compared word for word, most of them in
 * German. After every row, cleanup chooses German again through text::choose, so a row that picks
 * another language with --lang does not change the rows after it.
 */
#include "core/text/Text.h"
#include "hosts/desktop/CommandLine.h"

#include <QTest>

#include <algorithm>
#include <utility>

using desktop::CommandLine;

class OptionsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { text::choose("de"); }
    void defaults();
    void values_data();
    void values();
    void refused_data();
    void refused();
    void helpStatesDefaults_data();
    void helpStatesDefaults();
};

namespace {

CommandLine parse(const QStringList& options)
{
    // The program name stands first, in the place argv gives it, so only the entries after it are
    // read as options.
    return desktop::parseCommandLine(QStringList{QStringLiteral("kettenreaktion")} + options);
}

} // namespace

// A row that chooses a language leaves German for the next.

void OptionsTest::defaults()
{
    // Only a target is given, so every other video field must hold its default.
    const CommandLine line = parse({"--video", "film.mp4"});
    QCOMPARE(line.action, CommandLine::Action::ExportVideo);
    QCOMPARE(line.video.target, QStringLiteral("film.mp4"));
    QVERIFY(!line.video.frames);
    QCOMPARE(line.video.size, QSize(1920, 1080));
    QCOMPARE(line.video.fps, 30);
    // Speed is kept as a fraction. Equal numerator and denominator mean a speed of 1, whatever
    // form the fraction takes.
    QCOMPARE(line.video.speed.numerator, line.video.speed.denominator);
    QVERIFY(line.video.subcritical && line.video.critical);
    QVERIFY(!line.video.force);
    // With no options at all, the window opens.
    QCOMPARE(parse({}).action, CommandLine::Action::OpenWindow);
}

void OptionsTest::values_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("fps");
    QTest::addColumn<qint64>("speedTimes1000");
    QTest::addColumn<bool>("subcritical");
    QTest::addColumn<bool>("critical");

    // The two edge rows use the lowest and highest size, rate and speed that are still accepted.
    QTest::newRow("smallest") << QStringList{"--size", "320x240", "--fps", "10", "--speed", "0.125"} << QSize(320, 240)
                              << 10 << qint64(125) << true << true;
    QTest::newRow("largest") << QStringList{"--size", "3840x2160", "--fps", "60", "--speed", "1"} << QSize(3840, 2160)
                             << 60 << qint64(1000) << true << true;
    // A decimal comma is read like a point, so 0,5 gives half speed.
    QTest::newRow("decimal comma") << QStringList{"--speed", "0,5"} << QSize(1920, 1080) << 30 << qint64(500) << true
                                   << true;
    // Naming one scene turns the other off. Naming both keeps both, in either order, as the
    // default does.
    QTest::newRow("scene 1") << QStringList{"--scene", "1"} << QSize(1920, 1080) << 30 << qint64(1000) << true << false;
    QTest::newRow("scene 2") << QStringList{"--scene", "2"} << QSize(1920, 1080) << 30 << qint64(1000) << false << true;
    QTest::newRow("both scenes named") << QStringList{"--scene", "2", "--scene", "1"} << QSize(1920, 1080) << 30
                                       << qint64(1000) << true << true;
}

void OptionsTest::values()
{
    QFETCH(QStringList, options);
    QFETCH(QSize, size);
    QFETCH(int, fps);
    QFETCH(qint64, speedTimes1000);
    QFETCH(bool, subcritical);
    QFETCH(bool, critical);
    // --frames gives every row a target, so the options tested are never refused for standing
    // alone.
    const CommandLine line = parse(QStringList{"--frames", "bilder"} + options);
    QCOMPARE(line.action, CommandLine::Action::ExportVideo);
    QVERIFY(line.video.frames);
    QCOMPARE(line.video.size, size);
    QCOMPARE(line.video.fps, fps);
    // Cross-multiplying compares the fraction without floating point. For 0.125 kept as 1/8,
    // 1*1000 equals 125*8.
    QCOMPARE(line.video.speed.numerator * 1000, speedTimes1000 * line.video.speed.denominator);
    QCOMPARE(line.video.subcritical, subcritical);
    QCOMPARE(line.video.critical, critical);
}

// Every refusal of the command line, in the language --lang chose or else in German, and whether a line pointing
// to --help follows it.
void OptionsTest::refused_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("pointToHelp");

    // Sizes must be even in both width and height and lie between the two bounds. The narrow and
    // wide rows use even numbers, so only the bound is tested there.
    const QString size = QStringLiteral("Ungültige Bildgröße: %1 (gerade Breite und Höhe, von 320x240 bis 3840x2160)");
    QTest::newRow("odd width") << QStringList{"--video", "a.mp4", "--size", "321x240"} << size.arg("321x240") << true;
    QTest::newRow("odd height") << QStringList{"--video", "a.mp4", "--size", "320x241"} << size.arg("320x241") << true;
    QTest::newRow("too narrow") << QStringList{"--video", "a.mp4", "--size", "318x240"} << size.arg("318x240") << true;
    QTest::newRow("too wide") << QStringList{"--video", "a.mp4", "--size", "3842x2160"} << size.arg("3842x2160")
                              << true;
    QTest::newRow("too high") << QStringList{"--video", "a.mp4", "--size", "3840x2162"} << size.arg("3840x2162")
                              << true;
    QTest::newRow("no size") << QStringList{"--video", "a.mp4", "--size", "groß"} << size.arg("groß") << true;
    const QString fps = QStringLiteral("Ungültige Bildrate: %1 (10 bis 60 Bilder pro Sekunde)");
    QTest::newRow("fps too low") << QStringList{"--video", "a.mp4", "--fps", "9"} << fps.arg("9") << true;
    QTest::newRow("fps too high") << QStringList{"--video", "a.mp4", "--fps", "61"} << fps.arg("61") << true;
    // A rate with a fraction is refused, even when it lies inside the range.
    QTest::newRow("fps not whole") << QStringList{"--video", "a.mp4", "--fps", "29.97"} << fps.arg("29.97") << true;
    const QString speed = QStringLiteral("Ungültige Geschwindigkeit: %1 (von 0,125 bis 1)");
    // 0.124 and 1.001 lie just outside the accepted range of 0.125 to 1.
    QTest::newRow("too slow") << QStringList{"--video", "a.mp4", "--speed", "0.124"} << speed.arg("0.124") << true;
    QTest::newRow("too fast") << QStringList{"--video", "a.mp4", "--speed", "1.001"} << speed.arg("1.001") << true;
    QTest::newRow("twice too fast") << QStringList{"--video", "a.mp4", "--speed", "2"} << speed.arg("2") << true;
    QTest::newRow("no speed") << QStringList{"--video", "a.mp4", "--speed", "halb"} << speed.arg("halb") << true;
    QTest::newRow("scene 3") << QStringList{"--video", "a.mp4", "--scene", "3"}
                             << QStringLiteral("Ungültige Szene: 3 (1 oder 2)") << true;
    QTest::newRow("both targets") << QStringList{"--video", "a.mp4", "--frames", "bilder"}
                                  << QStringLiteral("--video und --frames schließen einander aus.") << true;
    // A video with one of the experiment's options names the option given, not the --experiment that was not.
    QTest::newRow("video and amount") << QStringList{"--video", "a.mp4", "--amount", "80"}
                                      << QStringLiteral("--video und --amount schließen einander aus.") << true;
    // Both targets and the experiment's options are named in a fixed order, not in the order
    // given. Here --frames comes first although --seed was written first.
    QTest::newRow("frames and seed") << QStringList{"--seed", "3", "--frames", "bilder"}
                                     << QStringLiteral("--frames und --seed schließen einander aus.") << true;
    // --lang is read before anything is refused, so the refusal is already in English.
    QTest::newRow("in the language chosen") << QStringList{"--lang", "en", "--experiment", "--video", "a.mp4"}
                                            << QStringLiteral("--video and --experiment exclude each other.") << true;
    QTest::newRow("size alone") << QStringList{"--size", "640x480"}
                                << QStringLiteral("--size gilt nur zusammen mit --video oder --frames.") << true;
    QTest::newRow("force alone") << QStringList{"--force"}
                                 << QStringLiteral("--force gilt nur zusammen mit --video oder --frames.") << true;
    // Each of the video's other options too, given with a value it would take.
    for (const auto& [name, value] : {std::pair{"fps", "30"}, std::pair{"speed", "0.5"}, std::pair{"scene", "1"}}) {
        const QString option = QStringLiteral("--") + QLatin1String(name);
        QTest::addRow("%s alone", name) << QStringList{option, QLatin1String(value)}
                                        << option + QStringLiteral(" gilt nur zusammen mit --video oder --frames.")
                                        << true;
    }
    QTest::newRow("video and series") << QStringList{"--video", "a.mp4", "--series", "serie.csv"}
                                      << QStringLiteral("--video und --series schließen einander aus.") << true;
    // An unknown option is named without its leading dashes.
    QTest::newRow("misspelt") << QStringList{"--vidoe", "a.mp4"} << QStringLiteral("Unbekannte Option: vidoe") << true;
    QTest::newRow("video without its file")
        << QStringList{"--video"} << QStringLiteral("Nach --video fehlt der Wert (Datei).") << true;
    // A single dash also marks an option, and the message repeats it as written. The missing value
    // is reported rather than --scene standing alone.
    QTest::newRow("frames without its folder, one dash")
        << QStringList{"--scene", "1", "-frames"} << QStringLiteral("Nach -frames fehlt der Wert (Ordner).") << true;
    QTest::newRow("size without its value")
        << QStringList{"--video", "a.mp4", "--size"} << QStringLiteral("Nach --size fehlt der Wert (BxH).") << true;
    // A switch written with =value is refused, not ignored.
    QTest::newRow("force with a value") << QStringList{"--video", "a.mp4", "--force=ja"}
                                        << QStringLiteral("--force nimmt keinen Wert.") << true;
    // What follows --video is its value, even when it looks like an option.
    QTest::newRow("a value like an option") << QStringList{"--video", "--force=ja", "--size"}
                                            << QStringLiteral("Nach --size fehlt der Wert (BxH).") << true;

    const QString amount = QStringLiteral("Ungültige Menge: %1 (ganze Zahl von 5 bis 500)");
    QTest::newRow("too many nuclei") << QStringList{"--experiment", "--amount", "9999"} << amount.arg("9999") << true;
    QTest::newRow("too few nuclei") << QStringList{"--experiment", "--amount", "4"} << amount.arg("4") << true;
    // The seed range is that of an unsigned 32-bit number. The row after uses the first value past
    // it.
    const QString seed = QStringLiteral("Ungültiger Startwert: %1 (ganze Zahl von 0 bis 4294967295)");
    QTest::newRow("seed not a number") << QStringList{"--experiment", "--seed", "abc"} << seed.arg("abc") << true;
    QTest::newRow("seed too large") << QStringList{"--experiment", "--seed", "4294967296"} << seed.arg("4294967296")
                                    << true;
    const QString density = QStringLiteral("Ungültige Dichte: %1 (ganze Zahl von 1 bis 3)");
    QTest::newRow("density") << QStringList{"--experiment", "--density", "7"} << density.arg("7") << true;
    // Density must be whole, so 1.5 is refused even though it lies between 1 and 3.
    QTest::newRow("density a fraction") << QStringList{"--experiment", "--density", "1.5"} << density.arg("1.5")
                                        << true;
    // Every bad value is reported, one line each, amount before density, while the valid seed adds
    // nothing.
    QTest::newRow("every bad value") << QStringList{"--experiment", "--amount", "4", "--density", "7", "--seed", "1"}
                                     << amount.arg("4") + QLatin1Char('\n') + density.arg("7") << true;
    QTest::newRow("enrichment") << QStringList{"--experiment", "--enrichment", "7"}
                                << QStringLiteral("Ungültige Anreicherung: 7 (erlaubt: 3, 20, 50, 90, 100)") << true;
    QTest::newRow("shape") << QStringList{"--experiment", "--shape", "cube"}
                           << QStringLiteral("Ungültige Form: cube (erlaubt: disc, ball)") << true;
    QTest::newRow("reflector with a value")
        << QStringList{"--experiment", "--reflector=yes"} << QStringLiteral("--reflector nimmt keinen Wert.") << true;
    QTest::newRow("shape without --experiment")
        << QStringList{"--shape", "ball"} << QStringLiteral("--shape gilt nur zusammen mit --experiment.") << true;
    QTest::newRow("runs") << QStringList{"--series", "a.csv", "--runs", "0"}
                          << QStringLiteral("Ungültige Zahl der Läufe: 0 (ganze Zahl von 1 bis 10000)") << true;
    QTest::newRow("runs without --series") << QStringList{"--experiment", "--runs", "5"}
                                           << QStringLiteral("--runs gilt nur zusammen mit --series.") << true;
    // --series and --experiment cannot go together, because --series runs without the window.
    QTest::newRow("series with the window")
        << QStringList{"--experiment", "--series", "a.csv"}
        << QStringLiteral("--series und --experiment schließen einander aus.") << true;
    QTest::newRow("series with a video") << QStringList{"--series", "a.csv", "--video", "a.mp4"}
                                         << QStringLiteral("--video und --series schließen einander aus.") << true;
    QTest::newRow("amount without --experiment")
        << QStringList{"--amount", "80"} << QStringLiteral("--amount gilt nur zusammen mit --experiment.") << true;
    QTest::newRow("experiment with a video")
        << QStringList{"--experiment", "--video", "a.mp4"}
        << QStringLiteral("--video und --experiment schließen einander aus.") << true;

    // A language there is not is refused with the codes there are, in German, and with nothing more to say.
    const QString language = QStringLiteral("Unbekannte Sprache: %1 (es gibt de, en, tr, pl, uk)");
    // These rows expect no pointer to --help.
    QTest::newRow("unknown language") << QStringList{"--lang", "fr"} << language.arg("fr") << false;
    QTest::newRow("a region") << QStringList{"--lang", "en_GB"} << language.arg("en_GB") << false;
    // An empty value after = is refused like any unknown code, and the message shows it as empty.
    QTest::newRow("no language") << QStringList{"--lang="} << language.arg("") << false;
    QTest::newRow("unknown language, with a video")
        << QStringList{"--video", "a.mp4", "--lang", "xx"} << language.arg("xx") << false;
    // The unknown language is reported wherever it stands, ahead of anything else on the line.
    QTest::newRow("unknown language, before a video")
        << QStringList{"--lang", "xx", "--video", "a.mp4"} << language.arg("xx") << false;

    // In the language --lang names, wherever it stands among the options.
    QTest::newRow("pl frame rate") << QStringList{"--lang", "pl", "--video", "a.mp4", "--fps", "5"}
                                   << QStringLiteral("Nieprawidłowa liczba klatek: 5 (od 10 do 60 klatek na sekundę)")
                                   << true;
    // The --lang=uk form counts too, and the unknown option is named without its dashes in that
    // language as well.
    QTest::newRow("uk unknown option") << QStringList{"--lang=uk", "--bogus"}
                                       << QStringLiteral("Невідомий параметр: bogus") << true;
    // --lang at the end still changes the message for an error found earlier in the list.
    QTest::newRow("tr video and frames") << QStringList{"--video", "a.mp4", "--frames", "b", "--lang", "tr"}
                                         << QStringLiteral("--video ve --frames birlikte kullanılamaz.") << true;
}

void OptionsTest::refused()
{
    QFETCH(QStringList, options);
    QFETCH(QString, line);
    QFETCH(bool, pointToHelp);
    const CommandLine commandLine = parse(options);
    QCOMPARE(commandLine.action, CommandLine::Action::Refuse);
    QCOMPARE(commandLine.text, line);
    QCOMPARE(commandLine.pointToHelp, pointToHelp);
}

void OptionsTest::helpStatesDefaults_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("statement");

    QTest::newRow("size") << QStringLiteral("--size") << QStringLiteral("(Vorgabe: 1920x1080)");
    QTest::newRow("fps") << QStringLiteral("--fps") << QStringLiteral("(Vorgabe: 30)");
    // The German help writes the speed range with a decimal comma.
    QTest::newRow("speed") << QStringLiteral("--speed") << QStringLiteral("0,125 bis 1 (Vorgabe: 1)");
}

void OptionsTest::helpStatesDefaults()
{
    QFETCH(QString, option);
    QFETCH(QString, statement);
    const CommandLine help = parse({"--help"});
    QCOMPARE(help.action, CommandLine::Action::PrintHelp);
    // The help text is split into lines so that the line for one option can be found.
    const QStringList lines = help.text.split(QLatin1Char('\n'));
    const auto line = std::find_if(lines.begin(), lines.end(), [&option](const QString& text) {
        // Option lines start with two spaces and the option name followed by a space. That keeps
        // --size from matching a longer name that begins the same way.
        return text.startsWith(QStringLiteral("  ") + option + QLatin1Char(' '));
    });
    // When the option's line is missing, the whole help text is printed to show what was there.
    QVERIFY2(line != lines.end(), qPrintable(help.text));
    QVERIFY2(line->contains(statement), qPrintable(*line));
}

QTEST_GUILESS_MAIN(OptionsTest)
#include "OptionsTest.moc"
