#include "FramePainting.h"

#include "FontConfiguration.h"
#include "Form.h"
#include "FormPainter.h"
#include "Look.h"
#include "Pictures.h"
#include "Presentation.h"

#include <QImage>
#include <QPainter>

namespace bench {

namespace {

// Draws into image again and again, as the benchmark asks.
void paintRepeatedly(benchmark::State& state, QImage& image, const std::function<void(QPainter&)>& paint)
{
    for (auto _ : state) {
        QPainter painter(&image);
        paint(painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
}

QSize clientPx(const rt::Form& form)
{
    return {shell::toPixels(form.clientWidth()), shell::toPixels(form.clientHeight())};
}

} // namespace

void prepareOffscreenPainting()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    shell::useOwnFontConfiguration();
}

void paintWindow(benchmark::State& state, const rt::Form& form, qreal ratio, shell::Pictures& pictures)
{
    QImage image((QSizeF(clientPx(form)) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    paintRepeatedly(state, image, [&](QPainter& painter) { shell::paintForm(painter, form, pictures); });
}

void paintFullScreen(benchmark::State& state, const rt::Form& form, QSize screenPx, shell::Pictures& pictures)
{
    const auto presentation = shell::Presentation::fitting(clientPx(form), screenPx);
    QImage image(screenPx, QImage::Format_ARGB32_Premultiplied);
    paintRepeatedly(state, image, [&](QPainter& painter) {
        shell::paintPresented(painter, form, pictures, presentation, image.rect());
    });
}

void registerPaint(const std::string& name, std::function<void(benchmark::State&)> paint, int repetitions)
{
    benchmark::RegisterBenchmark(name.c_str(), std::move(paint))
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(repetitions)
        ->ReportAggregatesOnly(true);
}

} // namespace bench
