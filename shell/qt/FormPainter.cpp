/*
 * Paints a form's visible shapes, labels, images and canvases onto any QPainter, over a client
 * area first filled with ButtonFace, in the form's painting order so later elements cover earlier
 * ones. Command buttons, timers, sliders and choices draw nothing here. paintPresented either
 * paints the form as it is, or fills the whole target area, applies the presentation's transform,
 * clips to the client area and passes the presentation's scale down to images. That scale reaches
 * Pictures, which keeps one decoded copy per device size and ratio, so repaints at an unchanged
 * size decode nothing.
 */
#include "FormPainter.h"

#include "CanvasPainter.h"
#include "Form.h"
#include "Look.h"
#include "Pictures.h"
#include "Presentation.h"

#include <QPainter>

namespace shell {

namespace {

void paintShape(QPainter& painter, const rt::Shape& shape)
{
    const QRectF circle = circleRect(shape.box());
    // The one-pixel outline runs along the inside of the circle's square.
    painter.setPen(QPen(toQColor(rt::WindowText), 1));
    painter.setBrush(toQColor(shape.FillColor));
    // Insetting by half a pixel puts the one-pixel pen's stroke inside the square: for a 20-pixel
    // square at x 0 the ellipse spans 0.5 to 19.5, and the stroke covers 0 to 20 and no more.
    painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
}

void paintLabel(QPainter& painter, const rt::Label& label)
{
    const QRect box = toPixels(label.box());
    painter.save();
    // Clipping to the box cuts a caption that overflows at the label's edge; save and restore undo
    // the clip, pen and font before the next element.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.fillRect(box, toQColor(label.BackColor));
    painter.setPen(toQColor(label.ForeColor));
    painter.setFont(labelFont(label));
    painter.drawText(box, LabelTextFlags, QString::fromStdString(label.Caption));
    painter.restore();
}

void paintImage(QPainter& painter, const rt::Image& image, Pictures& pictures, qreal scale)
{
    const QRect box = toPixels(image.box());
    // An image with no width or height draws nothing and never asks the picture cache for a copy.
    if (box.isEmpty())
        return;
    // The ratio combines the device's ratio with the presentation's scale, so the picture is
    // decoded at the pixels it really covers: a 100 by 50 box at ratio 1 under scale 2 asks for
    // 200 by 100.
    painter.drawPixmap(box.topLeft(),
                       pictures.scaled(image.Picture, box.size(), painter.device()->devicePixelRatioF() * scale));
}

} // namespace

void paintForm(QPainter& painter, const rt::Form& form, Pictures& pictures, qreal scale)
{
    painter.fillRect(QRect(0, 0, toPixels(form.clientWidth()), toPixels(form.clientHeight())),
                     toQColor(rt::ButtonFace));
    // Antialiasing is switched on only after the background fill and stays set on the painter for
    // everything drawn afterwards.
    painter.setRenderHint(QPainter::Antialiasing);
    for (const rt::Visual* visual : form.paintingOrder()) {
        if (!visual->Visible)
            continue;
        switch (visual->kind()) {
        case rt::Kind::Shape:
            paintShape(painter, static_cast<const rt::Shape&>(*visual));
            break;
        case rt::Kind::Label:
            paintLabel(painter, static_cast<const rt::Label&>(*visual));
            break;
        case rt::Kind::Image:
            paintImage(painter, static_cast<const rt::Image&>(*visual), pictures, scale);
            break;
        case rt::Kind::Canvas:
            paintCanvas(painter, static_cast<const rt::Canvas&>(*visual));
            break;
        // Naming every kind with no default lets the compiler's switch warning point here if a
        // kind is added.
        case rt::Kind::CommandButton:
        case rt::Kind::Timer:
        case rt::Kind::Slider:
        case rt::Kind::Choice:
            break;
        }
    }
}

void paintPresented(QPainter& painter, const rt::Form& form, Pictures& pictures, const Presentation& presentation,
                    const QRect& area)
{
    // With no transform there is nothing outside the client area to fill or clip, and images keep
    // the scale of 1.
    if (presentation.isIdentity()) {
        paintForm(painter, form, pictures);
        return;
    }
    // The transformed form need not cover the whole area, so the area is filled first.
    painter.fillRect(area, toQColor(rt::ButtonFace));
    presentation.apply(painter);
    // The photograph fills the window's outer box, which reaches past the client area into the borders.
    painter.setClipRect(QRect(0, 0, toPixels(form.clientWidth()), toPixels(form.clientHeight())));
    paintForm(painter, form, pictures, presentation.scale());
}

} // namespace shell
