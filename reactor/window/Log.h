#pragma once

#include "reactor/model/Core.h"

#include <string>
#include <string_view>

namespace reactor {

// The name a saved log is offered under, without its ending ".csv".
inline constexpr std::string_view LogFileName = "reaktor-verlauf";

// The core's log as comma-separated values, with the header row in the reader's language: time in s, power in
// fissions per second, k, the rods' insertion in per cent and the status line as the window shows it.
std::string logCsv(const Core& core);

} // namespace reactor
