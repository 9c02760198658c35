#pragma once

#include "Layout.h"

namespace experiment {

// The experiment window's start state.
extern const rt::FormLayout WindowLayout;

} // namespace experiment
