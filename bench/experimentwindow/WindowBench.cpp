// The experiment's window: painting its busiest frame, 500 nuclei of the disc or the ball with the most neutrons in
// flight, into an offscreen image at device pixel ratio 1 and 2 and full screen; and the slices of a series, which must
// each end well within the interval between them so that the window stays responsive.

#include "bench/common/FramePainting.h"
#include "bench/common/MedianReporter.h"
#include "bench/common/Report.h"

#include "core/runtime/Clock.h"
#include "core/runtime/Program.h"
#include "experiment/window/Window.h"
#include "hosts/qt/Pictures.h"
#include "lesson/Project.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr experiment::Settings Busiest{experiment::Amount.max, experiment::Density.min, 1};
// The ball's seed is one whose run takes most of the nuclei.
constexpr experiment::Settings BusiestBall{
    .amount = experiment::Amount.max, .density = experiment::Density.min, .seed = 8, .shape = experiment::Shape::Ball};
constexpr double FrameGoalMs = 4;
const QSize ProjectorPx(1920, 1080);
constexpr int Repetitions = 5;
// A slice of the series must leave most of its interval to the rest of the window.
constexpr double SliceGoalMs = experiment::Window::SeriesSliceMs / 2.0;

// The experiment on a virtual clock with no window: frames are painted by hand.
struct Scene {
    runtime::Clock clock;
    runtime::Program program{clock};
    lesson::Project project{program};

    explicit Scene(const experiment::Settings& settings) { project.startExperiment(settings); }
    experiment::Window& form() { return project.Experiment(); }
    void tick() { clock.advanceTo(*clock.nextDue()); }
};

// The step of the run with the most neutrons in flight.
int busiestStep(const experiment::Settings& settings)
{
    experiment::Run run(settings);
    run.fire();
    int busiest = 0;
    int most = 0;
    while (!run.finished()) {
        run.step();
        if (run.inFlight() > most) {
            most = run.inFlight();
            busiest = run.steps();
        }
    }
    return busiest;
}

// The window at the busiest moment of its run.
experiment::Window& playToBusiest(Scene& scene, const experiment::Settings& settings)
{
    const int steps = busiestStep(settings);
    scene.form().Start.press();
    while (scene.form().run().steps() < steps)
        scene.tick();
    return scene.form();
}

void paintBusiest(benchmark::State& state, const experiment::Settings& settings, qreal ratio, qt::Pictures& pictures)
{
    Scene scene(settings);
    bench::paintWindow(state, playToBusiest(scene, settings), ratio, pictures);
}

void paintBusiestFullScreen(benchmark::State& state, const experiment::Settings& settings, qt::Pictures& pictures)
{
    Scene scene(settings);
    bench::paintFullScreen(state, playToBusiest(scene, settings), ProjectorPx, pictures);
}

// Every slice of a whole series at each density, timed one by one.
void serieSlices()
{
    using Clock = std::chrono::steady_clock;
    for (int density = experiment::Density.min; density <= experiment::Density.max; ++density) {
        Scene scene({experiment::Amount.fallback, density, 1});
        scene.form().RunSeries.press();
        std::vector<double> slices;
        const auto start = Clock::now();
        while (scene.form().SeriesTimer.Enabled) {
            const auto before = Clock::now();
            scene.tick();
            slices.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
        }
        const double total = std::chrono::duration<double>(Clock::now() - start).count();
        const double longest = *std::max_element(slices.begin(), slices.end());
        bench::printRow(bench::format("experiment window: Serie at density %d, longest of %zu slices (median)", density,
                                      slices.size()),
                        bench::format("%.2f ms (%.2f ms)", longest, bench::median(slices)),
                        bench::format("< %.0f ms", SliceGoalMs), longest < SliceGoalMs);
        bench::printInfo(bench::format("experiment window: Serie at density %d, work of all slices", density),
                         bench::format("%.2f s, with one slice every %d ms: %.1f s", total,
                                       experiment::Window::SeriesSliceMs,
                                       static_cast<double>(slices.size()) * experiment::Window::SeriesSliceMs / 1000));
    }
}

} // namespace

int main(int argc, char** argv)
{
    bench::prepareOffscreenPainting();
    QGuiApplication app(argc, argv);
    qt::Pictures pictures;

    for (const experiment::Settings* settings : {&Busiest, &BusiestBall}) {
        const char* shape = settings->shape == experiment::Shape::Ball ? "ball" : "disc";
        for (const qreal ratio : {1.0, 2.0}) {
            bench::registerPaint(
                bench::format("experiment window: paint 500 nuclei of the %s at the busiest moment, ratio %.0f", shape,
                              ratio),
                [settings, ratio, &pictures](benchmark::State& state) {
                    paintBusiest(state, *settings, ratio, pictures);
                },
                Repetitions);
        }
        bench::registerPaint(
            bench::format("experiment window: paint 500 nuclei of the %s at the busiest moment, %d x %d full screen",
                          shape, ProjectorPx.width(), ProjectorPx.height()),
            [settings, &pictures](benchmark::State& state) { paintBusiestFullScreen(state, *settings, pictures); },
            Repetitions);
    }
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter([](const std::string& name) -> std::optional<double> {
        if (name.ends_with("ratio 2"))
            return std::nullopt;
        return FrameGoalMs;
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    serieSlices();
    return bench::exitStatus();
}
