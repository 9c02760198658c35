#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <vector>

class QKeyEvent;

namespace rt {
class Clock;
}

namespace shell {

class FormWindow;

// The teacher's controls, shared by all windows of the program: pause, single step and slow motion on the clock,
// the full-screen view, the help and the context menu with all of them. They hold across Weiter, since the clock and
// this object belong to the program, not to a window. Nothing of it shows until it is used.
class Classroom {
public:
    explicit Classroom(rt::Clock& clock);
    Classroom(const Classroom&) = delete;
    Classroom& operator=(const Classroom&) = delete;
    ~Classroom();

    void addWindow(FormWindow& window);
    void removeWindow(FormWindow& window);

    // Acts on one of the controls' keys and says so, or returns false for a key the window handles itself.
    bool handleKey(FormWindow& window, const QKeyEvent& event);
    void showMenu(FormWindow& window, QPoint globalPx);

    bool fullScreen() const { return m_fullScreen; }
    void setFullScreen(bool fullScreen);
    // What the badge says now: nothing at normal speed and not paused.
    QString badgeText() const;
    // The frame that the window manager put around the last window shown normally, so that a window first shown
    // full screen still reports the outer size it has as a window.
    QSize frameExtraPx() const { return m_frameExtraPx; }
    void setFrameExtraPx(QSize extra) { m_frameExtraPx = extra; }

private:
    void togglePause();
    void step();
    void paceChanged();

    rt::Clock& m_clock;
    std::vector<FormWindow*> m_windows;
    bool m_fullScreen = false;
    QSize m_frameExtraPx;
};

} // namespace shell
