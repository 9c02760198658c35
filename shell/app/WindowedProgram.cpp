/*
 * Builds the windowed program on a given clock and starts it. The program creates a FormWindow for
 * each form, and every window shares the pictures and the classroom controls. Both ways of
 * starting load each picture of both layouts first, so a picture that fails stops the start before
 * any window shows.
 */
#include "WindowedProgram.h"

#include "Form1Layout.h"
#include "Form2Layout.h"
#include "FormWindow.h"
#include "Window.h"

#include <memory>
#include <string>

namespace shell {

WindowedProgram::WindowedProgram(rt::Clock& clock)
    : m_classroom(clock)
    , m_program(clock, [this](rt::Form& form) { return std::make_unique<FormWindow>(form, m_pictures, &m_classroom); })
    , m_project(m_program)
{
    // When the classroom asks for the experiment's or the reactor's window, the project's window
    // for it is shown.
    m_classroom.setExtraOpener([this](classroom::Extra extra) { m_project.extra(extra).Show(); });
}

// The scenes' pictures are checked whichever window comes first, since the experiment's and the reactor's may
// lead to them.
std::optional<QString> WindowedProgram::loadPictures()
{
    for (const rt::FormLayout* layout : {&scenes::Form1Layout, &scenes::Form2Layout}) {
        for (const rt::ImageLayout& image : layout->images) {
            // The first picture that fails ends the check, and its sentence is returned.
            if (auto error = m_pictures.load(std::string(image.picture)))
                return error;
        }
    }
    return std::nullopt;
}

std::optional<QString> WindowedProgram::start()
{
    if (auto error = loadPictures())
        return error;
    m_project.start();
    return std::nullopt;
}

std::optional<QString> WindowedProgram::startExtra(const ExtraSettings& settings)
{
    if (auto error = loadPictures())
        return error;
    m_project.startExtra(settings);
    return std::nullopt;
}

} // namespace shell
