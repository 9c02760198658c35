#pragma once

#include "Elements.h"

namespace scenes {

// The fonts of both windows' texts.
constexpr rt::Font Title{24, true};
constexpr rt::Font Text{12, false};
constexpr rt::Font Emphasis{12, true};

} // namespace scenes
