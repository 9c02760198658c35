#pragma once

#include "core/text/Text.h"
#include "experiment/model/Settings.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace experiment {

// A setting as the command line (--amount 80, --reflector) and the page (?amount=80&reflector) name it, whatever
// it sets.
struct Parameter {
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
};

// A parameter that sets one of the settings of Target.
template <typename Target>
struct OptionOf : Parameter {
    // Sets the number, the index of the word, or 1 for a switch given.
    void (*set)(Target& settings, long long value);
};

using Option = OptionOf<Settings>;

// The seed, as the experiment and the reactor take it.
inline constexpr Parameter SeedParameter{"seed",
                                         N_("Startwert des Zufalls, um einen Lauf zu wiederholen"),
                                         N_("Ungültiger Startwert"),
                                         Parameter::Kind::Number,
                                         0,
                                         std::numeric_limits<std::uint32_t>::max(),
                                         std::nullopt,
                                         {}};

// The value a text gives a parameter: the number, the index of the word, or 1 for a switch; or the German line
// naming the value and the allowed values when text is not one of them.
std::variant<long long, std::string> valueOf(const Parameter& parameter, std::string_view text);
// "Unbekannte Einstellung: …".
std::string unknownSetting(std::string_view name);
// "--amount gilt nur zusammen mit --experiment", with the names spelt as the host's user writes them.
std::string onlyWith(std::string_view name, std::string_view asked, std::string_view spelling);

// The settings as a host was given them, and a line for every value it refuses.
template <typename Target>
struct ReadingOf {
    Target settings;
    std::vector<std::string> refusals;
};

// Sets the option of that name from text, empty for a switch; returns the German line naming the value and the
// allowed values when text is not one of them, and leaves settings as they were.
template <typename Target>
std::optional<std::string> applyOptionOf(std::span<const OptionOf<Target>> options, Target& settings,
                                         std::string_view name, std::string_view text)
{
    for (const OptionOf<Target>& option : options) {
        if (option.name != name)
            continue;
        auto value = valueOf(option, text);
        if (auto* refusal = std::get_if<std::string>(&value))
            return std::move(*refusal);
        option.set(settings, std::get<long long>(value));
        return std::nullopt;
    }
    return unknownSetting(name);
}

// Reads the options into settings: value(name) is the text given for an option, or none. Without the window they
// belong to asked for (named asked), every option given is refused. spelling writes an option's name as the host's
// user writes it, "--%1" on the command line, "%1" in the page's address. Every bad value is refused, each in its
// own line.
template <typename Target>
ReadingOf<Target>
readOptionsOf(std::span<const OptionOf<Target>> options, Target settings, bool asked, std::string_view askedName,
              const std::function<std::optional<std::string>(std::string_view)>& value, std::string_view spelling)
{
    ReadingOf<Target> reading{std::move(settings), {}};
    for (const OptionOf<Target>& option : options) {
        const auto given = value(option.name);
        if (!given)
            continue;
        if (!asked)
            reading.refusals.push_back(onlyWith(option.name, askedName, spelling));
        else if (auto refusal = applyOptionOf(options, reading.settings, option.name, *given))
            reading.refusals.push_back(std::move(*refusal));
    }
    return reading;
}

// The experiment's options: amount, density, enrichment, reflector, shape and seed.
std::span<const Option> options();

// The values as the help and the refusals state them: "5 bis 500", "disc, ball".
std::string rangeText(const Parameter& parameter);
// "Menge: Anzahl der Kerne, 5 bis 500 (Vorgabe: 50)."
std::string helpText(const Parameter& parameter);

// Sets the option of that name from text, empty for a switch; returns the German line naming the value and the
// allowed values when text is not one of them, and leaves settings as they were.
std::optional<std::string> applyOption(Settings& settings, std::string_view name, std::string_view text);

// The option that opens the experiment, without which its settings mean nothing.
inline constexpr std::string_view ExperimentOption = "experiment";

using Reading = ReadingOf<Settings>;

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
