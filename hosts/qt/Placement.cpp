#include "hosts/qt/Placement.h"

#include "core/runtime/Form.h"
#include "core/runtime/Program.h"
#include "hosts/qt/Classroom.h"
#include "hosts/qt/Look.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace qt {

namespace {

// The frame a window manager puts around a window before the real one is known: borders and a title bar, in px, as
// openbox, GNOME and KDE draw them or a little wider.
constexpr QMargins AssumedFrameMarginsPx(8, 32, 8, 8);
// The offscreen platform draws tests and videos at the window's own size; its pretend screen is no screen anyone looks
// at.
constexpr QLatin1String OffscreenPlatform("offscreen");

} // namespace

Placement::Placement(QWidget& window, const runtime::Form& form, Classroom* classroom)
    : m_window(window)
    , m_form(form)
    , m_classroom(classroom)
{
}

void Placement::show()
{
    if (!m_shownBefore) {
        m_shownBefore = true;
        fitScreen();
        centre();
    }
    if (m_classroom && m_classroom->fullScreen())
        enterFullScreen();
    else
        m_window.show();
}

QSize Placement::clientPx() const
{
    return {toPixels(m_form.clientWidth()), toPixels(m_form.clientHeight())};
}

QSize Placement::windowPx() const
{
    return m_fittedPx.value_or(clientPx());
}

// Where the screen has no room for the window and its frame, the window opens scaled down evenly to fit it, as the
// full-screen view scales up; the window shows the whole client area at that scale.
void Placement::fitScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || QGuiApplication::platformName() == OffscreenPlatform)
        return;
    const QMargins frame = frameMargins().isNull() ? AssumedFrameMarginsPx : frameMargins();
    const QSize room = screen->availableGeometry().size().shrunkBy(frame);
    const QSize client = clientPx();
    if (room.width() >= client.width() && room.height() >= client.height())
        return;
    m_fittedPx = client.scaled(room, Qt::KeepAspectRatio);
    m_window.setFixedSize(*m_fittedPx);
}

// The window's frame is not known before the window manager has framed it:
// the client area is centred first, and the whole window once its frame is known. An extra window goes beside
// the window it is opened over where the screen has room.
void Placement::centre()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QRect frame = m_window.frameGeometry();
    QRect placed(QPoint(0, 0), frame.size());
    placed.moveCenter(available.center());
    if (const auto beside = besideShownWindow(available, frame.size()))
        placed.moveTopLeft(*beside);
    m_window.move(placed.topLeft());
    m_centreFrame = frame.size() == m_window.size();
}

std::optional<QPoint> Placement::besideShownWindow(const QRect& available, QSize frame)
{
    if (!m_form.extra())
        return std::nullopt;
    const auto box = [](const QRect& rect) {
        return runtime::Box{static_cast<float>(rect.x()), static_cast<float>(rect.y()),
                            static_cast<float>(rect.width()), static_cast<float>(rect.height())};
    };
    const auto topLeft = [](const runtime::Box& placed) {
        return QPoint(static_cast<int>(placed.Left), static_cast<int>(placed.Top));
    };
    for (const runtime::Form* other : m_form.program().forms()) {
        auto* window = other == &m_form || !other->visible() ? nullptr : dynamic_cast<QWidget*>(other->host());
        if (!window || window->isFullScreen())
            continue;
        const auto beside = runtime::besideOf(box(available), box(window->frameGeometry()),
                                              static_cast<float>(frame.width()), static_cast<float>(frame.height()));
        if (!beside)
            continue;
        if (topLeft(beside->shown) != window->frameGeometry().topLeft())
            window->move(topLeft(beside->shown));
        return topLeft(beside->extra);
    }
    return std::nullopt;
}

void Placement::moved()
{
    // A move would take the window out of full screen; it is placed when it leaves.
    const bool framed = !m_window.isFullScreen() && m_window.frameGeometry().size() != m_window.size();
    if (framed && m_placeWhenFramed) {
        m_placeWhenFramed = false;
        placeNormally();
    } else if (framed && m_centreFrame) {
        centre();
    }
}

QSize Placement::outerPx() const
{
    // Full screen and fitting the screen are only ways of showing the window: the scenes go on seeing the window's
    // own size.
    if (m_window.isFullScreen())
        return QRect(QPoint(0, 0), clientPx()).marginsAdded(frameMargins()).size();
    return m_window.frameGeometry().size() - m_window.size() + clientPx();
}

void Placement::setFullScreen(bool fullScreen)
{
    if (m_window.isHidden() || fullScreen == m_window.isFullScreen())
        return;
    if (fullScreen) {
        const QRect inner = m_window.geometry();
        const QRect outer = m_window.frameGeometry();
        if (outer.size() != inner.size()) {
            m_normalPosition = inner.topLeft();
            if (m_classroom)
                m_classroom->setFrameMarginsPx(QMargins(inner.x() - outer.x(), inner.y() - outer.y(),
                                                        outer.right() - inner.right(),
                                                        outer.bottom() - inner.bottom()));
        }
        enterFullScreen();
        return;
    }
    m_window.showNormal();
    m_window.setFixedSize(windowPx());
    placeNormally();
    // The window manager may put the window back where it kept it only once it has framed it again.
    m_placeWhenFramed = true;
}

// The frame is not back yet when the window leaves full screen, so the client area is placed, not the frame.
void Placement::placeNormally()
{
    if (m_normalPosition) {
        m_window.setGeometry(QRect(*m_normalPosition, windowPx()));
        return;
    }
    // Never shown as a window: centred with the frame the first window had.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || frameMargins().isNull()) {
        centre();
        return;
    }
    QRect framed = QRect(QPoint(0, 0), windowPx()).marginsAdded(frameMargins());
    framed.moveCenter(screen->availableGeometry().center());
    m_window.setGeometry(framed.marginsRemoved(frameMargins()));
}

QMargins Placement::frameMargins() const
{
    return m_classroom ? m_classroom->frameMarginsPx() : QMargins();
}

void Placement::enterFullScreen()
{
    m_window.setMinimumSize(0, 0);
    m_window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_window.showFullScreen();
}

} // namespace qt
