#include "reactor/window/Window.h"

#include "core/runtime/Program.h"
#include "core/text/Numbers.h"
#include "core/text/Text.h"
#include "reactor/window/Log.h"
#include "reactor/window/Pictures.h"
#include "reactor/window/Status.h"
#include "reactor/window/WindowLayout.h"

#include <algorithm>
#include <cmath>

namespace reactor {

namespace {

// The places k is shown with.
constexpr int FactorDecimals = 2;
constexpr double WholePercent = 100;
// A real reactor's protection trips at about this share of the nominal power, in per cent.
constexpr int RealTripFromPercent = 110;
constexpr int RealTripToPercent = 120;
// How the time scale is rounded: to hundreds.
constexpr double TimeScaleRounding = 100;

std::string percentText(double percent)
{
    return text::percent(std::lround(percent));
}

// The reason for a shutdown, and what the button that starts the reactor again, named by its caption, does.
std::string shutdownText(Core::Shutdown shutdown, std::string_view start)
{
    switch (shutdown) {
    case Core::Shutdown::None:
        break;
    case Core::Shutdown::Protection:
        // TRANSLATORS: %2 is the caption of the button Start, as the window shows it.
        return text::format(text::tr("Schnellabschaltung: Die Leistung überstieg das %1-Fache der Nennleistung, "
                                     "der Schutz fuhr die Steuerstäbe ein. %2 fährt neu an, mit den Stäben, wo der "
                                     "Regler steht."),
                            {text::integer(std::lround(Core::TripMultiple)), start});
    case Core::Shutdown::Operator: {
        // TRANSLATORS: %1 is the caption of the button Start, as the window shows it.
        const std::string_view pattern = text::tr("Schnellabschaltung von Hand: Die Steuerstäbe sind ganz eingefahren. "
                                                  "%1 fährt neu an, mit den Stäben, wo der Regler steht.");
        return text::format(pattern, {start});
    }
    }
    return {};
}

std::string delayedNote()
{
    return text::format(
        text::tr("Vereinfacht: %1 % der Neutronen kommen verzögert aus den Spaltprodukten, im Mittel nach %2 s (echt: "
                 "0,65 %, nach 0,3 bis 80 s). Sie machen einen Reaktor regelbar; über k = %3 (prompt überkritisch) "
                 "bremsen sie nicht mehr."),
        {text::decimal(Core::DelayedShare * WholePercent, 1, text::Zeros::Drop),
         text::integer(std::lround(Core::DelayedMeanLifeS)), text::decimal(Core::PromptCriticalK, 2)});
}

std::string timeScaleNote()
{
    const double times = std::round(Core::GenerationS / Core::RealGenerationS / TimeScaleRounding) * TimeScaleRounding;
    return text::format(
        text::tr("Hier fliegen die Neutronen und läuft die Kettenreaktion etwa %1-mal langsamer als in einem echten "
                 "Reaktor. Ein echter Schutz schaltet bei %2 bis %3 % der Nennleistung ab, dieser erst beim %4-Fachen, "
                 "damit man das Wachsen sieht."),
        {text::integer(std::llround(times)), text::integer(RealTripFromPercent), text::integer(RealTripToPercent),
         text::integer(std::lround(Core::TripMultiple))});
}

} // namespace

Window::Window(runtime::Program& program, const Setup& setup)
    : runtime::Form(program, WindowLayout)
    , Start(button("Start"))
    , Scram(button("Scram"))
    , AutoControl(button("AutoControl"))
    , Save(button("Save"))
    , End(button("End"))
    , RodsSlider(slider("RodsSlider"))
    , ModeratorChoice(choice("ModeratorChoice"))
    , DelayedChoice(choice("DelayedChoice"))
    , StepTimer(timer("StepTimer"))
    , RodsValue(label("RodsValue"))
    , Power(label("Power"))
    , Factor(label("Factor"))
    , State(label("State"))
    , RodsStatus(label("RodsStatus"))
    , InFlight(label("InFlight"))
    , ScramReason(label("ScramReason"))
    , Seed(label("Seed"))
    , DelayedNote(label("DelayedNote"))
    , TimeScaleNote(label("TimeScaleNote"))
    , CoreSection(canvas("CoreSection"))
    , Legend(canvas("Legend"))
    , History(canvas("History"))
    , m_setup(setup)
    , m_seeds(setup.seed)
    , m_core(setup)
{
    Start.Click = [this] { Start_Click(); };
    Scram.Click = [this] { Scram_Click(); };
    AutoControl.Click = [this] { AutoControl_Click(); };
    Save.Click = [this] { Save_Click(); };
    // End closes this window as its close box does: alone while another window is open, and with it the program
    // when it is the last.
    End.Click = [this] { Hide(); };
    RodsSlider.Change = [this] { RodsSlider_Change(); };
    ModeratorChoice.Change = [this] { ModeratorChoice_Change(); };
    DelayedChoice.Change = [this] { DelayedChoice_Change(); };
    StepTimer.Tick = [this] { StepTimer_Timer(); };
    ArrowPressed = [this](runtime::Arrow arrow) { return arrowPressed(arrow); };
    CoreSection.Tally = [this] {
        const auto split = std::count_if(m_core.nuclei().begin(), m_core.nuclei().end(),
                                         [](const Nucleus& nucleus) { return nucleus.split; });
        // The status line, as the window shows it, for a screen reader's status too.
        return runtime::SceneTally{static_cast<int>(m_core.nuclei().size()), m_running ? static_cast<int>(split) : 0,
                                   m_running ? m_core.inFlight() : 0, m_running ? statusText(m_core.status()) : ""};
    };
    CoreSection.Paint = [this](runtime::Painter& painter) {
        paintCore(painter, m_core, m_running ? m_core.rodsPercent() : RodsSlider.Value.get(), m_running);
    };
    Legend.Paint = [this](runtime::Painter& painter) {
        paintLegend(painter, Legend.Width / runtime::TwipsPerPixel, Legend.Height / runtime::TwipsPerPixel);
    };
    History.Paint = [this](runtime::Painter& painter) {
        paintPower(painter, m_core.log(), History.Width / runtime::TwipsPerPixel,
                   History.Height / runtime::TwipsPerPixel);
    };

    m_setup.rodsPercent = RodsPercent.nearest(m_setup.rodsPercent);
    RodsSlider.Value = m_setup.rodsPercent;
    ModeratorChoice.Value = static_cast<int>(m_setup.moderator);
    DelayedChoice.Value = m_setup.delayed ? 0 : 1;
    DelayedNote.Caption = delayedNote();
    TimeScaleNote.Caption = timeScaleNote();
    show();
}

// Start, or after a run a fresh Start with a new seed: the reactor at its nominal power with the rods where the
// slider stands.
void Window::Start_Click()
{
    if (m_running)
        m_setup.seed = m_seeds.next();
    m_running = true;
    newCore();
    StepTimer.Enabled = true;
    show();
}

void Window::Scram_Click()
{
    m_core.scram();
    show();
}

void Window::AutoControl_Click()
{
    m_setup.automatic = !m_setup.automatic;
    if (m_running)
        m_core.setAutomatic(m_setup.automatic);
    show();
}

void Window::Save_Click()
{
    save({logFileName(m_setup), {{".csv", logTable(m_core.log())}}});
}

void Window::RodsSlider_Change()
{
    m_setup.automatic = false;
    if (m_running)
        m_core.moveRods(RodsSlider.Value);
    show();
}

bool Window::arrowPressed(runtime::Arrow arrow)
{
    // Up draws the rods out of the core, down pushes them in, as they move in the picture.
    const int step = arrow == runtime::Arrow::Up ? -RodKeyStepPercent : RodKeyStepPercent;
    RodsSlider.choose(std::clamp(RodsSlider.Value + step, RodsSlider.Min, RodsSlider.Max));
    return true;
}

// Another moderator is another reactor: it starts afresh at its nominal power, if it was running.
void Window::ModeratorChoice_Change()
{
    m_setup.moderator = static_cast<reactor::Moderator>(ModeratorChoice.Value.get());
    newCore();
    show();
}

// With or without delayed neutrons is another reactor too.
void Window::DelayedChoice_Change()
{
    m_setup.delayed = DelayedChoice.Value == 0;
    newCore();
    show();
}

void Window::newCore()
{
    m_setup.rodsPercent = RodsSlider.Value;
    m_core = Core(m_setup);
}

void Window::StepTimer_Timer()
{
    for (int step = 0; step < Core::StepsPerTick; ++step)
        m_core.step();
    // The slider follows the rods while the control moves them. After a shutdown it stays where the pupil left it,
    // which is where the next Start puts the rods.
    if (m_core.automatic())
        RodsSlider.Value = static_cast<int>(std::lround(m_core.rodTargetPercent()));
    show();
}

void Window::show()
{
    const bool shutDown = m_core.shutdown() != Core::Shutdown::None;
    Scram.Enabled = m_running && !shutDown;
    Save.Enabled = m_running;
    RodsValue.Caption = percentText(RodsSlider.Value);

    if (!m_running) {
        // TRANSLATORS: %1 is the caption of the button Start, as the window shows it.
        const std::string_view pattern = text::tr("%1 fährt den Reaktor mit seiner Nennleistung an.");
        Power.Caption = text::format(pattern, {Start.Caption.get()});
        Factor.Caption = text::format(text::tr("k = %1"), {"–"});
        State.Caption = "";
    } else {
        const long fissions = std::lround(m_core.fissionsPerS());
        // TRANSLATORS: The power as fissions (%1) per second and as a share of the nominal power (%2). The plural
        // form follows %1.
        Power.Caption = text::format(text::trn("Leistung: %1 Spaltung pro Sekunde (%2 der Nennleistung)",
                                               "Leistung: %1 Spaltungen pro Sekunde (%2 der Nennleistung)",
                                               static_cast<unsigned long>(fissions)),
                                     {text::integer(fissions), percentText(m_core.relativePower() * WholePercent)});
        const auto k = m_core.k();
        Factor.Caption = k
            ? text::format(text::tr("k = %1 ± %2, gezählt über die letzten %3 s"),
                           {text::decimal(*k, FactorDecimals), text::decimal(m_core.kMargin(), FactorDecimals),
                            text::integer(std::lround(Core::KWindowS))})
            : text::format(text::tr("k = –, gezählt über die letzten %1 s"),
                           {text::integer(std::lround(Core::KWindowS))});
        State.Caption = statusText(m_core.status());
    }
    const double rods = m_running ? m_core.rodsPercent() : RodsSlider.Value.get();
    const bool automatic = m_running ? m_core.automatic() : m_setup.automatic;
    RodsStatus.Caption = text::format(automatic ? text::tr("Steuerstäbe %1 eingefahren, die Regelung hält die Leistung")
                                                : text::tr("Steuerstäbe %1 eingefahren, Regelung aus"),
                                      {percentText(rods)});
    const int fast = m_running ? m_core.fastInFlight() : 0;
    const int slow = m_running ? m_core.slowInFlight() : 0;
    const std::string fastText = text::format(
        text::trn("%1 schnelles", "%1 schnelle", static_cast<unsigned long>(fast)), {text::integer(fast)});
    const std::string slowText = text::format(
        text::trn("%1 langsames", "%1 langsame", static_cast<unsigned long>(slow)), {text::integer(slow)});
    // TRANSLATORS: How many fast (%1) and slow (%2) neutrons are in flight, each phrase with its own count's plural
    // form.
    InFlight.Caption = text::format(text::tr("Neutronen unterwegs: %1, %2"), {fastText, slowText});
    ScramReason.Caption = shutdownText(m_core.shutdown(), Start.Caption.get());
    ScramReason.Visible = m_running && shutDown;
    Seed.Caption = text::format(text::tr("Startwert %1"), {std::to_string(m_setup.seed)});
    CoreSection.Invalidate();
    History.Invalidate();
}

} // namespace reactor
