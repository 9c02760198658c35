#pragma once

#include "hosts/desktop/CommandLine.h"

#include <functional>
#include <string>

namespace desktop {

// --series: runs the series of the settings without a window, telling its progress on standard error, and writes its
// table to the file whole or not at all. Returns the exit status.
int writeSeries(const CommandLine& line);

// --reactor --log: runs the reactor for the seconds asked without a window and writes its log to the file whole or
// not at all. Returns the exit status.
int writeReactorLog(const CommandLine& line);

} // namespace desktop
