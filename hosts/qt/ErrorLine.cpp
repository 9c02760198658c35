#include "hosts/qt/ErrorLine.h"

#include <cstdio>

namespace qt {

void printError(const QString& line)
{
    std::fprintf(stderr, "%s: %s\n", ProgramName, qPrintable(line));
}

} // namespace qt
