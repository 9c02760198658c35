#pragma once

#include "core/classroom/Controls.h"

#include <QMargins>
#include <QPoint>
#include <QString>

#include <functional>
#include <string_view>
#include <vector>

class QKeyEvent;
class QMenu;

namespace runtime {
class Clock;
}

namespace qt {

class FormWindow;

// The teacher's controls bound to Qt, shared by all windows of the program: the keys, the badge and the context
// menu of the toolkit-free controls, and the full-screen view and the help that only this host can show. They hold
// across Weiter, since the clock and this object belong to the program, not to a window. Nothing of it shows until
// it is used.
class Classroom final : private classroom::Host {
public:
    explicit Classroom(runtime::Clock& clock);
    Classroom(const Classroom&) = delete;
    Classroom& operator=(const Classroom&) = delete;
    ~Classroom() override;

    void addWindow(FormWindow& window);
    void removeWindow(FormWindow& window);

    // Acts on one of the controls' keys and says so, or returns false for a key the window handles itself; held
    // says whether the press is a held key's repeat.
    bool handleKey(FormWindow& window, const QKeyEvent& event, bool held);
    void showMenu(FormWindow& window, QPoint globalPx);
    // Fills menu with the controls' entries as they stand, each acting on window when chosen.
    void fillMenu(FormWindow& window, QMenu& menu);

    bool fullScreen() const override { return m_fullScreen; }
    void setFullScreen(bool fullScreen) override;
    // What the badge says now: nothing at normal speed and not paused.
    QString badgeText() const;
    // The frame that the window manager put around the last window shown normally, so that a window first shown
    // full screen still reports the outer size it has as a window, and can be centred with its frame.
    QMargins frameMarginsPx() const { return m_frameMarginsPx; }
    void setFrameMarginsPx(QMargins margins) { m_frameMarginsPx = margins; }
    // What opens a window beside the lesson by its name; the windows belong to the program.
    void setWindowOpener(std::function<void(std::string_view)> open) { m_openWindow = std::move(open); }

private:
    void showHelp() override;
    void openWindow(std::string_view window) override;
    void paceChanged();

    runtime::Clock& m_clock;
    classroom::Controls m_controls;
    std::vector<FormWindow*> m_windows;
    // The window whose key or menu is being acted on, which shows the help.
    FormWindow* m_acting = nullptr;
    bool m_fullScreen = false;
    std::function<void(std::string_view)> m_openWindow;
    QMargins m_frameMarginsPx;
};

} // namespace qt
