/*
 * Turns the teacher's keys and menu choices into actions on the program's clock and the host,
 * reading the rows of Table for every query. key matches a key against each row's bindings, and
 * choose takes an entry built by menu; both end in run, which is the only place that changes the
 * clock or the host. menu and badge keep no state of their own: they read the clock's pause and
 * slowdown and the host's full screen each time they are called.
 */
#include "core/classroom/Controls.h"

#include <algorithm>

namespace classroom {

namespace {

// The names of the clock's speeds, from normal speed to the slowest.
constexpr std::array<std::string_view, runtime::Clock::Slowdowns.size()> SpeedNames{N_("Normal 1×"), N_("Zeitlupe ½"),
                                                                                    N_("Zeitlupe ¼"), N_("Zeitlupe ⅛")};

// Only stepping and the two speed keys act again while a key is held; every other command runs
// once per press.
bool repeats(Command command)
{
    return command == Command::Step || command == Command::SlowDown || command == Command::SpeedUp;
}

} // namespace

std::string_view speedName(int slowdown)
{
    // Slowdowns and SpeedNames share their order, so the third slowdown gets the third name; a
    // slowdown not in the list gives an index equal to the size, and at() throws
    // std::out_of_range.
    const auto* found = std::find(runtime::Clock::Slowdowns.begin(), runtime::Clock::Slowdowns.end(), slowdown);
    return text::tr(SpeedNames.at(static_cast<std::size_t>(found - runtime::Clock::Slowdowns.begin())));
}

bool keepsKey(runtime::Kind focused, Key key)
{
    return (focused == runtime::Kind::Slider || focused == runtime::Kind::Choice) && key == Key::Right;
}

Controls::Controls(runtime::Clock& clock, Host& host)
    : m_clock(clock)
    , m_host(host)
{
}

// A focused slider or list gets the arrow before any row is looked at, so it moves instead of
// stepping.
bool Controls::key(Key key, bool repeated, const runtime::Control* focus)
{
    if (focus && keepsKey(focus->kind(), key))
        return false;
    for (const Control& control : Table) {
        for (const auto& binding : control.bindings) {
            // An empty second binding slot is skipped; the first matching binding decides the
            // result.
            if (!binding || binding->key != key)
                continue;
            // Outside a pause the arrow keeps its ordinary meaning, and so does Esc outside full screen.
            if ((binding->command == Command::Step && !m_clock.paused())
                || (binding->command == Command::LeaveFullScreen && !m_host.fullScreen()))
                return false;
            // A repeated key whose command does not repeat still returns true, so the window does
            // not act on it either.
            if (!repeated || repeats(binding->command))
                run(binding->command, 1, control.window);
            return true;
        }
    }
    return false;
}

std::vector<MenuItem> Controls::menu() const
{
    std::vector<MenuItem> items;
    for (const Control& control : Table) {
        if (control.inMenu == InMenu::No)
            continue;
        if (control.separatorBefore)
            items.push_back({.kind = MenuItem::Kind::Separator});
        // Only rows with InMenu::No lack a first binding in Table, and those rows were skipped
        // above.
        const Command command = control.bindings[0]->command;
        if (control.inMenu == InMenu::Speeds) {
            // A disabled heading, then one checkable entry per slowdown, with the current slowdown
            // checked.
            items.push_back({.kind = MenuItem::Kind::Section,
                             .text = std::string(text::tr(control.menuText)),
                             .key = std::string(control.menuKey),
                             .enabled = false});
            for (const int slowdown : runtime::Clock::Slowdowns)
                items.push_back({.text = std::string(speedName(slowdown)),
                                 .command = Command::SetSpeed,
                                 .slowdown = slowdown,
                                 .checkable = true,
                                 .checked = m_clock.slowdown() == slowdown});
            continue;
        }
        MenuItem item{.text = std::string(text::tr(control.menuText)),
                      .key = std::string(control.menuKey),
                      .command = command,
                      .window = control.window};
        if (command == Command::TogglePause && m_clock.paused())
            item.text = text::tr(ResumeText);
        // Same rule as in key: stepping is offered only while paused.
        item.enabled = command != Command::Step || m_clock.paused();
        item.checkable = command == Command::FullScreen;
        item.checked = item.checkable && m_host.fullScreen();
        items.push_back(std::move(item));
    }
    return items;
}

void Controls::choose(const MenuItem& item)
{
    // Headings and separators carry no command, and a disabled Step is not run.
    if (item.kind == MenuItem::Kind::Entry && item.enabled)
        run(item.command, item.slowdown, item.window);
}

std::string Controls::badge() const
{
    // The pause takes precedence over a slowdown; at slowdown 1 the badge is empty.
    if (m_clock.paused()) {
        // TRANSLATORS: The badge while the animation is paused: a state, where the menu's Pause is a command.
        return std::string(text::trc("badge", "Pause"));
    }
    if (m_clock.slowdown() != 1)
        return std::string(speedName(m_clock.slowdown()));
    return {};
}

void Controls::run(Command command, int slowdown, std::string_view window)
{
    // slowdown is read only by SetSpeed and window only by OpenWindow; key passes slowdown 1
    // because no key is bound to SetSpeed.
    switch (command) {
    case Command::TogglePause:
        m_clock.setPaused(!m_clock.paused());
        break;
    case Command::Step:
        m_clock.step();
        break;
    case Command::SlowDown:
        m_clock.slowDown();
        break;
    case Command::SpeedUp:
        m_clock.speedUp();
        break;
    case Command::SetSpeed:
        m_clock.setSlowdown(slowdown);
        break;
    case Command::FullScreen:
        m_host.setFullScreen(!m_host.fullScreen());
        break;
    case Command::LeaveFullScreen:
        m_host.setFullScreen(false);
        break;
    case Command::Help:
        m_host.showHelp();
        break;
    case Command::OpenWindow:
        m_host.openWindow(window);
        break;
    }
}

} // namespace classroom
