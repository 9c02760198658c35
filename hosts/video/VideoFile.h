#pragma once

#include "hosts/video/Output.h"

namespace video {

// An MP4 file written by the video module; throws Failure when the target cannot be written or the module is missing.
std::unique_ptr<Output> openVideoFile(const VideoRequest& request);

} // namespace video
