#pragma once

#include "core/runtime/Drawing.h"
#include "core/runtime/Form.h"
#include "experiment/model/Random.h"
#include "experiment/model/Run.h"
#include "experiment/model/Series.h"
#include "experiment/model/Settings.h"

#include <optional>
#include <string>
#include <vector>

namespace experiment {

// The experiment: pupils choose the amount and the density of the material, start a run and watch the cascade die
// out or take most of the nuclei; each series measures, at the current settings, how k at the start and the share of
// runs that take most of the nuclei grow with the amount, and adds its curve beside those of other settings.
class Window : public runtime::Form {
public:
    // The series runs in slices, one every SeriesSliceMs, each of runs with at most SliceNuclei nuclei in all, and
    // ending after the run that passes SliceWorkMs on the host's clock, so that the window stays responsive while it
    // fills its curve on a slow or busy machine too.
    static constexpr int SeriesSliceMs = 50;
    static constexpr int SliceNuclei = 1500;
    static constexpr int SliceWorkMs = 10;
    // The room left around the assembly, in logical pixels.
    static constexpr float MarginPx = 12;

    // The first run's settings; later runs draw their seeds from a generator seeded with settings.seed.
    Window(runtime::Program& program, const Settings& settings);

    runtime::CommandButton& Start; // Start, then Nochmal
    runtime::CommandButton& RunSeries;
    runtime::CommandButton& Clear; // clears the Series' curves
    runtime::CommandButton& Save; // saves the Series' tables and plot
    runtime::CommandButton& End;
    runtime::Slider& AmountSlider;
    runtime::Choice& DensityChoice;
    runtime::Choice& EnrichmentChoice;
    runtime::Choice& ShapeChoice;
    runtime::Choice& ReflectorChoice;
    runtime::Timer& StepTimer; // the run, one step of the model a tick
    runtime::Timer& SeriesTimer; // the series, one slice a tick
    runtime::Label& AmountValue;
    runtime::Label& Split;
    runtime::Label& InFlight;
    runtime::Label& Generation;
    runtime::Label& Factor;
    runtime::Label& VerdictLine; // what to try before a run, the verdict at its end
    runtime::Label& Share; // the share at the current settings, after a series
    runtime::Label& Seed; // the seed of the run
    runtime::Label& Simplification; // what the model simplifies, and the law its shape follows
    runtime::Canvas& Assembly; // the disc with the nuclei and neutrons
    runtime::Canvas& History; // fissions over time
    runtime::Canvas& Generations; // k of each generation
    runtime::Canvas& Curve; // the Series' curves against the amount

    const Settings& settings() const { return m_settings; }
    const Run& run() const { return m_run; }
    // The curves of the Series since the last clearing, oldest first; the last may still be running.
    const std::vector<Series>& series() const { return m_series; }
    // The colour of each of series(), an index of SeriesColours.
    const std::vector<std::size_t>& colours() const { return m_colours; }
    // The height of the fission plot, kept across runs: it grows to show the busiest run so far, and never shrinks.
    int fissionTop() const { return m_fissionTop; }
    // Where the disc's centre lies in Assembly, in logical pixels.
    runtime::Point discCentre() const;
    // How many logical pixels of Assembly a length of the model takes. One scale for each shape, at which its largest
    // assembly fills the drawing, so that more nuclei make a larger assembly and compression a smaller one; times the
    // magnification.
    float discScale() const;
    // 1, or the factor by which an assembly too small to see at that scale is drawn larger, a power of two.
    int magnification() const;
    // The radius of the drawn assembly that needs no magnification, in logical pixels.
    static constexpr float SmallestSeenPx = 40;
    // At most this many curves stand side by side; a further series takes the place of the oldest.
    static constexpr std::size_t MostCurves = 4;

private:
    void Start_Click();
    void RunSeries_Click();
    void Clear_Click();
    void Save_Click();
    void AmountSlider_Change();
    void DensityChoice_Change();
    void EnrichmentChoice_Change();
    void ShapeChoice_Change();
    void ReflectorChoice_Change();
    // A new run, and the share gone, which belongs to other settings; the curves stay.
    void settingsChanged();
    void Assembly_Click(float x, float y);
    void StepTimer_Timer();
    void SeriesTimer_Timer();

    // The radius the largest assembly is drawn at, in logical pixels: half the drawing less the margin.
    float roomPx() const;
    // A new run of the current settings, not yet started.
    void newRun();
    void started();
    void showCounters();
    // Before a run starts, the verdict's line tells what k is and what to try.
    void showGuide();
    void stopSeries();
    // Clear and Save can be pressed when there is something to clear or to save.
    void enableCurveButtons();

    // What the model simplifies, in the language chosen, before the law of the shape.
    std::string m_simplification;
    Settings m_settings;
    Random m_seeds;
    Run m_run;
    std::vector<Series> m_series;
    // The colour of each curve, an index of SeriesColours.
    std::vector<std::size_t> m_colours;
    int m_fissionTop;
    // The runs at the current settings, done first in a series.
    std::optional<Batch> m_batch;
};

} // namespace experiment
