#include "WindowedProgram.h"

#include "Form1Layout.h"
#include "Form2Layout.h"
#include "FormWindow.h"

#include <memory>
#include <string>

namespace shell {

WindowedProgram::WindowedProgram(rt::Clock& clock)
    : m_classroom(clock)
    , m_program(clock, [this](rt::Form& form) { return std::make_unique<FormWindow>(form, m_pictures, &m_classroom); })
    , m_project(m_program)
{
}

std::optional<QString> WindowedProgram::start()
{
    for (const rt::FormLayout* layout : {&scenes::Form1Layout, &scenes::Form2Layout}) {
        for (const rt::ImageLayout& image : layout->images) {
            if (auto error = m_pictures.load(std::string(image.picture)))
                return error;
        }
    }
    m_project.start();
    return std::nullopt;
}

} // namespace shell
