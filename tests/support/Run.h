#pragma once

#include "Clock.h"
#include "Form1.h"
#include "Form2.h"
#include "Program.h"
#include "Project.h"

// A whole program on a virtual clock, with no windows: time passes only when a test advances it.
struct Run {
    rt::Clock clock;
    rt::Program program{clock};
    shell::Project project{program};

    Run() { project.start(); }

    scenes::Form1& form1() { return project.Form1(); }
    scenes::Form2& form2() { return project.Form2(); }
};
