/*
 * Turns the arguments into one action, carries it out and returns its exit status. The arguments
 * are decoded in the local 8-bit encoding and parsed before any Qt application exists. The series
 * and reactor-log files are written without one, while the windowed and video actions hand the
 * original argc and argv to the startup code, which builds the application. With no options the
 * lesson's first window opens.
 */
#include "core/text/Text.h"
#include "hosts/desktop/CommandLine.h"
#include "hosts/desktop/SeriesFile.h"
#include "hosts/desktop/Startup.h"
#include "hosts/qt/ErrorLine.h"
#include "lesson/Project.h"

#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const desktop::CommandLine commandLine = desktop::parseCommandLine(arguments);
    switch (commandLine.action) {
    case desktop::CommandLine::Action::PrintHelp:
    case desktop::CommandLine::Action::PrintVersion:
        std::fputs(qPrintable(commandLine.text), stdout);
        return EXIT_SUCCESS;
    case desktop::CommandLine::Action::Refuse: {
        // Each line of the refusal is printed to standard error on its own, followed by the --help
        // hint only when pointToHelp asks for it.
        for (const QString& line : commandLine.text.split(QLatin1Char('\n')))
            qt::printError(line);
        const std::string_view hint = text::tr("kettenreaktion --help zeigt die Optionen.");
        if (commandLine.pointToHelp)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(hint.size()), hint.data());
        return EXIT_FAILURE;
    }
    case desktop::CommandLine::Action::ExportVideo:
        return desktop::exportVideo(argc, argv, commandLine.video);
    case desktop::CommandLine::Action::OpenExperiment:
        // The callback opens this window in place of the lesson's usual start; started stays
        // empty.
        return desktop::run(argc, argv, {}, [&commandLine](lesson::Project& project) {
            project.startExperiment(commandLine.experiment);
        });
    case desktop::CommandLine::Action::WriteSeries:
        return desktop::writeSeries(commandLine);
    case desktop::CommandLine::Action::OpenReactor:
        return desktop::run(argc, argv, {},
                            [&commandLine](lesson::Project& project) { project.startReactor(commandLine.reactor); });
    case desktop::CommandLine::Action::WriteReactorLog:
        return desktop::writeReactorLog(commandLine);
    case desktop::CommandLine::Action::OpenWindow:
        break;
    }
    return desktop::run(argc, argv);
}
