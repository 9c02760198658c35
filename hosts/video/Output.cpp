/*
 * Picks the output a request names: a PNG folder when frames is set, otherwise a video file.
 */
#include "hosts/video/Output.h"

#include "hosts/video/FrameFolder.h"
#include "hosts/video/VideoFile.h"

namespace video {

std::unique_ptr<Output> Output::open(const VideoRequest& request)
{
    return request.frames ? openFrameFolder(request) : openVideoFile(request);
}

} // namespace video
