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
    runtime::CommandButton& Abschalten; // Schnellabschaltung
    runtime::CommandButton& Regelung; // the automatic control on and off
    runtime::CommandButton& Speichern; // Verlauf speichern …
    runtime::CommandButton& Ende;
    runtime::Slider& Stellung; // where the rods should go, in per cent
    runtime::Choice& Moderator;
    runtime::Timer& Schritt; // one step of the model a tick
    runtime::Label& StellungWert;
    runtime::Label& Leistung;
    runtime::Label& Faktor;
    runtime::Label& Zustand; // the status line, true by measurement
    runtime::Label& Staebe; // where the rods are, and whether the control moves them
    runtime::Label& Unterwegs;
    runtime::Label& Abschaltung; // why the rods were dropped in
    runtime::Label& Startwert;
    runtime::Canvas& Kern; // the section of the core
    runtime::Canvas& Legende;
    runtime::Canvas& Verlauf; // the power over the last minute

    const Setup& setup() const { return m_setup; }
    const Core& core() const { return m_core; }
    // Whether Start has started the reactor; before it the core shows no neutrons.
    bool running() const { return m_running; }

private:
    void Start_Click();
    void Abschalten_Click();
    void Regelung_Click();
    void Speichern_Click();
    void Stellung_Change();
    void Moderator_Change();
    void Schritt_Timer();
    bool arrowPressed(runtime::Arrow arrow);

    // A fresh core of the setup, and its count of fissions for the status line.
    void newCore();
    // The readouts and pictures as the core stands now.
    void show();

    Setup m_setup;
    experiment::Random m_seeds;
    Core m_core;
    Trend m_trend;
    bool m_running = false;
};

} // namespace reactor
