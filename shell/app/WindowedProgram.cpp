#include "WindowedProgram.h"

#include "Form2Layout.h"
#include "FormWindow.h"

#include <memory>

namespace shell {

WindowedProgram::WindowedProgram(rt::Clock& clock)
    : m_program(clock, [this](rt::Form& form) { return std::make_unique<FormWindow>(form, m_pictures); })
    , m_project(m_program)
{
}

std::optional<QString> WindowedProgram::start()
{
    if (auto error = m_pictures.load(scenes::ExplosionPicture))
        return error;
    m_project.start();
    return std::nullopt;
}

} // namespace shell
