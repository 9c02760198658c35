#pragma once

class QPainter;

namespace rt {
class Form;
}

namespace shell {

class Pictures;

// Paints a window's background, labels, shapes and images in its stacking
// order, in logical pixels, onto any painter: the window on screen and an
// offscreen image in tests. Buttons are widgets and paint themselves.
void paintForm(QPainter& painter, const rt::Form& form, Pictures& pictures);

} // namespace shell
