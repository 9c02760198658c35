#pragma once

#include "tests/random/Oracle.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Run;

namespace monkey {

// splitmix64: a small generator that gives the same numbers on every platform and compiler.
class Random {
public:
    explicit Random(std::uint64_t seed)
        : m_state(seed)
    {
    }

    std::uint64_t next();
    // A number from 0 to bound − 1.
    int below(int bound) { return static_cast<int>(next() % static_cast<std::uint64_t>(bound)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool percent(int chance) { return below(100) < chance; }

private:
    std::uint64_t m_state;
};

// What a user may do at any moment: press a button (enabled or not), click into a window, use the keyboard on
// the window shown, close a window through its frame, or let time pass.
struct Action {
    enum Kind { Press, Click, Tab, BackTab, PressFocused, Close, Wait, WaitForTick, WaitJustBeforeTick };

    Kind kind;
    FormIndex form = Form1;
    // Command1 to Command3.
    int button = 1;
    float x = 0;
    float y = 0;
    Ms ms = 0;
};

std::string describe(const Action& action);
std::vector<Action> generate(std::uint64_t seed);

// Performs one action on the program and tells the oracle what the user did. An action on Form2 before it
// exists, or a key press with no window shown, does nothing.
void perform(const Action& action, Run& run, Oracle& oracle);

struct Failure {
    // How many actions had been performed when the program first differed from the oracle.
    std::size_t actions;
    std::string message;
};

struct Outcome {
    std::optional<Failure> failure;
    unsigned reached = 0;
};

using Trace = std::function<void(const std::string&)>;

// Plays the actions on a fresh program, comparing it with the oracle before the first action and after each one.
Outcome play(std::span<const Action> actions, const Trace& trace = {});

// A failing sequence cut to its shortest failing prefix and then stripped of every action it fails without.
std::vector<Action> shrink(std::span<const Action> actions, const Failure& failure);

} // namespace monkey
