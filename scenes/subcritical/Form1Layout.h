#pragma once

#include "core/runtime/Layout.h"

namespace scenes {

// The start state of the subcritical window.
extern const runtime::FormLayout Form1Layout;

} // namespace scenes
