#pragma once

#include "Layout.h"

namespace reactor {

// The reactor window's start state.
extern const rt::FormLayout WindowLayout;

} // namespace reactor
