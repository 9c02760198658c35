/*
 * Owns the lesson's windows and opens them on demand. The two scene forms and the experiment and
 * reactor windows are each created the first time they are needed and kept until the Project goes.
 * The scene buttons get their handlers once, when their form is created. start shows the first
 * scene, open maps the teacher's window names to these accessors, typicalRun builds a scripted run
 * of presses, settles and looks, and pictures lists the images of both scene layouts.
 */
#include "lesson/Project.h"

#include "core/classroom/Controls.h"
#include "experiment/options/Options.h"
#include "experiment/window/Window.h"
#include "reactor/options/Options.h"
#include "reactor/window/Window.h"
#include "scenes/critical/Form2.h"
#include "scenes/critical/Form2Layout.h"
#include "scenes/subcritical/Form1.h"
#include "scenes/subcritical/Form1Layout.h"

#include <array>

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
    // Assigning to the pointer destroys any experiment window made before.
    m_experiment = std::make_unique<experiment::Window>(m_program, settings);
    m_experiment->Show();
}

void Project::startReactor(const reactor::Setup& setup)
{
    m_reactor = std::make_unique<reactor::Window>(m_program, setup);
    m_reactor->Show();
}

experiment::Window& Project::Experiment()
{
    // If no settings were given beforehand, the window is made with the default settings.
    if (!m_experiment)
        m_experiment = std::make_unique<experiment::Window>(m_program, experiment::defaultSettings());
    return *m_experiment;
}

reactor::Window& Project::Reactor()
{
    if (!m_reactor)
        m_reactor = std::make_unique<reactor::Window>(m_program, reactor::defaultSetup());
    return *m_reactor;
}

void Project::open(std::string_view window)
{
    struct Opener {
        std::string_view name;
        void (*open)(Project&);
    };
    static constexpr std::array Openers{
        Opener{classroom::ExperimentWindow, [](Project& project) { project.Experiment().Show(); }},
        Opener{classroom::ReactorWindow, [](Project& project) { project.Reactor().Show(); }},
    };
    // A name matching no opener opens nothing.
    for (const Opener& opener : Openers) {
        if (opener.name == window)
            opener.open(*this);
    }
}

const runtime::Form& Project::shownWindow()
{
    // The critical scene counts only if it has been created and is visible; otherwise Form1 is
    // returned, being created first if needed.
    if (m_form2 && m_form2->visible())
        return *m_form2;
    return Form1();
}

std::vector<RunStep> Project::typicalRun(RunParts parts)
{
    using Kind = RunStep::Kind;
    using Look = RunStep::Look;
    const auto form1 = [this]() -> const runtime::Form& { return Form1(); };
    const auto form2 = [this]() -> const runtime::Form& { return Form2(); };
    std::vector<RunStep> steps;
    // Subcritical alone gives 4 steps, critical alone 6 (the leading press plus 5), both 9, and
    // neither just the one press.
    if (parts.subcritical) {
        steps.push_back({Kind::Look, Look::AtRest});
        steps.push_back({Kind::Press, {}, [this] { Form1().Command1.press(); }});
        steps.push_back({Kind::Settle, {}, {}, form1});
        steps.push_back({Kind::Look, Look::AtTheEndState});
    } else {
        // The critical window is reached as a person reaches it, before the first look.
        steps.push_back({Kind::Press, {}, [this] { Form1().Command1.press(); }});
    }
    if (parts.critical) {
        steps.push_back({Kind::Press, {}, [this] { Form1().Command2.press(); }});
        steps.push_back({Kind::Look, Look::AtRest});
        steps.push_back({Kind::Press, {}, [this] { Form2().Command1.press(); }});
        steps.push_back({Kind::Settle, {}, {}, form2});
        steps.push_back({Kind::Look, Look::AtTheResult});
    }
    return steps;
}

std::vector<std::string_view> Project::pictures()
{
    std::vector<std::string_view> names;
    // Form1's pictures come first; duplicates are kept.
    for (const runtime::FormLayout* layout : {&scenes::Form1Layout, &scenes::Form2Layout}) {
        for (const runtime::ImageLayout& image : layout->images)
            names.push_back(image.picture);
    }
    return names;
}

scenes::Form1& Project::Form1()
{
    if (!m_form1) {
        m_form1 = std::make_unique<scenes::Form1>(m_program);
        // Handlers are set only on creation, so they are wired exactly once per form.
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
    // Showing before hiding means one scene window is visible at every moment.
    Form2().Show();
    Form1().Hide();
}

} // namespace lesson
