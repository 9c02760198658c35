#pragma once

#include "core/runtime/Program.h"
#include "experiment/model/Settings.h"

#include <memory>

namespace scenes {
class Form1;
class Form2;
} // namespace scenes

namespace experiment {
class Window;
}

namespace lesson {

// The program's two windows: Form1 from the start, Form2 from the first
// press of Weiter on. Each exists once and lives to the end of the run, as
// does the experiment's window once it has been opened.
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

    runtime::Program& program() const { return m_program; }
    scenes::Form1& Form1();
    // Naming Form2 creates it, hidden and in its start state, if it does not exist yet.
    scenes::Form2& Form2();
    bool hasForm2() const { return m_form2 != nullptr; }
    // Naming the experiment creates its window, hidden, with the default settings and a fresh seed, if it does not
    // exist yet.
    experiment::Window& Experiment();
    bool hasExperiment() const { return m_experiment != nullptr; }

private:
    void Form1_Command2_Click();

    runtime::Program& m_program;
    std::unique_ptr<scenes::Form1> m_form1;
    std::unique_ptr<scenes::Form2> m_form2;
    std::unique_ptr<experiment::Window> m_experiment;
};

} // namespace lesson
