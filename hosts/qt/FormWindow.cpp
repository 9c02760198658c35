#include "hosts/qt/FormWindow.h"

#include "core/runtime/Program.h"
#include "core/text/Text.h"
#include "hosts/qt/Accessibility.h"
#include "hosts/qt/Classroom.h"
#include "hosts/qt/FormPainter.h"
#include "hosts/qt/Look.h"
#include "hosts/qt/Overlays.h"
#include "hosts/qt/Saving.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QSlider>

#include <type_traits>
#include <utility>

namespace qt {

namespace {

// A shape's outline is antialiased and may touch the pixels around its box.
constexpr int OutlineMargin = 1;

// What a key of Qt's means to a window.
classroom::WindowKey windowKey(int key)
{
    switch (key) {
    case Qt::Key_Tab:
        return classroom::WindowKey::Next;
    case Qt::Key_Backtab:
        return classroom::WindowKey::Previous;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return classroom::WindowKey::Press;
    case Qt::Key_Up:
        return classroom::WindowKey::Up;
    case Qt::Key_Down:
        return classroom::WindowKey::Down;
    default:
        return classroom::WindowKey::Other;
    }
}

// Where an element paints; nowhere while it is hidden.
QRect paintedRect(const runtime::Visual& visual)
{
    if (!visual.Visible)
        return {};
    return toPixels(visual.box()).adjusted(-OutlineMargin, -OutlineMargin, OutlineMargin, OutlineMargin);
}

template <typename... Acts>
struct Overloaded : Acts... {
    using Acts::operator()...;
};
// Spelled out for compilers that do not yet deduce an aggregate's arguments.
template <typename... Acts>
Overloaded(Acts...) -> Overloaded<Acts...>;

// T, const where From is.
template <typename T, typename From>
using LikeConst = std::conditional_t<std::is_const_v<From>, const T, T>;

// Calls act with the control as the kind it is: every kind of control is named here once, so that a new kind
// cannot be taken for another.
template <typename ControlT, typename Act>
auto asItsKind(ControlT& control, Act&& act)
{
    switch (control.kind()) {
    case runtime::Kind::Slider:
        return act(static_cast<LikeConst<runtime::Slider, ControlT>&>(control));
    case runtime::Kind::Choice:
        return act(static_cast<LikeConst<runtime::Choice, ControlT>&>(control));
    case runtime::Kind::CommandButton:
        return act(static_cast<LikeConst<runtime::CommandButton, ControlT>&>(control));
    case runtime::Kind::Shape:
    case runtime::Kind::Label:
    case runtime::Kind::Image:
    case runtime::Kind::Timer:
    case runtime::Kind::Canvas:
        break;
    }
    // A form's controls are its sliders, choices and buttons; the other kinds are what it paints or times.
    Q_UNREACHABLE();
    return decltype(act(std::declval<LikeConst<runtime::CommandButton, ControlT>&>()))();
}

} // namespace

FormWindow::FormWindow(runtime::Form& form, Pictures& pictures, Classroom* classroom)
    : m_form(form)
    , m_pictures(pictures)
    , m_classroom(classroom)
    , m_placement(*this, form, classroom)
    , m_keys(form)
{
    setWindowTitle(QString::fromStdString(form.caption()));
    setFixedSize(toPixels(form.clientWidth()), toPixels(form.clientHeight()));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);

    QWidget* previous = nullptr;
    for (runtime::Control* control : form.controls()) {
        QWidget* widget = createControl(*control);
        widget->setGeometry(toPixels(control->box));
        widget->setFont(toQFont(runtime::ButtonFont));
        // A control keeps the ordinary pointer, also where it lies above the photograph.
        widget->setCursor(Qt::ArrowCursor);
        widget->installEventFilter(this);
        m_controls.emplace(control, widget);
        syncControl(*control);
        if (previous)
            setTabOrder(previous, widget);
        previous = widget;
    }
    for (const runtime::Visual* visual : form.paintingOrder())
        m_lastRects.emplace(visual, paintedRect(*visual));
    if (m_classroom) {
        m_classroom->addWindow(*this);
        showBadge(m_classroom->badgeText());
    }
}

FormWindow::~FormWindow()
{
    if (m_classroom)
        m_classroom->removeWindow(*this);
}

QPushButton* FormWindow::pushButton(const runtime::CommandButton& button) const
{
    const auto found = m_buttons.find(&button);
    return found == m_buttons.end() ? nullptr : found->second;
}

QWidget* FormWindow::controlWidget(const runtime::Control& control) const
{
    const auto found = m_controls.find(&control);
    return found == m_controls.end() ? nullptr : found->second;
}

