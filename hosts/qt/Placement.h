#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

namespace runtime {
class Form;
}

namespace qt {

class Classroom;

// Where a form's window stands on the screen: centred when first shown, an extra window beside the window it is
// opened over, full screen and back to where it stood. The window manager frames a window only after it is shown and
// may move it on its own, so this state follows the window's moves; the widget only forwards them.
class Placement {
public:
    Placement(QWidget& window, const runtime::Form& form, Classroom* classroom);

    // Shows the window: centred the first time, full screen while the classroom is.
    void show();
    // The window has moved, perhaps because the window manager has framed it.
    void moved();
    // The whole client area scaled to fit the screen, or back to the window where it was.
    void setFullScreen(bool fullScreen);
    // The window's outer size as the scenes see it: its own, also while it is shown full screen.
    QSize outerPx() const;
    // The client area's size as a window.
    QSize clientPx() const;
    // The window's size as shown: the client area's, or smaller where the screen has no room for it.
    QSize windowPx() const;

private:
    void fitScreen();
    void centre();
    // Where an extra window's frame goes beside another window shown, if the screen has room there.
    // The other window moves over where the screen holds both only so.
    std::optional<QPoint> besideShownWindow(const QRect& available, QSize frame);
    void enterFullScreen();
    void placeNormally();
    QMargins frameMargins() const;

    QWidget& m_window;
    const runtime::Form& m_form;
    Classroom* m_classroom;
    bool m_shownBefore = false;
    // Set until the window manager's frame is known and the whole window has been centred.
    bool m_centreFrame = false;
    // Where the client area stood before the window went full screen, if it had stood anywhere yet.
    std::optional<QPoint> m_normalPosition;
    // Set from leaving full screen until the window manager has framed the window again.
    bool m_placeWhenFramed = false;
    // The window's size where it opened scaled down to fit the screen.
    std::optional<QSize> m_fittedPx;
};

} // namespace qt
