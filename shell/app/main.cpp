#include "CommandLine.h"
#include "Startup.h"

#include <QStringList>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const shell::CommandLine commandLine = shell::parseCommandLine(arguments);
    switch (commandLine.action) {
    case shell::CommandLine::Action::PrintHelp:
    case shell::CommandLine::Action::PrintVersion:
        std::fputs(qPrintable(commandLine.text), stdout);
        return EXIT_SUCCESS;
    case shell::CommandLine::Action::Refuse:
        std::fprintf(stderr, "kettenreaktion: %s\n", qPrintable(commandLine.text));
        if (commandLine.pointToHelp)
            std::fputs("kettenreaktion --help zeigt die Optionen.\n", stderr);
        return EXIT_FAILURE;
    case shell::CommandLine::Action::ExportVideo:
        return shell::exportVideo(argc, argv, commandLine.video);
    case shell::CommandLine::Action::OpenWindow:
        break;
    }
    return shell::run(argc, argv);
}
