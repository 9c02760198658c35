#pragma once

#include "hosts/desktop/CommandLine.h"

namespace desktop {

// --series: runs the Serie of the settings without a window, telling its progress on standard error, and writes its
// table to the file whole or not at all. Returns the exit status.
int writeSeries(const CommandLine& line);

} // namespace desktop
