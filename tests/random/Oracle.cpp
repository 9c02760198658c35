/*
 * Models the expected behaviour of a two-window program from hand-written tables and checks a
 * running program against it. Constant tables give each window's start state, neutron paths and
 * milestones, and are gathered into one SceneRules per form. A SceneModel holds one window's Start
 * state, focus and two timers' ticks and due times, and derives every expected box, colour,
 * visibility, caption and counter from those tick counts. The Oracle owns both scenes, which
 * windows exist and are visible, the model clock and whether the program has ended. User actions
 * go through press, tab, pressFocused, clickAt and close, time passes through advanceTo, and
 * compare checks program-wide state before each existing window.
 */
#include "tests/random/Oracle.h"

#include "tests/support/Colours.h"
#include "tests/support/Run.h"

#include <algorithm>
#include <sstream>

namespace monkey {

namespace {

// Buttons are singled out by these fixed names in press and button(); Nochmal is the caption
// Command1 is expected to show once its scene has been started.
constexpr std::string_view StartButton = "Command1";
constexpr std::string_view WeiterButton = "Command2";
constexpr std::string_view EndeButton = "Command3";
constexpr std::string_view Nochmal = "Nochmal";
// Shapes that are not members of a control array carry this index, both in the tables and in
// form.shape lookups.
constexpr int NoIndex = runtime::Element::NoIndex;

// Nuclei start with this fill and turn SplitGreen at their milestone; neutrons start with no fill.
constexpr runtime::Colour Intact = IntactRed;
constexpr runtime::Colour NoFill = runtime::Black;
constexpr float Nucleus = 495;
constexpr float Neutron = 150;

// clang-format off
constexpr ButtonStart Form1Buttons[]{
    {"Command1", "Start",  {2640, 9120,  975, 495}, true},
    {"Command2", "Weiter", {4320, 9120,  975, 495}, false},
    {"Command3", "Ende",   {5880, 9120, 1095, 495}, false},
};

// Label2 to Label4 start hidden; Form1ShownLabels decides when each is expected to appear.
constexpr LabelStart Form1Labels[]{
    {"Label5", {  360,  240, 5655, 1455}, true,  runtime::ButtonFace,  runtime::ButtonText},
    {"Label1", {11160, 2520, 1455,  375}, true,  runtime::ButtonFace,  runtime::ButtonText},
    {"Label2", {  240, 3120, 3735, 1335}, false, runtime::CaptionText, runtime::Blue},
    {"Label3", {  960, 6840, 5535,  975}, false, runtime::CaptionText, runtime::Blue},
    {"Label4", { 6600,  960, 5175, 1455}, false, runtime::CaptionText, runtime::Blue},
};

// Shape1 to Shape10 are the nuclei, shown and filled; Shape11 to Shape16 start hidden and follow
// Form1Neutrons once a timer ticks. Shape11 is the only entry with index 0, so findPath and
// form.shape look it up as an array member.
constexpr ShapeStart Form1Shapes[]{
    {"Shape1",  NoIndex, { 4560, 4080, Nucleus, Nucleus}, Intact, true},
    {"Shape2",  NoIndex, { 8280, 3000, Nucleus, Nucleus}, Intact, true},
    {"Shape3",  NoIndex, { 4680, 6000, Nucleus, Nucleus}, Intact, true},
    {"Shape4",  NoIndex, { 6840, 4560, Nucleus, Nucleus}, Intact, true},
    {"Shape5",  NoIndex, { 9600, 4560, Nucleus, Nucleus}, Intact, true},
    {"Shape6",  NoIndex, {10200, 6840, Nucleus, Nucleus}, Intact, true},
    {"Shape7",  NoIndex, { 6000, 3120, Nucleus, Nucleus}, Intact, true},
    {"Shape8",  NoIndex, { 8520, 5760, Nucleus, Nucleus}, Intact, true},
    {"Shape9",  NoIndex, { 6720, 6720, Nucleus, Nucleus}, Intact, true},
    {"Shape10", NoIndex, {10320, 2640, Nucleus, Nucleus}, Intact, true},
    {"Shape11", 0,       { 6960, 4800, Neutron, Neutron}, NoFill, false},
    {"Shape12", NoIndex, { 6960, 4680, Neutron, Neutron}, NoFill, false},
    {"Shape13", NoIndex, { 7080, 4800, Neutron, Neutron}, NoFill, false},
    {"Shape14", NoIndex, { 6840, 6840,     255, Neutron}, NoFill, false},
    {"Shape15", NoIndex, { 6720, 6960,     375, Neutron}, NoFill, false},
    {"Shape16", NoIndex, { 6960, 6960, Neutron, Neutron}, NoFill, false},
};

// The two empty fields mean Form1 has no photograph, so compareVisuals counts no image and skips
// the image checks.
constexpr WindowStart Form1Start{13200, 11475, Form1Buttons, Form1Labels, Form1Shapes, {}, {}};

// The second window's tab order runs from right to left.
constexpr ButtonStart Form2Buttons[]{
    {"Command3", "Ende",   {5520, 8880, 1095, 495}, false},
    {"Command2", "Weiter", {3960, 8880,  975, 495}, false},
    {"Command1", "Start",  {2280, 8880,  975, 495}, true},
};

// Form2Rules has no shownLabels, so both labels keep these values for the whole run.
constexpr LabelStart Form2Labels[]{
    {"Label5", { 240, 240, 5655, 1815}, true, runtime::ButtonFace,    runtime::ButtonText},
    {"Label3", {6240, 360, 6735, 1815}, true, runtime::HighlightText, runtime::ButtonText},
};

// Nuclei are Shape1 to Shape10, Shape17 to Shape39 and the larger Shape40; the neutrons Shape14 to
// Shape16 and Shape41 to Shape46 start hidden, and Shape14 starts filled with WindowText rather
// than NoFill.
constexpr ShapeStart Form2Shapes[]{
    {"Shape1",  NoIndex, { 5280, 4200, Nucleus, Nucleus}, Intact, true},
    {"Shape2",  NoIndex, { 7920, 2760, Nucleus, Nucleus}, Intact, true},
    {"Shape3",  NoIndex, { 4320, 5760, Nucleus, Nucleus}, Intact, true},
    {"Shape4",  NoIndex, { 6480, 4320, Nucleus, Nucleus}, Intact, true},
    {"Shape5",  NoIndex, { 9240, 3720, Nucleus, Nucleus}, Intact, true},
    {"Shape6",  NoIndex, { 9480, 6840, Nucleus, Nucleus}, Intact, true},
    {"Shape7",  NoIndex, { 5880, 3000, Nucleus, Nucleus}, Intact, true},
    {"Shape8",  NoIndex, { 8400, 6000, Nucleus, Nucleus}, Intact, true},
    {"Shape9",  NoIndex, { 7320, 6480, Nucleus, Nucleus}, Intact, true},
    {"Shape10", NoIndex, { 9600, 2520, Nucleus, Nucleus}, Intact, true},
    {"Shape17", NoIndex, { 3960, 2520, Nucleus, Nucleus}, Intact, true},
    {"Shape18", NoIndex, { 3720, 4680, Nucleus, Nucleus}, Intact, true},
    {"Shape19", NoIndex, { 5400, 7200, Nucleus, Nucleus}, Intact, true},
    {"Shape20", NoIndex, { 5520, 5280, Nucleus, Nucleus}, Intact, true},
    {"Shape21", NoIndex, { 7320, 5400, Nucleus, Nucleus}, Intact, true},
    {"Shape22", NoIndex, { 3000, 3720, Nucleus, Nucleus}, Intact, true},
    {"Shape23", NoIndex, { 3000, 5640, Nucleus, Nucleus}, Intact, true},
    {"Shape24", NoIndex, { 3840, 6600, Nucleus, Nucleus}, Intact, true},
    {"Shape25", NoIndex, { 6960, 3360, Nucleus, Nucleus}, Intact, true},
    {"Shape26", NoIndex, { 7920, 4320, Nucleus, Nucleus}, Intact, true},
    {"Shape27", NoIndex, { 9120, 5160, Nucleus, Nucleus}, Intact, true},
    {"Shape28", NoIndex, { 8160, 7560, Nucleus, Nucleus}, Intact, true},
    {"Shape29", NoIndex, {10680, 2880, Nucleus, Nucleus}, Intact, true},
    {"Shape30", NoIndex, {11160, 3840, Nucleus, Nucleus}, Intact, true},
    {"Shape31", NoIndex, {10200, 4560, Nucleus, Nucleus}, Intact, true},
    {"Shape32", NoIndex, { 5880, 6240, Nucleus, Nucleus}, Intact, true},
    {"Shape33", NoIndex, {11400, 6480, Nucleus, Nucleus}, Intact, true},
    {"Shape34", NoIndex, {10680, 7560, Nucleus, Nucleus}, Intact, true},
    {"Shape35", NoIndex, {12240, 2760, Nucleus, Nucleus}, Intact, true},
    {"Shape36", NoIndex, {12240, 4320, Nucleus, Nucleus}, Intact, true},
    {"Shape37", NoIndex, {10440, 5760, Nucleus, Nucleus}, Intact, true},
    {"Shape38", NoIndex, {11520, 5160, Nucleus, Nucleus}, Intact, true},
    {"Shape39", NoIndex, { 4560, 3360, Nucleus, Nucleus}, Intact, true},
    {"Shape40", NoIndex, {12120, 7320,     500,     500}, Intact, true},
    {"Shape14", NoIndex, { 7500, 5500,     255, Neutron}, runtime::WindowText, false},
    {"Shape15", NoIndex, { 7500, 5500,     375, Neutron}, NoFill, false},
    {"Shape16", NoIndex, { 7500, 5500, Neutron, Neutron}, NoFill, false},
    {"Shape41", NoIndex, {  840, 2520, Neutron, Neutron}, NoFill, false},
    {"Shape42", NoIndex, {  840, 3000, Neutron, Neutron}, NoFill, false},
    {"Shape43", NoIndex, {  840, 3480, Neutron, Neutron}, NoFill, false},
    {"Shape44", NoIndex, { 1440, 2520, Neutron, Neutron}, NoFill, false},
    {"Shape45", NoIndex, { 1440, 3000, Neutron, Neutron}, NoFill, false},
    {"Shape46", NoIndex, { 1440, 3600, Neutron, Neutron}, NoFill, false},
};

// While hidden, Image1 sits at the given box; once shown it is expected to cover the whole 13410
// by 11385 client area, and clickAt uses the same size to decide whether a click lands in the
// window.
constexpr WindowStart Form2Start{
    13410, 11385, Form2Buttons, Form2Labels, Form2Shapes, "Image1", {8040, 8640, 3255, 1335}};

// With counter value c, Shape11's box is at (7000 + 20c, 4700 + 45c); at c = 3 that is (7060,
// 4835). The first three neutrons follow Timer1 and can be visible from Start (tick 0) on, while
// the Timer2 three appear after Timer2's first tick.
constexpr NeutronPath Form1Neutrons[]{
    //name       index    timer   base        step       visible after ticks
    {"Shape11",  0,       Timer1, 7000, 4700,  20,  45, {{{0, 99}}}},
    {"Shape12",  NoIndex, Timer1, 7000, 4700,  -5,  65, {{{0, 27}}}},
    {"Shape13",  NoIndex, Timer1, 7000, 4700,  30, -70, {{{0, 99}}}},
    {"Shape16",  NoIndex, Timer2, 6900, 7000,  30, -50, {{{1, 99}}}},
    {"Shape14",  NoIndex, Timer2, 6900, 7000,  30,  30, {{{1, 99}}}},
    {"Shape15",  NoIndex, Timer2, 6900, 7000, -50, -40, {{{1, 99}}}},
};

// Shape9 turns green on Timer1's 28th tick, the tick that also starts Timer2 on Form1.
constexpr Milestone Form1GreenNuclei[]{
    {"Shape4", Timer1, 1},
    {"Shape9", Timer1, 28},
};

constexpr Milestone Form1ShownLabels[]{
    {"Label2", Timer1, 5},
    {"Label3", Timer1, 35},
    {"Label4", Timer2, 50},
};

// Timer2's neutrons flicker: Shape42 is visible on ticks 1 to 11, hidden on 12, visible on 13 to
// 19, hidden on 20 and visible on 21 to 24. An unused third TickRange keeps its default {1, 0},
// which holds no tick.
constexpr NeutronPath Form2Neutrons[]{
    {"Shape14", NoIndex, Timer1, 7500, 5500,  40,   80, {{{3, 19}}}},
    {"Shape15", NoIndex, Timer1, 7500, 5500, -30,  200, {{{3, 6}}}},
    {"Shape16", NoIndex, Timer1, 7500, 5500,  90, -150, {{{3, 6}}}},
    {"Shape41", NoIndex, Timer2, 8200, 4500,  75,  120, {{{1, 18}, {21, 24}}}},
    {"Shape42", NoIndex, Timer2, 8200, 4500,  10,  300, {{{1, 11}, {13, 19}, {21, 24}}}},
    {"Shape43", NoIndex, Timer2, 8200, 4500,  90, -100, {{{1, 15}, {17, 19}, {21, 24}}}},
    {"Shape44", NoIndex, Timer2, 7100, 7200, -75, -120, {{{1, 19}, {21, 24}}}},
    {"Shape45", NoIndex, Timer2, 7100, 7200, -10, -300, {{{1, 19}, {21, 24}}}},
    {"Shape46", NoIndex, Timer2, 7100, 7200,  90,  -10, {{{1, 19}, {21, 24}}}},
};

// Nuclei missing from this list, such as Shape2 or Shape19, are expected to stay red. Shape21 is
// the only one timed by Timer1.
constexpr Milestone Form2GreenNuclei[]{
    {"Shape21", Timer1, 1},
    {"Shape26", Timer2, 1},  {"Shape9", Timer2, 1},
    {"Shape28", Timer2, 12},
    {"Shape10", Timer2, 16},
    {"Shape6", Timer2, 19},
    {"Shape4", Timer2, 20},  {"Shape39", Timer2, 20}, {"Shape18", Timer2, 20}, {"Shape20", Timer2, 20},
    {"Shape35", Timer2, 22}, {"Shape38", Timer2, 22}, {"Shape1", Timer2, 22},  {"Shape23", Timer2, 22},
    {"Shape24", Timer2, 22},
    {"Shape22", Timer2, 23}, {"Shape17", Timer2, 23}, {"Shape37", Timer2, 23}, {"Shape40", Timer2, 23},
};
// clang-format on

const SceneRules Form1Rules{
    .start = Form1Start,
    .timers = {{{"Timer1", "i", 100, 100, true}, {"Timer2", "j", 100, 100, true}}},
    .timer2StartTick = 28,
    .counterLag = 1,
    .weiterEnabledByStart = true,
    .photographTick = 0,
    .neutrons = Form1Neutrons,
    .greenNuclei = Form1GreenNuclei,
    .shownLabels = Form1ShownLabels,
};

// Timer1 ticks every 250 ms and stops on tick 20; Timer2 is not started by Start but by Timer1's
// 7th tick, ticks every 200 ms and stops on tick 24, which also shows the photograph. Example:
// Start at t makes tick 7 fall at t + 1750, Timer2's first tick at t + 1950 and its 24th at t +
// 6550. Weiter stays disabled, as neither its layout nor Start enables it here.
const SceneRules Form2Rules{
    .start = Form2Start,
    .timers = {{{"Timer1", "k", 250, 20, true}, {"Timer2", "l", 200, 24, false}}},
    .timer2StartTick = 7,
    .counterLag = 0,
    .weiterEnabledByStart = false,
    .photographTick = 24,
    .neutrons = Form2Neutrons,
    .greenNuclei = Form2GreenNuclei,
    .shownLabels = {},
};

// Matches name and index together, so Shape11 with index 0 is not confused with a shape of the
// same name without one. A shape with no path gets null and keeps its start box and visibility.
const NeutronPath* findPath(std::span<const NeutronPath> paths, std::string_view name, int index)
{
    const auto path = std::find_if(paths.begin(), paths.end(),
                                   [&](const NeutronPath& p) { return p.name == name && p.index == index; });
    return path == paths.end() ? nullptr : &*path;
}

// Matches by name alone; a nucleus or label not in the list gets null and keeps its start fill or
// visibility.
const Milestone* findMilestone(std::span<const Milestone> rules, std::string_view name)
{
    const auto rule = std::find_if(rules.begin(), rules.end(), [&](const Milestone& m) { return m.name == name; });
    return rule == rules.end() ? nullptr : &*rule;
}

// Collects the first difference between what a window shows and what was expected.
class Differences {
public:
    explicit Differences(std::string where)
        : m_where(std::move(where))
    {
    }

