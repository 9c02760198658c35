#pragma once

#include <QString>

namespace qt {

// The program's name, which begins every line it writes to standard error, as a command-line program's lines do.
inline constexpr char ProgramName[] = "kettenreaktion";

// Writes a line to standard error after the program's name.
void printError(const QString& line);

} // namespace qt
