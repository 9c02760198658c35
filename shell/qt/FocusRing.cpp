#include "FocusRing.h"

#include "Colour.h"
#include "Look.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace shell {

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
    if (element != CE_PushButton || !(option->state & State_HasFocus))
        return;
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRect(option->rect);
    ring.addRect(option->rect.adjusted(rt::FocusRingPx, rt::FocusRingPx, -rt::FocusRingPx, -rt::FocusRingPx));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillPath(ring, toQColor(rt::FocusRingColour));
    painter->restore();
}

} // namespace shell
