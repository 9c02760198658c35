#include "lesson/Project.h"

#include "experiment/options/Options.h"
#include "experiment/window/Window.h"
#include "scenes/critical/Form2.h"
#include "scenes/subcritical/Form1.h"

namespace lesson {

Project::Project(runtime::Program& program)
    : m_program(program)
{
}

Project::~Project() = default;

void Project::start()
{
    Form1().Show();
}

void Project::startExperiment(const experiment::Settings& settings)
{
    m_experiment = std::make_unique<experiment::Window>(m_program, settings);
    m_experiment->Show();
}

experiment::Window& Project::Experiment()
{
    if (!m_experiment)
        m_experiment = std::make_unique<experiment::Window>(m_program, experiment::defaultSettings());
    return *m_experiment;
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
