#include "Window.h"

#include "Numbers.h"
#include "Plots.h"
#include "Program.h"
#include "Text.h"
#include "WindowLayout.h"

namespace experiment {

namespace {

std::string amountText(int amount)
{
    // The German text keeps one form for every count, as it always showed.
    return text::format(text::trn("%1 Kerne", "%1 Kerne", static_cast<unsigned long>(amount)),
                        {std::to_string(amount)});
}

// The places k is shown with.
constexpr int FactorDecimals = 2;

constexpr const char* DiedOut = N_("Die Kaskade ist erloschen: Die meisten Neutronen sind entwichen, ohne einen "
                                   "Kern zu spalten.");
constexpr const char* TookMost = N_("Die Kaskade hat die meisten Kerne erfasst: Jede Spaltung löste im Mittel mehr "
                                    "als eine weitere aus.");

} // namespace

Window::Window(rt::Program& program, const Settings& settings)
    : rt::Form(program, WindowLayout)
    , Start(button("Start"))
    , Serie(button("Serie"))
    , Ende(button("Ende"))
    , Menge(slider("Menge"))
    , Dichte(choice("Dichte"))
    , Schritt(timer("Schritt"))
    , Serienlauf(timer("Serienlauf"))
    , MengeWert(label("MengeWert"))
    , Gespalten(label("Gespalten"))
    , Unterwegs(label("Unterwegs"))
    , Generation(label("Generation"))
    , Faktor(label("Faktor"))
    , Urteil(label("Urteil"))
    , Anteil(label("Anteil"))
    , Startwert(label("Startwert"))
    , Scheibe(canvas("Scheibe"))
    , Verlauf(canvas("Verlauf"))
    , Kurve(canvas("Kurve"))
    , m_settings(settings)
    , m_seeds(settings.seed)
    , m_run(settings)
{
    Start.Click = [this] { Start_Click(); };
    Serie.Click = [this] { Serie_Click(); };
    // Ende closes this window as its close box does: alone while a lesson's window is open behind it, and with it
    // the program when it is the last.
    Ende.Click = [this] { Hide(); };
    Menge.Change = [this] { Menge_Change(); };
    Dichte.Change = [this] { Dichte_Change(); };
    Scheibe.Click = [this](float x, float y) { Scheibe_Click(x, y); };
    Schritt.Tick = [this] { Schritt_Timer(); };
    Serienlauf.Tick = [this] { Serienlauf_Timer(); };
    Scheibe.Tally = [this] { return rt::SceneTally{m_run.amount(), m_run.splitCount(), m_run.inFlight()}; };
    Scheibe.Paint = [this](rt::Painter& painter) { paintDisc(painter, m_run, discCentre(), NeutronRadius); };
    Verlauf.Paint = [this](rt::Painter& painter) {
        paintFissions(painter, m_run, Verlauf.Width / rt::TwipsPerPixel, Verlauf.Height / rt::TwipsPerPixel);
    };
    Kurve.Paint = [this](rt::Painter& painter) {
        paintShareCurve(painter, m_series ? &*m_series : nullptr, m_settings.amount, Kurve.Width / rt::TwipsPerPixel,
                        Kurve.Height / rt::TwipsPerPixel);
    };

    Menge.Value = m_settings.amount;
    Dichte.Value = m_settings.density - Density.min;
    MengeWert.Caption = amountText(m_settings.amount);
    newRun();
}

rt::Point Window::discCentre() const
{
    return {Scheibe.Width / (2 * rt::TwipsPerPixel), Scheibe.Height / (2 * rt::TwipsPerPixel)};
}

// Start, or Nochmal: a new run with a fresh seed, and one neutron into it.
void Window::Start_Click()
{
    if (m_run.started()) {
        m_settings.seed = m_seeds.next();
        newRun();
    }
    m_run.fire();
    started();
}

void Window::Scheibe_Click(float x, float y)
{
    const rt::Point centre = discCentre();
    if (m_run.splitAt(x - centre.x, y - centre.y))
        started();
}

void Window::started()
{
    Start.Caption = std::string(text::tr("Nochmal"));
    Schritt.Enabled = true;
    showCounters();
}

void Window::Schritt_Timer()
{
    m_run.step();
    showCounters();
    if (!m_run.finished())
        return;
    Schritt.Enabled = false;
    Urteil.Caption = std::string(text::tr(m_run.outcome() == Run::Outcome::TookMost ? TookMost : DiedOut));
    Urteil.Visible = true;
}

void Window::Menge_Change()
{
    m_settings.amount = Menge.Value;
    MengeWert.Caption = amountText(m_settings.amount);
    newRun();
    Kurve.Invalidate();
}

void Window::Dichte_Change()
{
    m_settings.density = Dichte.Value + Density.min;
    newRun();
    // The curve belongs to one density.
    stopSeries();
    m_series.reset();
    m_share.reset();
    Anteil.Visible = false;
    Kurve.Invalidate();
}

// The Serie: first SeriesRuns runs of the current settings, then the curve at the current density.
void Window::Serie_Click()
{
    m_share.emplace(m_settings);
    m_series.emplace(m_settings.density, m_settings.seed);
    Anteil.Caption = std::string(text::tr("Serie läuft …"));
    Anteil.Visible = true;
    Serie.Enabled = false;
    Serienlauf.Enabled = true;
    Kurve.Invalidate();
}

void Window::Serienlauf_Timer()
{
    int budget = SliceNuclei;
    const int amount = m_share->settings().amount;
    while (budget > 0 && !m_share->complete()) {
        m_share->advance(1);
        budget -= amount;
        if (m_share->complete()) {
            const int tookMost = m_share->tookMost();
            // TRANSLATORS: In one line, about as long as the German: how many runs (%1) of all (%2, always 100) with
            // this amount of nuclei (%3) took most of them. The plural form follows %1.
            const std::string_view pattern = text::trn("%1 von %2 Läufen mit %3 Kernen erfassten die meisten.",
                                                       "%1 von %2 Läufen mit %3 Kernen erfassten die meisten.",
                                                       static_cast<unsigned long>(tookMost));
            Anteil.Caption
                = text::format(pattern, {std::to_string(tookMost), std::to_string(SeriesRuns), std::to_string(amount)});
        }
    }
    while (budget > 0 && !m_series->complete()) {
        budget -= Series::amounts()[m_series->points().size()];
        m_series->advance(1);
    }
    Kurve.Invalidate();
    if (m_series->complete())
        stopSeries();
}

void Window::stopSeries()
{
    Serienlauf.Enabled = false;
    Serie.Enabled = true;
}

void Window::newRun()
{
    Schritt.Enabled = false;
    m_run = Run(m_settings);
    Urteil.Visible = false;
    Startwert.Caption = text::format(text::tr("Startwert %1"), {std::to_string(m_settings.seed)});
    showCounters();
}

void Window::showCounters()
{
    Gespalten.Caption = text::format(text::tr("Gespaltene Kerne: %1 von %2"),
                                     {std::to_string(m_run.splitCount()), std::to_string(m_run.amount())});
    Unterwegs.Caption = text::format(text::tr("Neutronen unterwegs: %1"), {std::to_string(m_run.inFlight())});
    Generation.Caption = text::format(text::tr("Generation: %1"), {std::to_string(m_run.generation())});
    const auto k = m_run.k();
    Faktor.Caption = text::format(text::tr("Vermehrungsfaktor k (letzte volle Generation): %1"),
                                  {k ? text::decimal(*k, FactorDecimals) : "–"});
    Scheibe.Invalidate();
    Verlauf.Invalidate();
}

} // namespace experiment
