#include "hosts/qt/Accessibility.h"

#include "core/description/Description.h"
#include "core/description/StatusAnnouncer.h"
#include "hosts/qt/FormWindow.h"
#include "hosts/qt/Look.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace qt {

namespace {

class FormAccessible;

// A part of a window that is painted rather than a widget: a label, the photograph, or the status text, which
// has no element of its own.
class PartAccessible final : public QAccessibleInterface {
public:
    PartAccessible(FormAccessible& window, const runtime::Visual* visual, QAccessible::Role role)
        : m_window(window)
        , m_visual(visual)
        , m_role(role)
        , m_told(listed())
    {
    }

    const runtime::Visual* visual() const { return m_visual; }
    // Whether the part is among the window's children: a label or the photograph only while it is visible and not
    // covered by the photograph.
    bool listed() const
    {
        return m_visual == nullptr || (m_visual->Visible && !description::covered(m_visual->form(), *m_visual));
    }
    // Whether assistive technology was last told that the part is listed.
    bool told() const { return m_told; }
    void setTold(bool listed) { m_told = listed; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override { }
    QRect rect() const override;
    QAccessible::Role role() const override { return m_role; }
    QAccessible::State state() const override;

private:
    FormAccessible& m_window;
    const runtime::Visual* m_visual;
    QAccessible::Role m_role;
    bool m_told;
};

// A scene window: in reading order its labels, its buttons, the status text and, while it is shown, the
// photograph. Labels and the photograph are children only while they are visible and not covered.
class FormAccessible final : public QAccessibleWidget {
public:
    explicit FormAccessible(FormWindow* window);
    FormAccessible(const FormAccessible&) = delete;
    FormAccessible& operator=(const FormAccessible&) = delete;
    ~FormAccessible() override;

    FormWindow& formWindow() const { return *static_cast<FormWindow*>(widget()); }
    const std::string& status() const { return m_announcer.status(); }

    int childCount() const override { return static_cast<int>(children().size()); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    void elementChanged(const runtime::Element& element);

private:
    // Tells assistive technology when the part has come among the window's children or has left them.
    void tellListed(PartAccessible* part);
    std::vector<QAccessibleInterface*> children() const;
    PartAccessible* addPart(const runtime::Visual* visual, QAccessible::Role role);
    static void notify(QAccessibleInterface* part, QAccessible::Event type);

    // The parts are registered with Qt by these ids and go when the window's description goes.
    std::vector<QAccessible::Id> m_ids;
    PartAccessible* m_status;
    std::vector<PartAccessible*> m_labels;
    std::vector<PartAccessible*> m_images;
    description::StatusAnnouncer m_announcer;
};

bool PartAccessible::isValid() const
{
    return m_window.isValid();
}

QWindow* PartAccessible::window() const
{
    return m_window.window();
}

QAccessibleInterface* PartAccessible::parent() const
{
    return &m_window;
}

QString PartAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Description)
        return m_visual ? QString::fromStdString(description::accessibleDescription(*m_visual)) : QString();
    if (kind != QAccessible::Name)
        return {};
    return QString::fromStdString(m_visual ? description::accessibleName(*m_visual) : m_window.status());
}

QRect PartAccessible::rect() const
{
    const FormWindow& window = m_window.formWindow();
    const QRect local = m_visual ? toPixels(m_visual->box()) : window.rect();
    return {window.mapToGlobal(local.topLeft()), local.size()};
}

QAccessible::State PartAccessible::state() const
{
    QAccessible::State state;
    state.invisible = !listed() || !m_window.formWindow().isVisible();
    state.readOnly = true;
    return state;
}

FormAccessible::FormAccessible(FormWindow* window)
    : QAccessibleWidget(window, QAccessible::Window)
    , m_status(addPart(nullptr, QAccessible::StatusBar))
    , m_announcer(window->form(), [this] { notify(m_status, QAccessible::NameChanged); })
{
    for (const auto& element : window->form().elements()) {
        if (element->kind() == runtime::Kind::Label) {
            const auto* label = static_cast<const runtime::Visual*>(element.get());
            m_labels.push_back(
                addPart(label, description::isHeadline(*label) ? QAccessible::Heading : QAccessible::StaticText));
        } else if (element->kind() == runtime::Kind::Image || element->kind() == runtime::Kind::Canvas) {
            m_images.push_back(addPart(static_cast<const runtime::Visual*>(element.get()), QAccessible::Graphic));
        }
    }
}

FormAccessible::~FormAccessible()
{
    for (const QAccessible::Id id : m_ids)
        QAccessible::deleteAccessibleInterface(id);
}

PartAccessible* FormAccessible::addPart(const runtime::Visual* visual, QAccessible::Role role)
{
    auto* part = new PartAccessible(*this, visual, role);
    m_ids.push_back(QAccessible::registerAccessibleInterface(part));
    return part;
}

std::vector<QAccessibleInterface*> FormAccessible::children() const
{
    std::vector<QAccessibleInterface*> children;
    std::vector<QAccessibleInterface*> buttons;
    for (const runtime::Element* element : description::readingOrder(formWindow().form())) {
        if (element->kind() == runtime::Kind::CommandButton) {
            QPushButton* push = formWindow().pushButton(static_cast<const runtime::CommandButton&>(*element));
            buttons.push_back(QAccessible::queryAccessibleInterface(push));
            children.push_back(buttons.back());
            continue;
        }
        const auto label = std::find_if(m_labels.begin(), m_labels.end(),
                                        [&](const PartAccessible* part) { return part->visual() == element; });
        if (label != m_labels.end() && (*label)->listed())
            children.push_back(*label);
    }
    // Any other widget, as Qt describes it.
    for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
        QAccessibleInterface* widget = QAccessibleWidget::child(i);
        if (std::find(buttons.begin(), buttons.end(), widget) == buttons.end())
            children.push_back(widget);
    }
    children.push_back(m_status);
    for (PartAccessible* image : m_images) {
        if (image->listed())
            children.push_back(image);
    }
    return children;
}

