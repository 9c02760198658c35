#pragma once

#include "core/runtime/Clock.h"
#include "tests/support/Run.h"

// When the scenes' timers tick, counted from a Start at 0 ms.

// Form1: both timers tick every 100 ms; the hit on Timer1's tick 28 starts Timer2.
constexpr runtime::Clock::Ms Form1Tick = 100;
constexpr runtime::Clock::Ms Form1Timer2Start = 28 * Form1Tick;
// Form2: Timer1 ticks every 250 ms and its tick 7 starts Timer2, which ticks every 200 ms.
constexpr runtime::Clock::Ms Form2Timer1Interval = 250;
constexpr runtime::Clock::Ms Form2Timer2Interval = 200;
constexpr runtime::Clock::Ms Form2Timer2Start = 7 * Form2Timer1Interval;

constexpr runtime::Clock::Ms form1Timer1Tick(int n)
{
    return n * Form1Tick;
}

constexpr runtime::Clock::Ms form1Timer2Tick(int n)
{
    return Form1Timer2Start + n * Form1Tick;
}

constexpr runtime::Clock::Ms form2Timer1Tick(int n)
{
    return n * Form2Timer1Interval;
}

constexpr runtime::Clock::Ms form2Timer2Tick(int n)
{
    return Form2Timer2Start + n * Form2Timer2Interval;
}

// Starts the subcritical animation, lets it run until weiterAt and goes on to the critical window, as the user
// does with Start and Weiter.
inline scenes::Form2& weiter(Run& run, runtime::Clock::Ms weiterAt = 0)
{
    run.form1().Command1.press();
    run.clock.advanceTo(weiterAt);
    run.form1().Command2.press();
    return run.form2();
}
