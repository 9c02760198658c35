#include "experiment/window/Window.h"

#include "core/runtime/Program.h"
#include "core/text/Numbers.h"
#include "core/text/Text.h"
#include "experiment/options/Table.h"
#include "experiment/window/Plots.h"
#include "experiment/window/WindowLayout.h"

#include <algorithm>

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

// The verdict of a finished run, with its numbers; every sentence holds for every run of its kind.
std::string verdictText(const Verdict& verdict)
{
    const auto fissile = static_cast<unsigned long>(verdict.fissile);
    const std::string k = text::decimal(verdict.kAtStart, FactorDecimals);
    const std::string split = std::to_string(verdict.split);
    const std::string of = std::to_string(verdict.fissile);
    const std::string left = std::to_string(verdict.fissile - verdict.split);
    const auto filled = [&](std::string_view sentence) { return text::format(sentence, {k, split, of, left}); };
    switch (verdict.kind) {
    case Verdict::Kind::NoFission:
        return std::string(text::tr("Kein Kern wurde gespalten: Uran-238 hat das erste Neutron eingefangen."));
    case Verdict::Kind::DiedOut:
        return filled(text::trn("Die Kaskade ist nach %2 von %3 Kern erloschen: Am Anfang löste jede Spaltung "
                                "im Mittel nur %1 weitere aus, weniger als eine.",
                                "Die Kaskade ist nach %2 von %3 Kernen erloschen: Am Anfang löste jede "
                                "Spaltung im Mittel nur %1 weitere aus, weniger als eine.",
                                fissile));
    case Verdict::Kind::DiedAfterAWhile:
        return filled(text::trn("Die Kaskade hat %2 von %3 Kern gespalten: Am Anfang löste jede Spaltung im "
                                "Mittel %1 weitere aus, dann spaltete kein Neutron einer Generation mehr einen "
                                "Kern.",
                                "Die Kaskade hat %2 von %3 Kernen gespalten: Am Anfang löste jede Spaltung im "
                                "Mittel %1 weitere aus, dann spaltete kein Neutron einer Generation mehr einen "
                                "Kern.",
                                fissile));
    case Verdict::Kind::TookMost:
        break;
    }
    return filled(text::trn("Die Kaskade hat %2 von %3 Kern gespalten: Am Anfang löste jede Spaltung im Mittel "
                            "%1 weitere aus; sie erlosch erst, als %4 ungespalten übrig waren.",
                            "Die Kaskade hat %2 von %3 Kernen gespalten: Am Anfang löste jede Spaltung im "
                            "Mittel %1 weitere aus; sie erlosch erst, als %4 ungespalten übrig waren.",
                            fissile));
}

// The settings beyond amount and density that differ from their defaults, for the line with the seed.
std::string settingsText(const Settings& settings)
{
    constexpr const char* Separator = " · ";
    std::string line;
    if (settings.shape == Shape::Ball)
        line += Separator + std::string(text::tr("Kugel"));
    if (settings.enrichment != PureEnrichment)
        line += Separator + text::format(text::tr("%1 Uran-235"), {text::percent(settings.enrichment)});
    if (settings.reflector)
        line += Separator + std::string(text::tr("Reflektor"));
    return line;
}

// How the amount that gives one k follows the density in the shape, as the Serie measures it: the mean free path, and
// with it the radius, falls as 1/density; so the amount in a disc falls as 1/density, in a ball as 1/density². In the
// disc the crossing of one lies at so few nuclei that its rim bends it (README), so its line speaks of k.
std::string_view lawText(Shape shape)
{
    if (shape == Shape::Ball)
        return text::tr("Kugel: doppelte Dichte – etwa ein Viertel der kritischen Menge, wie in echtem Material.");
    return text::tr("Scheibe: doppelte Dichte – etwa die halbe Menge für dasselbe k; in der Kugel ein Viertel.");
}

} // namespace