QAccessibleInterface* FormAccessible::child(int index) const
{
    const auto all = children();
    return index >= 0 && index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)] : nullptr;
}

int FormAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto all = children();
    const auto found = std::find(all.begin(), all.end(), child);
    return found == all.end() ? -1 : static_cast<int>(found - all.begin());
}

QAccessibleInterface* FormAccessible::childAt(int x, int y) const
{
    // Widgets lie above everything painted; of the painted parts the photograph covers the labels.
    if (QAccessibleInterface* widgetChild = QAccessibleWidget::childAt(x, y))
        return widgetChild;
    for (auto* parts : {&m_images, &m_labels}) {
        for (PartAccessible* part : *parts) {
            if (part->listed() && part->rect().contains(x, y))
                return part;
        }
    }
    return nullptr;
}

void FormAccessible::notify(QAccessibleInterface* part, QAccessible::Event type)
{
    QAccessibleEvent event(part, type);
    QAccessible::updateAccessibility(&event);
}

// Qt 6.4 has no event that only announces (that came with Qt 6.8), and its AT-SPI bridge drops Alert. A label or
// the photograph that appears is told as what happens to it: a new child of the window (children-changed) that is
// now showing (state-changed:showing), so a reader can speak it once. The status is told by a change of its name
// (property-change:accessible-name), which the announcer keeps to about one a second.
void FormAccessible::elementChanged(const runtime::Element& element)
{
    m_announcer.elementChanged(element);
    if (element.kind() != runtime::Kind::Label && element.kind() != runtime::Kind::Image)
        return;
    // The photograph coming or going also hides or uncovers the labels beneath it.
    for (PartAccessible* part : m_labels)
        tellListed(part);
    for (PartAccessible* part : m_images)
        tellListed(part);
}

void FormAccessible::tellListed(PartAccessible* part)
{
    if (part->listed() != part->told()) {
        part->setTold(part->listed());
        if (part->listed()) {
            notify(part, QAccessible::ObjectCreated);
            if (formWindow().isVisible())
                notify(part, QAccessible::ObjectShow);
        } else {
            notify(part, QAccessible::ObjectHide);
            notify(part, QAccessible::ObjectDestroyed);
        }
    }
}

// Qt asks the factory installed last first, so the scene windows are described here before Qt's own factory takes
// them for plain widgets.
QAccessibleInterface* createAccessible(const QString& /*className*/, QObject* object)
{
    if (auto* window = dynamic_cast<FormWindow*>(object))
        return new FormAccessible(window);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    QAccessible::installFactory(createAccessible);
}

void accessibleElementChanged(FormWindow& window, const runtime::Element& element)
{
    if (!QAccessible::isActive())
        return;
    if (auto* description = dynamic_cast<FormAccessible*>(QAccessible::queryAccessibleInterface(&window)))
        description->elementChanged(element);
}

} // namespace qt
