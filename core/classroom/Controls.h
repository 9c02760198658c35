#pragma once

#include "core/runtime/Clock.h"
#include "core/runtime/Elements.h"
#include "core/text/Text.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace classroom {

// The teacher's controls, free of any toolkit: which key does what, what the badge says, the context menu's
// entries and the help's lines. Both editions draw from here; each host only maps its keys onto Key, shows the
// menu and the help it is given, and does what only a host can (full screen, the help, the menu itself).

// A key as the hosts name it.
enum class Key { P, Pause, Right, Minus, Plus, F11, Escape, F1, E, R };

enum class Command { TogglePause, Step, SlowDown, SpeedUp, SetSpeed, FullScreen, LeaveFullScreen, Help, OpenWindow };

// One key and what it does; a key held down repeats only where that makes sense (stepping and the speed).
struct Binding {
    Key key;
    Command command;
};

// How a control shows in the context menu: as an entry, as the speed section with one entry for each speed, or
// not at all.
enum class InMenu { No, Entry, Speeds };

// One control, as one row of Table: its keys, its line in the help and its place in the menu. The words are German,
// marked for the catalogue; what shows them translates them (text::tr), the menu's entries already translated.
struct Control {
    std::array<std::optional<Binding>, 2> bindings;
    // The help's line: the keys as written there and what they do.
    std::string_view helpKeys;
    std::string_view helpMeaning;
    InMenu inMenu;
    // The menu's entry and the key it shows beside it.
    std::string_view menuText;
    std::string_view menuKey;
    // Begins a new group of the menu.
    bool separatorBefore = false;
    // For Command::OpenWindow: the name by which the lesson knows the window to open.
    std::string_view window = {};
};

// The windows the teacher can open beside the lesson, by the names the lesson knows them by.
inline constexpr std::string_view ExperimentWindow = "experiment";
inline constexpr std::string_view ReactorWindow = "reactor";

// clang-format off
inline constexpr std::array Table{
    Control{{Binding{Key::P, Command::TogglePause}, Binding{Key::Pause, Command::TogglePause}},
            N_("P oder Pause"), N_("Animation anhalten und weiterlaufen lassen"), InMenu::Entry, N_("Pause"), "P"},
    Control{{Binding{Key::Right, Command::Step}, std::nullopt},
            "→", N_("Einzelschritt, während die Animation angehalten ist"), InMenu::Entry, N_("Einzelschritt"), "→"},
    Control{{Binding{Key::Minus, Command::SlowDown}, Binding{Key::Plus, Command::SpeedUp}},
            N_("− und +"), N_("Zeitlupe: langsamer (½, ¼, ⅛) und wieder schneller"), InMenu::Speeds, N_("Tempo"),
            "− / +"},
    Control{{Binding{Key::F11, Command::FullScreen}, Binding{Key::Escape, Command::LeaveFullScreen}},
            "F11", N_("Vollbild ein und aus (Esc verlässt es)"), InMenu::Entry, N_("Vollbild"), "F11", true},
    Control{{Binding{Key::F1, Command::Help}, std::nullopt},
            "F1", N_("diese Hilfe"), InMenu::Entry, N_("Tastenkürzel"), "F1"},
    Control{{Binding{Key::E, Command::OpenWindow}, std::nullopt},
            "E", N_("Experiment: die kritische Masse selbst finden"), InMenu::Entry,
            N_("Experiment …"), "E", true, ExperimentWindow},
    Control{{Binding{Key::R, Command::OpenWindow}, std::nullopt},
            "R", N_("Reaktor: die Kettenreaktion mit Steuerstäben halten"), InMenu::Entry, N_("Reaktor …"), "R",
            false, ReactorWindow},
    Control{{}, N_("Rechtsklick"), N_("Menü mit allen Befehlen"), InMenu::No, "", ""},
};
// clang-format on

// Whether a focused control of this kind keeps the key for itself: a slider and a list move with the arrows, so the
// step key works only where they are not needed.
bool keepsKey(runtime::Kind focused, Key key);

// The menu's pause entry while paused.
inline constexpr std::string_view ResumeText = N_("Fortsetzen");
inline constexpr std::string_view HelpTitle = N_("Tastenkürzel");
inline constexpr std::string_view HelpClose = N_("Eine beliebige Taste oder ein Klick schließt diese Hilfe.");
// The name of the teacher's menu, for a screen reader.
inline constexpr std::string_view MenuName = N_("Unterrichtsmenü");

// The name of one of the clock's slowdowns, translated, as the badge and the menu show it.
std::string_view speedName(int slowdown);

// One line of the context menu as a host shows it.
struct MenuItem {
    enum class Kind { Entry, Section, Separator };
    Kind kind = Kind::Entry;
    std::string text = {};
    std::string key = {};
    Command command = Command::Help;
    // For Command::SetSpeed.
    int slowdown = 1;
    // For Command::OpenWindow.
    std::string_view window = {};
    bool enabled = true;
    // Whether the entry is a choice (the speeds, full screen), and whether it is the one chosen.
    bool checkable = false;
    bool checked = false;
};

// What only a host can do.
class Host {
public:
    virtual ~Host() = default;
    virtual bool fullScreen() const = 0;
    virtual void setFullScreen(bool fullScreen) = 0;
    virtual void showHelp() = 0;
    // Opens a window beside the lesson (Control::window names it), or brings it to the front.
    virtual void openWindow(std::string_view window) = 0;
};

// The controls at work on the program's clock and one host.
class Controls {
public:
    Controls(runtime::Clock& clock, Host& host);

    // Acts on a key and says so, or returns false for a key the window handles itself: the arrow outside a pause
    // or on a focused control that keeps it, Esc outside full screen, and any key not in the table. A key held down
    // (repeated) pauses, toggles full screen or opens the help only once.
    bool key(Key key, bool repeated, const runtime::Control* focus = nullptr);
    // The context menu as it stands now.
    std::vector<MenuItem> menu() const;
    // Does what a menu entry says.
    void choose(const MenuItem& item);
    // What the badge says now: nothing at normal speed and not paused.
    std::string badge() const;

private:
    void run(Command command, int slowdown = 1, std::string_view window = {});

    runtime::Clock& m_clock;
    Host& m_host;
};

} // namespace classroom
