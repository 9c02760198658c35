#pragma once

#include "Layout.h"

namespace scenes {

// The start state of the subcritical window.
extern const rt::FormLayout Form1Layout;

} // namespace scenes
