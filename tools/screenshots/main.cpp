// Drives the program on a virtual clock with its real windows and saves
// pictures of them at chosen moments: usage `screenshots <folder>`.
// With `screenshots --compare <folder>` it compares each picture pixel for
// pixel with the one of the same name in the folder instead, and fails when
// one differs.

#include "Clock.h"
#include "Difference.h"
#include "FontConfiguration.h"
#include "Form1.h"
#include "Form2.h"
#include "FormWindow.h"
#include "Look.h"
#include "WindowedProgram.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <span>
#include <stdexcept>

namespace {

using Ms = rt::Clock::Ms;

// A picture of a window taken a number of milliseconds after its Start.
struct Shot {
    const char* name;
    Ms afterStart;
};

constexpr std::array SubcriticalShots{
    Shot{"subcritical-running.png", 3500}, // both fissions done, their neutrons on their way
    Shot{"subcritical-end.png", 13000}, // both timers have stopped themselves
};
constexpr std::array CriticalShots{
    Shot{"critical-cascade.png", 5600}, // the first wave of the cascade is about to split
    Shot{"critical-photograph.png", 7000}, // the photograph covers the window
};
// The cascade again, full screen and in slow motion, as a class sees it on a projector.
constexpr Shot FullScreenShot{"classroom-full-screen.png", 5600};
constexpr int FullScreenSlowdown = 4;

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
        if (const auto error = m_windowed.start())
            throw std::runtime_error(error->toStdString());
        scenes::Form1& form1 = m_windowed.project().Form1();
        shoot(form1, form1.Command1, "subcritical-start.png", SubcriticalShots);
        form1.Command2.press();
        scenes::Form2& form2 = m_windowed.project().Form2();
        shoot(form2, form2.Command1, "critical-start.png", CriticalShots);
        shootFullScreen(form2, form2.Command1);
    }

private:
    // Takes a picture of the idle window, presses its Start and takes the others.
    void shoot(const rt::Form& form, rt::CommandButton& start, const char* idle, std::span<const Shot> shots)
    {
        save(form, idle);
        start.press();
        const Ms startedAt = m_clock.now();
        for (const Shot& shot : shots) {
            m_clock.advanceTo(startedAt + shot.afterStart);
            save(form, shot.name);
        }
    }

    void shootFullScreen(const rt::Form& form, rt::CommandButton& start)
    {
        m_clock.setSlowdown(FullScreenSlowdown);
        m_windowed.classroom().setFullScreen(true);
        start.press();
        m_clock.advanceBy(FullScreenSlowdown * FullScreenShot.afterStart);
        save(form, FullScreenShot.name);
        m_windowed.classroom().setFullScreen(false);
    }

    void save(const rt::Form& form, const char* name)
    {
        QCoreApplication::processEvents();
        auto* window = dynamic_cast<shell::FormWindow*>(form.host());
        const QString path = QDir(m_folder).filePath(QString::fromLatin1(name));
        if (!window)
            throw std::runtime_error("no window to take a picture of");
        const QPixmap picture = window->grab();
        if (m_compare) {
            compare(picture.toImage(), path);
            return;
        }
        if (!picture.save(path))
            throw std::runtime_error("cannot write " + path.toStdString());
        std::printf("%s\n", qPrintable(path));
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
    rt::Clock m_clock;
    shell::WindowedProgram m_windowed;
};

} // namespace

int main(int argc, char** argv)
{
    shell::useOwnFontConfiguration();
    QApplication app(argc, argv);
    const bool compare = argc == 3 && std::strcmp(argv[1], CompareOption) == 0;
    if (argc != 2 && !compare) {
        std::fprintf(stderr, "usage: screenshots [%s] <folder>\n", CompareOption);
        return EXIT_FAILURE;
    }
    shell::applyLook(app);
    if (const auto problem = shell::fontProblem())
        std::fprintf(stderr, "screenshots: %s\n", qPrintable(*problem));
    try {
        Screenshots screenshots(QString::fromLocal8Bit(argv[argc - 1]), compare);
        screenshots.takeAll();
        if (screenshots.differing() > 0) {
            std::printf("%d pictures differ; if the change is intended, refresh them with ./dev goldens\n",
                        screenshots.differing());
            return EXIT_FAILURE;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "screenshots: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
