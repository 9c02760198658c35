#pragma once

#include "core/runtime/Program.h"
#include "hosts/qt/Classroom.h"
#include "hosts/qt/Pictures.h"
#include "lesson/Project.h"

#include <QString>

#include <optional>

namespace desktop {

// The whole program with its real windows, on whichever clock drives it: the
// real one when it runs, a virtual one when a tool plays it frame by frame.
class WindowedProgram {
public:
    explicit WindowedProgram(runtime::Clock& clock);
    WindowedProgram(const WindowedProgram&) = delete;
    WindowedProgram& operator=(const WindowedProgram&) = delete;
    ~WindowedProgram() = default;

    // Checks the pictures of both windows and shows Form1; if a picture cannot be used, returns a sentence saying why
    // and shows nothing.
    std::optional<QString> start();
    // Checks the pictures and shows the experiment's or the reactor's window with these settings.
    std::optional<QString> startExtra(const lesson::ExtraSettings& settings);
    std::optional<QString> startExperiment(const experiment::Settings& settings) { return startExtra(settings); }

    qt::Pictures& pictures() { return m_pictures; }
    qt::Classroom& classroom() { return m_classroom; }
    runtime::Program& program() { return m_program; }
    lesson::Project& project() { return m_project; }

private:
    std::optional<QString> loadPictures();

    qt::Pictures m_pictures;
    qt::Classroom m_classroom;
    runtime::Program m_program;
    lesson::Project m_project;
};

} // namespace desktop
