#include "Options.h"

#include <array>
#include <charconv>
#include <limits>
#include <random>

namespace experiment {

namespace {

constexpr long long LargestSeed = std::numeric_limits<std::uint32_t>::max();

constexpr std::array Options{
    Option{"amount", "Menge: Anzahl der Kerne", "Ungültige Menge", Amount.min, Amount.max, Amount.fallback,
           [](Settings& settings, long long value) { settings.amount = static_cast<int>(value); }},
    Option{"density", "Dichte (2 doppelt, 3 dreifach verdichtet)", "Ungültige Dichte", Density.min, Density.max,
           Density.fallback, [](Settings& settings, long long value) { settings.density = static_cast<int>(value); }},
    Option{"seed", "Startwert des Zufalls, um einen Lauf zu wiederholen", "Ungültiger Startwert", 0, LargestSeed,
           std::nullopt,
           [](Settings& settings, long long value) { settings.seed = static_cast<std::uint32_t>(value); }},
};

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
    return std::to_string(option.min) + " bis " + std::to_string(option.max);
}

std::string helpText(const Option& option)
{
    const std::string fallback = option.fallback ? std::to_string(*option.fallback) : "bei jedem Start ein neuer";
    return std::string(option.meaning) + ", " + rangeText(option) + " (Vorgabe: " + fallback + ").";
}

std::optional<std::string> applyOption(Settings& settings, std::string_view name, std::string_view text)
{
    for (const Option& option : Options) {
        if (option.name != name)
            continue;
        const auto value = wholeNumber(text);
        if (!value || *value < option.min || *value > option.max) {
            return std::string(option.refusal) + ": " + std::string(text) + " (ganze Zahl von " + rangeText(option)
                + ")";
        }
        option.set(settings, *value);
        return std::nullopt;
    }
    return "Unbekannte Einstellung: " + std::string(name);
}

std::uint32_t freshSeed()
{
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
