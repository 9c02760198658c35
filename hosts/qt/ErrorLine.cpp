/*
 * Writes one error line to standard error after the program's name.
 */
#include "hosts/qt/ErrorLine.h"

#include <cstdio>

namespace qt {

void printError(const QString& line)
{
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(ProgramName.size()), ProgramName.data(), qPrintable(line));
}

} // namespace qt
