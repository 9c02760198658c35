#pragma once

#include "core/runtime/Clock.h"
#include "core/runtime/Program.h"
#include "lesson/Project.h"
#include "scenes/critical/Form2.h"
#include "scenes/subcritical/Form1.h"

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
};
