/*
 * Gives the lesson real windows on a given clock: the program makes a window for each form,
 * drawing from the shared pictures, and the classroom opens windows through the project. Pictures
 * load before any window shows.
 */
#include "hosts/desktop/WindowedProgram.h"

#include "hosts/qt/FormWindow.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace desktop {

WindowedProgram::WindowedProgram(runtime::Clock& clock)
    : m_classroom(clock)
    , m_program(
          clock,
          [this](runtime::Form& form) { return std::make_unique<qt::FormWindow>(form, m_pictures, &m_classroom); })
    , m_project(m_program)
{
    // Set only after m_project is built, since the opener calls into it.
    m_classroom.setWindowOpener([this](std::string_view window) { m_project.open(window); });
}

std::optional<QString> WindowedProgram::loadPictures()
{
    // Stops at the first picture that fails, so later ones stay unloaded.
    for (const std::string_view picture : lesson::Project::pictures()) {
        if (auto error = m_pictures.load(std::string(picture)))
            return error;
    }
    return std::nullopt;
}

std::optional<QString> WindowedProgram::start(const std::function<void(lesson::Project&)>& show)
{
    if (auto error = loadPictures())
        return error;
    if (show)
        show(m_project);
    else
        m_project.start();
    return std::nullopt;
}

} // namespace desktop
