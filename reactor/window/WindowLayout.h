#pragma once

#include "core/runtime/Layout.h"

namespace reactor {

// The reactor window's start state.
extern const runtime::FormLayout WindowLayout;

} // namespace reactor
