/*
 * Sets up Qt to paint without a screen and drives Google Benchmark loops that paint a form into a
 * QImage. paintWindow sizes the image to the form's client area times the device pixel ratio,
 * while paintFullScreen paints into a screen-sized image through a Presentation that fits the
 * client area to the screen. Both go through paintRepeatedly. prepareOffscreenPainting has to run
 * before the QGuiApplication is made, because the platform and the fonts are chosen then.
 */
#include "bench/common/FramePainting.h"

#include "core/runtime/Form.h"
#include "hosts/qt/FontConfiguration.h"
#include "hosts/qt/FormPainter.h"
#include "hosts/qt/Look.h"
#include "hosts/qt/Pictures.h"
#include "hosts/qt/Presentation.h"

#include <QImage>
#include <QPainter>

namespace bench {

namespace {

// Draws into image again and again, as the benchmark asks.
void paintRepeatedly(benchmark::State& state, QImage& image, const std::function<void(QPainter&)>& paint)
{
    // Each iteration opens its own painter and ends it, so every timed iteration pays for one
    // whole frame from start to finish.
    for (auto _ : state) {
        QPainter painter(&image);
        paint(painter);
        painter.end();
        // Reading the bits and clobbering memory keep the compiler from dropping the painting as
        // unused work.
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
}

QSize clientPx(const runtime::Form& form)
{
    return {qt::toPixels(form.clientWidth()), qt::toPixels(form.clientHeight())};
}

} // namespace

void prepareOffscreenPainting()
{
    // The platform is set only when it is unset, so a platform given in the environment still
    // wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qt::useOwnFontConfiguration();
}

void paintWindow(benchmark::State& state, const runtime::Form& form, qreal ratio, qt::Pictures& pictures)
{
    // For example, a client area of 400 x 300 px at ratio 2 gives an 800 x 600 image, and the
    // device pixel ratio lets the painter keep drawing in 400 x 300 logical units.
    QImage image((QSizeF(clientPx(form)) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    paintRepeatedly(state, image, [&](QPainter& painter) { qt::paintForm(painter, form, pictures); });
}

void paintFullScreen(benchmark::State& state, const runtime::Form& form, QSize screenPx, qt::Pictures& pictures)
{
    const auto presentation = qt::Presentation::fitting(clientPx(form), screenPx);
    QImage image(screenPx, QImage::Format_ARGB32_Premultiplied);
    paintRepeatedly(state, image, [&](QPainter& painter) {
        qt::paintPresented(painter, form, pictures, presentation, image.rect());
    });
}

void registerPaint(const std::string& name, std::function<void(benchmark::State&)> paint, int repetitions)
{
    // With aggregates only, the reporter receives mean, median and deviation rows, and
    // MedianReporter keeps the median.
    benchmark::RegisterBenchmark(name.c_str(), std::move(paint))
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);
}

} // namespace bench
