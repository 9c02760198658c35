/*
 * Reads the experiment's amount, density and seed from the command line or the page, all three
 * whole numbers in a range, and writes the help for them. One table pairs each option's name,
 * German texts, range and fallback with a setter on Settings. applyOption finds an entry by name
 * and calls its setter only for a value in range. readOptions runs every given option through
 * applyOption, starting from settings with a fresh seed.
 */
#include "Options.h"

#include "Text.h"

#include <array>
#include <charconv>
#include <limits>
#include <random>

namespace experiment {

namespace {

// The seed's upper bound, so the cast in the seed setter never wraps.
constexpr long long LargestSeed = std::numeric_limits<std::uint32_t>::max();

// This order is the order readOptions checks options in, and so the order of its refusal lines.
constexpr std::array Options{
    Option{"amount", N_("Menge: Anzahl der Kerne"), N_("Ungültige Menge"), Amount.min, Amount.max, Amount.fallback,
           [](Settings& settings, long long value) { settings.amount = static_cast<int>(value); }},
    Option{"density", N_("Dichte (2 doppelt, 3 dreifach verdichtet)"), N_("Ungültige Dichte"), Density.min, Density.max,
           Density.fallback, [](Settings& settings, long long value) { settings.density = static_cast<int>(value); }},
    Option{"seed", N_("Startwert des Zufalls, um einen Lauf zu wiederholen"), N_("Ungültiger Startwert"), 0,
           LargestSeed, std::nullopt,
           [](Settings& settings, long long value) { settings.seed = static_cast<std::uint32_t>(value); }},
};

// Only text that from_chars reads to its end passes, so " 80", "+80", "80x", empty text and a
// number beyond long long all fail.
std::optional<long long> wholeNumber(std::string_view text)
{
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace

std::span<const Option> options()
{
    return Options;
}

std::string rangeText(const Option& option)
{
    return text::format(text::tr("%1 bis %2"), {std::to_string(option.min), std::to_string(option.max)});
}

std::string helpText(const Option& option)
{
    const std::string fallback
        = option.fallback ? std::to_string(*option.fallback) : std::string(text::tr("bei jedem Start ein neuer"));
    // TRANSLATORS: An option of the experiment in the help: what it sets, its range and its default.
    return text::format(text::tr("%1, %2 (Vorgabe: %3)."), {text::tr(option.meaning), rangeText(option), fallback});
}

// A value is refused before anything is set, so a bad value leaves settings untouched. For
// example, density 4 is refused with the range "1 bis 3".
std::optional<std::string> applyOption(Settings& settings, std::string_view name, std::string_view text)
{
    for (const Option& option : Options) {
        if (option.name != name)
            continue;
        const auto value = wholeNumber(text);
        if (!value || *value < option.min || *value > option.max) {
            // TRANSLATORS: A refused value: what was wrong, the value given and the allowed range.
            return text::format(text::tr("%1: %2 (ganze Zahl von %3)"),
                                {text::tr(option.refusal), text, rangeText(option)});
        }
        option.set(settings, *value);
        return std::nullopt;
    }
    return text::format(text::tr("Unbekannte Einstellung: %1"), {name});
}

Reading readOptions(bool experimentAsked, const std::function<std::optional<std::string>(std::string_view)>& value,
                    std::string_view spelling)
{
    Reading reading{defaultSettings(), {}};
    const auto spelt = [spelling](std::string_view name) { return text::format(spelling, {name}); };
    for (const Option& option : Options) {
        const auto given = value(option.name);
        if (!given)
            continue;
        // Without the experiment the value is not parsed at all. Each given option is refused by
        // name, spelt as the user wrote it, for example "--amount gilt nur zusammen mit
        // --experiment."
        if (!experimentAsked) {
            // TRANSLATORS: An option without the one it belongs to, as the user wrote them: --amount, --experiment.
            const std::string_view onlyWith = text::tr("%1 gilt nur zusammen mit %2.");
            reading.refusals.push_back(text::format(onlyWith, {spelt(option.name), spelt(ExperimentOption)}));
        } else if (auto refusal = applyOption(reading.settings, option.name, *given)) {
            reading.refusals.push_back(std::move(*refusal));
        }
    }
    return reading;
}

std::uint32_t freshSeed()
{
    // A new draw on each call, taken as 32 bits to match the seed's range.
    std::random_device device;
    return static_cast<std::uint32_t>(device());
}

Settings defaultSettings()
{
    Settings settings;
    settings.seed = freshSeed();
    return settings;
}

} // namespace experiment