Window::Window(runtime::Program& program, const Settings& settings)
    : runtime::Form(program, WindowLayout)
    , Start(button("Start"))
    , Serie(button("Serie"))
    , Loeschen(button("Loeschen"))
    , Speichern(button("Speichern"))
    , Ende(button("Ende"))
    , Menge(slider("Menge"))
    , Dichte(choice("Dichte"))
    , Anreicherung(choice("Anreicherung"))
    , Form(choice("Form"))
    , Reflektor(choice("Reflektor"))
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
    , Vereinfacht(label("Vereinfacht"))
    , Scheibe(canvas("Scheibe"))
    , Verlauf(canvas("Verlauf"))
    , Generationen(canvas("Generationen"))
    , Kurve(canvas("Kurve"))
    , m_simplification(Vereinfacht.Caption.get())
    , m_settings(settings)
    , m_seeds(settings.seed)
    , m_run(settings)
    , m_fissionTop(experiment::fissionTop(0))
{
    Start.Click = [this] { Start_Click(); };
    Serie.Click = [this] { Serie_Click(); };
    Loeschen.Click = [this] { Loeschen_Click(); };
    Speichern.Click = [this] { Speichern_Click(); };
    // Ende closes this window as its close box does: alone while a lesson's window is open behind it, and with it
    // the program when it is the last.
    Ende.Click = [this] { Hide(); };
    Menge.Change = [this] { Menge_Change(); };
    Dichte.Change = [this] { Dichte_Change(); };
    Anreicherung.Change = [this] { Anreicherung_Change(); };
    Form.Change = [this] { Form_Change(); };
    Reflektor.Change = [this] { Reflektor_Change(); };
    Scheibe.Click = [this](float x, float y) { Scheibe_Click(x, y); };
    Schritt.Tick = [this] { Schritt_Timer(); };
    Serienlauf.Tick = [this] { Serienlauf_Timer(); };
    Scheibe.Tally = [this] { return runtime::SceneTally{m_run.amount(), m_run.splitCount(), m_run.inFlight()}; };
    Scheibe.Paint = [this](runtime::Painter& painter) {
        paintDisc(painter, m_run, discCentre(), discScale());
        paintScaleBar(painter, discScale(), {MarginPx, Scheibe.Height / runtime::TwipsPerPixel - MarginPx});
    };
    Verlauf.Paint = [this](runtime::Painter& painter) {
        paintFissions(painter, m_run, m_fissionTop, Verlauf.Width / runtime::TwipsPerPixel,
                      Verlauf.Height / runtime::TwipsPerPixel);
    };
    Generationen.Paint = [this](runtime::Painter& painter) {
        paintGenerations(painter, m_run, Generationen.Width / runtime::TwipsPerPixel,
                         Generationen.Height / runtime::TwipsPerPixel);
    };
    Kurve.Paint = [this](runtime::Painter& painter) {
        paintSeriesCurves(painter, m_series, m_settings.amount, Kurve.Width / runtime::TwipsPerPixel,
                          Kurve.Height / runtime::TwipsPerPixel);
    };

    Menge.Value = m_settings.amount;
    Dichte.Value = m_settings.density - Density.min;
    const Settings within = m_settings.withinRanges();
    Anreicherung.Value
        = static_cast<int>(std::find(Enrichments.begin(), Enrichments.end(), within.enrichment) - Enrichments.begin());
    Form.Value = static_cast<int>(m_settings.shape);
    Reflektor.Value = m_settings.reflector ? 1 : 0;
    MengeWert.Caption = amountText(m_settings.amount);
    newRun();
    enableCurveButtons();
}

runtime::Point Window::discCentre() const
{
    return {Scheibe.Width / (2 * runtime::TwipsPerPixel), Scheibe.Height / (2 * runtime::TwipsPerPixel)};
}

float Window::discScale() const
{
    const float room = std::min(Scheibe.Width, Scheibe.Height) / (2 * runtime::TwipsPerPixel) - MarginPx;
    return room / m_run.radius();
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
    const runtime::Point centre = discCentre();
    if (m_run.splitAt((x - centre.x) / discScale(), (y - centre.y) / discScale()))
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
    m_fissionTop = std::max(m_fissionTop, experiment::fissionTop(fissionPeak(m_run)));
    showCounters();
    if (!m_run.finished())
        return;
    Schritt.Enabled = false;
    Urteil.Caption = verdictText(*verdictOf(m_run));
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
    settingsChanged();
}

void Window::Anreicherung_Change()
{
    m_settings.enrichment = Enrichments.at(static_cast<std::size_t>(Anreicherung.Value));
    settingsChanged();
}

void Window::Form_Change()
{
    m_settings.shape = static_cast<Shape>(Form.Value.get());
    settingsChanged();
}

void Window::Reflektor_Change()
{
    m_settings.reflector = Reflektor.Value == 1;
    settingsChanged();
}

// A Serie that runs goes on with the settings it began with.
void Window::settingsChanged()
{
    newRun();
    m_batch.reset();
    Anteil.Visible = false;
    Kurve.Invalidate();
}

