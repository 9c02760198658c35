/*
 * Binds the toolkit-free classroom controls to Qt windows. A key pressed in any window is mapped
 * through a fixed table to the controls' keys, and the context menu is rebuilt from the controls'
 * items each time it opens. Each window registers with addWindow and must be removed with
 * removeWindow before it goes, since full-screen changes and badge updates reach every registered
 * window through stored pointers. The window that last sent a key or chose a menu entry is
 * remembered, so that when the controls ask for help it shows in that window.
 */
#include "hosts/qt/Classroom.h"

#include "core/runtime/Clock.h"
#include "hosts/qt/FormWindow.h"
#include "hosts/qt/Look.h"

#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace qt {

namespace {

// Qt's keys of the teacher's controls.
constexpr std::array<std::pair<int, classroom::Key>, 10> Keys{{
    {Qt::Key_P, classroom::Key::P},
    {Qt::Key_Pause, classroom::Key::Pause},
    {Qt::Key_Right, classroom::Key::Right},
    {Qt::Key_Minus, classroom::Key::Minus},
    {Qt::Key_Plus, classroom::Key::Plus},
    {Qt::Key_F11, classroom::Key::F11},
    {Qt::Key_Escape, classroom::Key::Escape},
    {Qt::Key_F1, classroom::Key::F1},
    {Qt::Key_E, classroom::Key::E},
    {Qt::Key_R, classroom::Key::R},
}};

// Looks up Qt's key code in Keys; a key not in the table gives nothing, so the window handles it
// itself.
std::optional<classroom::Key> controlKey(int key)
{
    const auto found = std::find_if(Keys.begin(), Keys.end(), [key](const auto& entry) { return entry.first == key; });
    return found == Keys.end() ? std::nullopt : std::optional(found->second);
}

// A command of the menu with its key, as the menu shows them: the key is not bound through the menu, the windows
// take their keys themselves.
QString withKey(const classroom::MenuItem& item)
{
    const QString text = toQString(item.text);
    return item.key.empty() ? text : text + QLatin1Char('\t') + toQString(item.key);
}

} // namespace

Classroom::Classroom(runtime::Clock& clock)
    : m_clock(clock)
    , m_controls(clock, *this)
{
    // The clock calls back here when its pace changes; the destructor clears the callback so the
    // clock never calls a destroyed Classroom.
    m_clock.setPaceChanged([this] { paceChanged(); });
}

Classroom::~Classroom()
{
    m_clock.setPaceChanged({});
}

void Classroom::addWindow(FormWindow& window)
{
    m_windows.push_back(&window);
}

void Classroom::removeWindow(FormWindow& window)
{
    std::erase(m_windows, &window);
    // Forgets the acting window, so a later request for help cannot reach a removed window.
    if (m_acting == &window)
        m_acting = nullptr;
}

bool Classroom::handleKey(FormWindow& window, const QKeyEvent& event, bool held)
{
    // While the help is shown, any key only closes it and counts as handled, whether it is one of
    // the controls' keys or not.
    if (window.helpShown()) {
        window.showHelp(false);
        return true;
    }
    const auto key = controlKey(event.key());
    if (!key)
        return false;
    // Set before the controls act, since they may call showHelp, which shows the help in m_acting.
    m_acting = &window;
    return m_controls.key(*key, held, window.form().focus());
}

void Classroom::showMenu(FormWindow& window, QPoint globalPx)
{
    QMenu menu(&window);
    fillMenu(window, menu);
    menu.exec(globalPx);
}

void Classroom::fillMenu(FormWindow& window, QMenu& menu)
{
    // Owned by the menu and gone with it; the group makes the speed entries exclusive, so checking
    // one unchecks the others.
    auto* speeds = new QActionGroup(&menu);
    for (const classroom::MenuItem& item : m_controls.menu()) {
        switch (item.kind) {
        case classroom::MenuItem::Kind::Separator:
            menu.addSeparator();
            break;
        case classroom::MenuItem::Kind::Section:
            menu.addSection(withKey(item));
            break;
        case classroom::MenuItem::Kind::Entry: {
            // The action holds its own copy of item, and marks window as acting so that help
            // chosen from the menu shows there.
            QAction* action = menu.addAction(withKey(item), [this, &window, item] {
                m_acting = &window;
                m_controls.choose(item);
            });
            action->setEnabled(item.enabled);
            action->setCheckable(item.checkable);
            action->setChecked(item.checked);
            if (item.command == classroom::Command::SetSpeed)
                speeds->addAction(action);
            break;
        }
        }
    }
}

QString Classroom::badgeText() const
{
    return QString::fromStdString(m_controls.badge());
}

void Classroom::setFullScreen(bool fullScreen)
{
    m_fullScreen = fullScreen;
    // Every registered window follows, so all of them share one view.
    for (FormWindow* window : m_windows)
        window->setFullScreen(fullScreen);
}

void Classroom::showHelp()
{
    if (m_acting)
        m_acting->showHelp(true);
}

void Classroom::openWindow(std::string_view window)
{
    // With no opener set, a request to open a window is ignored.
    if (m_openWindow)
        m_openWindow(window);
}

void Classroom::paceChanged()
{
    // Worked out once and shown on every window, so all badges agree.
    const QString text = badgeText();
    for (FormWindow* window : m_windows)
        window->showBadge(text);
}

} // namespace qt
