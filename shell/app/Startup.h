#pragma once

#include <functional>

namespace shell {

class Project;

// Brings the program up with Form1 shown and runs it to its end; returns the
// exit status. A measuring build passes started to watch the running program;
// the program itself passes nothing.
int run(int argc, char** argv, const std::function<void(Project&)>& started = {});

} // namespace shell
