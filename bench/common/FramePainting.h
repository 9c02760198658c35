#pragma once

#include <QSize>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace runtime {
class Form;
}

namespace qt {
class Pictures;
}

namespace bench {

// Before the application is made: Qt's offscreen platform unless another is asked for, and the program's own fonts.
void prepareOffscreenPainting();

// Paints the whole window of form into an image of its client area at device pixel ratio ratio, again and again as
// the benchmark asks.
void paintWindow(benchmark::State& state, const runtime::Form& form, qreal ratio, qt::Pictures& pictures);
// The same on a whole screen of screenPx: the client area scaled to fit, and the borders around it.
void paintFullScreen(benchmark::State& state, const runtime::Form& form, QSize screenPx, qt::Pictures& pictures);
// Registers a benchmark of painting, in milliseconds, that reports the median of its repetitions.
void registerPaint(const std::string& name, std::function<void(benchmark::State&)> paint, int repetitions);

} // namespace bench
