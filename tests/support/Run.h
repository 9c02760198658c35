#pragma once

#include "Clock.h"
#include "Form1.h"
#include "Form2.h"
#include "Program.h"
#include "Project.h"

// A whole program on a virtual clock, with no windows unless a test gives fake hosts: time passes only
// when a test advances it.
struct Run {
    rt::Clock clock;
    rt::Program program;
    shell::Project project{program};

    explicit Run(rt::Program::HostFactory hosts = {})
        : program(clock, std::move(hosts))
    {
        project.start();
    }

    scenes::Form1& form1() { return project.Form1(); }
    scenes::Form2& form2() { return project.Form2(); }
};
