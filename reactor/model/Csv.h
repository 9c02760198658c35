#pragma once

#include "reactor/model/Core.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace reactor {

// The log as comma-separated values in UTF-8: the header row the caller gives, in the reader's language, then one
// row per sample with time in s, power in fissions per second, k (empty where there was none), the rods' insertion
// in per cent and the status line as the caller words it, with a point before the decimals whatever the locale and
// each field quoted where it needs to be.
std::string csv(std::span<const Sample> log, std::string_view header,
                const std::function<std::string(const Status&)>& statusText);

} // namespace reactor