QWidget* FormWindow::createControl(runtime::Control& control)
{
    return asItsKind(
        control,
        Overloaded{
            [this](runtime::Slider& slider) -> QWidget* {
                auto* widget = new QSlider(Qt::Horizontal, this);
                widget->setRange(slider.Min, slider.Max);
                widget->setSingleStep(slider.SmallStep);
                widget->setPageStep(slider.LargeStep);
                widget->setAccessibleName(QString::fromStdString(slider.AccessibleName));
                connect(widget, &QSlider::valueChanged, this, [&slider](int value) { slider.choose(value); });
                return widget;
            },
            [this](runtime::Choice& choice) -> QWidget* {
                auto* widget = new QComboBox(this);
                for (const std::string& option : choice.Options)
                    widget->addItem(QString::fromStdString(option));
                widget->setAccessibleName(QString::fromStdString(choice.AccessibleName));
                connect(widget, &QComboBox::currentIndexChanged, this, [&choice](int index) { choice.choose(index); });
                return widget;
            },
            [this](runtime::CommandButton& button) -> QWidget* {
                auto* push = new QPushButton(this);
                push->setAutoDefault(true);
                connect(push, &QPushButton::clicked, this, [&button] { button.press(); });
                m_buttons.emplace(&button, push);
                return push;
            },
        });
}

void FormWindow::showWindow()
{
    m_keys.forget();
    m_placement.show();
    raise();
    activateWindow();
    focusChanged();
}

void FormWindow::hideWindow()
{
    hide();
}

void FormWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    m_placement.moved();
}

runtime::Box FormWindow::outerBox() const
{
    const QSize outer = m_placement.outerPx();
    return {0, 0, static_cast<float>(outer.width() * runtime::TwipsPerPixel),
            static_cast<float>(outer.height() * runtime::TwipsPerPixel)};
}

void FormWindow::save(const runtime::SaveRequest& request)
{
    saveWithDialog(this, request);
}

QSize FormWindow::clientPx() const
{
    return m_placement.clientPx();
}

void FormWindow::elementChanged(const runtime::Element& element)
{
    accessibleElementChanged(*this, element);
    if (const auto* control = dynamic_cast<const runtime::Control*>(&element)) {
        // Qt moves the focus on by itself from a focused widget that is disabled or hidden; with the form's focus
        // mirrored first, the widget about to change no longer holds it.
        focusChanged();
        syncControl(*control);
        return;
    }
    if (element.kind() == runtime::Kind::Timer)
        return;
    const auto& visual = static_cast<const runtime::Visual&>(element);
    const QRect now = paintedRect(visual);
    QRect& last = m_lastRects[&element];
    // A moving element repaints where it was and where it is, not the space between; a colour repaints its place.
    if (!last.isEmpty())
        update(m_presentation.toWidget(last));
    if (now != last && !now.isEmpty())
        update(m_presentation.toWidget(now));
    last = now;
    if (visual.kind() == runtime::Kind::Image)
        updatePointer(mapFromGlobal(QCursor::pos()));
}

void FormWindow::focusChanged()
{
    const runtime::Control* focus = m_form.focus();
    if (QWidget* widget = focus ? controlWidget(*focus) : nullptr) {
        if (!widget->hasFocus())
            widget->setFocus(Qt::TabFocusReason);
    } else if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
}

void FormWindow::syncControl(const runtime::Control& control)
{
    QWidget* widget = controlWidget(control);
    if (!widget)
        return;
    // The widget follows the program's value without telling it back.
    const QSignalBlocker blocker(widget);
    // Each kind's widget is the one createControl made for it.
    asItsKind(
        control,
        Overloaded{
            [widget](const runtime::Slider& slider) { static_cast<QSlider*>(widget)->setValue(slider.Value); },
            [widget](const runtime::Choice& choice) { static_cast<QComboBox*>(widget)->setCurrentIndex(choice.Value); },
            [widget](const runtime::CommandButton& button) {
                static_cast<QPushButton*>(widget)->setText(QString::fromStdString(button.Caption));
            },
        });
    widget->setEnabled(control.Enabled);
    widget->setVisible(control.Visible);
}

// Qt clips a widget's painter to the region the event repaints.
void FormWindow::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    paintPresented(painter, m_form, m_pictures, m_presentation, rect());
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (!m_form.program().ended())
        m_form.closedByUser();
}

const runtime::Image* FormWindow::imageAt(QPoint position) const
{
    const auto& order = m_form.paintingOrder();
    for (auto visual = order.rbegin(); visual != order.rend(); ++visual) {
        const runtime::Visual& v = **visual;
        if (v.Visible && v.kind() == runtime::Kind::Image
            && m_presentation.toWidget(toPixels(v.box())).contains(position))
            return static_cast<const runtime::Image*>(&v);
    }
    return nullptr;
}

void FormWindow::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        m_pressedAtMs = event->timestamp();
}

