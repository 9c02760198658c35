#include "hosts/desktop/WindowedProgram.h"

#include "experiment/window/Window.h"
#include "hosts/qt/FormWindow.h"
#include "scenes/critical/Form2Layout.h"
#include "scenes/subcritical/Form1Layout.h"

#include <memory>
#include <string>

namespace desktop {

WindowedProgram::WindowedProgram(runtime::Clock& clock)
    : m_classroom(clock)
    , m_program(
          clock,
          [this](runtime::Form& form) { return std::make_unique<qt::FormWindow>(form, m_pictures, &m_classroom); })
    , m_project(m_program)
{
    m_classroom.setExtraOpener([this](classroom::Extra extra) { m_project.extra(extra).Show(); });
}

// The scenes' pictures are checked whichever window comes first, since the experiment's and the reactor's may
// lead to them.
std::optional<QString> WindowedProgram::loadPictures()
{
    for (const runtime::FormLayout* layout : {&scenes::Form1Layout, &scenes::Form2Layout}) {
        for (const runtime::ImageLayout& image : layout->images) {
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

std::optional<QString> WindowedProgram::startExtra(const lesson::ExtraSettings& settings)
{
    if (auto error = loadPictures())
        return error;
    m_project.startExtra(settings);
    return std::nullopt;
}

} // namespace desktop
