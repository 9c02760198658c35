#include "lesson/Project.h"

#include "experiment/options/Options.h"
#include "experiment/window/Window.h"
#include "reactor/options/Options.h"
#include "reactor/window/Window.h"
#include "scenes/critical/Form2.h"
#include "scenes/subcritical/Form1.h"

namespace lesson {

namespace {

// The window that shows an extra window's settings.
std::unique_ptr<runtime::Form> windowOf(runtime::Program& program, const ExtraSettings& settings)
{
    return std::visit(
        [&program](const auto& given) -> std::unique_ptr<runtime::Form> {
            if constexpr (std::is_same_v<std::decay_t<decltype(given)>, experiment::Settings>)
                return std::make_unique<experiment::Window>(program, given);
            else
                return std::make_unique<reactor::Window>(program, given);
        },
        settings);
}

ExtraSettings defaultsOf(classroom::Extra which)
{
    if (which == classroom::Extra::Experiment)
        return experiment::defaultSettings();
    return reactor::defaultSetup();
}

} // namespace

Project::Project(runtime::Program& program)
    : m_program(program)
{
}

Project::~Project() = default;

void Project::start()
{
    Form1().Show();
}

void Project::startExtra(const ExtraSettings& settings)
{
    auto& window = m_extras.at(settings.index());
    window = windowOf(m_program, settings);
    window->Show();
}

runtime::Form& Project::extra(classroom::Extra which)
{
    auto& window = m_extras.at(index(which));
    if (!window)
        window = windowOf(m_program, defaultsOf(which));
    return *window;
}

experiment::Window& Project::Experiment()
{
    return static_cast<experiment::Window&>(extra(classroom::Extra::Experiment));
}

reactor::Window& Project::Reactor()
{
    return static_cast<reactor::Window&>(extra(classroom::Extra::Reactor));
}

scenes::Form1& Project::Form1()
{
    if (!m_form1) {
        m_form1 = std::make_unique<scenes::Form1>(m_program);
        m_form1->Command2.Click = [this] { Form1_Command2_Click(); };
        m_form1->Command3.Click = [this] { m_program.End(); };
    }
    return *m_form1;
}

scenes::Form2& Project::Form2()
{
    if (!m_form2) {
        m_form2 = std::make_unique<scenes::Form2>(m_program);
        m_form2->Command3.Click = [this] { m_program.End(); };
        m_form2->Image1.Click = [this] { m_program.End(); };
    }
    return *m_form2;
}

// Weiter: the critical window is shown before the subcritical one is hidden.
void Project::Form1_Command2_Click()
{
    Form2().Show();
    Form1().Hide();
}

} // namespace lesson