    // Only the first mismatch is kept: once m_first holds text, later calls do nothing, so the
    // report names the earliest check in call order, e.g. "program.ended is false where true was
    // expected". T needs == and stream output.
    template <typename T>
    void expect(std::string_view what, const T& actual, const T& expected)
    {
        if (m_first || actual == expected)
            return;
        std::ostringstream text;
        text << std::boolalpha << m_where << "." << what << " is " << actual << " where " << expected
             << " was expected";
        m_first = text.str();
    }
    // Colours are compared as upper-case hex text, so a mismatch prints both colours in hex while
    // equal colours still compare equal.
    void expectColour(std::string_view what, runtime::Colour actual, runtime::Colour expected)
    {
        const auto hex = [](runtime::Colour colour) {
            std::ostringstream text;
            text << "0x" << std::hex << std::uppercase << colour;
            return text.str();
        };
        expect(what, hex(actual), hex(expected));
    }
    // The sides are checked Left, Top, Width, Height, so when several are wrong only the first of
    // these is reported.
    void expectBox(const std::string& name, const runtime::Box& actual, const runtime::Box& expected)
    {
        expect(name + ".Left", actual.Left, expected.Left);
        expect(name + ".Top", actual.Top, expected.Top);
        expect(name + ".Width", actual.Width, expected.Width);
        expect(name + ".Height", actual.Height, expected.Height);
    }
    std::optional<std::string> first() const { return m_first; }

private:
    std::string m_where;
    std::optional<std::string> m_first;
};

} // namespace

// Names[bit] describes the Reached flag 1u << bit, so the array must follow the enum's order.
// Example: 129 (Form1SecondFission | EndedByEnde) gives "the second fission on Form1, an end by
// Ende"; 0 gives an empty string.
std::string describeReached(unsigned reached)
{
    static constexpr std::string_view Names[]{
        "the second fission on Form1",
        "the end of a run on Form1",
        "Nochmal during a run on Form1",
        "the cascade on Form2",
        "Nochmal during the cascade on Form2",
        "the photograph",
        "Nochmal with the photograph shown",
        "an end by Ende",
        "an end by a click on the photograph",
        "an end by closing the last window",
        "an end while the hidden Form1 still ran",
    };
    std::string text;
    for (std::size_t bit = 0; bit < std::size(Names); ++bit) {
        if (reached & (1u << bit))
            text += (text.empty() ? "" : ", ") + std::string(Names[bit]);
    }
    return text;
}

// m_rules is kept by reference, so the rules must outlive the model. The tab order is the start
// table's button order, which for Form2 is Command3, Command2, Command1.
SceneModel::SceneModel(const SceneRules& rules)
    : m_rules(rules)
{
    for (const ButtonStart& button : rules.start.buttons)
        m_tabOrder.push_back(button.name);
}

// A scene without a photograph has photographTick 0, which reached() would count as passed from
// Start on. reached() also needs ticks that a later Start zeroes, so a restart hides the
// photograph again while m_photographEverShown stays set.
bool SceneModel::photographVisible() const
{
    return m_rules.photographTick != 0 && reached(Timer2, m_rules.photographTick);
}

// Start shows Nochmal once started; Weiter is enabled by its layout or, where the rules say so, by
// Start, and hidden for good once the photograph has been shown; Ende is enabled by its layout or
// by the first Start. The name must be one of the table's buttons.
SceneModel::ButtonState SceneModel::button(std::string_view name) const
{
    const auto& buttons = m_rules.start.buttons;
    const auto layout = std::find_if(buttons.begin(), buttons.end(), [&](const auto& b) { return b.name == name; });
    if (name == StartButton)
        return {m_started ? Nochmal : layout->caption, layout->enabled, true};
    if (name == WeiterButton)
        return {layout->caption, layout->enabled || (m_started && m_rules.weiterEnabledByStart),
                !m_photographEverShown};
    return {layout->caption, layout->enabled || m_started, true};
}

bool SceneModel::canTakeFocus(std::string_view name) const
{
    const ButtonState state = button(name);
    return state.enabled && state.visible;
}

// A name not in the order gives the table size, one past the last position.
std::ptrdiff_t SceneModel::tabPosition(std::string_view name) const
{
    return std::find(m_tabOrder.begin(), m_tabOrder.end(), name) - m_tabOrder.begin();
}

// The double modulo keeps the index in range, since % with a negative left operand gives a
// negative result in C++. Example with three buttons, position 0, direction -1: indices 2, 1, then
// 0. Position may be -1 or the size to start before the first or after the last; nullopt when no
// button can take the focus.
std::optional<std::string_view> SceneModel::focusFrom(std::ptrdiff_t position, int direction) const
{
    const auto count = static_cast<std::ptrdiff_t>(m_tabOrder.size());
    for (std::ptrdiff_t step = 1; step <= count; ++step) {
        const std::string_view name
            = m_tabOrder[static_cast<std::size_t>(((position + direction * step) % count + count) % count)];
        if (canTakeFocus(name))
            return name;
    }
    return std::nullopt;
}

// A focus kept from before stays where it is.
void SceneModel::show()
{
    if (!m_focus)
        m_focus = focusFrom(-1, 1);
}

void SceneModel::tab(bool backwards)
{
    // Without a focused button, Tab starts before the first and Shift+Tab after the last.
    const auto position = m_focus ? tabPosition(*m_focus)
        : backwards               ? static_cast<std::ptrdiff_t>(m_tabOrder.size())
                                  : -1;
    // If no button can take the focus, the focus stays as it was, including empty.
    if (const auto next = focusFrom(position, backwards ? -1 : 1))
        m_focus = next;
}

void SceneModel::focusOn(std::string_view name)
{
    // The name kept is the table's, which outlives the caller's.
    m_focus = m_tabOrder[static_cast<std::size_t>(tabPosition(name))];
}

// To the nearest button in tab order, the one before first, without going round the end.
void SceneModel::passFocusOn()
{
    // Nothing moves while the focus is empty or its button can still take it.
    if (!m_focus || canTakeFocus(*m_focus))
        return;
    const std::ptrdiff_t position = tabPosition(*m_focus);
    const auto count = static_cast<std::ptrdiff_t>(m_tabOrder.size());
    m_focus.reset();
    // Distance grows from 1 so the nearest button wins and the earlier one wins a tie; positions
    // outside the table are skipped, not wrapped. Example: on Form2 (Command3, Command2, Command1)
    // Weiter at position 1 is hidden once the photograph shows; distance 1 tries position 0 first,
    // and Ende there is enabled after Start, so it takes the focus.
    for (std::ptrdiff_t distance = 1; distance < count && !m_focus; ++distance) {
        for (const std::ptrdiff_t candidate : {position - distance, position + distance}) {
            if (candidate >= 0 && candidate < count && canTakeFocus(m_tabOrder[static_cast<std::size_t>(candidate)])) {
                m_focus = m_tabOrder[static_cast<std::size_t>(candidate)];
                break;
            }
        }
    }
}

void SceneModel::enable(TimerIndex timer, Ms now)
{
    // A timer that already runs keeps its period.
    if (m_timers[timer].running)
        return;
    m_timers[timer].running = true;
    // The first tick falls one interval after now; a Start at 1000 ms on Form1 makes Timer1 due at
    // 1100.
    m_timers[timer].due = now + m_rules.timers[timer].intervalMs;
}

// Both tick counts restart from 0 and Timer2 stops even if it ran, so a restart begins the scene
// afresh, while Timer1 keeps its due time if it was running. lastCounter is left alone, so
// neutrons keep the box of the last tick until the next one.
void SceneModel::start(Ms now)
{
    m_started = true;
    m_timers[Timer1].ticks = 0;
    m_timers[Timer2].ticks = 0;
    enable(Timer1, now);
    m_timers[Timer2].running = false;
    passFocusOn();
}

// nullopt when neither timer runs; on a tie the first found, Timer1, is kept.
std::optional<Ms> SceneModel::nextDue() const
{
    std::optional<Ms> due;
    for (const TimerState& timer : m_timers) {
        if (timer.running && (!due || timer.due < *due))
            due = timer.due;
    }
    return due;
}

// Timer1 goes first when both are due at the same time. A caller must only call this while a timer
// runs, as advanceTo does by checking nextDue.
void SceneModel::serveNext()
{
    const bool first
        = m_timers[Timer1].running && (!m_timers[Timer2].running || m_timers[Timer1].due <= m_timers[Timer2].due);
    const TimerIndex index = first ? Timer1 : Timer2;
    const TimerRules& rules = m_rules.timers[index];
    TimerState& timer = m_timers[index];
    const Ms now = timer.due;
    // The next due time is counted from this due time rather than from when it was served, so
    // ticks keep an even spacing.
    timer.due += rules.intervalMs;
    ++timer.ticks;
    // With Form1's lag of 1, tick 5 positions neutrons with counter 4; with Form2's lag of 0, with
    // 5.
    timer.lastCounter = timer.ticks - m_rules.counterLag;
    // Timer2 is enabled at Timer1's own due time, so its first tick comes one Timer2 interval
    // after that tick.
    if (index == Timer1 && timer.ticks == m_rules.timer2StartTick)
        enable(Timer2, now);
    if (index == Timer2 && timer.ticks == m_rules.photographTick)
        m_photographEverShown = true;
    // The timer stops itself here; only a later Start or Timer1's start tick can run it again.
    if (timer.ticks == rules.lastTick)
        timer.running = false;
    passFocusOn();
}

// The groups run in a fixed order and stop at the first with a difference, so a visual difference
// hides any button or timer ones.
std::optional<std::string> SceneModel::compare(const runtime::Form& form, std::array<int, 2> counters,
                                               const runtime::Clock& clock, bool ended) const
{
    if (auto difference = compareVisuals(form))
        return difference;
    if (auto difference = compareButtons(form))
        return difference;
    return compareTimers(form, counters, clock, ended);
}

// The element count comes first: Form1 expects 5 labels + 16 shapes = 21 entries in the painting
// order, Form2 2 + 43 + 1 image = 46.
std::optional<std::string> SceneModel::compareVisuals(const runtime::Form& form) const
{
    Differences differences(form.name());
    const std::size_t elements
        = m_rules.start.labels.size() + m_rules.start.shapes.size() + (m_rules.start.image.empty() ? 0 : 1);
    differences.expect("number of labels, shapes and images", form.paintingOrder().size(), elements);
    for (const ShapeStart& start : m_rules.start.shapes) {
        const runtime::Shape& shape = form.shape(start.name, start.index);
        const std::string name = shape.qualifiedName();
        runtime::Box box = start.box;
        bool visible = start.visible;
        // The box stays at its start value until the path's timer has ticked once, since
        // lastCounter starts empty; visibility instead depends only on ticks since Start and is
        // false before any Start. Example: Form2's Shape42 after Timer2 tick 12 is hidden, as 12
        // lies in none of 1 to 11, 13 to 19 and 21 to 24.
        if (const NeutronPath* path = findPath(m_rules.neutrons, start.name, start.index)) {
            const TimerState& timer = m_timers[path->timer];
            if (timer.lastCounter) {
                box.Left = static_cast<float>(path->baseLeft + path->stepLeft * *timer.lastCounter);
                box.Top = static_cast<float>(path->baseTop + path->stepTop * *timer.lastCounter);
            }
            visible = m_started && std::any_of(path->visible.begin(), path->visible.end(), [&](TickRange range) {
                          return range.first <= timer.ticks && timer.ticks <= range.last;
                      });
        }
        runtime::Colour fill = start.fill;
        // Green from the milestone tick until the next Start, because reached() compares against
        // ticks that Start zeroes.
        if (const Milestone* nucleus = findMilestone(m_rules.greenNuclei, start.name)) {
            if (reached(nucleus->timer, nucleus->tick))
                fill = SplitGreen;
        }
        differences.expectBox(name, shape.box(), box);
        differences.expect(name + ".Visible", shape.Visible.get(), visible);
        differences.expectColour(name + ".FillColor", shape.FillColor.get(), fill);
    }
    for (const LabelStart& start : m_rules.start.labels) {
        const runtime::Label& label = form.label(start.name);
        const Milestone* shown = findMilestone(m_rules.shownLabels, start.name);
        const std::string name(start.name);
        differences.expectBox(name, label.box(), start.box);
        // A label with a milestone ignores its start visibility: before the first Start reached()
        // is false, so it is expected hidden.
        differences.expect(name + ".Visible", label.Visible.get(),
                           shown ? reached(shown->timer, shown->tick) : start.visible);
        differences.expectColour(name + ".BackColor", label.BackColor, start.back);
        differences.expectColour(name + ".ForeColor", label.ForeColor, start.fore);
    }
    if (!m_rules.start.image.empty()) {
        const runtime::Image& image = form.image(m_rules.start.image);
        const std::string name(m_rules.start.image);
        // Without a window the outer size of a form is its client size.
        const runtime::Box covering{0, 0, m_rules.start.clientWidth, m_rules.start.clientHeight};
        // Once the photograph has ever shown it keeps the covering box, even after a restart hides
        // it again; only its visibility follows photographVisible.
        differences.expectBox(name, image.box(), m_photographEverShown ? covering : m_rules.start.imageBox);
        differences.expect(name + ".Visible", image.Visible.get(), photographVisible());
    }
    return differences.first();
}

// The tab order is compared as space-separated names, e.g. "Command3 Command2 Command1" for Form2,
// so a mismatch prints both orders whole.
std::optional<std::string> SceneModel::compareButtons(const runtime::Form& form) const
{
    Differences differences(form.name());
    std::string tabOrder;
    // Appended piece by piece: GCC 12's optimiser warns falsely of overlapping copies in "" + string.
    const auto addName = [](std::string& order, std::string_view name) {
        if (!order.empty())
            order += ' ';
        order += name;
    };
    for (const runtime::CommandButton* button : form.buttons())
        addName(tabOrder, button->name());
    std::string expectedOrder;
    for (const std::string_view name : m_tabOrder)
        addName(expectedOrder, name);
    differences.expect("tab order", tabOrder, expectedOrder);
    for (const ButtonStart& start : m_rules.start.buttons) {
        const runtime::CommandButton& actual = form.button(start.name);
        const ButtonState expected = button(start.name);
        const std::string name(start.name);
        differences.expectBox(name, actual.box, start.box);
        // The caption is turned into a std::string so both arguments of expect share one type.
        differences.expect(name + ".Caption", actual.Caption.get(), std::string(expected.caption));
        differences.expect(name + ".Enabled", actual.Enabled.get(), expected.enabled);
        differences.expect(name + ".Visible", actual.Visible.get(), expected.visible);
    }
    return differences.first();
}

std::optional<std::string> SceneModel::compareTimers(const runtime::Form& form, std::array<int, 2> counters,
                                                     const runtime::Clock& clock, bool ended) const
{
    Differences differences(form.name());
    for (const TimerIndex index : {Timer1, Timer2}) {
        const TimerRules& rules = m_rules.timers[index];
        const TimerState& timer = m_timers[index];
        const std::string name(rules.name);
        // After the end no timer may run, whatever the model's own timers say.
        differences.expect(name + " running", clock.running(form.timer(rules.name)), timer.running && !ended);
        // Before the first Start no counter has a value that anything reads.
        if (m_started) {
            // A wrapping counter reads 0 while its timer rests on the last tick: Form2's k reads 0
            // after tick 20 while l keeps 24, and Form1's i reads 37 after tick 37 but 0 after
            // tick 100.
            const int counter = rules.counterWraps && timer.ticks == rules.lastTick ? 0 : timer.ticks;
            differences.expect(std::string(rules.counter), counters[index], counter);
        }
    }
    return differences.first();
}

// Only Form1 is visible at first, so only its scene takes the initial focus; Form2's scene is
// shown when Weiter creates it.
Oracle::Oracle()
    : m_scenes{SceneModel(Form1Rules), SceneModel(Form2Rules)}
{
    m_scenes[Form1].show();
}

// Ignored after the end, before the window exists, and for a disabled or hidden button. Form2's
// Weiter is never enabled under Form2Rules, so it never reaches the branches.
void Oracle::press(FormIndex form, std::string_view name)
{
    if (m_ended || !exists(form))
        return;
    SceneModel& scene = m_scenes[form];
    const SceneModel::ButtonState button = scene.button(name);
    if (!button.enabled || !button.visible)
        return;
    scene.focusOn(name);
    // The coverage flags are set before start() because start() zeroes the ticks they read.
    if (name == StartButton) {
        if (form == Form1 && scene.running())
            m_reached |= Form1RestartedDuringRun;
        if (form == Form2 && scene.ticks(Timer2) > 0 && !scene.photographVisible())
            m_reached |= Form2RestartedDuringCascade;
        if (scene.photographVisible())
            m_reached |= RestartedWithPhotograph;
        scene.start(m_now);
    } else if (name == EndeButton) {
        end(EndedByEnde);
    } else if (form == Form1) {
        m_form2Exists = true;
        m_visible[Form2] = true;
        m_scenes[Form2].show();
        hide(Form1);
    }
}

// At most one window is visible in the model, since Form2 only becomes visible together with Form1
// being hidden, and Form1 is never shown again.
std::optional<FormIndex> Oracle::shown() const
{
    for (const FormIndex form : {Form1, Form2}) {
        if (exists(form) && m_visible[form])
            return form;
    }
    return std::nullopt;
}

void Oracle::tab(bool backwards)
{
    if (const auto form = shown(); form && !m_ended)
        m_scenes[*form].tab(backwards);
}

// Goes through press, so its checks on the end, existence and the button's state apply; with no
// window shown or no focused button nothing happens.
void Oracle::pressFocused()
{
    const auto form = shown();
    if (!form)
        return;
    if (const auto focus = m_scenes[*form].focus())
        press(*form, *focus);
}

void Oracle::clickAt(FormIndex form, float x, float y)
{
    if (m_ended || form != Form2 || !exists(form) || !m_scenes[Form2].photographVisible())
        return;
    // The right and bottom bounds are exclusive: (13410, 0) lies outside and leaves the program
    // running.
    if (x >= 0 && y >= 0 && x < Form2Start.clientWidth && y < Form2Start.clientHeight)
        end(EndedByPhotograph);
}

void Oracle::close(FormIndex form)
{
    // Closing a hidden window or one not yet created changes nothing.
    if (!m_ended && exists(form) && m_visible[form])
        hide(form);
}

void Oracle::hide(FormIndex form)
{
    m_visible[form] = false;
    // Hiding the last visible window ends the program.
    if (!m_visible[Form1] && !m_visible[Form2])
        end(EndedByClosing);
}

void Oracle::end(Reached how)
{
    m_reached |= how;
    // Checked before m_ended is set, against Form1's timers at that moment; Form1 keeps ticking
    // while hidden because advanceTo serves every existing scene.
    if (!m_visible[Form1] && m_scenes[Form1].running())
        m_reached |= EndedWithHiddenForm1Running;
    m_ended = true;
}

// Serves one tick at a time across both scenes, always the earliest due at or before target, so a
// tick that enables Timer2 lets Timer2 be served in the same call. Form1 wins a tie with Form2, as
// Form2 must be strictly earlier to replace it. After the end no tick is served, but m_now still
// moves to target and never goes back.
void Oracle::advanceTo(Ms target)
{
    while (!m_ended) {
        SceneModel* next = nullptr;
        for (const FormIndex form : {Form1, Form2}) {
            const auto due = m_scenes[form].nextDue();
            if (exists(form) && due && *due <= target && (!next || *due < *next->nextDue()))
                next = &m_scenes[form];
        }
        if (!next)
            break;
        next->serveNext();
        noteReached();
    }
    m_now = std::max(m_now, target);
}

// Called after every tick, so states passed between actions are recorded even if a later Start
// resets them.
void Oracle::noteReached()
{
    const SceneModel& subcritical = m_scenes[Form1];
    const SceneModel& critical = m_scenes[Form2];
    if (subcritical.ticks(Timer2) > 0)
        m_reached |= Form1SecondFission;
    if (subcritical.ticks(Timer2) == Form1Rules.timers[Timer2].lastTick)
        m_reached |= Form1Finished;
    if (critical.ticks(Timer2) > 0)
        m_reached |= Form2Cascade;
    if (critical.photographVisible())
        m_reached |= PhotographShown;
}

// Program-wide checks come first and return before any window is compared; windows are then
// checked in order Form1, Form2, visibility and focus before the scene.
std::optional<std::string> Oracle::compare(Run& run) const
{
    Differences differences("program");
    differences.expect("ended", run.program.ended(), m_ended);
    differences.expect("hasForm2", run.hasForm2(), m_form2Exists);
    if (!run.program.anyFormVisible())
        differences.expect("ended with no window visible", run.program.ended(), true);
    std::optional<Ms> due;
    for (const FormIndex form : {Form1, Form2}) {
        const auto sceneDue = m_scenes[form].nextDue();
        if (!m_ended && exists(form) && sceneDue && (!due || *sceneDue < *due))
            due = sceneDue;
    }
    // Both sides use -1 for nothing due; the model counts only existing scenes and nothing after
    // the end.
    differences.expect("clock's next due time", run.clock.nextDue().value_or(-1), due.value_or(-1));
    if (auto difference = differences.first())
        return difference;

    for (const FormIndex index : {Form1, Form2}) {
        if (!exists(index))
            continue;
        const runtime::Form& form = index == Form1 ? static_cast<runtime::Form&>(run.form1()) : run.form2();
        Differences window(form.name());
        // After End the windows are gone, so whether one counts as shown no longer matters.
        if (!m_ended) {
            window.expect("visible", form.visible(), m_visible[index]);
            const runtime::Control* focus = form.focus();
            if (form.visible())
                window.expect("focus on a button that can take it", focus && focus->canTakeFocus(), true);
            const auto expected = m_scenes[index].focus();
            window.expect("focus", focus ? focus->name() : std::string("none"),
                          expected ? std::string(*expected) : std::string("none"));
        }
        if (auto difference = window.first())
            return difference;
        // Counters are passed in Timer1, Timer2 order to match each scene's TimerRules: i and j on
        // Form1, k and l on Form2.
        const std::array<int, 2> counters = index == Form1 ? std::array<int, 2>{run.form1().i, run.form1().j}
                                                           : std::array<int, 2>{run.form2().k, run.form2().l};
        if (auto difference = m_scenes[index].compare(form, counters, run.clock, m_ended))
            return difference;
    }
    return std::nullopt;
}

} // namespace monkey
