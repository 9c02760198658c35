#include "experiment/options/Options.h"

#include "core/text/Text.h"

#include <array>
#include <charconv>
#include <limits>
#include <random>

namespace experiment {

namespace {

constexpr long long LargestSeed = std::numeric_limits<std::uint32_t>::max();

// The enrichments as typed, in the order of Enrichments.
constexpr auto EnrichmentWords = std::to_array<std::string_view>({"3", "20", "50", "90", "100"});
static_assert(EnrichmentWords.size() == Enrichments.size());
// The shapes as typed, in the order of Shape.
constexpr auto ShapeWords = std::to_array<std::string_view>({"disc", "ball"});
constexpr long long lastWord(std::span<const std::string_view> words)
{
    return static_cast<long long>(words.size()) - 1;
}

using Kind = Option::Kind;

constexpr std::array Options{
    Option{"amount",
           N_("Menge: Anzahl der Kerne"),
           N_("Ungültige Menge"),
           Kind::Number,
           Amount.min,
           Amount.max,
           Amount.fallback,
           {},
           [](Settings& settings, long long value) { settings.amount = static_cast<int>(value); }},
    Option{"density",
           N_("Dichte (2 doppelt, 3 dreifach verdichtet)"),
           N_("Ungültige Dichte"),
           Kind::Number,
           Density.min,
           Density.max,
           Density.fallback,
           {},
           [](Settings& settings, long long value) { settings.density = static_cast<int>(value); }},
    Option{"enrichment", N_("Anreicherung: Anteil von Uran-235 in Prozent"), N_("Ungültige Anreicherung"), Kind::Word,
           0, lastWord(EnrichmentWords), lastWord(EnrichmentWords), EnrichmentWords,
           [](Settings& settings, long long value) {
               settings.enrichment = Enrichments.at(static_cast<std::size_t>(value));
           }},
    Option{"reflector",
           N_("Reflektor: Eine Hülle schickt jedes zweite entweichende Neutron zurück"),
           N_("Ungültiger Reflektor"),
           Kind::Switch,
           1,
           1,
           std::nullopt,
           {},
           [](Settings& settings, long long /*given*/) { settings.reflector = true; }},
    Option{"shape", N_("Form: Scheibe (disc) oder Kugel (ball)"), N_("Ungültige Form"), Kind::Word, 0,
           lastWord(ShapeWords), 0, ShapeWords,
           [](Settings& settings, long long value) { settings.shape = static_cast<Shape>(value); }},
    Option{"seed",
           N_("Startwert des Zufalls, um einen Lauf zu wiederholen"),
           N_("Ungültiger Startwert"),
           Kind::Number,
           0,
           LargestSeed,
           std::nullopt,
           {},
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
    if (option.kind == Option::Kind::Word) {
        std::string list;
        for (const std::string_view word : option.words)
            list += (list.empty() ? "" : ", ") + std::string(word);
        return list;
    }
    return text::format(text::tr("%1 bis %2"), {std::to_string(option.min), std::to_string(option.max)});
}

std::string helpText(const Option& option)
{
    if (option.kind == Option::Kind::Switch)
        return std::string(text::tr(option.meaning)) + '.';
    std::string fallback(text::tr("bei jedem Start ein neuer"));
    if (option.fallback) {
        fallback = option.kind == Option::Kind::Word ? option.words[static_cast<std::size_t>(*option.fallback)]
                                                     : std::to_string(*option.fallback);
    }
    // TRANSLATORS: An option of the experiment in the help: what it sets, its range and its default.
    return text::format(text::tr("%1, %2 (Vorgabe: %3)."), {text::tr(option.meaning), rangeText(option), fallback});
}

std::optional<std::string> applyOption(Settings& settings, std::string_view name, std::string_view text)
{
    for (const Option& option : Options) {
        if (option.name != name)
            continue;
        std::optional<long long> value;
        switch (option.kind) {
        case Option::Kind::Number:
            value = wholeNumber(text);
            if (!value || *value < option.min || *value > option.max) {
                // TRANSLATORS: A refused value: what was wrong, the value given and the allowed range.
                return text::format(text::tr("%1: %2 (ganze Zahl von %3)"),
                                    {text::tr(option.refusal), text, rangeText(option)});
            }
            break;
        case Option::Kind::Word:
            for (std::size_t i = 0; i < option.words.size(); ++i) {
                if (option.words[i] == text)
                    value = static_cast<long long>(i);
            }
            if (!value) {
                // TRANSLATORS: A refused value: what was wrong, the value given and the allowed values.
                return text::format(text::tr("%1: %2 (erlaubt: %3)"),
                                    {text::tr(option.refusal), text, rangeText(option)});
            }
            break;
        case Option::Kind::Switch:
            if (!text.empty()) {
                // TRANSLATORS: A refused value of a switch, which takes none.
                return text::format(text::tr("%1: %2 (ohne Wert)"), {text::tr(option.refusal), text});
            }
            value = 1;
            break;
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
