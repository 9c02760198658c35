#pragma once

#include "core/runtime/Elements.h"

namespace scenes {

// The fonts of both windows' texts.
constexpr runtime::Font Title{24, true};
constexpr runtime::Font Text{12, false};
constexpr runtime::Font Emphasis{12, true};

} // namespace scenes
