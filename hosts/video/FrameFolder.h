#pragma once

#include "hosts/video/Output.h"

namespace video {

// A folder of numbered PNG pictures, one for each frame; throws Failure when the target cannot be written.
std::unique_ptr<Output> openFrameFolder(const VideoRequest& request);

} // namespace video
