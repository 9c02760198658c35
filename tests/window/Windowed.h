#pragma once

#include "core/runtime/Clock.h"
#include "hosts/desktop/WindowedProgram.h"
#include "hosts/qt/FormWindow.h"
#include "scenes/critical/Form2.h"
#include "scenes/subcritical/Form1.h"

#include <QPushButton>
#include <QTest>

// The whole program with its real windows on a virtual clock: time passes only when a test advances it, and each
// window is a FormWindow on Qt's offscreen platform.
struct Windowed {
    runtime::Clock clock;
    desktop::WindowedProgram windowed{clock};

    Windowed()
    {
        const auto error = windowed.start();
        if (error)
            qFatal("%s", qPrintable(*error));
    }

    scenes::Form1& form1() { return windowed.project().Form1(); }
    scenes::Form2& form2() { return windowed.project().Form2(); }

    static qt::FormWindow& window(const runtime::Form& form) { return *dynamic_cast<qt::FormWindow*>(form.host()); }
    static QPushButton& push(const runtime::Form& form, const char* name)
    {
        return *window(form).pushButton(form.button(name));
    }

    // Presses Start on Form1 and Weiter right after it, as a user does to reach the critical window.
    scenes::Form2& weiter()
    {
        form1().Command1.press();
        form1().Command2.press();
        return form2();
    }

    // Serves the next tick, if any timer runs.
    bool tick()
    {
        const auto due = clock.nextDue();
        if (due)
            clock.advanceTo(*due);
        return due.has_value();
    }
};
