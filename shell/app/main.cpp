/*
 * Reads the arguments and then does one of two things. It either prints help, the version or an
 * error, or it hands over to the windowed program, the video export, the series writer or the
 * reactor log, returning the exit status that each of them gives.
 */
#include "CommandLine.h"
#include "SeriesFile.h"
#include "Startup.h"
#include "Text.h"

#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <string_view>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const shell::CommandLine commandLine = shell::parseCommandLine(arguments);
    switch (commandLine.action) {
    case shell::CommandLine::Action::PrintHelp:
    case shell::CommandLine::Action::PrintVersion:
        // Help and version end here with success, without creating the application.
        std::fputs(qPrintable(commandLine.text), stdout);
        return EXIT_SUCCESS;
    case shell::CommandLine::Action::Refuse: {
        // Each line of a refusal gets the program's name in front, like the other error lines on
        // standard error.
        for (const QString& line : commandLine.text.split(QLatin1Char('\n')))
            std::fprintf(stderr, "kettenreaktion: %s\n", qPrintable(line));
        const std::string_view hint = text::tr("kettenreaktion --help zeigt die Optionen.");
        if (commandLine.pointToHelp)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(hint.size()), hint.data());
        return EXIT_FAILURE;
    }
    case shell::CommandLine::Action::ExportVideo:
        return shell::exportVideo(argc, argv, commandLine.video);
    case shell::CommandLine::Action::OpenExperiment:
        return shell::run(argc, argv, {}, commandLine.experiment);
    case shell::CommandLine::Action::WriteSeries:
        return shell::writeSeries(commandLine);
    case shell::CommandLine::Action::OpenReactor:
        return shell::run(argc, argv, {}, commandLine.reactor);
    case shell::CommandLine::Action::WriteReactorLog:
        return shell::writeReactorLog(commandLine);
    case shell::CommandLine::Action::OpenWindow:
        // Opening the first window falls through to the call after the switch, with no extra
        // settings.
        break;
    }
    return shell::run(argc, argv);
}
