#pragma once

#include "Settings.h"
#include "Text.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace experiment {

// A setting as the command line (--amount 80) and the page (?amount=80) name it.
struct Option {
    std::string_view name;
    // What it is, in German, as the help describes it.
    std::string_view meaning;
    // The start of the line that refuses a value: "Ungültige Menge".
    std::string_view refusal;
    long long min;
    long long max;
    // The value when the option is not given; none for a seed, which is a fresh one each time.
    std::optional<long long> fallback;
    void (*set)(Settings& settings, long long value);
};

// The experiment's options: amount, density and seed.
std::span<const Option> options();

// The range as the help and the refusals state it: "5 bis 500".
std::string rangeText(const Option& option);
// "Menge: Anzahl der Kerne, 5 bis 500 (Vorgabe: 50)."
std::string helpText(const Option& option);

// Sets the option of that name from text; returns the German line naming the value and the allowed range when
// text is not a whole number in it, and leaves settings as they were.
std::optional<std::string> applyOption(Settings& settings, std::string_view name, std::string_view text);

// The option that opens the experiment, without which its settings mean nothing.
inline constexpr std::string_view ExperimentOption = "experiment";

// The experiment's settings as a host was given them, and a line for every value it refuses.
struct Reading {
    Settings settings;
    std::vector<std::string> refusals;
};

// Reads the experiment's options: value(name) is the text given for an option, or none. Without the experiment
// asked for, every option given is refused. spelling writes an option's name as the host's user writes it,
// "--%1" on the command line, "%1" in the page's address. Every bad value is refused, each in its own line.
Reading readOptions(bool experimentAsked, const std::function<std::optional<std::string>(std::string_view)>& value,
                    std::string_view spelling);

// The browser edition's end page offers the experiment with this link, beside a new start.
inline constexpr const char* EndPageLink = N_("Selbst ausprobieren");

// A seed of its own for each start of the program.
std::uint32_t freshSeed();
// The settings with their fallbacks and a fresh seed.
Settings defaultSettings();

} // namespace experiment
