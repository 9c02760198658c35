#pragma once

#include "core/text/Text.h"
#include "experiment/model/Settings.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace experiment {

// A setting as the command line (--amount 80, --reflector) and the page (?amount=80&reflector) name it.
struct Option {
    // A whole number in a range, one of a few words, or a switch that takes no value.
    enum class Kind { Number, Word, Switch };

    std::string_view name;
    // What it is, in German, as the help describes it.
    std::string_view meaning;
    // The start of the line that refuses a value: "Ungültige Menge".
    std::string_view refusal;
    Kind kind;
    // For a number, its range; for a word, the indices of words.
    long long min;
    long long max;
    // The value when the option is not given; none for a seed, which is a fresh one each time, and for a switch.
    std::optional<long long> fallback;
    // For a word, the words it takes, as typed.
    std::span<const std::string_view> words;
    // Sets the number, the index of the word, or 1 for a switch given.
    void (*set)(Settings& settings, long long value);
};

// The experiment's options: amount, density, enrichment, reflector, shape and seed.
std::span<const Option> options();

// The values as the help and the refusals state them: "5 bis 500", "disc, ball".
std::string rangeText(const Option& option);
// "Menge: Anzahl der Kerne, 5 bis 500 (Vorgabe: 50)."
std::string helpText(const Option& option);

// Sets the option of that name from text, empty for a switch; returns the German line naming the value and the
// allowed values when text is not one of them, and leaves settings as they were.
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
