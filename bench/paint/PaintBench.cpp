// The cost of painting the busiest frame of each window into an offscreen
// image, at device pixel ratio 1 and 2.

#include "bench/common/FramePainting.h"
#include "bench/common/MedianReporter.h"
#include "bench/common/Report.h"

#include "core/runtime/Clock.h"
#include "core/runtime/Program.h"
#include "hosts/qt/Pictures.h"
#include "lesson/Project.h"
#include "scenes/critical/Form2.h"
#include "scenes/critical/Form2Layout.h"
#include "scenes/subcritical/Form1.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

namespace {

// Form1 with every label and both fissions' neutrons on the screen: Label4
// appears at Timer2's 50th tick, 7.8 s after Start.
constexpr runtime::Clock::Ms Form1BusiestMs = 8000;
// Form2 halfway through the cascade, at Timer2's 10th tick.
constexpr runtime::Clock::Ms Form2CascadeMs = 3750;
// Form2 after Timer2's 24th tick: the photograph covers the window.
constexpr runtime::Clock::Ms Form2PhotographMs = 6600;
// The goal for a whole frame at device pixel ratio 1, in milliseconds.
constexpr double FrameGoalMs = 1.0;
// A projector's screen, which the full-screen view fills; a frame there must fit well within one of 60 Hz.
const QSize ProjectorPx(1920, 1080);
constexpr double FullScreenGoalMs = 4.0;
constexpr int Repetitions = 5;

// A program on a virtual clock with no windows: frames are painted by hand.
struct Scene {
    runtime::Clock clock;
    runtime::Program program{clock};
    lesson::Project project{program};

    Scene() { project.start(); }
};

void showAll(std::initializer_list<runtime::Shape*> shapes)
{
    for (runtime::Shape* shape : shapes)
        shape->Visible = true;
}

// Presses Start on form and lets the virtual clock run to ms.
template <typename SceneForm>
SceneForm& play(Scene& scene, SceneForm& form, runtime::Clock::Ms ms)
{
    form.Command1.press();
    scene.clock.advanceTo(ms);
    return form;
}

const runtime::Form& form1Busiest(Scene& scene)
{
    scenes::Form1& form1 = play(scene, scene.project.Form1(), Form1BusiestMs);
    // Shape12 has vanished into Shape9 by now; showing it too makes this frame an upper bound.
    showAll({&form1.Shape11, &form1.Shape12, &form1.Shape13, &form1.Shape14, &form1.Shape15, &form1.Shape16});
    return form1;
}

const runtime::Form& form2Cascade(Scene& scene)
{
    scenes::Form2& form2 = play(scene, scene.project.Form2(), Form2CascadeMs);
    showAll({&form2.Shape14, &form2.Shape15, &form2.Shape16, &form2.Shape41, &form2.Shape42, &form2.Shape43,
             &form2.Shape44, &form2.Shape45, &form2.Shape46});
    return form2;
}

const runtime::Form& form2Photograph(Scene& scene)
{
    return play(scene, scene.project.Form2(), Form2PhotographMs);
}

struct Frame {
    const char* name;
    std::function<const runtime::Form&(Scene&)> make;
};

void paintFrame(benchmark::State& state, const Frame& frame, qreal ratio, qt::Pictures& pictures)
{
    Scene scene;
    bench::paintWindow(state, frame.make(scene), ratio, pictures);
}

void paintFullScreen(benchmark::State& state, const Frame& frame, qt::Pictures& pictures)
{
    Scene scene;
    bench::paintFullScreen(state, frame.make(scene), ProjectorPx, pictures);
}

void registerPaint(const std::string& name, std::function<void(benchmark::State&)> paint)
{
    bench::registerPaint(name, std::move(paint), Repetitions);
}

} // namespace

int main(int argc, char** argv)
{
    bench::prepareOffscreenPainting();
    QGuiApplication app(argc, argv);
    qt::Pictures pictures;
    if (const auto error = pictures.load(scenes::ExplosionPicture)) {
        std::fprintf(stderr, "bench_paint: %s\n", qPrintable(*error));
        return EXIT_FAILURE;
    }

    const std::array frames{
        Frame{"Form1, all labels and neutrons", form1Busiest},
        Frame{"Form2, cascade with nine neutrons", form2Cascade},
        Frame{"Form2, photograph", form2Photograph},
    };
    for (const Frame& frame : frames) {
        for (const qreal ratio : {1.0, 2.0}) {
            registerPaint(
                bench::format("paint %s, ratio %.0f", frame.name, ratio),
                [&frame, ratio, &pictures](benchmark::State& state) { paintFrame(state, frame, ratio, pictures); });
        }
        registerPaint(
            bench::format("paint %s, %d x %d full screen", frame.name, ProjectorPx.width(), ProjectorPx.height()),
            [&frame, &pictures](benchmark::State& state) { paintFullScreen(state, frame, pictures); });
    }
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter([](const std::string& name) -> std::optional<double> {
        if (name.ends_with("ratio 1"))
            return FrameGoalMs;
        if (name.ends_with("full screen"))
            return FullScreenGoalMs;
        return std::nullopt;
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return bench::exitStatus();
}
