#pragma once

#include "core/runtime/Layout.h"

namespace experiment {

// The experiment window's start state.
extern const runtime::FormLayout WindowLayout;

} // namespace experiment