// A touch reaches the window as the mouse; a touch held on the photograph asks for no click and ends nothing.
void FormWindow::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF client = m_presentation.toClient(event->position());
    if (event->button() != Qt::LeftButton || !QRectF(QPointF(0, 0), QSizeF(clientPx())).contains(client)
        || !runtime::isClick(event->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen,
                             static_cast<double>(event->timestamp()) - static_cast<double>(m_pressedAtMs)))
        return;
    const QPointF twips = client * runtime::TwipsPerPixel;
    m_form.clickAt(static_cast<float>(twips.x()), static_cast<float>(twips.y()));
}

void FormWindow::mouseMoveEvent(QMouseEvent* event)
{
    updatePointer(event->position().toPoint());
}

void FormWindow::updatePointer(QPoint position)
{
    if (imageAt(position))
        setCursor(Qt::CrossCursor);
    else
        unsetCursor();
}

bool FormWindow::handleKey(QKeyEvent* event)
{
    const auto teacher
        = [this, event](bool held) { return m_classroom && m_classroom->handleKey(*this, *event, held); };
    return m_keys.pressed(event->key(), event->isAutoRepeat(), windowKey(event->key()), teacher);
}

// Keys that waited for a busy program may still come to the window a button has just hidden, such as the Space
// typed right after the one that pressed Weiter: they belong to the window shown in its place.
bool FormWindow::passedToShownWindow(QKeyEvent* event)
{
    if (m_form.visible())
        return false;
    FormWindow* shown = nullptr;
    for (const runtime::Form* other : m_form.program().forms()) {
        if (other->visible())
            shown = dynamic_cast<FormWindow*>(other->host());
    }
    if (!shown)
        return false;
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                   static_cast<quint16>(event->count()));
    QApplication::sendEvent(shown->focusWidget() ? shown->focusWidget() : shown, &copy);
    return true;
}

void FormWindow::keyPressEvent(QKeyEvent* event)
{
    if (!passedToShownWindow(event) && !handleKey(event))
        QWidget::keyPressEvent(event);
}

void FormWindow::keyReleaseEvent(QKeyEvent* event)
{
    if (passedToShownWindow(event))
        return;
    m_keys.released(event->key(), event->isAutoRepeat(), windowKey(event->key()));
    QWidget::keyReleaseEvent(event);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Keys go to the form's own focus, which the widgets only mirror; what the form leaves, such as the arrows that
    // move a slider, goes on to the widget.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        && passedToShownWindow(static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::KeyPress)
        return handleKey(static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::KeyRelease) {
        const auto* release = static_cast<QKeyEvent*>(event);
        return m_keys.released(release->key(), release->isAutoRepeat(), windowKey(release->key()));
    }
    if (event->type() == QEvent::FocusIn) {
        for (runtime::Control* control : m_form.controls()) {
            if (controlWidget(*control) == watched)
                m_form.setFocus(*control);
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool FormWindow::focusNextPrevChild(bool next)
{
    m_form.tab(!next);
    return true;
}

void FormWindow::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_classroom)
        m_classroom->showMenu(*this, event->globalPos());
}

void FormWindow::setFullScreen(bool fullScreen)
{
    m_placement.setFullScreen(fullScreen);
}

void FormWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Full screen, or a window scaled down to fit a small screen, shows the whole client area scaled.
    present(size() != clientPx() ? Presentation::fitting(clientPx(), size()) : Presentation());
}

// Lays the push buttons and the overlays out as the presentation shows the client area.
void FormWindow::present(const Presentation& presentation)
{
    if (presentation.scale() == m_presentation.scale() && presentation.offset() == m_presentation.offset())
        return;
    m_presentation = presentation;
    const QFont buttonFont = presentation.scaled(toQFont(runtime::ButtonFont));
    for (const auto& [control, widget] : m_controls) {
        widget->setGeometry(presentation.toWidget(toPixels(control->box)));
        widget->setFont(buttonFont);
    }
    if (m_badge)
        m_badge->place(presentation);
    if (m_help)
        m_help->place(presentation);
    update();
}

void FormWindow::showBadge(const QString& text)
{
    if (text.isEmpty() && !m_badge)
        return;
    if (!m_badge) {
        m_badge = new Badge(*this, clientPx(), m_form.badgeCorner());
        m_badge->place(m_presentation);
    }
    m_badge->setText(text);
}

QString FormWindow::badgeText() const
{
    return m_badge && m_badge->isVisibleTo(this) ? m_badge->text() : QString();
}

void FormWindow::showHelp(bool shown)
{
    if (!shown && !m_help)
        return;
    if (!m_help)
        m_help = new HelpOverlay(*this, clientPx());
    m_help->place(m_presentation);
    m_help->setVisible(shown);
}

bool FormWindow::helpShown() const
{
    return m_help && m_help->isVisible();
}

} // namespace qt
