#pragma once

#include "hosts/video/VideoRequest.h"

namespace runtime {
class Clock;
}

namespace lesson {
class Project;
}

namespace video {

// Plays a typical run of the project's windows on the clock, which must be virtual, and writes every frame of it
// as the request asks; returns the program's exit status. The project has been started and nothing has run yet.
int exportRun(lesson::Project& project, runtime::Clock& clock, const VideoRequest& request);

} // namespace video
