#include "hosts/desktop/SeriesFile.h"

#include "core/text/Text.h"
#include "experiment/model/Series.h"
#include "experiment/options/Table.h"
#include "hosts/qt/ErrorLine.h"
#include "hosts/qt/Look.h"
#include "hosts/qt/Saving.h"
#include "reactor/window/Log.h"

#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace desktop {

namespace {

int fail(const QString& sentence)
{
    qt::printError(sentence);
    return EXIT_FAILURE;
}

// Makes the table and writes it to the file, whole or not at all: an existing file is kept unless force, and the file
// is checked before the table is made, which may take long.
int writeTable(const QString& path, bool force, table::Dialect dialect, const std::function<table::Table()>& make)
{
    if (QFileInfo::exists(path) && !force)
        return fail(qt::toQString(text::tr("Die Datei %1 gibt es schon; --force überschreibt sie.")).arg(path));
    if (const QString refusal = qt::refusalToWrite(path); !refusal.isEmpty())
        return fail(refusal);
    const QString error = qt::writeWhole(path, QByteArray::fromStdString(table::write(make(), dialect)));
    return error.isEmpty() ? EXIT_SUCCESS : fail(error);
}

} // namespace

int writeSeries(const CommandLine& line)
{
    return writeTable(line.seriesTarget, line.force, line.dialect, [&line] {
        experiment::Series series(line.experiment, line.seriesRuns);
        while (series.advance(line.seriesRuns)) {
            constexpr int Percent = 100;
            const std::string progress = std::to_string(static_cast<int>(series.progress() * Percent)) + " %";
            std::fprintf(stderr, "%s\n", text::format(text::tr("Serie %1"), {progress}).c_str());
        }
        return experiment::tableOf(series);
    });
}

int writeReactorLog(const CommandLine& line)
{
    return writeTable(line.logTarget, line.force, line.dialect, [&line] {
        reactor::Core core(line.reactor);
        if (line.scramAtS) {
            core.run(*line.scramAtS);
            core.scram();
        }
        core.run(line.logSeconds - core.timeS());
        return reactor::logTable(core.log());
    });
}

} // namespace desktop
