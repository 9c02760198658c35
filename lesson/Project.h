#pragma once

#include "core/classroom/Controls.h"
#include "core/runtime/Program.h"
#include "experiment/model/Settings.h"
#include "reactor/model/Setup.h"

#include <array>
#include <memory>
#include <variant>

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

// How an extra window starts: the experiment's settings or the reactor's setup, in the order of classroom::Extra.
using ExtraSettings = std::variant<experiment::Settings, reactor::Setup>;
static_assert(static_cast<std::size_t>(classroom::Extra::Reactor) == 1);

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
    // Creates the extra window these settings are for, instead of Form1, and shows it.
    void startExtra(const ExtraSettings& settings);
    void startExperiment(const experiment::Settings& settings) { startExtra(settings); }

    runtime::Program& program() const { return m_program; }
    scenes::Form1& Form1();
    // Naming Form2 creates it, hidden and in its start state, if it does not exist yet.
    scenes::Form2& Form2();
    bool hasForm2() const { return m_form2 != nullptr; }
    // Naming an extra window creates it, hidden, with its defaults and a fresh seed, if it does not exist yet.
    runtime::Form& extra(classroom::Extra which);
    bool hasExtra(classroom::Extra which) const { return m_extras.at(index(which)) != nullptr; }
    experiment::Window& Experiment();
    bool hasExperiment() const { return hasExtra(classroom::Extra::Experiment); }
    reactor::Window& Reactor();

private:
    void Form1_Command2_Click();
    static std::size_t index(classroom::Extra which) { return static_cast<std::size_t>(which); }

    runtime::Program& m_program;
    std::unique_ptr<scenes::Form1> m_form1;
    std::unique_ptr<scenes::Form2> m_form2;
    std::array<std::unique_ptr<runtime::Form>, std::variant_size_v<ExtraSettings>> m_extras;
};

} // namespace lesson
