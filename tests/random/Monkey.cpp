/*
 * Random testing of the two scenes. generate turns a seed into a sequence of presses, clicks,
 * keyboard steps, closes and waits. perform applies one action both to a real Run and to an Oracle
 * model, and play compares the two before the first action and after each one. A Failure records
 * how many actions led to the mismatch or exception, and shrink uses that count to drop actions
 * one at a time while the sequence still fails. Everything random flows from one Random seeded
 * once, so a seed reproduces its sequence.
 */
#include "tests/random/Monkey.h"

#include "scenes/critical/Form2Layout.h"
#include "scenes/subcritical/Form1Layout.h"
#include "tests/support/Run.h"

#include <algorithm>
#include <exception>

namespace monkey {

namespace {

// Clicks may also fall this far outside a window's client area, in twips.
constexpr int Outside = 500;
// The longest single wait, in ms: longer than a whole run of either scene.
constexpr int LongestWait = 15'000;
// generate draws each sequence length between these bounds.
constexpr int LongestSequence = 120;
constexpr int ShortestSequence = 10;
// How often a sequence lets time pass: restless, mixed and patient users.
constexpr int WaitPercents[]{25, 50, 75};

std::string buttonName(int button)
{
    return "Command" + std::to_string(button);
}

const runtime::FormLayout& layoutOf(FormIndex form)
{
    return form == Form1 ? scenes::Form1Layout : scenes::Form2Layout;
}

// The photograph's box before it is shown, as Form2's table has it: clicks there must do nothing until it is.
const runtime::Box& hiddenPhotograph()
{
    // The first image entry of Form2's layout is taken as the photograph. Clicks on either form
    // aim at this box in a quarter of the draws for each coordinate.
    return scenes::Form2Layout.images.front().box;
}

std::string formName(FormIndex form)
{
    return std::string(layoutOf(form).name);
}

// Form2 exists only after the run has created it. Until then, actions aimed at it find nullptr and
// are skipped.
runtime::Form* existing(Run& run, FormIndex form)
{
    if (form == Form1)
        return &run.form1();
    return run.hasForm2() ? &run.form2() : nullptr;
}

// Form1 is checked first, so when both forms are visible, keyboard actions go to Form1.
runtime::Form* shown(Run& run)
{
    for (const FormIndex form : {Form1, Form2}) {
        runtime::Form* window = existing(run, form);
        if (window && window->visible())
            return window;
    }
    return nullptr;
}

// Picks one of four cases evenly. Case 0 lands inside the photograph's span and case 1 on one of
// four edge values. The other two, half the draws, land anywhere from 500 twips before to 500 past
// the client area; an extent of 4000 gives -500..4500.
float clickCoordinate(Random& random, float extent, float photographStart, float photographExtent)
{
    switch (random.below(4)) {
    case 0:
        return photographStart + static_cast<float>(random.below(static_cast<int>(photographExtent)));
    case 1: {
        // The edges of the client area, where a click is just inside or just outside.
        const float edges[]{-1, 0, extent - 1, extent};
        return edges[random.below(4)];
    }
    default:
        return static_cast<float>(random.between(-Outside, static_cast<int>(extent) + Outside));
    }
}

Action waitAction(Random& random)
{
    // Two of five draws wait for the next tick and one waits until 1 ms before it. One waits
    // 0..999 ms and one waits 1000..15000 ms.
    switch (random.below(5)) {
    case 0:
    case 1:
        return {.kind = Action::WaitForTick};
    case 2:
        return {.kind = Action::WaitJustBeforeTick};
    case 3:
        return {.kind = Action::Wait, .ms = random.between(0, 999)};
    default:
        return {.kind = Action::Wait, .ms = random.between(1000, LongestWait)};
    }
}

Action userAction(Random& random)
{
    // The form is drawn even for actions that ignore it, so the number of draws per action stays
    // fixed. kind then splits 100 into press 55%, click 12%, Tab 9%, Shift+Tab 6%, Space 15% and
    // close 3%.
    const FormIndex form = random.percent(50) ? Form1 : Form2;
    const int kind = random.below(100);
    if (kind < 55) {
        // Start most often, Ende least, so that runs get far before the program ends.
        const int button = random.below(100);
        // Buttons 1, 2 and 3 come up in 45, 35 and 20 percent of presses.
        return {.kind = Action::Press, .form = form, .button = button < 45 ? 1 : button < 80 ? 2 : 3};
    }
    if (kind < 67) {
        const runtime::FormLayout& layout = layoutOf(form);
        const runtime::Box& photograph = hiddenPhotograph();
        return {.kind = Action::Click,
                .form = form,
                .x = clickCoordinate(random, layout.clientWidth, photograph.Left, photograph.Width),
                .y = clickCoordinate(random, layout.clientHeight, photograph.Top, photograph.Height)};
    }
    if (kind < 76)
        return {.kind = Action::Tab};
    if (kind < 82)
        return {.kind = Action::BackTab};
    if (kind < 97)
        return {.kind = Action::PressFocused};
    return {.kind = Action::Close, .form = form};
}

} // namespace

// Adds a fixed constant to the 64-bit state and scrambles the sum with shifts, xors and
// multiplications. Unsigned arithmetic wraps by definition, and the stream depends only on the
// seed.
std::uint64_t Random::next()
{
    m_state += 0x9E3779B97F4A7C15u;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

std::string describe(const Action& action)
{
    switch (action.kind) {
    case Action::Press:
        return "press " + formName(action.form) + "." + buttonName(action.button);
    case Action::Click:
        return "click " + formName(action.form) + " at (" + std::to_string(static_cast<int>(action.x)) + ", "
            + std::to_string(static_cast<int>(action.y)) + ")";
    case Action::Tab:
        return "Tab";
    case Action::BackTab:
        return "Shift+Tab";
    case Action::PressFocused:
        return "Space";
    case Action::Close:
        return "close " + formName(action.form);
    case Action::Wait:
        return "wait " + std::to_string(action.ms) + " ms";
    case Action::WaitForTick:
        return "wait for the next tick";
    case Action::WaitJustBeforeTick:
        return "wait until 1 ms before the next tick";
    }
    return {};
}

std::vector<Action> generate(std::uint64_t seed)
{
    Random random(seed);
    // The wait share is drawn once per sequence, before the length, so one seed gives one kind of
    // user throughout. Changing the order of draws changes the sequence of every seed.
    const int waitPercent = WaitPercents[random.below(static_cast<int>(std::size(WaitPercents)))];
    std::vector<Action> actions(static_cast<std::size_t>(random.between(ShortestSequence, LongestSequence)));
    for (Action& action : actions)
        action = random.percent(waitPercent) ? waitAction(random) : userAction(random);
    return actions;
}

// form, shownForm and the due tick are read before acting. The oracle is told only what the run
// actually received, so a skipped action leaves both sides unchanged.
void perform(const Action& action, Run& run, Oracle& oracle)
{
    runtime::Form* form = existing(run, action.form);
    runtime::Form* shownForm = shown(run);
    const auto due = run.clock.nextDue();
    switch (action.kind) {
    case Action::Press:
        if (form) {
            form->button(buttonName(action.button)).press();
            oracle.press(action.form, buttonName(action.button));
        }
        break;
    case Action::Click:
        if (form) {
            form->clickAt(action.x, action.y);
            oracle.clickAt(action.form, action.x, action.y);
        }
        break;
    case Action::Tab:
    case Action::BackTab:
        if (shownForm) {
            shownForm->tab(action.kind == Action::BackTab);
            oracle.tab(action.kind == Action::BackTab);
        }
        break;
    case Action::PressFocused:
        if (shownForm) {
            shownForm->pressFocused();
            oracle.pressFocused();
        }
        break;
    case Action::Close:
        if (form) {
            form->closedByUser();
            oracle.close(action.form);
        }
        break;
    case Action::Wait:
        // The oracle's target is computed from the clock before it moves, so both sides end at the
        // same time.
        oracle.advanceTo(run.clock.now() + action.ms);
        run.clock.advanceBy(action.ms);
        break;
    case Action::WaitForTick:
    case Action::WaitJustBeforeTick:
        if (due) {
            // With no timer due, both waits do nothing. The max keeps the target from going back
            // when a tick is due at the current millisecond.
            const Ms target = action.kind == Action::WaitForTick ? *due : std::max(run.clock.now(), *due - 1);
            oracle.advanceTo(target);
            run.clock.advanceTo(target);
        }
        break;
    }
}

// Compares before the first action and after each one, so failure.actions is the number of actions
// performed before the difference showed: 3 when the oracle disagrees after actions[2]. The loop
// exits at step == size only after that last comparison.
Outcome play(std::span<const Action> actions, const Trace& trace)
{
    Outcome outcome;
    std::size_t step = 0;
    try {
        Run run;
        Oracle oracle;
        for (;; ++step) {
            if (auto difference = oracle.compare(run)) {
                outcome.failure = Failure{step, *difference};
                break;
            }
            if (step == actions.size())
                break;
            if (trace)
                trace(std::to_string(run.clock.now()) + " ms: " + describe(actions[step]));
            perform(actions[step], run, oracle);
        }
        outcome.reached = oracle.reached();
    } catch (const std::exception& error) {
        // An exception counts the action being performed, capped at the sequence length. One
        // thrown while performing actions[4] gives 5, and one thrown by the final comparison gives
        // the size.
        outcome.failure = Failure{std::min(step + 1, actions.size()), std::string("exception: ") + error.what()};
    }
    return outcome;
}

// Starts from the failing prefix and tries removing each action once, from last to first, so
// erasing never shifts an index still to be tried. A removal stays when the shorter sequence fails
// in any way, not necessarily the same way. This is a single pass, so the result need not be
// minimal.
std::vector<Action> shrink(std::span<const Action> actions, const Failure& failure)
{
    std::vector<Action> shortest(actions.begin(), actions.begin() + static_cast<std::ptrdiff_t>(failure.actions));
    for (std::size_t index = shortest.size(); index-- > 0;) {
        std::vector<Action> candidate = shortest;
        candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(index));
        if (play(candidate).failure)
            shortest = std::move(candidate);
    }
    return shortest;
}

} // namespace monkey
