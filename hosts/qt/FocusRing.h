#pragma once

#include <QProxyStyle>

namespace qt {

// The keyboard focus of a push button, a slider or a list, drawn as a ring along the control's edge that is clearly
// visible on a projector: runtime::FocusRingPx logical pixels wide, in runtime::FocusRingColour, a dark colour that
// stands out at least 3:1 against the button's face, the window's background and the photograph. Everything else is
// drawn by the base style, unchanged.
class FocusRingStyle final : public QProxyStyle {
public:
    explicit FocusRingStyle(QStyle* base);

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
};

} // namespace qt
