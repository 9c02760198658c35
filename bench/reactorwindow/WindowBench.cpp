// The reactor's window: painting its busiest frame, the rods out and the power just below the protection's limit with
// thousands of neutrons in flight, into an offscreen image at device pixel ratio 1 and 2 and full screen.

#include "bench/common/FramePainting.h"
#include "bench/common/MedianReporter.h"
#include "bench/common/Report.h"

#include "core/runtime/Clock.h"
#include "core/runtime/Program.h"
#include "hosts/qt/Pictures.h"
#include "lesson/Project.h"
#include "reactor/window/Window.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace {

constexpr reactor::Setup RodsOut{reactor::RodsPercent.min, false, reactor::Moderator::Water, 1};
// How close to the protection's limit the busiest frame is taken, as the model's bench takes its busiest step.
constexpr double BusiestShareOfTrip = 0.97;
constexpr double FrameGoalMs = 4;
const QSize ProjectorPx(1920, 1080);
constexpr int Repetitions = 5;

// The reactor on a virtual clock with no window, run with the rods out until its power nears the protection's limit.
struct Scene {
    runtime::Clock clock;
    runtime::Program program{clock};
    lesson::Project project{program};

    Scene()
    {
        project.startReactor(RodsOut);
        form().Start.press();
        while (form().core().relativePower() < BusiestShareOfTrip * reactor::Core::TripMultiple)
            clock.advanceTo(*clock.nextDue());
    }
    reactor::Window& form() { return project.Reactor(); }
};

} // namespace

int main(int argc, char** argv)
{
    bench::prepareOffscreenPainting();
    QGuiApplication app(argc, argv);
    qt::Pictures pictures;
    Scene scene;
    const std::string busiest = bench::format("reactor window: paint the busiest frame, %d neutrons in flight",
                                              scene.form().core().inFlight());

    for (const qreal ratio : {1.0, 2.0}) {
        bench::registerPaint(
            bench::format("%s, ratio %.0f", busiest.c_str(), ratio),
            [&scene, ratio, &pictures](benchmark::State& state) {
                bench::paintWindow(state, scene.form(), ratio, pictures);
            },
            Repetitions);
    }
    bench::registerPaint(
        bench::format("%s, %d x %d full screen", busiest.c_str(), ProjectorPx.width(), ProjectorPx.height()),
        [&scene, &pictures](benchmark::State& state) {
            bench::paintFullScreen(state, scene.form(), ProjectorPx, pictures);
        },
        Repetitions);
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter([](const std::string&) -> std::optional<double> { return FrameGoalMs; });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return bench::exitStatus();
}
