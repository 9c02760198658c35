#pragma once

#include <QString>

#include <string_view>

namespace qt {

// The program's name, which begins every line it writes to standard error, as a command-line program's lines do.
inline constexpr std::string_view ProgramName = "kettenreaktion";

// Writes a line to standard error after the program's name.
void printError(const QString& line);

} // namespace qt
