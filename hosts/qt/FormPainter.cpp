/*
 * Draws a form onto any QPainter. paintForm first fills the client area with the button-face
 * colour, then walks the form's painting order and hands each visible shape, label, image or
 * canvas to the painter for its kind; controls and timers draw nothing here. paintPresented is the
 * entry for a window that may be scaled. With an identity presentation it paints straight through.
 * Otherwise it fills the whole area, applies the presentation's transform, clips to the client
 * area and passes the scale on, so pictures are fetched for the size they will appear at.
 */
#include "hosts/qt/FormPainter.h"

#include "core/runtime/Form.h"
#include "hosts/qt/CanvasPainter.h"
#include "hosts/qt/Look.h"
#include "hosts/qt/Pictures.h"
#include "hosts/qt/Presentation.h"

#include <QPainter>

namespace qt {

namespace {

void paintShape(QPainter& painter, const runtime::Shape& shape)
{
    const QRectF circle = circleRect(shape.box());
    // The one-pixel outline runs along the inside of the circle's square.
    painter.setPen(QPen(toQColor(runtime::WindowText), 1));
    painter.setBrush(toQColor(shape.FillColor));
    // Shrinking the rect by half a pixel on each side centres the one-pixel pen on the pixels just
    // inside the square: a square from 0 to 20 is stroked along 0.5 to 19.5.
    painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
}

void paintLabel(QPainter& painter, const runtime::Label& label)
{
    const QRect box = toPixels(label.box());
    // save and restore keep this label's clip, pen and font from reaching the elements painted
    // after it; the clip also stops a wrapped caption that runs past its box.
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.fillRect(box, toQColor(label.BackColor));
    painter.setPen(toQColor(label.ForeColor));
    painter.setFont(labelFont(label));
    painter.drawText(box, LabelTextFlags, QString::fromStdString(label.Caption));
    painter.restore();
}

void paintImage(QPainter& painter, const runtime::Image& image, Pictures& pictures, qreal scale)
{
    const QRect box = toPixels(image.box());
    // A zero-sized box has nothing to show, so no scaled copy is asked for.
    if (box.isEmpty())
        return;
    // The copy is asked for at the box's size and the combined ratio: a 2x screen and a
    // presentation scale of 1.5 give 3, so the pixmap is not stretched by the painter.
    painter.drawPixmap(box.topLeft(),
                       pictures.scaled(image.Picture, box.size(), painter.device()->devicePixelRatioF() * scale));
}

} // namespace

void paintForm(QPainter& painter, const runtime::Form& form, Pictures& pictures, qreal scale)
{
    painter.fillRect(QRect(0, 0, toPixels(form.clientWidth()), toPixels(form.clientHeight())),
                     toQColor(runtime::ButtonFace));
    painter.setRenderHint(QPainter::Antialiasing);
    for (const runtime::Visual* visual : form.paintingOrder()) {
        if (!visual->Visible)
            continue;
        switch (visual->kind()) {
        case runtime::Kind::Shape:
            paintShape(painter, static_cast<const runtime::Shape&>(*visual));
            break;
        case runtime::Kind::Label:
            paintLabel(painter, static_cast<const runtime::Label&>(*visual));
            break;
        case runtime::Kind::Image:
            paintImage(painter, static_cast<const runtime::Image&>(*visual), pictures, scale);
            break;
        case runtime::Kind::Canvas:
            paintCanvas(painter, static_cast<const runtime::Canvas&>(*visual));
            break;
        // Listing the remaining kinds keeps the switch complete over Kind, so adding a kind needs
        // a decision here.
        case runtime::Kind::CommandButton:
        case runtime::Kind::Timer:
        case runtime::Kind::Slider:
        case runtime::Kind::Choice:
            break;
        }
    }
}

void paintPresented(QPainter& painter, const runtime::Form& form, Pictures& pictures, const Presentation& presentation,
                    const QRect& area)
{
    if (presentation.isIdentity()) {
        paintForm(painter, form, pictures);
        return;
    }
    // The scaled client area does not cover the whole widget, so the whole area is filled before
    // the transform is applied.
    painter.fillRect(area, toQColor(runtime::ButtonFace));
    presentation.apply(painter);
    // The photograph fills the window's outer box, which reaches past the client area into the borders.
    painter.setClipRect(QRect(0, 0, toPixels(form.clientWidth()), toPixels(form.clientHeight())));
    paintForm(painter, form, pictures, presentation.scale());
}

} // namespace qt
