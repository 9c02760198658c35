#pragma once

#include "hosts/video/VideoRequest.h"

#include <functional>

namespace lesson {
class Project;
}

namespace desktop {

// Brings the program up with the lesson's first window shown, or the window first opens instead (the experiment's or
// the reactor's with its settings), and runs it to its end; returns the exit status. A measuring build passes started
// to watch the running program; the program itself passes nothing.
int run(int argc, char** argv, const std::function<void(lesson::Project&)>& started = {},
        const std::function<void(lesson::Project&)>& first = {});

// Plays a typical run on a virtual clock without opening a window and writes it as the request asks; returns the
// exit status.
int exportVideo(int argc, char** argv, const video::VideoRequest& request);

} // namespace desktop
