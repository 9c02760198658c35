#include "hosts/video/Framer.h"

#include "core/runtime/Form.h"
#include "hosts/qt/Look.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace video {

Framer::Framer(QSize frameSize)
    : m_frame(frameSize, QImage::Format_RGB32)
{
    // The windows are shown offscreen and repaint what their elements change, as on a screen; a frame with no
    // paint since the last one shows the same picture.
    QCoreApplication::instance()->installEventFilter(this);
}

bool Framer::eventFilter(QObject* /*watched*/, QEvent* event)
{
    if (event->type() == QEvent::Paint && !m_drawing)
        m_painted = true;
    return false;
}

const QImage& Framer::render(const runtime::Form& form)
{
    auto* window = dynamic_cast<QWidget*>(form.host());
    if (!window)
        throw std::logic_error("a frame needs the form's window");
    m_unchanged = window == m_drawn && !m_painted;
    if (!m_unchanged)
        draw(*window);
    return m_frame;
}

void Framer::draw(QWidget& window)
{
    const QSize client = window.size();
    const double scale = std::min(static_cast<double>(m_frame.width()) / client.width(),
                                  static_cast<double>(m_frame.height()) / client.height());
    const QSize scaled(static_cast<int>(std::lround(client.width() * scale)),
                       static_cast<int>(std::lround(client.height() * scale)));
    // The window is drawn at the frame's resolution, as on a screen of that pixel density, so that text, circles
    // and the photograph stay sharp. Qt draws widgets at no less than one device pixel per logical pixel: a window
    // larger than the frame is drawn at its own size and then reduced.
    const double ratio = std::max(scale, 1.0);
    const QSize drawn = scale >= 1 ? scaled : client;
    if (m_window.size() != drawn)
        m_window = QImage(drawn, QImage::Format_RGB32);
    const QColor background = qt::toQColor(runtime::ButtonFace);
    m_window.setDevicePixelRatio(ratio);
    m_window.fill(background);
    m_drawing = true;
    {
        QPainter painter(&m_window);
        window.render(&painter);
    }
    m_drawing = false;
    m_window.setDevicePixelRatio(1);
    const QImage& picture = drawn == scaled
        ? m_window
        : (m_reduced = m_window.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_frame.fill(background);
    QPainter painter(&m_frame);
    painter.drawImage(QPoint((m_frame.width() - scaled.width()) / 2, (m_frame.height() - scaled.height()) / 2),
                      picture);
    m_drawn = &window;
    m_painted = false;
}

} // namespace video
