#pragma once

#include "reactor/model/Core.h"

#include <span>
#include <string>
#include <string_view>

namespace reactor {

// The log as comma-separated values in UTF-8: the header row the caller gives, in the reader's language, then one
// row per sample with time in s, power in fissions per second, k (empty where there was none) and the rods'
// insertion in per cent, with a point before the decimals whatever the locale.
std::string csv(std::span<const Sample> log, std::string_view header);

} // namespace reactor
