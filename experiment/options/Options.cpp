/*
 * Turns the experiment's options, given as text by the command line or the page, into Settings,
 * and writes their help. One table pairs each Parameter (name, German texts, kind, range or words,
 * fallback) with a setter on Settings. valueOf checks text against a parameter's kind and yields
 * either the value or a refusal line. applyOption and readOptions hand the table to the header's
 * templates, which call a setter only with a value valueOf accepted.
 */
#include "experiment/options/Options.h"

#include "core/text/Text.h"

#include <array>
#include <charconv>
#include <limits>
#include <random>

namespace experiment {

namespace {

// The enrichments as typed, in the order of Enrichments.
constexpr auto EnrichmentWords = std::to_array<std::string_view>({"3", "20", "50", "90", "100"});
// Only the sizes are checked. The enrichment setter looks a word's index up in Enrichments, so
// both arrays must also keep one order: "50" at index 2 gives 50.
static_assert(EnrichmentWords.size() == Enrichments.size());
// The shapes as typed, in the order of Shape.
constexpr auto ShapeWords = std::to_array<std::string_view>({"disc", "ball"});
// The highest word index, which is a Word option's max. For the enrichments it is 4, so their
// fallback shows as "100".
constexpr long long lastWord(std::span<const std::string_view> words)
{
    return static_cast<long long>(words.size()) - 1;
}

using Kind = Option::Kind;

// A Word option's value is an index, which the shape setter casts straight to Shape, so ShapeWords
// must follow the enumerators' order. The reflector is a switch with range 1 to 1, no fallback and
// a setter that ignores the value, so only giving it turns the reflector on. This order is also
// the order of readOptions' refusal lines.
constexpr std::array Options{
    Option{{"amount",
            N_("Menge: Anzahl der Kerne"),
            N_("Ungültige Menge"),
            Kind::Number,
            Amount.min,
            Amount.max,
            Amount.fallback,
            {}},
           [](Settings& settings, long long value) { settings.amount = static_cast<int>(value); }},
    Option{{"density",
            N_("Dichte (2 doppelt, 3 dreifach verdichtet)"),
            N_("Ungültige Dichte"),
            Kind::Number,
            Density.min,
            Density.max,
            Density.fallback,
            {}},
           [](Settings& settings, long long value) { settings.density = static_cast<int>(value); }},
    Option{{"enrichment", N_("Anreicherung: Anteil von Uran-235 in Prozent"), N_("Ungültige Anreicherung"), Kind::Word,
            0, lastWord(EnrichmentWords), lastWord(EnrichmentWords), EnrichmentWords},
           [](Settings& settings, long long value) {
               settings.enrichment = Enrichments.at(static_cast<std::size_t>(value));
           }},
    Option{{"reflector",
            N_("Reflektor: Eine Hülle schickt jedes zweite entweichende Neutron zurück"),
            N_("Ungültiger Reflektor"),
            Kind::Switch,
            1,
            1,
            std::nullopt,
            {}},
           [](Settings& settings, long long /*given*/) { settings.reflector = true; }},
    Option{{"shape", N_("Form: Scheibe (disc) oder Kugel (ball)"), N_("Ungültige Form"), Kind::Word, 0,
            lastWord(ShapeWords), 0, ShapeWords},
           [](Settings& settings, long long value) { settings.shape = static_cast<Shape>(value); }},
    Option{SeedParameter,
           [](Settings& settings, long long value) { settings.seed = static_cast<std::uint32_t>(value); }},
};

// Only text that from_chars reads to its end passes: an optional minus and digits. So " 80",
// "+80", "80x", empty text and a number beyond long long are refused.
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

// A switch takes the number branch and reads "1 bis 1"; words are joined by ", ".
std::string rangeText(const Parameter& option)
{
    if (option.kind == Option::Kind::Word) {
        std::string list;
        for (const std::string_view word : option.words)
            list += (list.empty() ? "" : ", ") + std::string(word);
        return list;
    }
    return text::format(text::tr("%1 bis %2"), {std::to_string(option.min), std::to_string(option.max)});
}

// A word's fallback is an index and is shown as its word, "disc" for the shape. With no fallback,
// as for the seed, the help says a new one comes at each start.
std::string helpText(const Parameter& option)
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

// Words must match exactly, case included, so "Ball" is refused. A switch passes only empty text,
// giving 1.
std::variant<long long, std::string> valueOf(const Parameter& option, std::string_view text)
{
    switch (option.kind) {
    case Option::Kind::Number:
        if (const auto value = wholeNumber(text); value && *value >= option.min && *value <= option.max)
            return *value;
        // TRANSLATORS: A refused value: what was wrong, the value given and the allowed range.
        return text::format(text::tr("%1: %2 (ganze Zahl von %3)"),
                            {text::tr(option.refusal), text, rangeText(option)});
    case Option::Kind::Word:
        for (std::size_t i = 0; i < option.words.size(); ++i) {
            if (option.words[i] == text)
                return static_cast<long long>(i);
        }
        // TRANSLATORS: A refused value: what was wrong, the value given and the allowed values.
        return text::format(text::tr("%1: %2 (erlaubt: %3)"), {text::tr(option.refusal), text, rangeText(option)});
    case Option::Kind::Switch:
        break;
    }
    if (!text.empty()) {
        // TRANSLATORS: A refused value of a switch, which takes none.
        return text::format(text::tr("%1: %2 (ohne Wert)"), {text::tr(option.refusal), text});
    }
    return 1;
}

std::string unknownSetting(std::string_view name)
{
    return text::format(text::tr("Unbekannte Einstellung: %1"), {name});
}

// spelling is a pattern for the name: "--%1" makes "--amount gilt nur zusammen mit --experiment."
std::string onlyWith(std::string_view name, std::string_view asked, std::string_view spelling)
{
    const auto spelt = [spelling](std::string_view option) { return text::format(spelling, {option}); };
    // TRANSLATORS: An option without the one it belongs to, as the user wrote them: --amount, --experiment.
    return text::format(text::tr("%1 gilt nur zusammen mit %2."), {spelt(name), spelt(asked)});
}

std::optional<std::string> applyOption(Settings& settings, std::string_view name, std::string_view text)
{
    return applyOptionOf(options(), settings, name, text);
}

Reading readOptions(bool experimentAsked, const std::function<std::optional<std::string>(std::string_view)>& value,
                    std::string_view spelling)
{
    // Each call starts from defaultSettings, so a reading given no seed gets a fresh one.
    return readOptionsOf(options(), defaultSettings(), experimentAsked, ExperimentOption, value, spelling);
}

std::uint32_t freshSeed()
{
    // A new draw on each call, taken as 32 bits, which is the seed option's whole range.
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
