#pragma once

#include "core/runtime/Program.h"
#include "hosts/qt/Classroom.h"
#include "hosts/qt/Pictures.h"
#include "lesson/Project.h"

#include <QString>

#include <functional>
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

    // Checks the lesson's pictures and shows its first window, or the window show opens instead; if a picture cannot be
    // used, returns a sentence saying why and shows nothing.
    std::optional<QString> start(const std::function<void(lesson::Project&)>& show = {});
    // Checks the pictures and shows the experiment's window with these settings, or the reactor's with this setup.
    std::optional<QString> startExperiment(const experiment::Settings& settings)
    {
        return start([&settings](lesson::Project& project) { project.startExperiment(settings); });
    }
    std::optional<QString> startReactor(const reactor::Setup& setup)
    {
        return start([&setup](lesson::Project& project) { project.startReactor(setup); });
    }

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
