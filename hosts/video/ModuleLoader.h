#pragma once

#include "hosts/video/Encoder.h"

namespace video {

// Loads the video module from beside the program or from where the package installs it, and returns its encoder's
// entry; throws Failure when neither place has a module that loads.
OpenEncoder loadModule();

} // namespace video
