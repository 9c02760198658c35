// Saves the tables the windows offer as a teacher saves them, through their save dialogs, once in each dialect the
// dialog offers: a Serie of the experiment and the reactor's log, in the language given. The application takes its
// locale from the environment, as the program's does, which is what the locale test runs this under.
// Usage: save_tables LANGUAGE FOLDER; writes experiment-<dialect>.csv and reactor-<dialect>.csv there.

#include "core/text/Text.h"
#include "experiment/window/Window.h"
#include "hosts/desktop/WindowedProgram.h"
#include "reactor/window/Window.h"
#include "tests/support/ToolApplication.h"

#include <QDir>
#include <QFileDialog>
#include <QTimer>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

// The file names' word for each dialect, in the order the dialog offers them.
constexpr auto DialectNames = std::to_array({"comma", "semicolon"});
// The reactor runs this long before its log is saved, in s.
constexpr double ReactorSeconds = 10;

void advance(runtime::Clock& clock)
{
    clock.advanceTo(*clock.nextDue());
}

// Presses save, and in the dialog it opens chooses the file and the filter-th file type.
void saveThroughDialog(runtime::CommandButton& save, const QString& path, int filter)
{
    QTimer::singleShot(0, [&path, filter] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            qFatal("save opened no file dialog");
        dialog->selectNameFilter(dialog->nameFilters().at(filter));
        dialog->selectFile(path);
        static_cast<QDialog*>(dialog)->accept();
    });
    save.press();
}

void saveEach(runtime::CommandButton& save, const QDir& folder, const QString& window)
{
    for (std::size_t index = 0; index < DialectNames.size(); ++index) {
        const QString name = window + QLatin1Char('-') + QLatin1String(DialectNames[index]) + QStringLiteral(".csv");
        saveThroughDialog(save, folder.filePath(name), static_cast<int>(index));
    }
}

int saveTables(const QDir& folder)
{
    runtime::Clock clock;
    desktop::WindowedProgram windowed(clock);
    experiment::Settings settings;
    settings.seed = 7;
    if (const auto error = windowed.startExperiment(settings))
        throw std::runtime_error(error->toStdString());
    experiment::Window& experiment = windowed.project().Experiment();
    experiment.RunSeries.press();
    while (experiment.SeriesTimer.Enabled)
        advance(clock);
    saveEach(experiment.Save, folder, QStringLiteral("experiment"));

    windowed.project().startReactor({});
    reactor::Window& reactor = windowed.project().Reactor();
    reactor.Start.press();
    for (int step = 0; step < reactor::Core::stepsOf(ReactorSeconds); ++step)
        advance(clock);
    saveEach(reactor.Save, folder, QStringLiteral("reactor"));
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return runDrawingTool("save_tables", argc, argv, [argc, argv] {
        if (argc != 3 || !text::choose(argv[1])) {
            std::fputs("usage: save_tables LANGUAGE FOLDER\n", stderr);
            return EXIT_FAILURE;
        }
        return saveTables(QDir(QString::fromLocal8Bit(argv[2])));
    });
}
