#pragma once

#include "core/runtime/Layout.h"
#include "hosts/qt/Presentation.h"

#include <QSize>
#include <QString>
#include <QWidget>

namespace qt {

// The small sign in a corner of the client area that says the animation is paused or slowed down.
class Badge final : public QWidget {
public:
    Badge(QWidget& window, QSize clientPx, runtime::Corner corner);

    // Shows text, or hides the badge for an empty one.
    void setText(const QString& text);
    const QString& text() const { return m_text; }
    void place(const Presentation& presentation);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize m_clientPx;
    runtime::Corner m_corner;
    Presentation m_presentation;
    QString m_text;
};

// The list of the teacher's keys over the whole window. Any key (the window passes it on) or click closes it.
class HelpOverlay final : public QWidget {
public:
    HelpOverlay(QWidget& window, QSize clientPx);

    void place(const Presentation& presentation);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QSize m_clientPx;
    Presentation m_presentation;
};

} // namespace qt
