#include "hosts/desktop/SeriesFile.h"

#include "core/text/Text.h"
#include "experiment/model/Series.h"
#include "experiment/options/Table.h"
#include "hosts/qt/ErrorLine.h"
#include "hosts/qt/Look.h"
#include "reactor/window/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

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

// Makes the text and writes it to the file, whole or not at all: an existing file is kept unless force, and the file
// is checked before the text is made, which may take long.
int writeWhole(const QString& path, bool force, const std::function<std::string()>& make)
{
    const QFileInfo target(path);
    if (target.exists() && !force)
        return fail(qt::toQString(text::tr("Die Datei %1 gibt es schon; --force überschreibt sie.")).arg(path));
    if (target.isDir())
        return fail(qt::toQString(text::tr("Die Datei %1 kann nicht geschrieben werden: %2"))
                        .arg(path, qt::toQString(text::tr("Ist ein Ordner"))));
    if (!target.absoluteDir().exists()) {
        return fail(qt::toQString(text::tr("Den Ordner %1 gibt es nicht."))
                        .arg(QDir::toNativeSeparators(target.absolutePath())));
    }
    const std::string contents = make();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(contents.data(), static_cast<qint64>(contents.size())) != static_cast<qint64>(contents.size())
        || !file.commit()) {
        return fail(
            qt::toQString(text::tr("Die Datei %1 kann nicht geschrieben werden: %2")).arg(path, file.errorString()));
    }
    return EXIT_SUCCESS;
}

} // namespace

int writeSeries(const CommandLine& line)
{
    return writeWhole(line.seriesTarget, line.force, [&line] {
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
    return writeWhole(line.logTarget, line.force, [&line] {
        reactor::Core core(line.reactor);
        if (line.scramAtS) {
            core.run(*line.scramAtS);
            core.scram();
        }
        core.run(line.logSeconds - core.timeS());
        return reactor::logCsv(core);
    });
}

} // namespace desktop