// The Serie: first SeriesRuns runs of the current settings, then its curve over the amounts, beside the others.
void Window::Serie_Click()
{
    m_batch.emplace(m_settings);
    if (m_series.size() == MostCurves)
        m_series.erase(m_series.begin());
    m_series.emplace_back(m_settings);
    Anteil.Caption = std::string(text::tr("Serie läuft …"));
    Anteil.Visible = true;
    Serie.Enabled = false;
    Serienlauf.Enabled = true;
    enableCurveButtons();
    Kurve.Invalidate();
}

void Window::Loeschen_Click()
{
    stopSeries();
    m_series.clear();
    m_batch.reset();
    Anteil.Visible = false;
    enableCurveButtons();
    Kurve.Invalidate();
}

// Each complete Serie's table, as --series writes it, and the plot of the curves as a picture.
void Window::Speichern_Click()
{
    runtime::SaveRequest request{std::string(text::tr("Serie")), {}};
    std::vector<const Series*> complete;
    for (const Series& series : m_series) {
        if (series.complete())
            complete.push_back(&series);
    }
    for (std::size_t index = 0; index < complete.size(); ++index) {
        const std::string number = complete.size() == 1 ? "" : "-" + std::to_string(index + 1);
        request.files.push_back({number + ".csv", tableOf(*complete[index]), nullptr});
    }
    request.files.push_back({".png", {}, &Kurve});
    save(request);
}

void Window::Serienlauf_Timer()
{
    int budget = SliceNuclei;
    const int amount = m_batch ? m_batch->settings().amount : 0;
    while (budget > 0 && m_batch && !m_batch->complete()) {
        m_batch->advance(1);
        budget -= amount;
        if (m_batch->complete()) {
            const int tookMost = m_batch->tookMost();
            // TRANSLATORS: How many runs (%1) of all (%2, always 100) with this amount of nuclei (%3) took most of
            // them. The plural form follows %1.
            const std::string_view pattern = text::trn("%1 von %2 Läufen mit %3 Kernen erfassten die meisten.",
                                                       "%1 von %2 Läufen mit %3 Kernen erfassten die meisten.",
                                                       static_cast<unsigned long>(tookMost));
            Anteil.Caption
                = text::format(pattern, {std::to_string(tookMost), std::to_string(SeriesRuns), std::to_string(amount)})
                + ' '
                + text::format(text::tr("k\u00A0am\u00A0Anfang: %1\u00A0±\u00A0%2"),
                               {text::decimal(m_batch->meanK().value_or(0), FactorDecimals),
                                text::decimal(m_batch->kSpread().value_or(0), FactorDecimals)});
        }
    }
    Series& running = m_series.back();
    while (budget > 0 && !running.complete()) {
        budget -= Series::amounts()[running.points().size()];
        running.advance(1);
    }
    Kurve.Invalidate();
    if (running.complete())
        stopSeries();
}

void Window::stopSeries()
{
    Serienlauf.Enabled = false;
    Serie.Enabled = true;
    // A Serie stopped halfway leaves no curve.
    if (!m_series.empty() && !m_series.back().complete())
        m_series.pop_back();
    enableCurveButtons();
}

void Window::enableCurveButtons()
{
    Loeschen.Enabled = !m_series.empty();
    Speichern.Enabled = std::any_of(m_series.begin(), m_series.end(), [](const Series& s) { return s.complete(); });
}

void Window::newRun()
{
    Schritt.Enabled = false;
    m_run = Run(m_settings);
    Urteil.Visible = false;
    Startwert.Caption
        = text::format(text::tr("Startwert %1"), {std::to_string(m_settings.seed)}) + settingsText(m_settings);
    Vereinfacht.Caption = m_simplification + ' ' + std::string(lawText(m_settings.shape));
    showCounters();
}

void Window::showCounters()
{
    Gespalten.Caption = text::format(text::tr("Gespaltene Kerne: %1 von %2"),
                                     {std::to_string(m_run.splitCount()), std::to_string(m_run.fissileCount())});
    Unterwegs.Caption = text::format(text::tr("Neutronen unterwegs: %1"), {std::to_string(m_run.inFlight())});
    Generation.Caption = text::format(text::tr("Generation: %1"), {std::to_string(m_run.generation())});
    const auto k = m_run.kAtStart();
    Faktor.Caption = text::format(text::tr("k\u00A0am\u00A0Anfang: %1"), {k ? text::decimal(*k, FactorDecimals) : "–"});
    Scheibe.Invalidate();
    Verlauf.Invalidate();
    Generationen.Invalidate();
}

} // namespace experiment
