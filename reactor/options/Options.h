#pragma once

#include "experiment/options/Options.h"
#include "reactor/model/Setup.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace reactor {

using Option = experiment::OptionOf<Setup>;
using Reading = experiment::ReadingOf<Setup>;

// The option that opens the reactor, without which its settings mean nothing.
inline constexpr std::string_view ReactorOption = "reactor";

// The reactor's options: the rods, the automatic control, the moderator, the delayed neutrons and the seed.
std::span<const Option> options();

// Reads the reactor's options as experiment::readOptionsOf does, into the setup with its fallbacks and a fresh seed.
Reading readOptions(bool reactorAsked, const std::function<std::optional<std::string>(std::string_view)>& value,
                    std::string_view spelling);

// The setup with its fallbacks and a fresh seed.
Setup defaultSetup();

// The log without a window: the file it goes to, and how many seconds of model time it covers.
inline constexpr std::string_view LogOption = "log";
inline constexpr experiment::Parameter SecondsParameter{"seconds",
                                                        N_("Sekunden Modellzeit im Verlauf ohne Fenster"),
                                                        N_("Ungültige Dauer"),
                                                        experiment::Parameter::Kind::Number,
                                                        1,
                                                        3600,
                                                        60,
                                                        {}};

// When the log's run drops the rods in, as Schnellabschaltung does: seconds of model time after Start, within the
// log's length.
inline constexpr experiment::Parameter ScramAtParameter{"scram-at",
                                                        N_("Sekunden Modellzeit bis zur Schnellabschaltung im Verlauf "
                                                           "ohne Fenster"),
                                                        N_("Ungültiger Zeitpunkt der Schnellabschaltung"),
                                                        experiment::Parameter::Kind::Number,
                                                        0,
                                                        SecondsParameter.max,
                                                        std::nullopt,
                                                        {}};
// "Ungültiger Zeitpunkt der Schnellabschaltung: 90 liegt nach dem Ende des Verlaufs (60 s).", as a host spells it.
std::string scramAfterEnd(long long scramAtS, long long seconds);

// The end page offers the reactor with this link, beside the experiment's.
inline constexpr const char* EndPageLink = N_("Reaktor steuern");

} // namespace reactor
