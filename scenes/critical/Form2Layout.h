#pragma once

#include "core/runtime/Layout.h"

namespace scenes {

// The start state of the critical window.
extern const runtime::FormLayout Form2Layout;

// The name of the explosion photograph among the program's pictures.
inline constexpr const char* ExplosionPicture = "explosion.jpg";

} // namespace scenes
