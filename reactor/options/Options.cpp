/*
 * Describes the reactor's command-line options as a table, each entry pairing an experiment
 * parameter with a setter that writes the value read into a Setup. readOptions hands this table, a
 * default Setup and the reactor option to the shared experiment reader. scramAfterEnd words the
 * refusal for a scram time that lies past the run's end.
 */
#include "reactor/options/Options.h"

#include "core/text/Text.h"

#include <array>

namespace reactor {

namespace {

// The moderators as typed, in the order of Moderator.
constexpr auto ModeratorWords = std::to_array<std::string_view>({"water", "none"});
// A switch's two settings as typed, on first.
constexpr auto OnOffWords = std::to_array<std::string_view>({"on", "off"});

using Kind = experiment::Parameter::Kind;

// Word options give the index of the word typed: moderator 0 is water and delayed 0 is "on", so
// both fallbacks match Setup's defaults. The moderator setter casts the index straight to
// Moderator, so ModeratorWords must keep that enum's order. The auto switch sets true whatever
// value arrives.
constexpr std::array Options{
    Option{{"rods",
            N_("Steuerstäbe: wie weit sie beim Start eingefahren sind, in Prozent"),
            N_("Ungültige Stellung der Steuerstäbe"),
            Kind::Number,
            RodsPercent.min,
            RodsPercent.max,
            RodsPercent.fallback,
            {}},
           [](Setup& setup, long long value) { setup.rodsPercent = static_cast<int>(value); }},
    Option{{"auto",
            N_("Die Regelung hält die Leistung von Anfang an"),
            N_("Ungültige Regelung"),
            Kind::Switch,
            1,
            1,
            std::nullopt,
            {}},
           [](Setup& setup, long long /*given*/) { setup.automatic = true; }},
    Option{{"moderator", N_("Moderator zwischen den Brennstäben: Wasser oder keiner"), N_("Ungültiger Moderator"),
            Kind::Word, 0, static_cast<long long>(ModeratorWords.size()) - 1, 0, ModeratorWords},
           [](Setup& setup, long long value) { setup.moderator = static_cast<Moderator>(value); }},
    Option{{"delayed", N_("Verzögerte Neutronen aus den Spaltprodukten: mit (on) oder ohne (off)"),
            N_("Ungültige Angabe zu den verzögerten Neutronen"), Kind::Word, 0,
            static_cast<long long>(OnOffWords.size()) - 1, 0, OnOffWords},
           [](Setup& setup, long long value) { setup.delayed = value == 0; }},
    Option{experiment::SeedParameter,
           [](Setup& setup, long long value) { setup.seed = static_cast<std::uint32_t>(value); }},
};

} // namespace

std::span<const Option> options()
{
    return Options;
}

Reading readOptions(bool reactorAsked, const std::function<std::optional<std::string>(std::string_view)>& value,
                    std::string_view spelling)
{
    return experiment::readOptionsOf(options(), defaultSetup(), reactorAsked, ReactorOption, value, spelling);
}

std::string scramAfterEnd(long long scramAtS, long long seconds)
{
    // The three fields are the scram option's translated refusal, the scram time given and the
    // run's length in seconds.
    return text::format(text::tr("%1: %2 liegt nach dem Ende des Verlaufs (%3 s)."),
                        {text::tr(ScramAtParameter.refusal), std::to_string(scramAtS), std::to_string(seconds)});
}

Setup defaultSetup()
{
    Setup setup;
    // Each call draws a new seed, so two default setups can differ in seed while every other field
    // keeps Setup's initial value.
    setup.seed = experiment::freshSeed();
    return setup;
}

} // namespace reactor
