#pragma once

#include <string_view>

namespace shell {

// The words of what only the page draws itself, where on the desktop the window manager or the end of the process
// speaks: the close box's name, and the page shown once the program has ended.
inline constexpr std::string_view CloseBoxName = "Schließen";
inline constexpr std::string_view EndTitle = "Kettenreaktion – beendet";
inline constexpr std::string_view EndMessage = "Das Programm wurde beendet.";
inline constexpr std::string_view RestartText = "Neu starten";

} // namespace shell
