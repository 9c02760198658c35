/*
 * Holds the teacher's controls for every registered window. Windows add and remove themselves and
 * pass their keys and context-menu requests here, and they get the full-screen state and the badge
 * text pushed back to them. The constructor hooks into the clock's pace notification, and the
 * destructor clears it, so the clock is left with no callback into this object.
 */
#include "Classroom.h"

#include "Clock.h"
#include "FormWindow.h"

#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace shell {

namespace {

// A command of the menu with its key, as the menu shows them: the key is not bound through the menu, the windows
// take their keys themselves.
QString withKey(const QString& command, const QString& key)
{
    return command + QLatin1Char('\t') + key;
}

// The name of a speed, as the badge and the menu show it.
QString speedName(int slowdown)
{
    // Any slowdown other than 1, 2 and 4 is shown as the slowest, ⅛.
    switch (slowdown) {
    case 1:
        return QStringLiteral("Normal 1×");
    case 2:
        return QStringLiteral("Zeitlupe ½");
    case 4:
        return QStringLiteral("Zeitlupe ¼");
    default:
        return QStringLiteral("Zeitlupe ⅛");
    }
}

} // namespace

Classroom::Classroom(rt::Clock& clock)
    : m_clock(clock)
{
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
}

bool Classroom::handleKey(FormWindow& window, const QKeyEvent& event)
{
    // While the help shows, any key only closes it and goes no further.
    if (window.helpShown()) {
        window.showHelp(false);
        return true;
    }
    // Held keys repeat. Pause, full screen and help ignore the repeats, so holding a key does not
    // toggle them over and over, while − and + change the speed again with each repeat.
    const bool repeated = event.isAutoRepeat();
    switch (event.key()) {
    case Qt::Key_P:
    case Qt::Key_Pause:
        if (!repeated)
            togglePause();
        return true;
    case Qt::Key_Right:
        // Outside a pause the arrow keeps its ordinary meaning.
        if (!m_clock.paused())
            return false;
        step();
        return true;
    case Qt::Key_Minus:
        m_clock.slowDown();
        return true;
    case Qt::Key_Plus:
        m_clock.speedUp();
        return true;
    case Qt::Key_F11:
        if (!repeated)
            setFullScreen(!m_fullScreen);
        return true;
    case Qt::Key_Escape:
        if (!m_fullScreen)
            return false;
        setFullScreen(false);
        return true;
    case Qt::Key_F1:
        if (!repeated)
            window.showHelp(true);
        return true;
    default:
        return false;
    }
}

void Classroom::showMenu(FormWindow& window, QPoint globalPx)
{
    QMenu menu(&window);
    menu.addAction(withKey(m_clock.paused() ? QStringLiteral("Weiter") : QStringLiteral("Pause"), QStringLiteral("P")),
                   [this] { togglePause(); });
    QAction* step
        = menu.addAction(withKey(QStringLiteral("Einzelschritt"), QStringLiteral("→")), [this] { this->step(); });
    step->setEnabled(m_clock.paused());

    menu.addSection(withKey(QStringLiteral("Tempo"), QStringLiteral("− / +")));
    // The group belongs to the menu: it makes the speed entries exclusive and is deleted along
    // with the menu.
    auto* speeds = new QActionGroup(&menu);
    for (const int slowdown : rt::Clock::Slowdowns) {
        QAction* speed = menu.addAction(speedName(slowdown), [this, slowdown] { m_clock.setSlowdown(slowdown); });
        speed->setCheckable(true);
        speed->setChecked(m_clock.slowdown() == slowdown);
        speeds->addAction(speed);
    }

    menu.addSeparator();
    QAction* fullScreen = menu.addAction(withKey(QStringLiteral("Vollbild"), QStringLiteral("F11")),
                                         [this] { setFullScreen(!m_fullScreen); });
    fullScreen->setCheckable(true);
    fullScreen->setChecked(m_fullScreen);
    menu.addAction(withKey(QStringLiteral("Tastenkürzel"), QStringLiteral("F1")), [&window] { window.showHelp(true); });
    // exec blocks until the menu closes, and the menu lives on the stack, so its actions, its
    // group and their lambdas all end with this call.
    menu.exec(globalPx);
}

QString Classroom::badgeText() const
{
    if (m_clock.paused())
        return QStringLiteral("Pause");
    if (m_clock.slowdown() != 1)
        return speedName(m_clock.slowdown());
    return {};
}

void Classroom::togglePause()
{
    m_clock.setPaused(!m_clock.paused());
}

void Classroom::step()
{
    m_clock.step();
}

void Classroom::setFullScreen(bool fullScreen)
{
    m_fullScreen = fullScreen;
    // Full screen is one setting for all windows, so every registered window follows it.
    for (FormWindow* window : m_windows)
        window->setFullScreen(fullScreen);
}

void Classroom::paceChanged()
{
    const QString text = badgeText();
    // Runs whenever the clock's pace changes; every window gets the same badge text, which is
    // empty at normal speed when not paused.
    for (FormWindow* window : m_windows)
        window->showBadge(text);
}

} // namespace shell
