#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// The X display as a person sees and uses it: windows found by title, their
// placement as the window manager framed them, synthetic mouse clicks and key
// presses, and screenshots of the whole screen.
namespace desktop {

using WindowId = QString;

struct Placement {
    QRect client; // the window's client area, in screen pixels
    QRect frame; // the window with the frame that the window manager put around it
    bool mapped = false;
};

// The top-level window whose title is exactly title, if one exists.
std::optional<WindowId> findWindow(const QString& title);
// The window's title as the program set it (_NET_WM_NAME, UTF-8).
QString title(const WindowId& window);
Placement placement(const WindowId& window);
// The window that has the keyboard focus.
std::optional<WindowId> focusedWindow();

void moveMouse(QPoint screenPx);
void clickAt(QPoint screenPx);
// Presses keys as a person would, through the X server, into the focused window (xdotool key syntax).
void pressKeys(const QStringList& keys);
// The same, all within a moment, as keys that waited for a busy program reach it together.
void pressKeysAtOnce(const QStringList& keys);

// The name of the mouse pointer's current shape, as the program named it ("cross", "left_ptr").
QString pointerShape();

QImage screenshot();
// Saves a screenshot under the build folder, for looking at when a test fails.
void save(const QImage& image, const QString& name);

} // namespace desktop
