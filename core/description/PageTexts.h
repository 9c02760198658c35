#pragma once

#include "core/text/Text.h"

#include <string_view>

namespace description {

// The words of what only the page draws itself, where on the desktop the window manager or the end of the process
// speaks: the close box's name, and the page shown once the program has ended. German, shown translated.
inline constexpr std::string_view CloseBoxName = N_("Schließen");
inline constexpr std::string_view EndTitle = N_("Kettenreaktion – beendet");
inline constexpr std::string_view EndMessage = N_("Das Programm wurde beendet.");
inline constexpr std::string_view RestartText = N_("Neu starten");
// On a phone held upright, where the windows are wider than the screen and the page is panned.
inline constexpr std::string_view LandscapeHint = N_("Quer gehalten passt das Fenster besser auf den Bildschirm.");

} // namespace description
