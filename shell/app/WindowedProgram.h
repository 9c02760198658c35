#pragma once

#include "Classroom.h"
#include "Pictures.h"
#include "Program.h"
#include "Project.h"

#include <QString>

#include <optional>

namespace shell {

// The whole program with its real windows, on whichever clock drives it: the
// real one when it runs, a virtual one when a tool plays it frame by frame.
class WindowedProgram {
public:
    explicit WindowedProgram(rt::Clock& clock);
    WindowedProgram(const WindowedProgram&) = delete;
    WindowedProgram& operator=(const WindowedProgram&) = delete;
    ~WindowedProgram() = default;

    // Checks the pictures of both windows and shows Form1; if a picture cannot be used, returns a sentence saying why
    // and shows nothing.
    std::optional<QString> start();
    // Checks the pictures and shows the experiment's or the reactor's window with these settings.
    std::optional<QString> startExtra(const ExtraSettings& settings);
    std::optional<QString> startExperiment(const experiment::Settings& settings) { return startExtra(settings); }

    Pictures& pictures() { return m_pictures; }
    Classroom& classroom() { return m_classroom; }
    rt::Program& program() { return m_program; }
    Project& project() { return m_project; }

private:
    std::optional<QString> loadPictures();

    Pictures m_pictures;
    Classroom m_classroom;
    rt::Program m_program;
    Project m_project;
};

} // namespace shell
