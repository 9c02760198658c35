/*
 * Turns the program's arguments into one CommandLine result. parseCommandLine checks them against
 * the options from commandLineOptions and, for help or version, hands back the finished text to
 * print. helpText builds its option table from that same list, so an option added there appears
 * both in the parser and in the help.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace shell {

namespace {

const QString ProgramName = QStringLiteral("kettenreaktion");
const QString HelpName = QStringLiteral("help");
const QString VersionName = QStringLiteral("version");
// The column where the descriptions begin in the help text.
constexpr int DescriptionColumn = 24;

// Each option gets a synopsis such as "  -h, --help" (12 characters), padded to column 24 before
// its description. A synopsis of 24 or more characters ends its own line, and the description
// follows on the next line, indented 24 spaces.
QString helpText()
{
    QString text = QStringLiteral("Aufruf: %1 [Optionen]\n\n"
                                  "Kettenreaktion zeigt in zwei Fenstern, warum eine Kettenreaktion in Uran-235 eine "
                                  "kritische Masse braucht.\nOhne Optionen öffnet das Programm sein erstes "
                                  "Fenster.\n\nOptionen:\n")
                       .arg(ProgramName);
    for (const QCommandLineOption& option : commandLineOptions()) {
        QStringList names;
        for (const QString& name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString synopsis = QStringLiteral("  ") + names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            synopsis += QStringLiteral(" <%1>").arg(option.valueName());
        synopsis = synopsis.size() < DescriptionColumn ? synopsis.leftJustified(DescriptionColumn)
                                                       : synopsis + QLatin1Char('\n') + QString(DescriptionColumn, ' ');
        text += synopsis + option.description() + QLatin1Char('\n');
    }
    return text;
}

} // namespace

QList<QCommandLineOption> commandLineOptions()
{
    return {
        QCommandLineOption({QStringLiteral("h"), HelpName}, QStringLiteral("Zeigt diese Hilfe an.")),
        QCommandLineOption({QStringLiteral("v"), VersionName}, QStringLiteral("Zeigt die Version an.")),
    };
}

CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // In this mode a single dash before a word, as in -help, is read as --help rather than as the
    // letters h, e, l, p.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(commandLineOptions());
    if (!parser.parse(arguments)) {
        // When an option is unknown, the first unknown name is reported. Any other parse error
        // keeps the parser's own text.
        const QStringList unknown = parser.unknownOptionNames();
        return {CommandLine::Action::Refuse,
                unknown.isEmpty() ? parser.errorText()
                                  : QStringLiteral("Unbekannte Option: %1").arg(unknown.constFirst())};
    }
    if (!parser.positionalArguments().isEmpty())
        return {CommandLine::Action::Refuse,
                QStringLiteral("Unbekanntes Argument: %1").arg(parser.positionalArguments().constFirst())};
    // Help is checked before version, so asking for both prints the help.
    if (parser.isSet(HelpName))
        return {CommandLine::Action::PrintHelp, helpText()};
    if (parser.isSet(VersionName))
        return {CommandLine::Action::PrintVersion, QStringLiteral("%1 %2\n").arg(ProgramName, programVersion())};
    // Any other accepted command line yields the default-constructed result.
    return {};
}

QString programVersion()
{
    return QStringLiteral(KETTENREAKTION_VERSION);
}

} // namespace shell
