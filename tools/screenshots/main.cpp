// Drives the program on a virtual clock with its real windows and saves
// pictures of them at chosen moments: usage `screenshots <folder>`.

#include "Clock.h"
#include "FontConfiguration.h"
#include "Look.h"
#include "Shots.h"
#include "WindowedProgram.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace {

void takeAll(const QString& folder)
{
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot create the folder " + folder.toStdString());
    rt::Clock clock;
    shell::WindowedProgram windowed(clock);
    screenshots::playShots(clock, windowed, [&](const rt::Form& form, const char* name, rt::Clock::Ms) {
        std::printf("%s\n", qPrintable(screenshots::savePicture(form, folder, name)));
    });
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
