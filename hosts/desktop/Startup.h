#pragma once

#include "hosts/video/VideoRequest.h"
#include "lesson/Project.h"

#include <functional>
#include <optional>

namespace desktop {

// Brings the program up with Form1 shown, or the experiment's or the reactor's window with its settings, and runs
// it to its end; returns the exit status. A measuring build passes started to watch the running program; the
// program itself passes nothing.
int run(int argc, char** argv, const std::function<void(lesson::Project&)>& started = {},
        const std::optional<lesson::ExtraSettings>& extra = {});

// Plays a typical run on a virtual clock without opening a window and writes it as the request asks; returns the
// exit status.
int exportVideo(int argc, char** argv, const video::VideoRequest& request);

} // namespace desktop
