// Drives the program on a virtual clock with its real windows and saves
// pictures of them at chosen moments: usage `screenshots <folder>`.

#include "Clock.h"
#include "FontConfiguration.h"
#include "FormWindow.h"
#include "Look.h"
#include "Shots.h"
#include "WindowedProgram.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace {

void save(const rt::Form& form, const QString& folder, const char* name)
{
    QCoreApplication::processEvents();
    auto* window = dynamic_cast<shell::FormWindow*>(form.host());
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    if (!window || !window->grab().save(path))
        throw std::runtime_error("cannot write " + path.toStdString());
    std::printf("%s\n", qPrintable(path));
}

void takeAll(const QString& folder)
{
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create the folder " + folder.toStdString());
    rt::Clock clock;
    shell::WindowedProgram windowed(clock);
    screenshots::playShots(clock, windowed,
                           [&](const rt::Form& form, const char* name, rt::Clock::Ms) { save(form, folder, name); });
}

} // namespace

int main(int argc, char** argv)
{
    shell::useOwnFontConfiguration();
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshots <folder>\n");
        return EXIT_FAILURE;
    }
    shell::applyLook(app);
    if (const auto problem = shell::fontProblem())
        std::fprintf(stderr, "screenshots: %s\n", qPrintable(*problem));
    try {
        takeAll(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "screenshots: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
