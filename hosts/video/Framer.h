#pragma once

#include <QImage>
#include <QObject>
#include <QSize>

class QWidget;

namespace runtime {
class Form;
}

namespace video {

// Draws a window with its push buttons, as on screen, scaled evenly to fit the frame and centred on the windows'
// own background colour. The frame and the window's picture are kept from one frame to the next, and a window that
// has not painted since its last frame is not drawn again.
class Framer : public QObject {
    Q_OBJECT

public:
    explicit Framer(QSize frameSize);

    // The frame, valid until the next call; the form must have a window.
    const QImage& render(const runtime::Form& form);
    // Whether the last render returned the previous frame unchanged, without drawing.
    bool unchanged() const { return m_unchanged; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void draw(QWidget& window);

    QImage m_frame;
    QImage m_window;
    QImage m_reduced;
    // The window in the frame, and whether any widget has painted since it was drawn.
    const QWidget* m_drawn = nullptr;
    bool m_painted = false;
    bool m_drawing = false;
    bool m_unchanged = false;
};

} // namespace video
