#pragma once

#include "core/runtime/Program.h"
#include "experiment/model/Settings.h"
#include "reactor/model/Setup.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace scenes {
class Form1;
class Form2;
} // namespace scenes

namespace experiment {
class Window;
}

namespace reactor {
class Window;
}

namespace lesson {

// One moment of a typical run through the lesson, as a person plays it. A host that plays the run by itself (the
// video) decides how long a look lasts; the lesson decides what is pressed and which window's animation is awaited.
struct RunStep {
    enum class Kind { Look, Press, Settle };
    // What a look dwells on: a window at rest before its Start, a window's end state, or the result at the end.
    enum class Look { AtRest, AtTheEndState, AtTheResult };
    Kind kind = Kind::Look;
    Look look = Look::AtRest;
    std::function<void()> press = {};
    // For Settle: the window whose timers must all have stopped.
    std::function<const runtime::Form&()> window = {};
};

// Which of the lesson's windows a typical run goes through.
struct RunParts {
    bool subcritical = true;
    bool critical = true;
};

// The program's two windows: Form1 from the start, Form2 from the first
// press of Weiter on. Each exists once and lives to the end of the run, as
// do the experiment's and the reactor's windows once they have been opened.
class Project {
public:
    explicit Project(runtime::Program& program);
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;
    ~Project();

    // Creates Form1 in its start state and shows it.
    void start();
    // Creates the experiment's window with these settings, instead of Form1, and shows it.
    void startExperiment(const experiment::Settings& settings);
    // Creates the reactor's window with this setup, instead of Form1, and shows it.
    void startReactor(const reactor::Setup& setup);

    runtime::Program& program() const { return m_program; }
    scenes::Form1& Form1();
    // Naming Form2 creates it, hidden and in its start state, if it does not exist yet.
    scenes::Form2& Form2();
    // Naming the experiment creates its window, hidden, with the default settings and a fresh seed, if it does not
    // exist yet.
    experiment::Window& Experiment();
    // Naming the reactor creates its window, hidden, with the default setup and a fresh seed, if it does not exist
    // yet.
    reactor::Window& Reactor();
    // Opens a window the teacher can open beside the lesson (classroom::Control::window names it), or brings it to
    // the front; an unknown name opens nothing.
    void open(std::string_view window);

    // The window on screen now, of the lesson's two.
    const runtime::Form& shownWindow();
    // Presses and waits through the chosen windows as a person would: a window at rest, Start, its animation to the
    // end, Weiter, the next window, and a last look at the result.
    std::vector<RunStep> typicalRun(RunParts parts);
    // Every picture the lesson's windows show. They are checked whichever window comes first, since the
    // experiment's window may lead to them.
    static std::vector<std::string_view> pictures();

private:
    void Form1_Command2_Click();

    runtime::Program& m_program;
    std::unique_ptr<scenes::Form1> m_form1;
    std::unique_ptr<scenes::Form2> m_form2;
    std::unique_ptr<experiment::Window> m_experiment;
    std::unique_ptr<reactor::Window> m_reactor;
};

} // namespace lesson
