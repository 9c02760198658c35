#pragma once

#include <QProxyStyle>

namespace shell {

// The keyboard focus of a push button, drawn as a ring along the button's edge that is clearly visible on a
// projector: FocusRingPx logical pixels wide, in a dark colour that stands out at least 3:1 against the button's
// face, the window's background and the photograph. Everything else is drawn by the base style, unchanged.
class FocusRingStyle final : public QProxyStyle {
public:
    static constexpr int FocusRingPx = 3;
    static constexpr QRgb FocusRingColour = 0x000080; // navy

    explicit FocusRingStyle(QStyle* base);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

} // namespace shell
