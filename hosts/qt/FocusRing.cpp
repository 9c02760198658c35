#include "hosts/qt/FocusRing.h"

#include "core/runtime/Colour.h"
#include "hosts/qt/Look.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace qt {

namespace {

void drawRing(const QRect& edge, QPainter& painter)
{
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRect(edge);
    ring.addRect(
        edge.adjusted(runtime::FocusRingPx, runtime::FocusRingPx, -runtime::FocusRingPx, -runtime::FocusRingPx));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(ring, toQColor(runtime::FocusRingColour));
    painter.restore();
}

// Draws a complex control as the base style draws it without the focus, from a copy of its option of the kind the
// style reads for that control. The copy lives on the stack: the options have no virtual destructor.
template <typename Option>
void drawUnfocused(const QProxyStyle& style, QStyle::ComplexControl control, const QStyleOptionComplex& option,
                   QPainter* painter, const QWidget* widget)
{
    Option unfocused(static_cast<const Option&>(option));
    unfocused.state &= ~QStyle::State_HasFocus;
    style.QProxyStyle::drawComplexControl(control, &unfocused, painter, widget);
}

} // namespace

FocusRingStyle::FocusRingStyle(QStyle* base)
    : QProxyStyle(base)
{
}

// The ring goes over what the base style draws of the focused button: its face, its caption and its own, faint mark
// of the focus.
void FocusRingStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton && (option->state & State_HasFocus))
        drawRing(option->rect, *painter);
}

// A slider or a list is drawn as without the focus, whose faint mark of the base style lies inside the ring, and the
// ring over it.
void FocusRingStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                        const QWidget* widget) const
{
    const bool ringed = (control == CC_Slider || control == CC_ComboBox) && (option->state & State_HasFocus);
    if (!ringed) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    if (control == CC_Slider)
        drawUnfocused<QStyleOptionSlider>(*this, control, *option, painter, widget);
    else
        drawUnfocused<QStyleOptionComboBox>(*this, control, *option, painter, widget);
    drawRing(option->rect, *painter);
}

} // namespace qt
