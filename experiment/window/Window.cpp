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

// The amount, and with less than pure uranium-235 how many of the nuclei are of it, as the run counts them.
std::string amountText(const Run& run)
{
    // The German text keeps one form for every count, as it always showed.
    const auto amount = static_cast<unsigned long>(run.amount());
    std::string line = text::format(text::trn("%1 Kerne", "%1 Kerne", amount), {std::to_string(amount)});
    if (run.fissileCount() < run.amount()) {
        // TRANSLATORS: Follows "210 Kerne": how many of them are uranium-235.
        line += text::format(text::tr(", davon %1 Uran-235"), {std::to_string(run.fissileCount())});
    }
    return line;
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
    case Verdict::Kind::OneByOne:
        return filled(text::trn("%2 von %3 Kern Uran-235 wurde gespalten. Eine einzelne Spaltung ist keine "
                                "Kettenreaktion.",
                                "%2 von %3 Kernen Uran-235 wurden einer nach dem anderen gespalten: Keine Spaltung "
                                "löste mehr als eine weitere aus, die Spaltungen haben sich nicht vervielfacht. Das "
                                "ist keine Kettenreaktion.",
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

// What the runs of a Serie at the current settings did: how many were a chain reaction, and the pooled k at the
// start with its 95 % interval.
std::string shareText(const Batch& batch)
{
    const int chains = batch.tookMost();
    const std::string_view pattern
        // TRANSLATORS: How many runs (%1) of all (%2, always 100) with this amount of nuclei (%3) became a chain
        // reaction. The plural form follows %1.
        = text::trn("%1 von %2 Läufen mit %3 Kernen wurde zur Kettenreaktion.",
                    "%1 von %2 Läufen mit %3 Kernen wurden zur Kettenreaktion.", static_cast<unsigned long>(chains));
    const Bootstrap bootstrap = batch.bootstrap();
    const std::string runs = text::format(
        pattern, {std::to_string(chains), std::to_string(batch.total()), std::to_string(batch.settings().amount)});
    return runs
        + ' '
        // TRANSLATORS: k pooled over the runs, and the bounds of its 95 % interval.
        + text::format(text::tr("k\u00A0am\u00A0Anfang: %1 (95\u00A0%: %2 bis %3)"),
                       {text::decimal(batch.k().value_or(0), FactorDecimals),
                        text::decimal(bootstrap.low, FactorDecimals), text::decimal(bootstrap.high, FactorDecimals)});
}

// Whether two settings differ in their amount or seed alone.
bool sameMaterial(const Settings& a, const Settings& b)
{
    return a.density == b.density && a.enrichment == b.enrichment && a.reflector == b.reflector && a.shape == b.shape;
}

// Before a run: what k means and what to try; at an amount where a Serie of the same material found k to reach one,
// what k = 1 means.
std::string guideText(const Settings& settings, std::span<const Series> series)
{
    for (const Series& curve : series) {
        const auto critical = curve.complete() ? curve.critical() : std::nullopt;
        if (critical && sameMaterial(curve.settings(), settings) && settings.amount >= critical->low
            && settings.amount <= critical->high) {
            return std::string(text::tr(
                "Hier ist k etwa 1: Im Mittel wächst die Kette weder, noch erlischt sie, und meist erlischt sie nach "
                "wenigen Spaltungen. Eine Kaskade braucht k deutlich über 1, darum werden erst weit über der "
                "kritischen Menge die meisten Läufe zur Kettenreaktion."));
        }
    }
    return std::string(text::tr(
        "k: wie viele weitere Spaltungen eine Spaltung im Mittel auslöst. Drücke Start und sieh, ob die "
        "Kaskade erlischt oder wächst; ändere dann Menge oder Dichte, und miss mit „Serie“, wo k 1 erreicht."));
}

// How the critical amount follows the density in the shape, as Series of seeds 1 to 5 measured it (docs/experiment.md):
// twice and three times as dense, the disc's fell 2.0 to 2.7 and 2.9 to 3.4 times, the ball's 3.0 to 3.8 and 5.2 to
// 6.4 times.
std::string_view lawText(Shape shape)
{
    if (shape == Shape::Ball)
        return text::tr("Gemessen: Doppelt so dicht braucht die Kugel etwa ein Drittel der kritischen Menge, dreifach "
                        "so dicht etwa ein Sechstel.");
    return text::tr("Gemessen: Doppelt so dicht braucht die Scheibe etwa die Hälfte der kritischen Menge, dreifach so "
                    "dicht etwa ein Drittel.");
}

} // namespace

Window::Window(runtime::Program& program, const Settings& settings)
    : runtime::Form(program, WindowLayout)
    , Start(button("Start"))
    , RunSeries(button("RunSeries"))
    , Clear(button("Clear"))
    , Save(button("Save"))
    , End(button("End"))
    , AmountSlider(slider("AmountSlider"))
    , DensityChoice(choice("DensityChoice"))
    , EnrichmentChoice(choice("EnrichmentChoice"))
    , ShapeChoice(choice("ShapeChoice"))
    , ReflectorChoice(choice("ReflectorChoice"))
    , StepTimer(timer("StepTimer"))
    , SeriesTimer(timer("SeriesTimer"))
    , AmountValue(label("AmountValue"))
    , Split(label("Split"))
    , InFlight(label("InFlight"))
    , Generation(label("Generation"))
    , Factor(label("Factor"))
    , VerdictLine(label("VerdictLine"))
    , Share(label("Share"))
    , Seed(label("Seed"))
    , Simplification(label("Simplification"))
    , Assembly(canvas("Assembly"))
    , History(canvas("History"))
    , Generations(canvas("Generations"))
    , Curve(canvas("Curve"))
    , m_simplification(Simplification.Caption.get())
    , m_settings(settings)
    , m_seeds(settings.seed)
    , m_run(settings)
    , m_fissionTop(experiment::fissionTop(0))
{
    Start.Click = [this] { Start_Click(); };
    RunSeries.Click = [this] { RunSeries_Click(); };
    Clear.Click = [this] { Clear_Click(); };
    Save.Click = [this] { Save_Click(); };
    // End closes this window as its close box does: alone while a lesson's window is open behind it, and with it
    // the program when it is the last.
    End.Click = [this] { Hide(); };
    AmountSlider.Change = [this] { AmountSlider_Change(); };
    DensityChoice.Change = [this] { DensityChoice_Change(); };
    EnrichmentChoice.Change = [this] { EnrichmentChoice_Change(); };
    ShapeChoice.Change = [this] { ShapeChoice_Change(); };
    ReflectorChoice.Change = [this] { ReflectorChoice_Change(); };
    Assembly.Click = [this](float x, float y) { Assembly_Click(x, y); };
    StepTimer.Tick = [this] { StepTimer_Timer(); };
    SeriesTimer.Tick = [this] { SeriesTimer_Timer(); };
    Assembly.Tally = [this] { return runtime::SceneTally{m_run.amount(), m_run.splitCount(), m_run.inFlight(), {}}; };
    Assembly.Paint = [this](runtime::Painter& painter) {
        paintDisc(painter, m_run, discCentre(), discScale());
        paintScaleBar(painter, discScale(), {MarginPx, Assembly.Height / runtime::TwipsPerPixel - MarginPx});
        paintMagnification(painter, magnification(), {Assembly.Width / runtime::TwipsPerPixel - MarginPx, MarginPx});
    };
    History.Paint = [this](runtime::Painter& painter) {
        paintFissions(painter, m_run, m_fissionTop, History.Width / runtime::TwipsPerPixel,
                      History.Height / runtime::TwipsPerPixel);
    };
    Generations.Paint = [this](runtime::Painter& painter) {
        paintGenerations(painter, m_run, Generations.Width / runtime::TwipsPerPixel,
                         Generations.Height / runtime::TwipsPerPixel);
    };
    Curve.Paint = [this](runtime::Painter& painter) {
        paintSeriesCurves(painter, m_series, m_settings.amount, Curve.Width / runtime::TwipsPerPixel,
                          Curve.Height / runtime::TwipsPerPixel, m_colours);
    };

    AmountSlider.Value = m_settings.amount;
    DensityChoice.Value = m_settings.density - Density.min;
    const Settings within = m_settings.withinRanges();
    EnrichmentChoice.Value
        = static_cast<int>(std::find(Enrichments.begin(), Enrichments.end(), within.enrichment) - Enrichments.begin());
    ShapeChoice.Value = static_cast<int>(m_settings.shape);
    ReflectorChoice.Value = m_settings.reflector ? 1 : 0;
    newRun();
    enableCurveButtons();
}

runtime::Point Window::discCentre() const
{
    return {Assembly.Width / (2 * runtime::TwipsPerPixel), Assembly.Height / (2 * runtime::TwipsPerPixel)};
}

namespace {

// The scale at which the largest assembly of the shape fills room.
float trueScale(Shape shape, float room)
{
    Settings largest;
    largest.amount = Amount.max;
    largest.density = Density.min;
    largest.shape = shape;
    return room / Run::radiusOf(largest);
}

} // namespace

float Window::roomPx() const
{
    return std::min(Assembly.Width, Assembly.Height) / (2 * runtime::TwipsPerPixel) - MarginPx;
}

int Window::magnification() const
{
    const float drawn = m_run.radius() * trueScale(m_run.shape(), roomPx());
    int factor = 1;
    while (drawn * static_cast<float>(factor) < SmallestSeenPx)
        factor *= 2;
    return factor;
}

float Window::discScale() const
{
    return trueScale(m_run.shape(), roomPx()) * static_cast<float>(magnification());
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

void Window::Assembly_Click(float x, float y)
{
    const runtime::Point centre = discCentre();
    if (m_run.splitAt((x - centre.x) / discScale(), (y - centre.y) / discScale()))
        started();
}

void Window::started()
{
    VerdictLine.Visible = false;
    Start.Caption = std::string(text::tr("Nochmal"));
    StepTimer.Enabled = true;
    showCounters();
}

void Window::StepTimer_Timer()
{
    m_run.step();
    m_fissionTop = std::max(m_fissionTop, experiment::fissionTop(fissionPeak(m_run)));
    showCounters();
    if (!m_run.finished())
        return;
    StepTimer.Enabled = false;
    VerdictLine.Caption = verdictText(*verdictOf(m_run));
    VerdictLine.Visible = true;
}

void Window::AmountSlider_Change()
{
    m_settings.amount = AmountSlider.Value;
    newRun();
    Curve.Invalidate();
}

void Window::DensityChoice_Change()
{
    m_settings.density = DensityChoice.Value + Density.min;
    settingsChanged();
}

void Window::EnrichmentChoice_Change()
{
    m_settings.enrichment = Enrichments.at(static_cast<std::size_t>(EnrichmentChoice.Value));
    settingsChanged();
}

void Window::ShapeChoice_Change()
{
    m_settings.shape = static_cast<Shape>(ShapeChoice.Value.get());
    settingsChanged();
}

void Window::ReflectorChoice_Change()
{
    m_settings.reflector = ReflectorChoice.Value == 1;
    settingsChanged();
}

// A series that runs goes on with the settings it began with.
void Window::settingsChanged()
{
    newRun();
    m_batch.reset();
    Share.Visible = false;
    Curve.Invalidate();
}

// The series: first SeriesRuns runs of the current settings, then its curve over the amounts, beside the others.
void Window::RunSeries_Click()
{
    m_batch.emplace(m_settings);
    if (m_series.size() == MostCurves) {
        m_series.erase(m_series.begin());
        m_colours.erase(m_colours.begin());
    }
    // The first colour no curve has: each curve keeps its colour while it is shown.
    std::size_t colour = 0;
    while (std::find(m_colours.begin(), m_colours.end(), colour) != m_colours.end())
        ++colour;
    m_series.emplace_back(m_settings);
    m_colours.push_back(colour);
    Share.Caption = std::string(text::tr("Serie läuft …"));
    Share.Visible = true;
    RunSeries.Enabled = false;
    SeriesTimer.Enabled = true;
    enableCurveButtons();
    Curve.Invalidate();
}

void Window::Clear_Click()
{
    stopSeries();
    m_series.clear();
    m_colours.clear();
    m_batch.reset();
    Share.Visible = false;
    enableCurveButtons();
    showGuide();
    Curve.Invalidate();
}

// Each complete series' table, as --series writes it, and the plot of the curves as a picture. The name offered
// carries a single series' settings; with several, each table's ending carries its series' number and settings.
void Window::Save_Click()
{
    std::vector<const Series*> complete;
    for (const Series& series : m_series) {
        if (series.complete())
            complete.push_back(&series);
    }
    runtime::SaveRequest request{std::string(text::tr("Serie")), {}};
    if (complete.size() == 1)
        request.name.append("-").append(settingsName(complete.front()->settings()));
    for (std::size_t index = 0; index < complete.size(); ++index) {
        // Appended, not prepended: GCC 12's optimiser warns falsely of overlapping copies in "-" + string.
        std::string ending;
        if (complete.size() > 1)
            ending.append("-")
                .append(std::to_string(index + 1))
                .append("-")
                .append(settingsName(complete[index]->settings()));
        request.files.push_back({ending.append(".csv"), tableOf(*complete[index])});
    }
    request.files.push_back({".png", &Curve});
    save(request);
}

void Window::SeriesTimer_Timer()
{
    const runtime::Clock& clock = program().clock();
    const runtime::Clock::Ms deadline = clock.hostNowLive() + SliceWorkMs;
    int budget = SliceNuclei;
    int runs = 0;
    // Each slice does one run at least, so that the series goes on however slow the machine.
    const auto workLeft = [&] { return budget > 0 && (runs == 0 || clock.hostNowLive() < deadline); };
    const int amount = m_batch ? m_batch->settings().amount : 0;
    while (m_batch && !m_batch->complete() && workLeft()) {
        m_batch->advance(1);
        ++runs;
        budget -= amount;
        if (m_batch->complete())
            Share.Caption = shareText(*m_batch);
    }
    Series& running = m_series.back();
    while (!running.complete() && workLeft()) {
        budget -= Series::amounts()[running.points().size()];
        running.advance(1);
        ++runs;
    }
    Curve.Invalidate();
    if (running.complete())
        stopSeries();
}

void Window::stopSeries()
{
    SeriesTimer.Enabled = false;
    RunSeries.Enabled = true;
    // A series stopped halfway leaves no curve.
    if (!m_series.empty() && !m_series.back().complete()) {
        m_series.pop_back();
        m_colours.pop_back();
    }
    enableCurveButtons();
    showGuide();
}

void Window::showGuide()
{
    if (m_run.started())
        return;
    VerdictLine.Caption = guideText(m_settings, m_series);
    VerdictLine.Visible = true;
}

void Window::enableCurveButtons()
{
    Clear.Enabled = !m_series.empty();
    Save.Enabled = std::any_of(m_series.begin(), m_series.end(), [](const Series& s) { return s.complete(); });
}

void Window::newRun()
{
    StepTimer.Enabled = false;
    m_run = Run(m_settings);
    AmountValue.Caption = amountText(m_run);
    showGuide();
    Seed.Caption = text::format(text::tr("Startwert %1"), {std::to_string(m_settings.seed)}) + settingsText(m_settings);
    Simplification.Caption = m_simplification + ' ' + std::string(lawText(m_settings.shape));
    showCounters();
}

void Window::showCounters()
{
    Split.Caption = text::format(text::tr("Gespaltene Kerne: %1 von %2"),
                                 {std::to_string(m_run.splitCount()), std::to_string(m_run.fissileCount())});
    InFlight.Caption = text::format(text::tr("Neutronen unterwegs: %1"), {std::to_string(m_run.inFlight())});
    Generation.Caption = text::format(text::tr("Generation: %1"), {std::to_string(m_run.generation())});
    const auto k = m_run.kAtStart();
    Factor.Caption = text::format(text::tr("k\u00A0am\u00A0Anfang: %1"), {k ? text::decimal(*k, FactorDecimals) : "–"});
    Assembly.Invalidate();
    History.Invalidate();
    Generations.Invalidate();
}

} // namespace experiment
