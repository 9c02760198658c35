// Drives the program on a virtual clock with its real windows and saves
// pictures of them at chosen moments: usage `screenshots <folder>`.
// With `screenshots --compare <folder>` it compares each picture pixel for
// pixel with the one of the same name in the folder instead, and fails when
// one differs.

#include "core/runtime/Clock.h"
#include "experiment/window/Window.h"
#include "hosts/desktop/WindowedProgram.h"
#include "hosts/qt/Look.h"
#include "reactor/window/Window.h"
#include "scenes/critical/Form2.h"
#include "tests/support/Difference.h"
#include "tests/support/Shots.h"
#include "tests/support/ToolApplication.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

using Ms = runtime::Clock::Ms;

// The cascade again, full screen and in slow motion, as a class sees it on a projector.
constexpr const char* FullScreenName = "classroom-full-screen.png";
constexpr Ms FullScreenAfterStart = 5600;
constexpr int FullScreenSlowdown = 4;

// The experiment after two Series, in the middle of a run that takes most of its nuclei; not among the goldens.
constexpr const char* ExperimentName = "experiment.png";
constexpr experiment::Settings ExperimentSettings{150, 1, 2026};
constexpr Ms ExperimentAfterStart = 500;

// The reactor under its automatic control, 20 s after Start; not among the goldens.
constexpr const char* ReactorName = "reactor.png";
constexpr reactor::Setup ReactorSetup{reactor::RodsPercent.fallback, true, reactor::Moderator::Water, 2026};
constexpr Ms ReactorAfterStart = 20000;

constexpr const char* CompareOption = "--compare";

class Screenshots {
public:
    Screenshots(const QString& folder, bool compare)
        : m_folder(folder)
        , m_compare(compare)
        , m_windowed(m_clock)
    {
        if (!compare && !QDir().mkpath(folder))
            throw std::runtime_error("cannot create the folder " + folder.toStdString());
    }

    int differing() const { return m_differing; }

    void takeAll()
    {
        screenshots::playShots(m_clock, m_windowed,
                               [this](const runtime::Form& form, const char* name, Ms) { take(form, name); });
        shootFullScreen(m_windowed.project().Form2());
        if (!m_compare) {
            shootExperiment();
            shootReactor();
        }
    }

private:
    void shootExperiment()
    {
        runtime::Clock clock;
        desktop::WindowedProgram windowed(clock);
        if (const auto error = windowed.startExperiment(ExperimentSettings))
            throw std::runtime_error(error->toStdString());
        experiment::Window& form = windowed.project().Experiment();
        // Two curves side by side: normal, and twice as dense.
        for (const int density : {1, 2}) {
            form.DensityChoice.choose(density - experiment::Density.min);
            form.RunSeries.press();
            while (form.SeriesTimer.Enabled)
                clock.advanceTo(*clock.nextDue());
        }
        form.Start.press();
        clock.advanceBy(ExperimentAfterStart);
        take(form, ExperimentName);
    }

    void shootReactor()
    {
        runtime::Clock clock;
        desktop::WindowedProgram windowed(clock);
        if (const auto error = windowed.startReactor(ReactorSetup))
            throw std::runtime_error(error->toStdString());
        reactor::Window& form = windowed.project().Reactor();
        form.Start.press();
        clock.advanceBy(ReactorAfterStart);
        take(form, ReactorName);
    }

    void shootFullScreen(scenes::Form2& form)
    {
        m_clock.setSlowdown(FullScreenSlowdown);
        m_windowed.classroom().setFullScreen(true);
        form.Command1.press();
        m_clock.advanceBy(FullScreenSlowdown * FullScreenAfterStart);
        take(form, FullScreenName);
        m_windowed.classroom().setFullScreen(false);
    }

    void take(const runtime::Form& form, const char* name)
    {
        if (m_compare)
            compare(screenshots::picture(form), QDir(m_folder).filePath(QString::fromLatin1(name)));
        else
            std::printf("%s\n", qPrintable(screenshots::savePicture(form, m_folder, name)));
    }

    void compare(const QImage& picture, const QString& path)
    {
        const QImage golden(path);
        if (golden.isNull())
            throw std::runtime_error("cannot read " + path.toStdString());
        if (const auto difference = shots::difference(picture, golden, path)) {
            ++m_differing;
            std::printf("FAIL %s differs from the window: %s\n", qPrintable(path), qPrintable(*difference));
        } else {
            std::printf("PASS %s\n", qPrintable(path));
        }
    }

    QString m_folder;
    bool m_compare;
    int m_differing = 0;
    runtime::Clock m_clock;
    desktop::WindowedProgram m_windowed;
};

} // namespace

int main(int argc, char** argv)
{
    return runDrawingTool("screenshots", argc, argv, [&argc, argv] {
        const bool compare = argc == 3 && std::strcmp(argv[1], CompareOption) == 0;
        if (argc != 2 && !compare) {
            std::fprintf(stderr, "usage: screenshots [%s] <folder>\n", CompareOption);
            return EXIT_FAILURE;
        }
        if (const auto problem = qt::fontProblem())
            std::fprintf(stderr, "screenshots: %s\n", qPrintable(*problem));
        Screenshots screenshots(QString::fromLocal8Bit(argv[argc - 1]), compare);
        screenshots.takeAll();
        if (screenshots.differing() > 0) {
            std::printf("%d pictures differ; if the change is intended, refresh them with ./dev goldens\n",
                        screenshots.differing());
            return EXIT_FAILURE;
        }
        return EXIT_SUCCESS;
    });
}
