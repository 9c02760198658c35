/*
 * Turns the program's arguments into one CommandLine: an action, with the settings, target or
 * message that action needs. optionTable is the single list of options; the parser's
 * QCommandLineOptions, the help text and the check of which part an option belongs to are all
 * built from its rows, so they stay in step. parseCommandLine applies the language first, then
 * refuses what the parser could not read, answers help and version, and then tries the video, the
 * reactor and the experiment in that order. Each of these either refuses, claims the line or
 * leaves it to the next. withDialect then checks --semicolons against the action chosen, and every
 * refusal text is translated into the chosen language.
 */
#include "hosts/desktop/CommandLine.h"

#include "core/text/Numbers.h"
#include "core/text/Text.h"
#include "experiment/model/Series.h"
#include "experiment/options/Options.h"
#include "hosts/qt/Look.h"
#include "reactor/options/Options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

namespace {

// Long option names; those shared with the experiment's and the reactor's option tables are taken
// from them below, so both sides spell them alike.
const QString ProgramName = QStringLiteral("kettenreaktion");
const QString HelpName = QStringLiteral("help");
const QString VersionName = QStringLiteral("version");
const QString VideoName = QStringLiteral("video");
const QString FramesName = QStringLiteral("frames");
const QString SizeName = QStringLiteral("size");
const QString FpsName = QStringLiteral("fps");
const QString SpeedName = QStringLiteral("speed");
const QString SceneName = QStringLiteral("scene");
const QString ForceName = QStringLiteral("force");
const QString LanguageName = QStringLiteral("lang");
// A string_view need not end in a null, so its size is passed explicitly, here and in optionName.
const QString ExperimentName = QString::fromUtf8(experiment::ExperimentOption.data(),
                                                 static_cast<qsizetype>(experiment::ExperimentOption.size()));
const QString SeriesName = QStringLiteral("series");
const QString ReactorName
    = QString::fromUtf8(reactor::ReactorOption.data(), static_cast<qsizetype>(reactor::ReactorOption.size()));
const QString LogName = QString::fromUtf8(reactor::LogOption.data(), static_cast<qsizetype>(reactor::LogOption.size()));
const QString SecondsName = QString::fromUtf8(reactor::SecondsParameter.name.data(),
                                              static_cast<qsizetype>(reactor::SecondsParameter.name.size()));
const QString ScramAtName = QString::fromUtf8(reactor::ScramAtParameter.name.data(),
                                              static_cast<qsizetype>(reactor::ScramAtParameter.name.size()));
const QString RunsName = QStringLiteral("runs");
const QString SemicolonsName = QStringLiteral("semicolons");

// The range of frame sizes, in pixels; both sides must be even for the encoder's 4:2:0 chroma.
constexpr QSize SmallestSize(320, 240);
// Width and height are checked separately against these bounds, so 3840x240 is accepted.
constexpr QSize LargestSize(3840, 2160);
constexpr int LowestFps = 10;
constexpr int HighestFps = 60;
// The runs per amount that --runs takes.
constexpr int FewestRuns = 1;
constexpr int MostRuns = 10000;
// Speeds are given as decimals with at most this many places, from one eighth (the slowest) to 1.
constexpr int SpeedDecimals = 6;
constexpr int SlowestSpeedDivisor = 8;
constexpr int FastestSpeed = 1;
// The column where the descriptions begin in the help text.
constexpr int DescriptionColumn = 24;

QString sizeText(QSize size)
{
    // Width before height, as in 1920x1080, the same form parseSize reads back.
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The ranges as the help and the refusals state them.
QString sizeRange()
{
    // The same range text serves the help and the refusals, so both name the same bounds.
    return qt::toQString(text::tr("%1 bis %2")).arg(sizeText(SmallestSize), sizeText(LargestSize));
}

QString fpsRange()
{
    return qt::toQString(text::tr("%1 bis %2")).arg(LowestFps).arg(HighestFps);
}

QString speedText(double speed)
{
    return qt::toQString(text::decimal(speed, SpeedDecimals, text::Zeros::Drop));
}

QString speedRange()
{
    return qt::toQString(text::tr("%1 bis %2")).arg(speedText(1.0 / SlowestSpeedDivisor), speedText(FastestSpeed));
}

// A fraction such as 1/8 becomes the decimal 0.125 before it is written with the same places as
// the range.
QString speedText(video::Speed speed)
{
    return speedText(static_cast<double>(speed.numerator) / static_cast<double>(speed.denominator));
}

QString helpText()
{
    QString help = qt::toQString(text::tr("Aufruf: %1 [Optionen]")).arg(ProgramName) + QStringLiteral("\n\n")
        + qt::toQString(text::tr(
            "Kettenreaktion zeigt in zwei Fenstern, warum eine Kettenreaktion in Uran-235 eine kritische "
            "Masse braucht."))
        + QLatin1Char('\n') + qt::toQString(text::tr("Ohne Optionen öffnet das Programm sein erstes Fenster."))
        + QStringLiteral("\n\n") + qt::toQString(text::tr("Optionen:")) + QLatin1Char('\n');
    // Walks the same options the parser is given, so every option the parser knows is listed, in
    // optionTable's order.
    for (const QCommandLineOption& option : commandLineOptions()) {
        QStringList names;
        // One-letter names take a single dash and the rest two, so the first row reads "-h,
        // --help".
        for (const QString& name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString synopsis = QStringLiteral("  ") + names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            synopsis += QStringLiteral(" <%1>").arg(option.valueName());
        // A short synopsis is padded to DescriptionColumn so that the descriptions line up. One of
        // 24 characters or more ends its line, and the description starts on the next line,
        // indented by 24. "  -h, --help" is 12 characters and gets 12 spaces.
        synopsis = synopsis.size() < DescriptionColumn ? synopsis.leftJustified(DescriptionColumn)
                                                       : synopsis + QLatin1Char('\n') + QString(DescriptionColumn, ' ');
        help += synopsis + option.description() + QLatin1Char('\n');
    }
    return help;
}

std::optional<QSize> parseSize(const QString& text)
{
    // Up to five digits a side keeps toInt within int; x, X or the multiplication sign separates
    // the two numbers. "1920x1080" passes; "1921x1080" fails the evenness test and "160x120" the
    // range test, and both give nullopt.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})[x×](\\d{1,5})$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    const bool even = size.width() % 2 == 0 && size.height() % 2 == 0;
    const bool inRange = size.width() >= SmallestSize.width() && size.height() >= SmallestSize.height()
        && size.width() <= LargestSize.width() && size.height() <= LargestSize.height();
    if (!even || !inRange)
        return std::nullopt;
    return size;
}

std::optional<int> parseFps(const QString& text)
{
    bool ok = false;
    // toInt fails on anything but a whole number, so "29.97" is refused, and so is 61, which lies
    // above HighestFps.
    const int fps = text.toInt(&ok);
    if (!ok || fps < LowestFps || fps > HighestFps)
        return std::nullopt;
    return fps;
}

// A decimal such as 0.5 or 0,125, kept as an exact fraction.
std::optional<video::Speed> parseSpeed(const QString& text)
{
    // Built once: at most two whole digits, then up to SpeedDecimals fractional digits after a
    // point or a comma.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})(?:[.,](\\d{1,%1}))?$").arg(SpeedDecimals));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Each fractional digit shifts the fraction one place: "0,125" goes 0/1, 1/10, 12/100,
    // 125/1000, so the value stays exact without floating point.
    video::Speed speed{match.captured(1).toLongLong(), 1};
    for (const QChar digit : match.captured(2)) {
        speed.numerator = speed.numerator * 10 + digit.digitValue();
        speed.denominator *= 10;
    }
    // Refused above 1 or below one eighth, compared by cross-multiplying. 125/1000 passes, since
    // 125·8 equals 1000; "0.1" is 1/10 and fails, since 8 < 10; "1.5" is 15/10 and fails, since 15
    // > 10.
    if (speed.numerator > FastestSpeed * speed.denominator || speed.numerator * SlowestSpeedDivisor < speed.denominator)
        return std::nullopt;
    return speed;
}

QString optionName(const experiment::Parameter& option)
{
    return QString::fromUtf8(option.name.data(), static_cast<qsizetype>(option.name.size()));
}

QString tr(std::string_view german)
{
    return qt::toQString(text::tr(german));
}

// Which part of the program an option belongs to. An option of the video, the experiment or the reactor that does not
// open it means nothing without the option that does.
enum class Part { Program, Video, Experiment, Reactor };

// One option of the command line, as the help lists it and as the parts it belongs to are checked.
struct OptionRow {
    // Short name first, long name last; namesOf takes the last one as the long name.
    QStringList names;
    Part part = Part::Program;
    // Whether the option opens its part (--video, --frames, --experiment, --series, --reactor).
    bool opens = false;
    QString description;
    // What the option's value is called in the help; empty for a switch.
    QString valueName = {};
};

// The rows of a window's table of options that are not in the table yet: the seed belongs to two.
template <typename Target>
void addRows(std::vector<OptionRow>& rows, Part part, std::span<const experiment::OptionOf<Target>> options)
{
    for (const auto& option : options) {
        const QString name = optionName(option);
        // A name already in rows is skipped. The seed is in both the experiment's and the
        // reactor's tables, and the experiment's rows are added first, so the seed is listed once,
        // under Part::Experiment.
        const bool known
            = std::any_of(rows.begin(), rows.end(), [&name](const OptionRow& row) { return row.names.contains(name); });
        if (known)
            continue;
        // The value name is "Zahl" for a number, none for a switch, and for a word its allowed
        // values joined by |, like the 1|2 of --scene.
        QString valueName = tr(N_("Zahl"));
        if (option.kind == experiment::Parameter::Kind::Switch)
            valueName.clear();
        else if (option.kind == experiment::Parameter::Kind::Word)
            valueName = QString::fromStdString(experiment::rangeText(option)).replace(QStringLiteral(", "), "|");
        // Rows added here never open their part.
        rows.push_back({{name}, part, false, QString::fromStdString(experiment::helpText(option)), valueName});
    }
}

// Every option the program understands, in the order the help lists them. A part of the program with options of its
// own adds them here, after the option that opens it.
std::vector<OptionRow> optionTable()
{
    // Translated once and reused by the rows that take a file or a number.
    const QString file = tr(N_("Datei"));
    const QString number = tr(N_("Zahl"));
    // This order is the help's order; within each part, the options that open it come first.
    std::vector<OptionRow> rows{
        {{QStringLiteral("h"), HelpName}, Part::Program, false, tr(N_("Zeigt diese Hilfe an."))},
        {{QStringLiteral("v"), VersionName}, Part::Program, false, tr(N_("Zeigt die Version an."))},
        {{VideoName},
         Part::Video,
         true,
         tr(N_("Schreibt ohne Fenster ein Video (H.264, MP4) eines typischen Ablaufs.")),
         file},
        {{FramesName},
         Part::Video,
         true,
         tr(N_("Schreibt statt eines Videos PNG-Bilder frame-00000.png, … in den Ordner.")),
         tr(N_("Ordner"))},
        {{SizeName},
         Part::Video,
         false,
         tr(N_("Bildgröße, gerade Zahlen von %1 (Vorgabe: %2)."))
             .arg(sizeRange(), sizeText(video::VideoRequest().size)),
         tr(N_("BxH"))},
        {{FpsName},
         Part::Video,
         false,
         tr(N_("Bilder pro Sekunde, %1 (Vorgabe: %2).")).arg(fpsRange()).arg(video::VideoRequest().fps),
         number},
        {{SpeedName},
         Part::Video,
         false,
         tr(N_("Zeitlupe: %1 (Vorgabe: %2).")).arg(speedRange(), speedText(video::VideoRequest().speed)),
         tr(N_("Faktor"))},
        {{SceneName},
         Part::Video,
         false,
         tr(N_("Nur das erste (1) oder das zweite Fenster (2); ohne die Option beide.")),
         QStringLiteral("1|2")},
        {{ForceName}, Part::Video, false, tr(N_("Überschreibt eine vorhandene Datei oder Bildfolge."))},
        {{LanguageName},
         Part::Program,
         false,
         tr(N_("Sprache der Fenster und Meldungen: %1 (Vorgabe: %2)."))
             .arg(QString::fromStdString(text::codeList()), QString::fromUtf8(text::languages().front().code)),
         tr(N_("Code"))},
        {{ExperimentName}, Part::Experiment, true, tr(N_("Öffnet das Experiment: Wann setzt die Spaltkaskade ein?"))},
        {{SeriesName},
         Part::Experiment,
         true,
         tr(N_("Schreibt ohne Fenster die Tabelle einer Serie des Experiments (CSV) mit seinen Einstellungen.")),
         file},
        {{RunsName},
         Part::Experiment,
         false,
         tr(N_("Läufe je Menge in der Serie, %1 (Vorgabe: %2)."))
             .arg(tr(N_("%1 bis %2")).arg(FewestRuns).arg(MostRuns))
             .arg(experiment::SeriesRuns),
         number},
    };
    // The experiment's own options follow --runs, after the rows that open the experiment.
    addRows(rows, Part::Experiment, experiment::options());
    rows.push_back({{ReactorName}, Part::Reactor, true, tr(N_("Öffnet den Reaktor: die gesteuerte Kettenreaktion."))});
    rows.push_back({{LogName},
                    Part::Reactor,
                    false,
                    tr(N_("Schreibt ohne Fenster den Verlauf eines Reaktorlaufs (CSV) mit seinen Einstellungen.")),
                    file});
    // --seconds and --scram-at take their help from the same parameters parseReactor checks their
    // values against.
    rows.push_back({{SecondsName},
                    Part::Reactor,
                    false,
                    QString::fromStdString(experiment::helpText(reactor::SecondsParameter)),
                    number});
    rows.push_back({{ScramAtName},
                    Part::Reactor,
                    false,
                    QString::fromStdString(experiment::helpText(reactor::ScramAtParameter)),
                    number});
    // Reactor options already listed, the seed among them, are skipped by addRows.
    addRows(rows, Part::Reactor, reactor::options());
    // Last in the help, because it applies to the tables written by both parts.
    rows.push_back({{SemicolonsName},
                    Part::Program,
                    false,
                    tr(N_("Schreibt die Tabelle von --%1 oder --%2 mit Semikolons und Dezimalkommas, wie "
                          "Tabellenkalkulationen auf Deutsch sie lesen."))
                        .arg(SeriesName, LogName)});
    return rows;
}

// The long names of a part's options, in the table's order; with openers or without them.
QStringList namesOf(Part part, bool withOpeners)
{
    QStringList names;
    // optionTable is rebuilt, translated texts included, on each call; only part, opens and the
    // long name are used here.
    for (const OptionRow& row : optionTable()) {
        if (row.part == part && (withOpeners || !row.opens))
            names << row.names.constLast();
    }
    return names;
}

// The text given for an option of a window's table, empty for a switch, or none.
template <typename Target>
std::function<std::optional<std::string>(std::string_view)>
givenIn(const QCommandLineParser& parser, std::span<const experiment::OptionOf<Target>> options)
{
    // The parser is held by reference, so the returned function is valid only while that parser
    // lives.
    return [&parser, options](std::string_view name) -> std::optional<std::string> {
        const QString option = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        if (!parser.isSet(option))
            return std::nullopt;
        // A switch takes no value; the parser has already refused one written after it.
        const bool takesValue = std::any_of(options.begin(), options.end(), [name](const auto& known) {
            return known.name == name && known.kind != experiment::Parameter::Kind::Switch;
        });
        // A switch gives an empty string, which tells it apart from an option not given (nullopt).
        return takesValue ? parser.value(option).toStdString() : std::string();
    };
}

// Reads the option's value into field with parse where the option is given; false when parse finds it invalid.
template <typename Value, typename Parse>
bool readInto(const QCommandLineParser& parser, const QString& name, Parse parse, Value& field)
{
    // An option not given leaves field at its default and counts as valid.
    if (!parser.isSet(name))
        return true;
    const std::optional<Value> value = parse(parser.value(name));
    // field changes only on success, so a refused value never reaches the request.
    if (value)
        field = *value;
    return value.has_value();
}

CommandLine refuse(const QString& line)
{
    // The message goes into the second field; the video request stays empty.
    return {CommandLine::Action::Refuse, line, {}};
}

CommandLine refuseTogether(const QString& first, const QString& second)
{
    // Both names get their dashes here, e.g. "--video und --frames schließen einander aus."
    return refuse(qt::toQString(text::tr("--%1 und --%2 schließen einander aus.")).arg(first, second));
}

CommandLine refuseAll(const std::vector<std::string>& refusals)
{
    // Each refusal becomes its own line of a single message, so the user sees every bad value at
    // once, not just the first.
    QStringList lines;
    for (const std::string& refusal : refusals)
        lines << QString::fromStdString(refusal);
    return refuse(lines.join(QLatin1Char('\n')));
}

// --reactor with its settings, and --log with --seconds, which mean nothing without it. The seed is the
// experiment's too: without --reactor it is left to the experiment.
std::optional<CommandLine> parseReactor(const QCommandLineParser& parser)
{
    const bool asked = parser.isSet(ReactorName);
    if (asked) {
        // Reactor and experiment exclude each other; this refusal returns at once, before the
        // other checks run.
        for (const QString& name : {ExperimentName, SeriesName}) {
            if (parser.isSet(name))
                return refuseTogether(ReactorName, name);
        }
    }
    std::vector<std::string> refusals;
    // Without --reactor, each of --log, --seconds and --scram-at adds a refusal naming --reactor;
    // these are collected, not returned at once.
    for (const QString& name : {LogName, SecondsName, ScramAtName}) {
        if (!asked && parser.isSet(name))
            refusals.push_back(experiment::onlyWith(name.toStdString(), reactor::ReactorOption, "--%1"));
    }
    // With --reactor, --seconds and --scram-at still need --log.
    for (const QString& name : {SecondsName, ScramAtName}) {
        if (asked && parser.isSet(name) && !parser.isSet(LogName))
            refusals.push_back(experiment::onlyWith(name.toStdString(), reactor::LogOption, "--%1"));
    }
    const auto given = givenIn(parser, reactor::options());
    const reactor::Reading reading = reactor::readOptions(
        asked,
        [&](std::string_view name) {
            // Without --reactor, the seed is hidden from the reactor's reading, so that a seed
            // given alone is left for the experiment to read.
            return asked || name != experiment::SeedParameter.name ? given(name) : std::nullopt;
        },
        "--%1");
    refusals.insert(refusals.end(), reading.refusals.begin(), reading.refusals.end());
    if (asked) {
        // With --reactor, any experiment option other than the seed is refused as belonging to
        // --experiment; the seed has already gone to the reactor's reading.
        for (const experiment::Option& option : experiment::options()) {
            if (option.name != experiment::SeedParameter.name && parser.isSet(optionName(option)))
                refusals.push_back(experiment::onlyWith(option.name, experiment::ExperimentOption, "--%1"));
        }
    }
    CommandLine line{CommandLine::Action::OpenReactor, {}, {}, true};
    line.reactor = reading.settings;
    if (asked && parser.isSet(LogName)) {
        line.action = CommandLine::Action::WriteReactorLog;
        line.logTarget = parser.value(LogName);
        // An empty value, as in "--log=", is refused, but the checks go on, so this refusal joins
        // the others.
        if (line.logTarget.isEmpty())
            refusals.push_back(qt::toQString(text::tr("--%1 braucht einen Namen.")).arg(LogName).toStdString());
        line.force = parser.isSet(ForceName);
        // The duration starts at the parameter's fallback, which this line requires to be set.
        // --scram-at is compared with the duration only after --seconds is read, so the order of
        // these two blocks matters.
        line.logSeconds = static_cast<int>(*reactor::SecondsParameter.fallback);
        if (parser.isSet(SecondsName)) {
            const auto seconds
                = experiment::valueOf(reactor::SecondsParameter, parser.value(SecondsName).toStdString());
            if (const auto* refusal = std::get_if<std::string>(&seconds))
                refusals.push_back(*refusal);
            else
                line.logSeconds = static_cast<int>(std::get<long long>(seconds));
        }
        // A scram time past the end of the log is refused. With --seconds 60, --scram-at 90 fails
        // and --scram-at 60 passes, since only a greater value is refused.
        if (parser.isSet(ScramAtName)) {
            const auto scramAt
                = experiment::valueOf(reactor::ScramAtParameter, parser.value(ScramAtName).toStdString());
            if (const auto* refusal = std::get_if<std::string>(&scramAt))
                refusals.push_back(*refusal);
            else if (std::get<long long>(scramAt) > line.logSeconds)
                refusals.push_back(reactor::scramAfterEnd(std::get<long long>(scramAt), line.logSeconds));
            else
                line.scramAtS = static_cast<int>(std::get<long long>(scramAt));
        }
    }
    // Refusals are checked before the test for --reactor, so a stray --log without --reactor is
    // refused here instead of falling through to the experiment.
    if (!refusals.empty())
        return refuseAll(refusals);
    // No --reactor and nothing wrong: the experiment gets its turn.
    if (!asked)
        return std::nullopt;
    return line;
}

// --experiment or --series with the experiment's settings, which mean nothing without one of them. Every bad value
// is named, a line each.
std::optional<CommandLine> parseExperiment(const QCommandLineParser& parser)
{
    // --series opens the experiment too, so the experiment's settings are read and checked under
    // it.
    const bool series = parser.isSet(SeriesName);
    const bool experiment = parser.isSet(ExperimentName) || series;
    if (series && parser.isSet(ExperimentName))
        return refuseTogether(SeriesName, ExperimentName);
    // --runs is refused without --series before any setting is read, so this refusal comes alone.
    if (!series && parser.isSet(RunsName))
        return refuse(qt::toQString(text::tr("--%1 gilt nur zusammen mit --%2.")).arg(RunsName, SeriesName));
    // The settings' refusals are checked before the nullopt below, so they stop the line even when
    // the experiment is not opened.
    const experiment::Reading reading
        = experiment::readOptions(experiment, givenIn(parser, experiment::options()), "--%1");
    if (!reading.refusals.empty())
        return refuseAll(reading.refusals);
    if (!experiment)
        return std::nullopt;
    if (!series)
        return CommandLine{CommandLine::Action::OpenExperiment, {}, {}, true, reading.settings};
    CommandLine line{CommandLine::Action::WriteSeries, {}, {}, true, reading.settings};
    line.seriesTarget = parser.value(SeriesName);
    if (line.seriesTarget.isEmpty())
        return refuse(qt::toQString(text::tr("--%1 braucht einen Namen.")).arg(SeriesName));
    line.force = parser.isSet(ForceName);
    // SeriesRuns applies unless --runs gives a whole number from FewestRuns to MostRuns; "0" or
    // "12.5" is refused and the range is shown.
    line.seriesRuns = experiment::SeriesRuns;
    if (parser.isSet(RunsName)) {
        bool ok = false;
        line.seriesRuns = parser.value(RunsName).toInt(&ok);
        if (!ok || line.seriesRuns < FewestRuns || line.seriesRuns > MostRuns)
            return refuse(
                qt::toQString(text::tr("Ungültige Zahl der Läufe: %1 (ganze Zahl von %2)"))
                    .arg(parser.value(RunsName), qt::toQString(text::tr("%1 bis %2")).arg(FewestRuns).arg(MostRuns)));
    }
    return line;
}

// What the parser could not read: an unknown option, a value missing at the end, or a value given to an
// option that takes none.
CommandLine refuseUnreadable(const QCommandLineParser& parser, const QStringList& arguments)
{
    // Unknown options are reported first, and only the first of them is named.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return refuse(qt::toQString(text::tr("Unbekannte Option: %1")).arg(unknown.constFirst()));
    const QList<QCommandLineOption> options = commandLineOptions();
    // Index 0 is the program's path; the scan stops at "--", after which nothing is read as an
    // option.
    for (qsizetype i = 1; i < arguments.size() && arguments.at(i) != QLatin1String("--"); ++i) {
        const QString& argument = arguments.at(i);
        if (!argument.startsWith(QLatin1Char('-')))
            continue;
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        // left(-1) returns the whole argument when there is no "="; "--fps=30" gives typed
        // "--fps".
        const QString typed = argument.left(equals);
        // One dash or two are stripped, so "-fps" and "--fps" both look up "fps".
        const QString name = typed.mid(typed.startsWith(QLatin1String("--")) ? 2 : 1);
        const auto option = std::find_if(options.begin(), options.end(), [&name](const QCommandLineOption& known) {
            return known.names().contains(name);
        });
        // Unknown names were already handled above.
        if (option == options.end())
            continue;
        // A switch written with "=", as in "--force=1", is refused under its typed spelling. An
        // option that takes a value and has no "=" uses the next argument as that value: ++i skips
        // over it, and running out of arguments, as with a trailing "--fps", means the value is
        // missing.
        const bool takesValue = !option->valueName().isEmpty();
        if (!takesValue && equals >= 0)
            return refuse(qt::toQString(text::tr("%1 nimmt keinen Wert.")).arg(typed));
        // The next argument is the value, whatever it looks like.
        if (takesValue && equals < 0 && ++i == arguments.size())
            return refuse(qt::toQString(text::tr("Nach %1 fehlt der Wert (%2).")).arg(typed, option->valueName()));
    }
    // Reached when none of the causes above is found.
    return refuse(qt::toQString(text::tr("Die Optionen lassen sich nicht lesen.")));
}

// --semicolons writes the table of --series or the log of --log as spreadsheets in German read it.
CommandLine withDialect(const QCommandLineParser& parser, CommandLine line)
{
    // A refusal passes through unchanged, so a --semicolons complaint never replaces it.
    if (!parser.isSet(SemicolonsName) || line.action == CommandLine::Action::Refuse)
        return line;
    if (line.action != CommandLine::Action::WriteSeries && line.action != CommandLine::Action::WriteReactorLog)
        return refuse(qt::toQString(text::tr("--%1 gilt nur zusammen mit --%2 oder --%3."))
                          .arg(SemicolonsName, SeriesName, LogName));
    // Only the two table writers reach this line.
    line.dialect = table::Dialect::Semicolon;
    return line;
}

CommandLine parseVideo(const QCommandLineParser& parser)
{
    // Only one of --video and --frames may open the video.
    const bool frames = parser.isSet(FramesName);
    if (frames && parser.isSet(VideoName))
        return refuseTogether(VideoName, FramesName);
    if (!frames && !parser.isSet(VideoName)) {
        // With neither given, any video option other than the openers is refused. --force is the
        // exception when --series or --log also writes a file.
        for (const QString& name : namesOf(Part::Video, false)) {
            // --force also keeps or replaces the series' table and the reactor's log.
            if (parser.isSet(name) && !(name == ForceName && (parser.isSet(SeriesName) || parser.isSet(LogName))))
                return refuse(qt::toQString(text::tr("--%1 gilt nur zusammen mit --video oder --frames.")).arg(name));
        }
        // A CommandLine built from its defaults, which parseCommandLine passes on when no reactor
        // or experiment is asked for.
        return {};
    }
    // Starts from VideoRequest's defaults, the same values the help names as "Vorgabe".
    video::VideoRequest request;
    request.frames = frames;
    request.target = parser.value(frames ? FramesName : VideoName);
    // "--video=" or "--frames=" with an empty value is refused.
    if (request.target.isEmpty())
        return refuse(qt::toQString(text::tr("--%1 braucht einen Namen.")).arg(frames ? FramesName : VideoName));
    request.force = parser.isSet(ForceName);
    if (!readInto(parser, SizeName, parseSize, request.size))
        return refuse(qt::toQString(text::tr("Ungültige Bildgröße: %1 (gerade Breite und Höhe, von %2 bis %3)"))
                          .arg(parser.value(SizeName), sizeText(SmallestSize), sizeText(LargestSize)));
    if (!readInto(parser, FpsName, parseFps, request.fps))
        return refuse(qt::toQString(text::tr("Ungültige Bildrate: %1 (%2 Bilder pro Sekunde)"))
                          .arg(parser.value(FpsName), fpsRange()));
    if (!readInto(parser, SpeedName, parseSpeed, request.speed))
        return refuse(qt::toQString(text::tr("Ungültige Geschwindigkeit: %1 (von %2)"))
                          .arg(parser.value(SpeedName), speedRange()));
    // When --scene is given at all, it clears both scenes and turns on each one named. "--scene 1
    // --scene 2" turns both back on, and any other value refuses the whole line.
    if (parser.isSet(SceneName)) {
        request.subcritical = false;
        request.critical = false;
        for (const QString& scene : parser.values(SceneName)) {
            if (scene == QLatin1String("1"))
                request.subcritical = true;
            else if (scene == QLatin1String("2"))
                request.critical = true;
            else
                return refuse(qt::toQString(text::tr("Ungültige Szene: %1 (1 oder 2)")).arg(scene));
        }
    }
    return {CommandLine::Action::ExportVideo, {}, request};
}

} // namespace

QList<QCommandLineOption> commandLineOptions()
{
    QList<QCommandLineOption> options;
    // An empty valueName makes the option a switch for QCommandLineParser.
    for (const OptionRow& row : optionTable())
        options << QCommandLineOption(row.names, row.description, row.valueName);
    return options;
}

CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // "-video" is read as "--video", while one-letter names such as -h stay short options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(commandLineOptions());
    // parse, not process, so a failure comes back here as a refusal instead of Qt's own message
    // and exit.
    const bool parsed = parser.parse(arguments);
    // The language first, so that the help and every refusal are in it.
    if (parser.isSet(LanguageName)) {
        const std::string code = parser.value(LanguageName).toStdString();
        if (!text::choose(code))
            return {CommandLine::Action::Refuse, QString::fromStdString(text::unknownLanguage(code)), {}, false};
    }
    if (!parsed)
        return refuseUnreadable(parser, arguments);
    // Bare words are refused, and the first of them is named.
    if (!parser.positionalArguments().isEmpty())
        return refuse(
            qt::toQString(text::tr("Unbekanntes Argument: %1")).arg(parser.positionalArguments().constFirst()));
    // Help and version win over every other option that could be read, since they are checked
    // before any part.
    if (parser.isSet(HelpName))
        return {CommandLine::Action::PrintHelp, helpText(), {}};
    if (parser.isSet(VersionName))
        return {CommandLine::Action::PrintVersion, QStringLiteral("%1 %2\n").arg(ProgramName, programVersion()), {}};
    CommandLine video = parseVideo(parser);
    if (video.action == CommandLine::Action::Refuse)
        return video;
    // A video has no experiment and no reactor: the refusal names the first of their options that was given with it.
    if (video.action == CommandLine::Action::ExportVideo) {
        // namesOf lists names in table order, so the refusal names the experiment's first given
        // option, then the reactor's.
        for (const QString& name : namesOf(Part::Experiment, true) + namesOf(Part::Reactor, true)) {
            if (parser.isSet(name))
                return refuseTogether(video.video.frames ? FramesName : VideoName, name);
        }
        // --semicolons given with a video is refused by withDialect.
        return withDialect(parser, video);
    }
    // The reactor comes before the experiment, because parseReactor also refuses reactor-only
    // options given without --reactor.
    if (auto reactor = parseReactor(parser))
        return withDialect(parser, *reactor);
    if (auto experiment = parseExperiment(parser))
        return withDialect(parser, *experiment);
    // Nothing was opened: the default line from parseVideo, unless --semicolons turns it into a
    // refusal.
    return withDialect(parser, video);
}

QString programVersion()
{
    // The build must define KETTENREAKTION_VERSION as a string literal for QStringLiteral to
    // accept it.
    return QStringLiteral(KETTENREAKTION_VERSION);
}

} // namespace desktop
