#include "hosts/desktop/SeriesFile.h"

#include "core/text/Text.h"
#include "experiment/model/Series.h"
#include "experiment/window/Table.h"
#include "hosts/qt/ErrorLine.h"
#include "hosts/qt/Look.h"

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

} // namespace

int writeSeries(const CommandLine& line)
{
    const QFileInfo target(line.seriesTarget);
    if (target.exists() && !line.force)
        return fail(
            qt::toQString(text::tr("Die Datei %1 gibt es schon; --force überschreibt sie.")).arg(line.seriesTarget));
    if (target.isDir())
        return fail(qt::toQString(text::tr("Die Datei %1 kann nicht geschrieben werden: %2"))
                        .arg(line.seriesTarget, qt::toQString(text::tr("Ist ein Ordner"))));
    if (!target.absoluteDir().exists()) {
        return fail(qt::toQString(text::tr("Den Ordner %1 gibt es nicht."))
                        .arg(QDir::toNativeSeparators(target.absolutePath())));
    }
    experiment::Series series(line.experiment, line.seriesRuns);
    // The table is written only once it is complete, so that a Serie stopped halfway leaves no file.
    while (series.advance(line.seriesRuns)) {
        constexpr int Percent = 100;
        const std::string progress = std::to_string(static_cast<int>(series.progress() * Percent)) + " %";
        std::fprintf(stderr, "%s\n", text::format(text::tr("Serie %1"), {progress}).c_str());
    }
    const std::string table = experiment::tableOf(series);
    QSaveFile file(line.seriesTarget);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(table.data(), static_cast<qint64>(table.size())) != static_cast<qint64>(table.size())
        || !file.commit()) {
        return fail(qt::toQString(text::tr("Die Datei %1 kann nicht geschrieben werden: %2"))
                        .arg(line.seriesTarget, file.errorString()));
    }
    return EXIT_SUCCESS;
}

} // namespace desktop
