#pragma once

#include "core/runtime/Form.h"
#include "experiment/model/Random.h"
#include "reactor/model/Core.h"
#include "reactor/model/Setup.h"
#include "reactor/window/Status.h"

#include <optional>

namespace reactor {

// The reactor: pupils start it at its nominal power and hold the chain reaction steady with the control rods, by
// hand or with the automatic control, and watch what the water and the protection do.
class Window : public runtime::Form {
public:
    // ↑ and ↓ move the rods' target by this much, in per cent.
    static constexpr int RodKeyStepPercent = 5;

    // The first Start's setup; later ones draw their seeds from a generator seeded with setup.seed.
    Window(runtime::Program& program, const Setup& setup);

    runtime::CommandButton& Start;
    runtime::CommandButton& Scram; // Schnellabschaltung
    runtime::CommandButton& AutoControl; // the automatic control on and off
    runtime::CommandButton& Save; // Verlauf speichern …
    runtime::CommandButton& End;
    runtime::Slider& RodsSlider; // where the rods should go, in per cent
    runtime::Choice& ModeratorChoice;
    runtime::Choice& DelayedChoice; // with or without delayed neutrons
    runtime::Timer& StepTimer; // Core::StepsPerTick steps of the model a tick
    runtime::Label& RodsValue;
    runtime::Label& Power;
    runtime::Label& Factor;
    runtime::Label& State; // the status line, from k and the power's course as measured
    runtime::Label& RodsStatus; // where the rods are, and whether the control moves them
    runtime::Label& InFlight;
    runtime::Label& ScramReason; // why the rods were dropped in
    runtime::Label& Seed;
    runtime::Label& DelayedNote;
    runtime::Label& TimeScaleNote;
    runtime::Canvas& CoreSection; // the section of the core
    runtime::Canvas& Legend;
    runtime::Canvas& History; // the power over the last minute

    const Setup& setup() const { return m_setup; }
    const Core& core() const { return m_core; }
    // Whether Start has started the reactor; before it the core shows no neutrons.
    bool running() const { return m_running; }

private:
    void Start_Click();
    void Scram_Click();
    void AutoControl_Click();
    void Save_Click();
    void RodsSlider_Change();
    void ModeratorChoice_Change();
    void DelayedChoice_Change();
    void StepTimer_Timer();
    bool arrowPressed(runtime::Arrow arrow);

    // A fresh core of the setup.
    void newCore();
    // The readouts and pictures as the core stands now.
    void show();

    Setup m_setup;
    experiment::Random m_seeds;
    Core m_core;
    bool m_running = false;
};

} // namespace reactor
