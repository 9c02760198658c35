#pragma once

#include "Project.h"
#include "VideoRequest.h"

#include <functional>
#include <optional>

namespace shell {

// Brings the program up with Form1 shown, or the experiment's or the reactor's window with its settings, and runs
// it to its end;
// returns the exit status. A measuring build passes started to watch the running program; the program itself
// passes nothing.
int run(int argc, char** argv, const std::function<void(Project&)>& started = {},
        const std::optional<ExtraSettings>& extra = {});

// Plays a typical run on a virtual clock without opening a window and writes it as the request asks; returns the
// exit status.
int exportVideo(int argc, char** argv, const video::VideoRequest& request);

} // namespace shell
