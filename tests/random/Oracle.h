#pragma once

#include "core/runtime/Clock.h"
#include "core/runtime/Colour.h"
#include "core/runtime/Elements.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Run;

namespace runtime {
class Form;
}

namespace monkey {

using Ms = runtime::Clock::Ms;

enum FormIndex { Form1, Form2 };
// Timer1 drives a scene's first fission; Timer2 the second fission on Form1 and the cascade on Form2.
enum TimerIndex { Timer1, Timer2 };

// Tick counts of a timer since the last Start, both ends included. The default range is empty.
struct TickRange {
    int first = 1;
    int last = 0;
};

// A neutron on its straight path. The tick that positions it with counter value c puts its box at base + c × step.
struct NeutronPath {
    std::string_view name;
    int index;
    TimerIndex timer;
    int baseLeft;
    int baseTop;
    int stepLeft;
    int stepTop;
    // The tick counts after which it is visible; count 0 is the moment of Start.
    std::array<TickRange, 3> visible;
};

// From this tick count of a timer on, until the next Start, a nucleus is green or a label visible.
struct Milestone {
    std::string_view name;
    TimerIndex timer;
    int tick;
};

struct TimerRules {
    std::string_view name;
    // The name of its tick counter.
    std::string_view counter;
    int intervalMs;
    // The timer stops itself on this tick.
    int lastTick;
    // Whether its counter goes back to 0 on that tick.
    bool counterWraps;
};

// A window's start state as the description of the scenes gives it, written out here rather than read from the
// program's layout tables, so that a wrong number there shows as a difference.
struct ButtonStart {
    std::string_view name;
    std::string_view caption;
    runtime::Box box;
    bool enabled;
};

struct LabelStart {
    std::string_view name;
    runtime::Box box;
    bool visible;
    runtime::Colour back;
    runtime::Colour fore;
};

struct ShapeStart {
    std::string_view name;
    int index;
    runtime::Box box;
    runtime::Colour fill;
    bool visible;
};

struct WindowStart {
    float clientWidth;
    float clientHeight;
    // The buttons in tab order.
    std::span<const ButtonStart> buttons;
    std::span<const LabelStart> labels;
    std::span<const ShapeStart> shapes;
    // The photograph's box while hidden; a window without one has no name here.
    std::string_view image;
    runtime::Box imageBox;
};

// What a scene does, written as the closed forms of its tables rather than as handlers.
struct SceneRules {
    const WindowStart& start;
    std::array<TimerRules, 2> timers;
    // The tick of Timer1 that starts Timer2.
    int timer2StartTick;
    // A tick positions its neutrons with the counter raised by this tick, minus this lag.
    int counterLag;
    bool weiterEnabledByStart;
    // The tick of Timer2 that shows the photograph; 0 for a scene without one.
    int photographTick;
    std::span<const NeutronPath> neutrons;
    std::span<const Milestone> greenNuclei;
    std::span<const Milestone> shownLabels;
};

// States and ways to end that a random sequence may reach; the test checks that its seeds reach them all.
enum Reached : unsigned {
    Form1SecondFission = 1u << 0,
    Form1Finished = 1u << 1,
    Form1RestartedDuringRun = 1u << 2,
    Form2Cascade = 1u << 3,
    Form2RestartedDuringCascade = 1u << 4,
    PhotographShown = 1u << 5,
    RestartedWithPhotograph = 1u << 6,
    EndedByEnde = 1u << 7,
    EndedByPhotograph = 1u << 8,
    EndedByClosing = 1u << 9,
    EndedWithHiddenForm1Running = 1u << 10,
};
constexpr unsigned AllReached = (1u << 11) - 1;
std::string describeReached(unsigned reached);

// One scene window as the tables describe it, on the oracle's own schedule.
class SceneModel {
public:
    explicit SceneModel(const SceneRules& rules);

    bool started() const { return m_started; }
    bool running() const { return m_timers[Timer1].running || m_timers[Timer2].running; }
    bool photographVisible() const;
    int ticks(TimerIndex timer) const { return m_timers[timer].ticks; }

    struct ButtonState {
        std::string_view caption;
        bool enabled;
        bool visible;
    };
    ButtonState button(std::string_view name) const;

    // The button with the keyboard focus, if any.
    std::optional<std::string_view> focus() const { return m_focus; }
    // Shown without a focused button, the window gives the focus to the first button in tab order that can take it.
    void show();
    // Tab or Shift+Tab: the focus goes to the next or previous button in tab order that can take it.
    void tab(bool backwards);
    // A pressed button takes the focus before its handler runs.
    void focusOn(std::string_view name);

    void start(Ms now);
    std::optional<Ms> nextDue() const;
    // Serves the timer due earliest.
    void serveNext();

    // The first difference between the window and this model, if any.
    std::optional<std::string> compare(const runtime::Form& form, std::array<int, 2> counters,
                                       const runtime::Clock& clock, bool ended) const;

private:
    struct TimerState {
        int ticks = 0;
        bool running = false;
        Ms due = 0;
        // The counter value that the timer's last tick positioned its neutrons with.
        std::optional<int> lastCounter;
    };

    bool reached(TimerIndex timer, int tick) const { return m_started && m_timers[timer].ticks >= tick; }
    bool canTakeFocus(std::string_view name) const;
    // The first button that can take the focus, stepping through the tab order from position in direction
    // (+1 or -1), wrapping around, with position itself last.
    std::optional<std::string_view> focusFrom(std::ptrdiff_t position, int direction) const;
    std::ptrdiff_t tabPosition(std::string_view name) const;
    // A focused button that became disabled or hidden hands the focus on to the next in tab order that can take
    // it, or to none.
    void passFocusOn();
    void enable(TimerIndex timer, Ms now);
    std::optional<std::string> compareVisuals(const runtime::Form& form) const;
    std::optional<std::string> compareButtons(const runtime::Form& form) const;
    std::optional<std::string> compareTimers(const runtime::Form& form, std::array<int, 2> counters,
                                             const runtime::Clock& clock, bool ended) const;

    const SceneRules& m_rules;
    bool m_started = false;
    bool m_photographEverShown = false;
    std::array<TimerState, 2> m_timers;
    // Button names in tab order.
    std::vector<std::string_view> m_tabOrder;
    std::optional<std::string_view> m_focus;
};

// The whole program as its tables describe it: which windows exist and are shown, when it ends, and each scene.
class Oracle {
public:
    Oracle();

    Ms now() const { return m_now; }
    bool ended() const { return m_ended; }
    bool exists(FormIndex form) const { return form == Form1 || m_form2Exists; }
    unsigned reached() const { return m_reached; }

    void press(FormIndex form, std::string_view button);
    // Keys act on the window shown.
    void tab(bool backwards);
    void pressFocused();
    void clickAt(FormIndex form, float x, float y);
    void close(FormIndex form);
    void advanceTo(Ms target);

    // The first difference between the program and this model, if any.
    std::optional<std::string> compare(Run& run) const;

private:
    std::optional<FormIndex> shown() const;
    void end(Reached how);
    void hide(FormIndex form);
    void noteReached();

    std::array<SceneModel, 2> m_scenes;
    std::array<bool, 2> m_visible{true, false};
    bool m_form2Exists = false;
    bool m_ended = false;
    Ms m_now = 0;
    unsigned m_reached = 0;
};

} // namespace monkey
