#pragma once

#include "Form.h"

#include <QWidget>

#include <unordered_map>

class QPushButton;

namespace shell {

class Pictures;

// A scene window on screen: a fixed-size top-level widget that paints the
// form's elements and holds real push buttons for its command buttons.
class FormWindow final : public QWidget, public rt::FormHost {
public:
    FormWindow(rt::Form& form, Pictures& pictures);

    void showWindow() override;
    void hideWindow() override;
    void elementChanged(const rt::Element& element) override;
    void focusChanged() override;
    rt::Box outerBox() const override;

    QPushButton* pushButton(const rt::CommandButton& button) const;
    rt::Form& form() const { return m_form; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void syncButton(const rt::CommandButton& button);
    void updatePointer(QPoint position);
    bool handleKey(QKeyEvent* event);
    void centre();
    const rt::Image* imageAt(QPoint position) const;

    rt::Form& m_form;
    Pictures& m_pictures;
    std::unordered_map<const rt::CommandButton*, QPushButton*> m_buttons;
    // Where each element was last seen, so a change repaints only what it touches.
    std::unordered_map<const rt::Element*, QRect> m_lastRects;
    bool m_shownBefore = false;
    // Set until the window manager's frame is known and the whole window has been centred.
    bool m_centreFrame = false;
};

} // namespace shell
