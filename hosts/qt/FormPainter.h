#pragma once

#include <QtGlobal>

class QPainter;
class QRect;

namespace runtime {
class Form;
}

namespace qt {

class Pictures;
class Presentation;

// Paints a window's background, labels, shapes and images in its stacking
// order, in logical pixels, onto any painter: the window on screen and an
// offscreen image in tests. Buttons are widgets and paint themselves. A
// painter that draws scaled up gives its scale, so that pictures are drawn
// from copies made for that size.
void paintForm(QPainter& painter, const runtime::Form& form, Pictures& pictures, qreal scale = 1);
// Paints the form onto area as presentation shows it: scaled, centred, and
// with the borders around it in the window's background colour.
void paintPresented(QPainter& painter, const runtime::Form& form, Pictures& pictures, const Presentation& presentation,
                    const QRect& area);

} // namespace qt
