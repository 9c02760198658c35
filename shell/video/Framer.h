#pragma once

#include <QImage>
#include <QSize>

namespace rt {
class Form;
}

namespace video {

// Draws a window with its push buttons, as on screen, scaled evenly to fit the frame and centred on the windows'
// own background colour. The frame and the window's picture are kept from one frame to the next.
class Framer {
public:
    explicit Framer(QSize frameSize);

    // The frame, valid until the next call; the form must have a window.
    const QImage& render(const rt::Form& form);

private:
    QImage m_frame;
    QImage m_window;
    QImage m_reduced;
};

} // namespace video
