#pragma once

#include "core/runtime/Clock.h"
#include "core/runtime/Program.h"
#include "lesson/Project.h"
#include "scenes/critical/Form2.h"
#include "scenes/subcritical/Form1.h"

#include <algorithm>
#include <string_view>

// Whether the program has created the window of this name, shown or hidden: the lesson creates Form2 only when it is
// first named.
inline bool hasForm(const runtime::Program& program, std::string_view name)
{
    return std::ranges::any_of(program.forms(), [name](const runtime::Form* form) { return form->name() == name; });
}

// A whole program on a virtual clock, with no windows unless a test gives fake hosts: time passes only
// when a test advances it.
struct Run {
    runtime::Clock clock;
    runtime::Program program;
    lesson::Project project{program};

    explicit Run(runtime::Program::HostFactory hosts = {})
        : program(clock, std::move(hosts))
    {
        project.start();
    }

    scenes::Form1& form1() { return project.Form1(); }
    scenes::Form2& form2() { return project.Form2(); }
    bool hasForm2() const { return hasForm(program, "Form2"); }
};
