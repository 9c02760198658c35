#pragma once

#include "core/table/Table.h"
#include "experiment/model/Settings.h"
#include "hosts/video/VideoRequest.h"
#include "reactor/model/Setup.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>

#include <optional>

namespace desktop {

// What the program was asked to do. Started without options it opens its first window; everything else is asked
// for by an option, so that a classroom that starts it plainly always sees the lesson.
struct CommandLine {
    enum class Action {
        OpenWindow,
        PrintHelp,
        PrintVersion,
        Refuse,
        ExportVideo,
        OpenExperiment,
        WriteSeries,
        OpenReactor,
        WriteReactorLog
    };

    Action action = Action::OpenWindow;
    // The help text or the version line to print, or for Refuse a line for each thing that is wrong.
    QString text;
    // For ExportVideo: what to write.
    video::VideoRequest video;
    // For Refuse: whether a line pointing to --help follows. A language there is not is refused with the codes there
    // are, which is all there is to know.
    bool pointToHelp = true;
    // For OpenExperiment: the first run's settings; for WriteSeries: the series' settings but the amount.
    experiment::Settings experiment = {};
    // For WriteSeries: the file of the table, the runs per amount, and whether an existing file is replaced.
    QString seriesTarget = {};
    int seriesRuns = 0;
    bool force = false;
    // For OpenReactor and WriteReactorLog: how the reactor starts; for WriteReactorLog: the file of the log (force
    // applies to it too), the model time it covers, and when the rods drop in, if they do.
    reactor::Setup reactor = {};
    QString logTarget = {};
    int logSeconds = 0;
    std::optional<int> scramAtS = {};
    // For WriteSeries and WriteReactorLog: how the file separates its columns and writes its decimals.
    table::Dialect dialect = table::Dialect::Comma;
};

// The options the program understands, in the order the help lists them.
QList<QCommandLineOption> commandLineOptions();

// Reads the arguments as given to main, the program's name first. Does not need a Qt application. Chooses the
// language --lang names before anything else, so that the help, the refusals and the windows speak it.
CommandLine parseCommandLine(const QStringList& arguments);

// The version of this build, as the project declares it.
QString programVersion();

} // namespace desktop
