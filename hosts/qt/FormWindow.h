#pragma once

#include "core/classroom/WindowKeys.h"
#include "core/runtime/Form.h"
#include "hosts/qt/Placement.h"
#include "hosts/qt/Presentation.h"

#include <QWidget>

#include <optional>
#include <unordered_map>

class QPushButton;

namespace qt {

class Badge;
class Classroom;
class HelpOverlay;
class Pictures;

// A scene window on screen: a fixed-size top-level widget that paints the
// form's elements and holds real push buttons, sliders and drop-down lists for its controls. With
// the classroom's controls it also shows full screen, a badge and the help.
class FormWindow final : public QWidget, public runtime::FormHost {
public:
    FormWindow(runtime::Form& form, Pictures& pictures, Classroom* classroom = nullptr);
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;
    ~FormWindow() override;

    void showWindow() override;
    void hideWindow() override;
    void elementChanged(const runtime::Element& element) override;
    void focusChanged() override;
    runtime::Box outerBox() const override;
    void save(const runtime::SaveRequest& request) override;

    QPushButton* pushButton(const runtime::CommandButton& button) const;
    // The widget of a button, slider or choice.
    QWidget* controlWidget(const runtime::Control& control) const;
    runtime::Form& form() const { return m_form; }

    // The whole client area scaled to fit the screen, or back to the window where it was.
    void setFullScreen(bool fullScreen);
    const Presentation& presentation() const { return m_presentation; }
    void showBadge(const QString& text);
    // What the badge says, or nothing while there is no badge.
    QString badgeText() const;
    void showHelp(bool shown);
    bool helpShown() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QWidget* createControl(runtime::Control& control);
    void syncControl(const runtime::Control& control);
    void updatePointer(QPoint position);
    bool handleKey(QKeyEvent* event);
    // Passes a key that reached this window while it is hidden to the window shown instead, and says so.
    bool passedToShownWindow(QKeyEvent* event);
    const runtime::Image* imageAt(QPoint position) const;
    QSize clientPx() const;
    void present(const Presentation& presentation);

    runtime::Form& m_form;
    Pictures& m_pictures;
    std::unordered_map<const runtime::CommandButton*, QPushButton*> m_buttons;
    std::unordered_map<const runtime::Control*, QWidget*> m_controls;
    // Where each element was last seen, so a change repaints only what it touches.
    std::unordered_map<const runtime::Element*, QRect> m_lastRects;
    Classroom* m_classroom;
    Placement m_placement;
    Presentation m_presentation;
    Badge* m_badge = nullptr;
    HelpOverlay* m_help = nullptr;
    classroom::WindowKeys<int> m_keys;
    // When the left button or a touch last went down, in the events' own ms.
    quint64 m_pressedAtMs = 0;
};

} // namespace qt
