/*
 * Draws two child widgets over a form's window: a badge in one corner of the client area that
 * shows a short text, and a help panel that lists each entry of classroom::Table over a dimmed
 * veil. Each widget keeps the Presentation last given to place(), which stores it, sets the
 * widget's geometry, raises the widget above its siblings and asks for a repaint. Both paint in
 * client pixels. The badge only scales, because its geometry already holds the offset. The help
 * panel covers the whole parent, so it applies the full presentation. Clicks pass through the
 * badge, and any click on the help panel hides it.
 */
#include "hosts/qt/Overlays.h"

#include "core/classroom/Controls.h"
#include "hosts/qt/Look.h"

#include <QMouseEvent>
#include <QPainter>

namespace qt {

namespace {

// Both overlays are laid out in logical pixels of the client area and scaled with it.
constexpr int BadgeWidthPx = 140;
constexpr int BadgeHeightPx = 30;
constexpr int BadgeMarginPx = 8;
constexpr qreal BadgeRadiusPx = 6;
constexpr runtime::Font BadgeFont{12, true};
const QColor BadgeBack(0x30, 0x30, 0x30);
const QColor BadgeText(Qt::white);

constexpr int HelpWidthPx = 600;
constexpr int HelpPaddingPx = 24;
constexpr int HelpKeyColumnPx = 150;
constexpr int HelpLinePx = 32;
// The panel's height without the lines of the keys: its title, the line that says how to close it, and padding.
constexpr int HelpFramePx = 138;
// The panel grows by one line for each control: with 5 controls it is 138 + 32 * 5 = 298 px high.
constexpr int HelpHeightPx = HelpFramePx + HelpLinePx * static_cast<int>(classroom::Table.size());
constexpr runtime::Font HelpTitleFont{14, true};
constexpr runtime::Font HelpFont{11, false};
constexpr runtime::Font HelpKeyFont{11, true};
// The window shows through the dimmed veil, so the help is seen to lie over the animation.
const QColor HelpVeil(0, 0, 0, 0x90);
const QColor HelpBack(Qt::white);
const QColor HelpText(Qt::black);
const QColor HelpFrame(0x30, 0x30, 0x30);

} // namespace

Badge::Badge(QWidget& window, QSize clientPx, runtime::Corner corner)
    : QWidget(&window)
    , m_clientPx(clientPx)
    , m_corner(corner)
{
    // Clicks on the badge reach the widgets below it, so the animation under the badge still gets
    // them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    // m_presentation is still the default identity here, so the badge gets an unscaled geometry
    // until the window places it again.
    place(m_presentation);
}

void Badge::setText(const QString& text)
{
    m_text = text;
    // Visibility follows the text alone: an empty string hides the badge, and any other string
    // shows it.
    setVisible(!text.isEmpty());
    update();
}

void Badge::place(const Presentation& presentation)
{
    m_presentation = presentation;
    const bool left = m_corner == runtime::Corner::TopLeft || m_corner == runtime::Corner::BottomLeft;
    const bool top = m_corner == runtime::Corner::TopLeft || m_corner == runtime::Corner::TopRight;
    // For example, with TopLeft the box starts at (8, 8). With BottomRight in an 800x600 client
    // area it starts at (800 - 8 - 140, 600 - 8 - 30) = (652, 562).
    const QRect client(left ? BadgeMarginPx : m_clientPx.width() - BadgeMarginPx - BadgeWidthPx,
                       top ? BadgeMarginPx : m_clientPx.height() - BadgeMarginPx - BadgeHeightPx, BadgeWidthPx,
                       BadgeHeightPx);
    // The corner box is worked out in client pixels and mapped to widget pixels, so the badge
    // moves and grows with a scaled, centred presentation.
    setGeometry(presentation.toWidget(client));
    // Raising it keeps it above sibling widgets, including ones created after it.
    raise();
    update();
}

void Badge::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // There is no translation, because the widget's geometry from place() already includes the
    // offset: its own origin is the box's top-left.
    painter.scale(m_presentation.scale(), m_presentation.scale());
    const QRectF box(0, 0, BadgeWidthPx, BadgeHeightPx);
    painter.setPen(Qt::NoPen);
    painter.setBrush(BadgeBack);
    painter.drawRoundedRect(box, BadgeRadiusPx, BadgeRadiusPx);
    painter.setPen(BadgeText);
    painter.setFont(toQFont(BadgeFont));
    painter.drawText(box, Qt::AlignCenter, m_text);
}

HelpOverlay::HelpOverlay(QWidget& window, QSize clientPx)
    : QWidget(&window)
    , m_clientPx(clientPx)
{
    setFocusPolicy(Qt::NoFocus);
    hide();
    place(m_presentation);
}

void HelpOverlay::place(const Presentation& presentation)
{
    m_presentation = presentation;
    // The overlay covers the whole parent window, not just the client area, so the veil also dims
    // the bars around a scaled, centred client area.
    setGeometry(QRect(QPoint(0, 0), parentWidget()->size()));
    raise();
    update();
}

void HelpOverlay::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // The veil is filled before apply(), in widget pixels, so it covers the full widget whatever
    // the presentation.
    painter.fillRect(rect(), HelpVeil);
    painter.setRenderHint(QPainter::Antialiasing);
    m_presentation.apply(painter);

    QRect panel(0, 0, HelpWidthPx, HelpHeightPx);
    // The panel is centred on the client area in client pixels; apply() has already mapped these
    // onto the widget.
    panel.moveCenter(QRect(QPoint(0, 0), m_clientPx).center());
    painter.setPen(QPen(HelpFrame, 1));
    painter.setBrush(HelpBack);
    // Insetting by half a pixel puts the 1 px antialiased frame exactly on the panel's outer pixel
    // row instead of smearing it across two.
    painter.drawRect(QRectF(panel).adjusted(0.5, 0.5, -0.5, -0.5));

    const QRect inside = panel.adjusted(HelpPaddingPx, HelpPaddingPx, -HelpPaddingPx, -HelpPaddingPx);
    painter.setPen(HelpText);
    painter.setFont(toQFont(HelpTitleFont));
    painter.drawText(inside, Qt::AlignLeft | Qt::AlignTop, toQString(text::tr(classroom::HelpTitle)));
    // The key lines start one line height plus half the padding below the title's top.
    int top = inside.top() + HelpLinePx + HelpPaddingPx / 2;
    for (const classroom::Control& control : classroom::Table) {
        painter.setFont(toQFont(HelpKeyFont));
        painter.drawText(QRect(inside.left(), top, HelpKeyColumnPx, HelpLinePx), Qt::AlignLeft | Qt::AlignVCenter,
                         toQString(text::tr(control.helpKeys)));
        painter.setFont(toQFont(HelpFont));
        painter.drawText(QRect(inside.left() + HelpKeyColumnPx, top, inside.width() - HelpKeyColumnPx, HelpLinePx),
                         Qt::AlignLeft | Qt::AlignVCenter, toQString(text::tr(control.helpMeaning)));
        top += HelpLinePx;
    }
    painter.setFont(toQFont(HelpFont));
    // The closing hint is aligned to the bottom of the padded area; HelpFramePx keeps room for it
    // below the last key line.
    painter.drawText(inside, Qt::AlignLeft | Qt::AlignBottom, toQString(text::tr(classroom::HelpClose)));
}

void HelpOverlay::mousePressEvent(QMouseEvent* event)
{
    // Accepting the click stops it from reaching the window underneath.
    event->accept();
    hide();
}

} // namespace qt
